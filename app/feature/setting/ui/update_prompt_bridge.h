#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/setting/logic/update_check.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QQuickItem;

namespace varnette::app {

// The update check as a screen runs it, the element `UpdatePrompt`: on demand from the About
// page, or silently once shortly after the narrow shell is first drawn. It holds the offered
// release while its dialog is open and takes the dialog's answer.
class UpdatePromptBridge : public ScreenBridge {
    Q_OBJECT
    QML_NAMED_ELEMENT(UpdatePrompt)
    Q_PROPERTY(bool dialogShown READ dialogShown NOTIFY dialogChanged)
    Q_PROPERTY(QString title READ title NOTIFY dialogChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY dialogChanged)

public:
    static constexpr std::chrono::milliseconds kSilentCheckDelay{600};

    explicit UpdatePromptBridge(QObject* parent = nullptr);
    ~UpdatePromptBridge() override;

    bool dialogShown() const { return m_release.has_value(); }
    QString title() const;
    QString notes() const;

    // A manual check: every outcome is reported.
    Q_INVOKABLE void checkNow();
    // The silent check, at most once in this prompt's life: 600 ms after the first frame drawn
    // with `screen` in its window, and only while `screen` still exists and is visible.
    Q_INVOKABLE void scheduleSilentCheck(QQuickItem* screen);
    // 0 "稍后", 1 "前往更新", -1 closed without a button.
    Q_INVOKABLE void answer(int answer);

Q_SIGNALS:
    void dialogChanged();

private:
    void afterFirstFrame(QPointer<QQuickItem> screen);
    void run(bool manual, std::function<bool()> isShown);
    // Shows `release` and gives the dialog's answer to come; checks asking at once share it.
    QFuture<int> offer(ReleaseInfo release);

    bool m_silentScheduled = false;
    std::optional<ReleaseInfo> m_release;
    // The answer is carried by a future the asking check holds, not by a signal of this
    // bridge, so that a bridge destroyed with its dialog open still ends the check.
    std::optional<QPromise<int>> m_answer;
};

} // namespace varnette::app
