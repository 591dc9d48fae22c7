// player_page_shots FOLDER: the program as the host starts it (its plug-ins, its data folders,
// its main window) over a loopback fake site that serves two photo-like covers, with a saved
// two-item queue and two favourites collections. It opens the player pages the way the
// player bar will, takes the window's picture in each state and saves PNGs into FOLDER:
//   bar-<theme>.png                             the desktop shell with its player bar, 1280
//                                               by 800, the current item liked
//   desktop-<cover>-<theme>.png                 the desktop player page, 1280 by 800
//   deck-<width>-<theme>.png                    the desktop page at 1050 by 700 and 1400 by
//                                               900, the window's centre marked in red and
//                                               the play button's in cyan
//   desktop-cover-loading-dark.png              the desktop page on an entry whose cover
//                                               never arrives and whose load failed, with
//                                               its toast, ahead of two others
//   desktop-failed-load-dark.png                the same once the toast has gone
//   compact-artwork-flight-light.png            the cover flying from the mini player into
//                                               the compact page as it comes in
//   compact-<page>-<theme>.png                  the narrow player at 800 by 700: meta, main,
//                                               lyrics, and main with the collection sheet
// Run it under a virtual display and a private D-Bus session, e.g. (one command)
//   dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24"
//       build/tests/tools/player_page_shots build/screenshots/program
#include "app/common/toast_queue.h"
#include "app/core/storage/box_store.h"
#include "app/core/theme/theme_logic.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_cover_color_provider.h"
#include "app/main.h"
#include "app/my_app.h"
#include "app/record_adapters.h"
#include "app/router/player_navigation.h"
#include "app/router/router_provider.h"
#include "linux/host_plugins.h"
#include "platform/async/run_until_done.h"
#include "platform/async/spawn.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/linux/signed_out_session.h"
#include "tests/support/quick_item_search.h"
#include "tests/tools/player_page_shots/shots_site.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJSValue>
#include <QPainter>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace varnette::app {

namespace {

using namespace std::chrono_literals;
using testing::ShotsSite;

void say(const QString& line) {
    std::fprintf(stderr, "player_page_shots: %s\n", qPrintable(line));
}

QCoro::Task<bool> settleUntil(std::function<bool()> done, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit.count()) {
            co_return false;
        }
        co_await QCoro::sleepFor(50ms);
    }
    co_return true;
}

QQuickWindow* mainWindow() {
    QQmlApplicationEngine* engine = MyApp::instance().engine();
    if (!engine || engine->rootObjects().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QQuickWindow*>(engine->rootObjects().first());
}

QQuickItem* findItem(const char* objectName) {
    QQuickWindow* window = mainWindow();
    return window ? varnette::testing::findItemNamed(window->contentItem(),
                                                     QString::fromLatin1(objectName))
                  : nullptr;
}

// Until the window has drawn two more frames: what was just changed is laid out and shown.
QCoro::Task<void> framesDrawn() {
    QQuickWindow* window = mainWindow();
    // The render thread's swaps come queued; a count they share outlives a swap that is
    // still on its way when the wait has ended, where an awaiter on the signal would not.
    auto swapped = std::make_shared<int>(0);
    const QMetaObject::Connection counting =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [swapped] { ++*swapped; });
    window->update();
    co_await settleUntil(
        [&] {
            window->update();
            return *swapped >= 2;
        },
        5s);
    QObject::disconnect(counting);
}

bool toastIs(ToastQueueState::Phase phase) {
    return ToastQueue::instance()->state().phase == phase;
}

// The swipe pages have come to rest on the current one.
bool pagerAtRest(QObject* pager) {
    auto* view = pager->property("contentItem").value<QQuickItem*>();
    auto* current = view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    return current && std::abs(view->property("contentX").toReal() - current->x()) < 0.5;
}

// Every player page backdrop shows its target colours: the fade to a new cover's colours
// has ended.
bool backdropsAtRest(QQuickItem* item) {
    if (QByteArray(item->metaObject()->className()).startsWith("PlayerDynamicBackdrop")) {
        QVariant target = item->property("target");
        if (target.metaType() == QMetaType::fromType<QJSValue>()) {
            target = target.value<QJSValue>().toVariant();
        }
        const QVariantMap colours = target.toMap();
        for (const char* name : {"top", "middle", "bottom", "glow"}) {
            const QColor shown = item->property(QByteArray(name).append("Color")).value<QColor>();
            if (shown.rgba() != colours.value(QString::fromLatin1(name)).value<QColor>().rgba()) {
                return false;
            }
        }
    }
    const QList<QQuickItem*> children = item->childItems();
    return std::ranges::all_of(children, [](QQuickItem* child) { return backdropsAtRest(child); });
}

bool backdropsAtRest() {
    QQuickWindow* window = mainWindow();
    return window && backdropsAtRest(window->contentItem());
}

// A shared element's flight has passed `progress` of its way (0 to 1) and not yet landed.
bool flightUnderWay(qreal progress) {
    QQuickItem* flight = findItem("sharedElementFlight");
    return flight && flight->property("progress").toReal() >= progress;
}

// A bottom sheet's opening or closing has ended.
bool sheetRevealed(QObject* sheet, bool open) {
    const qreal revealed = sheet->property("revealed").toReal();
    return open ? revealed >= 1.0 : revealed <= 0.0 && !sheet->property("opened").toBool();
}

class Shots {
public:
    Shots(QString folder, const ShotsSite& site)
        : m_folder(std::move(folder))
        , m_site(site) {}

    QCoro::Task<int> run() {
        if (!co_await settleUntil([] { return mainWindow() && mainWindow()->isExposed(); }, 90s)) {
            say(QStringLiteral("the main window did not appear"));
            co_return 1;
        }
        state::ProviderContainer& container = MyApp::instance().container();
        PlayerController& player = container.read(playerControllerProvider);
        co_await settleUntil([&] { return player.state().currentItem.has_value(); }, 20s);
        FavoritesController& favorites = container.read(favoritesControllerProvider);
        co_await favorites.createCollection(QStringLiteral("夏日歌单"));
        co_await favorites.createCollection(QStringLiteral("通勤路上"));
        co_await favorites.toggleLiked(*player.state().currentItem);
        co_await player.play();

        QQuickWindow* window = mainWindow();
        window->resize(1280, 800);
        ThemeLogic& theme = container.read(themeLogicProvider);
        for (const auto mode : {ThemeUiModel::ThemeMode::light, ThemeUiModel::ThemeMode::dark}) {
            theme.setThemeMode(mode);
            co_await showQueueIndex(player, 0);
            co_await shoot(QStringLiteral("bar-%1").arg(nameOf(mode)));
        }
        async::spawn(openPlayerPage(&container.read(routerProvider)),
                     QStringLiteral("opening the desktop player page"));
        if (!co_await settleUntil([] { return findItem("DesktopPlayerPage") != nullptr; }, 10s)) {
            say(QStringLiteral("the desktop player page did not open"));
            co_return 1;
        }
        for (const auto mode : {ThemeUiModel::ThemeMode::light, ThemeUiModel::ThemeMode::dark}) {
            const QString themeName = nameOf(mode);
            theme.setThemeMode(mode);
            for (int index : {0, 1}) {
                co_await showQueueIndex(player, index);
                co_await shoot(
                    QStringLiteral("desktop-%1-%2").arg(m_site.coverName(index), themeName));
            }
            for (const QSize size : {QSize(1050, 700), QSize(1400, 900)}) {
                window->resize(size);
                co_await settleUntil([&] { return window->width() == size.width(); }, 5s);
                co_await shoot(QStringLiteral("deck-%1-%2").arg(size.width()).arg(themeName),
                               "deckPlayPauseButton");
            }
            window->resize(1280, 800);
        }
        container.read(routerProvider).pop();
        co_await settleUntil([] { return findItem("DesktopPlayerPage") == nullptr; }, 5s);

        // A cover that never arrives (a port that takes the connection and answers nothing)
        // on an entry that cannot load (no identity to resolve), ahead of the two others.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost);
        PlayableItem unplayable = m_site.items().constFirst();
        unplayable.bvid.clear();
        unplayable.aid = 0;
        unplayable.cid = std::nullopt;
        unplayable.title = QStringLiteral("封面加载中的歌");
        unplayable.coverUrl =
            QStringLiteral("http://127.0.0.1:%1/cover.jpg").arg(silent.serverPort());
        theme.setThemeMode(ThemeUiModel::ThemeMode::dark);
        QList<PlayableItem> queue = m_site.items();
        queue.prepend(unplayable);
        co_await player.setQueue(queue, 0);
        async::spawn(openPlayerPage(&container.read(routerProvider)),
                     QStringLiteral("opening the desktop player page on a failed entry"));
        co_await settleUntil([] { return findItem("DesktopPlayerPage") != nullptr; }, 10s);
        co_await settleUntil([] { return toastIs(ToastQueueState::Phase::Holding); }, 10s);
        co_await shoot(QStringLiteral("desktop-cover-loading-dark"));
        co_await settleUntil([] { return toastIs(ToastQueueState::Phase::Hidden); }, 10s);
        co_await shoot(QStringLiteral("desktop-failed-load-dark"));
        container.read(routerProvider).pop();
        co_await settleUntil([] { return findItem("DesktopPlayerPage") == nullptr; }, 5s);
        co_await player.setQueue(m_site.items(), 0);
        // The narrow layout: the window below the desktop's least width.
        window->setMinimumWidth(0);
        window->resize(800, 700);
        co_await showQueueIndex(player, 0);
        async::spawn(pushCompactPage(container.read(routerProvider)),
                     QStringLiteral("opening the compact player page"));
        if (!co_await settleUntil([] { return findItem("PlayerPage") != nullptr; }, 10s)) {
            say(QStringLiteral("the compact player page did not open"));
            co_return 1;
        }
        QQuickItem* page = findItem("PlayerPage");
        QObject* pager = QQmlProperty::read(page, QStringLiteral("pager")).value<QObject*>();
        QObject* sheet = QQmlProperty::read(page, QStringLiteral("collectionSheet"))
                             .value<QObject*>()
                             ->property("sheet")
                             .value<QObject*>();
        for (const auto mode : {ThemeUiModel::ThemeMode::light, ThemeUiModel::ThemeMode::dark}) {
            const QString themeName = nameOf(mode);
            theme.setThemeMode(mode);
            const QStringList pages{QStringLiteral("meta"), QStringLiteral("main"),
                                    QStringLiteral("lyrics")};
            for (int index = 0; index < 3; ++index) {
                pager->setProperty("currentIndex", index);
                co_await settleUntil([pager] { return pagerAtRest(pager); }, 5s);
                co_await shoot(QStringLiteral("compact-%1-%2").arg(pages[index], themeName));
            }
            pager->setProperty("currentIndex", 1);
            co_await settleUntil([pager] { return pagerAtRest(pager); }, 5s);
            QMetaObject::invokeMethod(page, "openCollectionSheet");
            co_await settleUntil([sheet] { return sheetRevealed(sheet, true); }, 5s);
            co_await shoot(QStringLiteral("compact-collection-%1").arg(themeName));
            QMetaObject::invokeMethod(sheet, "close");
            co_await settleUntil([sheet] { return sheetRevealed(sheet, false); }, 5s);
        }

        // The cover on its way from the mini player's into the page coming in.
        theme.setThemeMode(ThemeUiModel::ThemeMode::light);
        container.read(routerProvider).pop();
        co_await settleUntil([] { return findItem("PlayerPage") == nullptr; }, 5s);
        // The cover's flight back into the mini player has landed.
        co_await settleUntil(
            [] {
                QQuickItem* artwork = findItem("miniArtwork");
                return artwork && !artwork->property("flightHidden").toBool() &&
                       findItem("sharedElementFlight") == nullptr;
            },
            5s);
        async::spawn(pushCompactPage(container.read(routerProvider)),
                     QStringLiteral("opening the compact player page again"));
        if (!co_await settleUntil([] { return flightUnderWay(0.1); }, 5s)) {
            say(QStringLiteral("the cover did not fly"));
            co_return 1;
        }
        shootNow(QStringLiteral("compact-artwork-flight-light"));
        co_return 0;
    }

private:
    static QCoro::Task<void> pushCompactPage(router::Router& router) {
        co_await router.push(QStringLiteral("/home/player"));
    }

    // Makes the queue's entry current and waits for its cover's colour and the backdrop's
    // change to end.
    QCoro::Task<void> showQueueIndex(PlayerController& player, int index) {
        state::ProviderContainer& container = MyApp::instance().container();
        PlayerCoverColorController& colour = container.read(playerCoverColorControllerProvider);
        if (player.state().currentQueueIndex != index) {
            const std::optional<QColor> before = colour.state();
            co_await player.skipToQueueIndex(index);
            co_await settleUntil([&] { return colour.state() != before; }, 10s);
        } else {
            co_await settleUntil([&] { return colour.state().has_value(); }, 10s);
        }
        if (!player.state().isPlaying) {
            co_await player.play();
        }
        co_await settleUntil([&] { return player.state().position > 1500ms; }, 10s);
        if (!co_await settleUntil([] { return backdropsAtRest(); }, 5s)) {
            say(QStringLiteral("the backdrop's fade did not end"));
        }
    }

    static QString nameOf(ThemeUiModel::ThemeMode mode) {
        return mode == ThemeUiModel::ThemeMode::light ? QStringLiteral("light")
                                                      : QStringLiteral("dark");
    }

    // With `markedItem`, the window's centre is drawn in red and the item's centre in cyan.
    QCoro::Task<void> shoot(const QString& name, const char* markedItem = nullptr) {
        co_await framesDrawn();
        shootNow(name, markedItem);
    }

    void shootNow(const QString& name, const char* markedItem = nullptr) {
        QImage picture = mainWindow()->grabWindow();
        if (markedItem) {
            QPainter painter(&picture);
            const qreal ratio = picture.devicePixelRatio();
            const qreal middle = mainWindow()->width() / 2.0;
            painter.setPen(QPen(Qt::red, 1));
            painter.drawLine(QPointF(middle, 0), QPointF(middle, picture.height() / ratio));
            if (QQuickItem* item = findItem(markedItem)) {
                const QPointF centre =
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                painter.setPen(QPen(Qt::cyan, 1));
                painter.drawLine(QPointF(centre.x(), centre.y() - 30),
                                 QPointF(centre.x(), centre.y() + 30));
                say(QStringLiteral("%1: window centre %2, %3 centre %4")
                        .arg(name)
                        .arg(middle)
                        .arg(QLatin1String(markedItem))
                        .arg(centre.x()));
            }
        }
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        say(picture.save(path) ? path : QStringLiteral("could not save ") + path);
    }

    QString m_folder;
    const ShotsSite& m_site;
};

// The saved queue, and a signed-out session that holds the signing keys so the play URL is
// signed.
void prepareDataFolder(const QString& storeFolder, const ShotsSite& site) {
    QDir().mkpath(storeFolder);
    BoxStore store(storeFolder);
    registerRecordAdapters(store.adapters());
    async::runUntilDone(store.openBox(QStringLiteral("player_queue_snapshot")));
    PlayerQueueLocalRepository repository(
        store.typedBox<PersistedPlaybackQueue>(QStringLiteral("player_queue_snapshot")));
    PersistedPlaybackQueue saved;
    for (const PlayableItem& item : site.items()) {
        saved.queue.append(fromPlayableItem(item));
    }
    saved.currentQueueIndex = 0;
    saved.queueSourceLabel = QStringLiteral("夏日歌单");
    async::runUntilDone(repository.save(saved));
    testing::saveSignedOutSession(store, QStringLiteral("buvid3=B3-SHOTS"));
    async::runUntilDone(store.close());
}

QCoro::Task<void> runShots(plugins::PluginRegistry* registry, QString folder,
                           const ShotsSite* site) {
    int status = 1;
    try {
        co_await app::main(registry);
        Shots shots(folder, *site);
        status = co_await shots.run();
    } catch (const std::exception& error) {
        say(QString::fromLocal8Bit(error.what()));
    }
    app::requestQuit();
    QTimer::singleShot(3000, [status] { QCoreApplication::exit(status); });
}

} // namespace

} // namespace varnette::app

int main(int argc, char** argv) {
    using namespace varnette;
    if (argc != 2) {
        std::fprintf(stderr, "usage: player_page_shots FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);

    // Private data, cache and config folders, as the tests' programs have.
    QTemporaryDir home;
    for (const char* name : {"data", "cache", "config"}) {
        const QString path = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(name).toUpper()).toLatin1(),
                path.toLocal8Bit());
    }
    qputenv("VARNETTE_AUDIO_OUTPUT", "null");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnette"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnette"));
    QApplication::setQuitOnLastWindowClosed(false);

    app::testing::ShotsSite site;
    qputenv("VARNETTE_SITE_HOST_OVERRIDE", site.origin().toLatin1());
    app::prepareDataFolder(home.filePath(QStringLiteral("data/varnette")), site);

    plugins::PluginRegistry registry;
    host::registerHostPlugins(registry);

    app::runShots(&registry, folder, &site);
    return QApplication::exec();
}
