/*
 * Runs a real PlayerController for QML tests over a fake playback backend, with its boxes in a
 * temporary folder and fixed answers for covers, lyrics and audience. The first start() builds the
 * stores and the container, whose overrides create the controllers, then points the player bridge
 * and the screens at it. Tests queue songs through setQueue(), which blocks until the player has
 * stopped loading, and then compare the queue or the sources that the backend received. The shared
 * Run ties both ends together: it maps stable ids back to titles.
 */
#include "tests/qml/player/player_fixture.h"

#include "tests/app/feature/player/controller/fake_playback_backend.h"

#include "app/common/screen_container.h"
#include "app/core/settings/app_settings_store.h"
#include "app/core/storage/box_store.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_cover_color_provider.h"
#include "app/feature/player/logic/player_online_audience_provider.h"
#include "app/feature/player/ui/player_bridge.h"
#include "app/feature/tunelink/data/tunelink_repository.h"
#include "app/record_adapters.h"
#include "packages/tintwell/fluid_palette_extractor.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace varnette::app::testing {

namespace {

// A cover-like picture: a diagonal sweep between two colours.
QImage fixtureCover(const QString& url) {
    // The end of the address picks the palette, so a cover named "warm" gives orange to dark red
    // and any other name gives blue to green.
    const bool warm = url.endsWith(QStringLiteral("warm"));
    const QColor from = warm ? QColor(236, 120, 48) : QColor(40, 110, 220);
    const QColor to = warm ? QColor(150, 40, 60) : QColor(30, 170, 160);
    QImage image(96, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // x + y runs from 0 to 95 + 95 = 190, so t covers exactly 0 to 1 and the colours stay
            // in the range fromRgbF accepts. At x = 95, y = 0, t is 0.5 and the warm red is
            // halfway between 236 and 150, at 193.
            const double t = (x + y) / 190.0;
            image.setPixelColor(
                x, y,
                QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                 float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                 float(from.blueF() + (to.blueF() - from.blueF()) * t)));
        }
    }
    return image;
}

// The real extraction, on this thread: the gallery's process keeps no worker threads.
QCoro::Task<QList<QColor>> extractFixtureColors(QString url) {
    const tintwell::FluidCacheEntry entry =
        tintwell::FluidPaletteExtractor::extractOrCache(fixtureCover(url));
    // Hands on at most one colour, the first of the palette; an empty palette stays an empty list.
    co_return entry.colors.isEmpty() ? QList<QColor>{} : QList<QColor>{entry.colors.first()};
}

// A cover that never arrives, until the engine gives up on it.
class HeldImageResponse : public QQuickImageResponse {
public:
    // Nothing here emits finished() until cancel() does, so the image stays in its loading state.
    // The emission on cancel is required: Qt disposes of a response only after that signal.
    QQuickTextureFactory* textureFactory() const override { return nullptr; }
    QString errorString() const override { return QStringLiteral("cancelled"); }
    void cancel() override { Q_EMIT finished(); }
};

class HeldImageProvider : public QQuickAsyncImageProvider {
public:
    QQuickImageResponse* requestImageResponse(const QString&, const QSize&) override {
        return new HeldImageResponse();
    }
};

} // namespace

// The container is declared after the store and the handler, so it would be destroyed before them;
// its player controller keeps using both. The overrides capture this struct by reference, so it
// must not be replaced while the container lives.
struct PlayerFixture::Run {
    QTemporaryDir folder;
    std::unique_ptr<BoxStore> store;
    AppAudioHandler handler{nullptr};
    // Not owned: the fake belongs to the player controller. Null until the player provider's
    // override has run.
    FakePlaybackBackend* backend = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    QHash<QString, QString> titles; // stable id → title, of every entry ever queued
};

PlayerFixture& PlayerFixture::instance() {
    // Never destroyed, as the bridge that follows its controller.
    static PlayerFixture* const fixture = new PlayerFixture();
    return *fixture;
}

PlayerFixture::PlayerFixture() = default;
PlayerFixture::~PlayerFixture() = default;

void PlayerFixture::start() {
    // A second call changes nothing, so the methods that need a run can call this first without
    // losing the queue.
    if (m_run) {
        return;
    }
    m_run = std::make_unique<Run>();
    Run& run = *m_run;
    run.store = std::make_unique<BoxStore>(run.folder.path());
    // The adapters are registered before a box is opened, and both boxes are open before the
    // overrides ask for them through typedBox.
    registerRecordAdapters(run.store->adapters());
    async::runUntilDone(run.store->openBox(QStringLiteral("prefs")));
    async::runUntilDone(run.store->openBox(QStringLiteral("player_queue_snapshot")));
    run.container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        playerControllerProvider.overrideWith([&run](state::ProviderRef&) {
            auto fake = std::make_unique<FakePlaybackBackend>();
            // The raw pointer is kept before ownership moves into the dependencies, as it is the
            // tests' only way to the backend afterwards.
            run.backend = fake.get();
            PlayerControllerDeps deps;
            deps.backend = std::move(fake);
            deps.audioHandler = &run.handler;
            deps.queueRepository =
                PlayerQueueLocalRepository(run.store->typedBox<PersistedPlaybackQueue>(
                    QStringLiteral("player_queue_snapshot")));
            deps.settings = AppSettingsStore(run.store->typedBox<QString>(QStringLiteral("prefs")));
            // The quality preference is fixed: it reads as automatic, and setting it is accepted
            // but stored nowhere. Recent plays are dropped as well.
            deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
            deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> {
                co_return;
            };
            deps.recordRecent = [](const PlayableItem&) {};
            return std::make_unique<PlayerController>(std::move(deps));
        }),
        // The covers are pictures made here; their colours come from the real extractor.
        playerCoverColorControllerProvider.overrideWith([](state::ProviderRef& ref) {
            auto controller = std::make_unique<PlayerCoverColorController>(
                [](QString url) { return extractFixtureColors(url); });
            PlayerCoverColorController* made = controller.get();
            // fireImmediately passes on the state the player already has, so a colour controller
            // made after a song was queued still learns of that song.
            ref.listen(playerControllerProvider,
                       [made](const std::optional<PlayerState>& previous, const PlayerState& next) {
                           made->onPlayerStateChanged(previous, next);
                       },
                       {.fireImmediately = true});
            return controller;
        }),
        // Never the real lyrics services: no service knows the fixture's songs.
        tunelinkRepositoryProvider.overrideWith([](state::ProviderRef&) {
            return std::make_unique<TunelinkRepository>(
                [](TunelinkServer, QString, veltrano::TunelinkOptions)
                    -> QCoro::Task<veltrano::TunelinkAnswer> { co_return QStringLiteral("[]"); },
                [](TunelinkServer, QString) -> QCoro::Task<veltrano::TunelinkAnswer> {
                    co_return QString();
                });
        }),
        // A fixed count, never the site.
        playerOnlineAudienceControllerProvider.overrideWith([](state::ProviderRef& ref) {
            auto controller = std::make_unique<PlayerOnlineAudienceController>(
                [](qint64, QString, qint64) -> QCoro::Task<PlayerOnlineAudience> {
                    PlayerOnlineAudience audience;
                    audience.totalText = QStringLiteral("1.2万");
                    audience.showTotal = true;
                    co_return audience;
                });
            PlayerOnlineAudienceController* made = controller.get();
            // The listener below holds the bare pointer too; the resources are released when the
            // provider is disposed.
            ref.onDispose([made] { made->disposeResources(); });
            ref.listen(playerControllerProvider,
                       [made](const std::optional<PlayerState>& previous, const PlayerState& next) {
                           made->onPlayerStateChanged(previous, next);
                       },
                       {.fireImmediately = true});
            return controller;
        })});
    PlayerBridge::instance().follow(*run.container);
    // Screens made after this (the bars' bridges) attach to the fixture's player.
    ScreenContainer::set(run.container.get());
}

void PlayerFixture::setQueue(const QVariantList& entries, int current) {
    start();
    // Reading the provider also builds the player, which sets the backend pointer that the parts
    // below are written to.
    PlayerController& player = m_run->container->read(playerControllerProvider);
    QList<PlayableItem> items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries[i].toMap();
        PlayableItem item;
        // Ids come from the index alone: entry 0 is BV1fixture0 with cid 1000, entry 2 is
        // BV1fixture2 with cid 3000. The steps of 1000 leave room for the cids of parts, so entry
        // 1 with three parts uses 2000, 2001 and 2002.
        item.bvid = QStringLiteral("BV1fixture%1").arg(i);
        item.cid = 1000 * (i + 1);
        item.title = entry.value(QStringLiteral("title")).toString();
        item.author = entry.value(QStringLiteral("author")).toString();
        // The statistics and the description come only with a cover; an entry without one keeps
        // the defaults, which lets tests show both kinds of song. The host lies in the reserved
        // "invalid" domain and never resolves.
        if (entry.contains(QStringLiteral("cover"))) {
            item.coverUrl = QStringLiteral("http://covers.invalid/") +
                            entry.value(QStringLiteral("cover")).toString();
            item.aid = 1000 + i;
            item.replyCount = 128;
            item.playCountText = QStringLiteral("35.6万");
            item.likeCountText = QStringLiteral("1.1万");
            item.publishTimeText = QStringLiteral("2024-05-20");
            item.description = QStringLiteral("录音室版本，收录于同名专辑。");
        }
        if (entry.contains(QStringLiteral("durationText"))) {
            item.durationText = entry.value(QStringLiteral("durationText")).toString();
        }
        const QStringList pageTitles = entry.value(QStringLiteral("parts")).toStringList();
        if (!pageTitles.isEmpty()) {
            // The entry is the video's first page; the others are its further parts.
            item.page = 1;
            item.pageTitle = pageTitles.first();
            QList<PlayableItem> parts;
            for (qsizetype page = 0; page < pageTitles.size(); ++page) {
                // Each part copies the entry and changes cid, page and page title. The first part
                // therefore keeps the entry's own cid and page 1.
                PlayableItem part = item;
                part.cid = *item.cid + page;
                part.page = static_cast<int>(page + 1);
                part.pageTitle = pageTitles[page];
                parts.append(part);
            }
            // Stored before the player gets the queue, so the parts are there for any lookup made
            // while it loads.
            m_run->backend->partsOf.insert(item.bvid, parts);
        }
        // An id queued again takes the newer title, which playedTitles() then also shows for
        // earlier plays of that id.
        m_run->titles.insert(item.stableId(), item.title);
        items.append(item);
    }
    async::runUntilDone(player.setQueue(items, current, QStringLiteral("测试歌单")));
    settle();
}

void PlayerFixture::attachScreens() {
    start();
    // Set again here because start() returns early on a running fixture, and another container may
    // have become the screens' since.
    ScreenContainer::set(m_run->container.get());
}

void PlayerFixture::clearQueue() {
    start();
    async::runUntilDone(m_run->container->read(playerControllerProvider).clearQueue());
    settle();
}

QVariant PlayerFixture::playableItem(const QString& title) const {
    PlayableItem item;
    // The same title gives the same id, in the range 0 to 99999, so a test can build the item
    // twice and get equal ids. The item is not queued and needs no run.
    item.bvid = QStringLiteral("BV1route") + QString::number(qHash(title) % 100000);
    item.aid = 77;
    item.cid = 7;
    item.title = title;
    item.author = QStringLiteral("路由歌手");
    item.coverUrl = QStringLiteral("http://covers.invalid/warm");
    return QVariant::fromValue(item);
}

void PlayerFixture::holdCovers(QObject* item) {
    QQmlEngine* engine = qmlEngine(item);
    // An engine that already has a "cached" provider keeps it. Otherwise the engine takes
    // ownership of the new one, and covers requested through it from then on stay pending.
    if (engine && !engine->imageProvider(QStringLiteral("cached"))) {
        engine->addImageProvider(QStringLiteral("cached"), new HeldImageProvider());
    }
}

void PlayerFixture::setNumberedQueue(int count, int current) {
    QVariantList entries;
    for (int i = 0; i < count; ++i) {
        // Titles count from 1 while current counts from 0. Singers repeat after seven and seconds
        // after sixty: index 61 is song 62 by singer 6, lasting 03:01.
        entries.append(QVariantMap{
            {QStringLiteral("title"), QStringLiteral("第 %1 首").arg(i + 1)},
            {QStringLiteral("author"), QStringLiteral("歌手 %1").arg(i % 7 + 1)},
            {QStringLiteral("durationText"),
             QStringLiteral("03:%1").arg(i % 60, 2, 10, QChar(u'0'))},
        });
    }
    setQueue(entries, current);
}

QStringList PlayerFixture::queueTitles() const {
    QStringList titles;
    if (!m_run) {
        return titles;
    }
    for (const PlayableItem& item :
         m_run->container->read(playerControllerProvider).state().queue) {
        titles.append(item.title);
    }
    return titles;
}

QStringList PlayerFixture::playedTitles() const {
    QStringList titles;
    if (m_run && m_run->backend) {
        for (const QString& id : m_run->backend->sources) {
            // An id that was never queued here appears as itself, so an unexpected source shows up
            // in a comparison.
            titles.append(m_run->titles.value(id, id));
        }
    }
    return titles;
}

void PlayerFixture::reportPosition(double milliseconds) {
    start();
    // Rounded to whole microseconds, so fractions of a millisecond survive: 1500.5 becomes
    // 1500500.
    Q_EMIT m_run->backend->positionStream(
        std::chrono::microseconds(std::llround(milliseconds * 1000)));
}

void PlayerFixture::settle() {
    const PlayerController& player = m_run->container->read(playerControllerProvider);
    // Pending events run first so that work already posted can start; without this, the wait could
    // end at once on a state that is not loading yet. Callers must have started the run.
    QCoreApplication::processEvents();
    // A load that never ends shows as a warning, which fails the run.
    if (!QTest::qWaitFor([&] { return !player.state().isLoading; }, 5000)) {
        qWarning("the player still loads after 5 s");
    }
}

} // namespace varnette::app::testing

namespace {

void registerPlayerFixture() {
    qmlRegisterSingletonType<varnette::app::testing::PlayerFixture>(
        "VarnetteTest.Player", 1, 0, "PlayerFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* fixture = &varnette::app::testing::PlayerFixture::instance();
            // Keeps the engine from deleting the shared instance, which the next engine in this
            // process would get again.
            QQmlEngine::setObjectOwnership(fixture, QQmlEngine::CppOwnership);
            return fixture;
        });
}

} // namespace

// Runs when the application object is constructed, so the type is known before QML loads. The
// fixture itself is made on first use from QML, and its player waits for start().
Q_COREAPP_STARTUP_FUNCTION(registerPlayerFixture)
