/*
 * Drives a real PlayerLyricsController from QML tests, with scripted search and lyric services and
 * a scripted player around it. The constructor chains repository, logic and controller, then makes
 * their container the one for the screens. A test sets lyrics, a delay or a failure and calls
 * play(), which reports the change of item to the controller; the requests that follow land in
 * lambdas that read their script from the shared Run and note what was searched. Results are read
 * back from the controller's state or from those notes.
 */
#include "tests/qml/lyrics/lyrics_fixture.h"

#include "app/common/screen_container.h"
#include "app/feature/player/data/player_lyrics_cache_repository.h"
#include "app/feature/player/logic/player_lyrics_controller.h"
#include "app/feature/player/logic/player_lyrics_controller_provider.h"
#include "app/feature/tunelink/logic/tunelink_logic.h"
#include "platform/async/cancellable_delay.h"
#include "platform/json/json_writer.h"
#include "platform/state/provider_container.h"

#include <QHash>
#include <QQmlEngine>
#include <stdexcept>

namespace varnette::app::testing {

// The constructor's lambdas hold a reference to this struct, so it must stay at one address while
// the container lives. The container is declared last and so would be destroyed first, before the
// logic and cache that its controller points to.
struct LyricsFixture::Run {
    QHash<QString, QString> lyrics;
    int searchDelayMs = 1;
    QString lyricFailure;
    int searches = 0;
    QString lastKeyword;
    QString lastSite;
    std::optional<PlayableItem> playing;
    PlayerState playerState;
    std::unique_ptr<TunelinkRepository> repository;
    std::unique_ptr<TunelinkLogic> logic;
    std::unique_ptr<PlayerLyricsCacheRepository> cache;
    std::unique_ptr<state::ProviderContainer> container;
};

LyricsFixture& LyricsFixture::instance() {
    // Never destroyed, as the screens' container it sets.
    static LyricsFixture* const fixture = new LyricsFixture();
    return *fixture;
}

LyricsFixture::LyricsFixture()
    : m_run(std::make_unique<Run>()) {
    Run& run = *m_run;
    run.repository = std::make_unique<TunelinkRepository>(
        [&run](TunelinkServer server, QString keyword,
               veltrano::TunelinkOptions) -> QCoro::Task<veltrano::TunelinkAnswer> {
            // Noted before the wait, so a test can see a search that is still unanswered. The
            // delay is read on each call: a change affects later searches, not one already
            // waiting.
            ++run.searches;
            run.lastKeyword = keyword;
            run.lastSite = tunelinkServerSite(server);
            co_await async::delay(std::chrono::milliseconds(run.searchDelayMs));
            // The keyword doubles as the first hit's id, which ties a search to setLyrics().
            // Searching "a" gives the ids "a" and "a-2"; text set for "a" belongs to the first,
            // and the second stays empty unless text is set under "a-2".
            json::Array hits{json::Object{{"id", keyword},
                                          {"name", keyword + QStringLiteral("（现场版）")},
                                          {"artist", json::Array{"陈绮贞", "乐队"}}},
                             json::Object{{"id", keyword + QStringLiteral("-2")},
                                          {"name", keyword},
                                          {"artist", json::Array{}}}};
            co_return QString::fromUtf8(json::writeCompact(json::Value(std::move(hits))));
        },
        [&run](TunelinkServer, QString id) -> QCoro::Task<veltrano::TunelinkAnswer> {
            co_await async::delay(std::chrono::milliseconds(1));
            // Checked after the wait, so a failure set while the request is pending still applies
            // to it.
            if (!run.lyricFailure.isEmpty()) {
                throw std::runtime_error(run.lyricFailure.toStdString());
            }
            // An id with no text set answers with an empty lyric, not with an error.
            co_return QString::fromUtf8(json::writeCompact(
                json::Value(json::Object{{"lyric", run.lyrics.value(id)}, {"tlyric", ""}})));
        });
    run.logic = std::make_unique<TunelinkLogic>(*run.repository);
    // A file store that holds nothing: each lookup misses, and put and remove finish without
    // effect.
    LyricsFileStore none;
    none.lookup = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    none.put = [](QString, QByteArray, QString) -> QCoro::Task<void> { co_return; };
    none.remove = [](QString) -> QCoro::Task<void> { co_return; };
    run.cache = std::make_unique<PlayerLyricsCacheRepository>(none);
    run.container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        playerLyricsControllerProvider.overrideWith([&run](state::ProviderRef&) {
            PlayerLyricsController::Dependencies dependencies;
            // Evaluated on each call, so the controller sees the item that play() set last.
            dependencies.currentItem = [&run] { return run.playing; };
            dependencies.logic = run.logic.get();
            dependencies.cache = run.cache.get();
            dependencies.mayCache = [](const PlayableItem&) { return false; };
            return std::make_unique<PlayerLyricsController>(std::move(dependencies));
        })});
    ScreenContainer::set(run.container.get());
}

LyricsFixture::~LyricsFixture() = default;

QVariant LyricsFixture::item(const QString& title, const QString& bvid) const {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = 1;
    item.title = title;
    item.author = QStringLiteral("陈绮贞");
    return QVariant::fromValue(item);
}

void LyricsFixture::play(const QVariant& item) {
    // The old state is copied first because the controller is given both sides of the change. The
    // playing item must also be updated before the call: currentItem reads it and would otherwise
    // still return the previous one during the notification. An invalid or unconvertible value
    // clears the item.
    const PlayerState previous = m_run->playerState;
    m_run->playerState.currentItem = item.canConvert<PlayableItem>() && item.isValid()
                                         ? std::optional<PlayableItem>(item.value<PlayableItem>())
                                         : std::nullopt;
    m_run->playing = m_run->playerState.currentItem;
    m_run->container->read(playerLyricsControllerProvider)
        .onPlayerStateChanged(previous, m_run->playerState);
}

void LyricsFixture::setLyrics(const QString& keyword, const QString& lyrics) {
    m_run->lyrics.insert(keyword, lyrics);
}

void LyricsFixture::setSearchDelay(int milliseconds) {
    m_run->searchDelayMs = milliseconds;
}

void LyricsFixture::setLyricFailure(const QString& message) {
    m_run->lyricFailure = message;
}

int LyricsFixture::searchCount() const {
    return m_run->searches;
}

QString LyricsFixture::lastSearchKeyword() const {
    return m_run->lastKeyword;
}

QString LyricsFixture::lastSearchSite() const {
    return m_run->lastSite;
}

int LyricsFixture::offsetMs() const {
    return int(m_run->container->read(playerLyricsControllerProvider).state().lyricOffsetMs);
}

QString LyricsFixture::stateText() const {
    return m_run->container->read(playerLyricsControllerProvider).state().toString();
}

} // namespace varnette::app::testing

namespace {

void registerLyricsFixture() {
    qmlRegisterSingletonType<varnette::app::testing::LyricsFixture>(
        "VarnetteTest.Lyrics", 1, 0, "LyricsFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* fixture = &varnette::app::testing::LyricsFixture::instance();
            // Without this the QML engine would own the singleton and delete it on shutdown,
            // leaving the static pointer dangling.
            QQmlEngine::setObjectOwnership(fixture, QQmlEngine::CppOwnership);
            return fixture;
        });
    // Made now, so its container is the screens' before any panel attaches.
    varnette::app::testing::LyricsFixture::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLyricsFixture)
