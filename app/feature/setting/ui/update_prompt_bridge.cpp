/*
 * Runs the update check for a screen and carries the dialog's answer back to it. A manual check
 * starts at once, while a silent one first waits for a window, a drawn frame and a delay; both
 * then go through run(), which hands the checker a set of callbacks. When the checker has a
 * release to offer, offer() publishes it to QML and returns a future, and answer() fulfils that
 * future. The release and the promise are set together and cleared together.
 */
#include "app/feature/setting/ui/update_prompt_bridge.h"

#include "app/common/toast_util.h"
#include "app/core/host_plugins/package_info_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/url_opener_plugin.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace varnette::app {

UpdatePromptBridge::UpdatePromptBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("UpdatePrompt"), QStringLiteral("the update check"), parent) {}

UpdatePromptBridge::~UpdatePromptBridge() {
    // A dialog still waiting counts as closed without a button.
    answer(-1);
}

QString UpdatePromptBridge::title() const {
    if (!m_release) {
        return QString();
    }
    // A release without a name is titled by its tag: v2.0 gives "发现新版本 v2.0".
    return m_release->name.isEmpty() ? QStringLiteral("发现新版本 ") + m_release->tagName
                                     : m_release->name;
}

QString UpdatePromptBridge::notes() const {
    return !m_release || m_release->body.isEmpty() ? QStringLiteral("暂无更新说明")
                                                   : m_release->body;
}

void UpdatePromptBridge::checkNow() {
    run(true, [self = QPointer(this)] { return !self.isNull(); });
}

void UpdatePromptBridge::scheduleSilentCheck(QQuickItem* screen) {
    // A null screen returns before the flag is set, so it does not use up the single silent check.
    if (m_silentScheduled || !screen) {
        return;
    }
    m_silentScheduled = true;
    QPointer<QQuickItem> shown(screen);
    const auto followWindow = [this, shown](QQuickWindow* window) {
        // Frames are swapped on the render thread; the slot runs here, once.
        connect(
            window, &QQuickWindow::frameSwapped, this, [this, shown] { afterFirstFrame(shown); },
            Qt::SingleShotConnection);
        // Asks for a repaint, since a window with nothing to redraw might not swap another frame.
        window->update();
    };
    if (QQuickWindow* window = screen->window()) {
        followWindow(window);
        return;
    }
    // The slot disconnects itself, so it shares the handle that is filled in once connect()
    // returns. windowChanged also comes with a null window when the item leaves one, and such a
    // call keeps the wait going.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(screen, &QQuickItem::windowChanged, this,
                       [waiting, followWindow](QQuickWindow* window) {
                           if (window) {
                               QObject::disconnect(*waiting);
                               followWindow(window);
                           }
                       });
}

void UpdatePromptBridge::afterFirstFrame(QPointer<QQuickItem> screen) {
    QTimer::singleShot(kSilentCheckDelay, Qt::PreciseTimer, this, [this, screen] {
        // Evaluated when the delay ends and then passed on to the checker as its isShown callback,
        // so the answer reflects the moment it is asked.
        const auto stillShown = [self = QPointer(this), screen] {
            return self && screen && screen->isVisible();
        };
        if (stillShown()) {
            run(false, stillShown);
        }
    });
}

void UpdatePromptBridge::run(bool manual, std::function<bool()> isShown) {
    if (!container()) {
        return;
    }
    QString version;
    UrlOpenerPlugin* opener = nullptr;
    QString apiHost;
    std::optional<AppSettingsStore> settings;
    try {
        const auto* registry = container()->read(pluginRegistryProvider);
        // A plugin that is not found is no exception here: version stays empty, or opener is null
        // and the openUrl callback returns false.
        if (auto* info = registry->find<PackageInfoPlugin>(plugin_names::packageInfo)) {
            version = info->packageInfo().version;
        }
        opener = registry->find<UrlOpenerPlugin>(plugin_names::urlOpener);
        apiHost = container()->read(updateApiHostProvider);
        settings = container()->read(appSettingsStoreProvider);
    } catch (const std::exception& error) {
        // Nothing to check against: only a manual check says so.
        logger().w(QStringLiteral("The update check cannot start: ") +
                   QString::fromUtf8(error.what()));
        if (manual) {
            ToastUtil::show(QStringLiteral("检查更新失败"));
        }
        return;
    }
    QPointer<UpdatePromptBridge> self(this);
    UpdateChecker::Screen screen{
        .isShown = std::move(isShown),
        .toast = [](const QString& text) { ToastUtil::show(text); },
        .ask = [self](ReleaseInfo release) -> QCoro::Task<std::optional<UpdateAction>> {
            if (!self) {
                co_return std::nullopt;
            }
            // An answer of -1 becomes no action, 1 opens the release page and 0 means later. The
            // bridge is not used after this wait, so it may be destroyed during it.
            const int answer = co_await self->offer(std::move(release));
            if (answer < 0) {
                co_return std::nullopt;
            }
            co_return answer == 1 ? UpdateAction::openReleasePage : UpdateAction::later;
        },
        .openUrl = [opener = QPointer(opener)](QUrl url) -> QCoro::Task<bool> {
            co_return opener&& co_await opener->openUrl(url);
        }};
    // The checker and the callbacks are parameters, so the coroutine frame owns them for the whole
    // check even if the bridge goes away.
    async::spawn(
        [](UpdateChecker checker, UpdateChecker::Screen screen, bool manual) -> QCoro::Task<void> {
            co_await checker.checkAndPromptForUpdate(screen, manual);
        }(UpdateChecker(*settings, version, apiHost), std::move(screen), manual),
        "check for an update");
}

QFuture<int> UpdatePromptBridge::offer(ReleaseInfo release) {
    m_release = std::move(release);
    // A second check that asks while the dialog is open replaces the release shown but gets a
    // future of the same promise, so one answer ends both waits.
    if (!m_answer) {
        m_answer.emplace();
        m_answer->start();
    }
    // Taken before the signal, because a slot that answers at once would already have reset
    // m_answer.
    QFuture<int> answer = m_answer->future();
    Q_EMIT dialogChanged();
    return answer;
}

void UpdatePromptBridge::answer(int answer) {
    // Only the first answer counts: the check resumes on a later turn of the event loop, so a
    // second one (a click that also reaches the backdrop) would resume it after it ended.
    if (!m_release) {
        return;
    }
    // Both members are emptied before the promise is finished, so code that runs in response can
    // offer a new release and get a fresh promise.
    m_release.reset();
    QPromise<int> given = std::move(*m_answer);
    m_answer.reset();
    given.addResult(answer);
    given.finish();
    Q_EMIT dialogChanged();
}

} // namespace varnette::app
