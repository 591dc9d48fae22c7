#pragma once

#include "app/common/overlay/desktop_side_panel_placement.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

class OverlayDialogs;

// The desktop shell's side panels: tagged dialogs that slide in from the right over the
// content card (the `host`). Showing the tag of an open panel closes it instead, so the
// button that opens a panel also closes it. A tag stays active 220 ms after its panel is
// gone: the click on the opening button first lands outside the panel, which dismisses it,
// and the button's show must still read that as a close. A panel belongs to the object that
// opened it (an opener on a page, the page itself): it goes without animation when its owner
// is destroyed or its page's route closes.
class DesktopSidePanels : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DesktopSidePanels)
    QML_SINGLETON
    // What panels line up with: the newest attached host that still exists, such as the
    // desktop shell's content card, or the content of a page that covers the shell.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged)

public:
    static constexpr int kReleaseDelayMs = 220;
    static constexpr int kSlideDurationMs = 180;
    static constexpr qreal kRadius = 8;

    // The one instance of the process, over the process's dialogs.
    static DesktopSidePanels* instance();
    // QML's factory: always the process instance, never owned by an engine.
    static DesktopSidePanels* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    DesktopSidePanels(OverlayDialogs& dialogs, QObject* parent = nullptr);

    QQuickItem* host() const;
    // Makes `host` the only host (none for null).
    void setHost(QQuickItem* host);
    // A host over the ones attached before, until it is detached or destroyed.
    Q_INVOKABLE void attachHost(QQuickItem* host);
    Q_INVOKABLE void detachHost(QQuickItem* host);

    // Opens the panel of `content` (framed as a DesktopSidePanel of `width`) and completes
    // when it has been dismissed; with the tag of an open panel, dismisses it and completes
    // when it is gone.
    QCoro::Task<> show(QString tag, QQmlComponent* content, qreal width, QObject* owner = nullptr);
    // Dismisses the panel of this tag; completes when it is gone.
    QCoro::Task<> close(QString tag);

    // The QML forms: `show` is started and left to run; `close` resolves once the panel is
    // gone.
    Q_INVOKABLE void toggle(const QString& tag, QQmlComponent* content, qreal width,
                            QObject* owner = nullptr);
    Q_INVOKABLE QCoro::QmlTask closePanel(const QString& tag);
    // Closes at once, without animation, the panels whose owner is `scope` or lies inside it:
    // the route of that page is closing.
    Q_INVOKABLE void closePanelsOf(QObject* scope);

    // Whether the tag counts as open: shown, or gone less than 220 ms ago.
    Q_INVOKABLE bool isActive(const QString& tag) const { return m_active.contains(tag); }
    // The content card in window coordinates; none when it is not on screen or not laid out.
    std::optional<QRectF> hostRect() const;

Q_SIGNALS:
    void hostChanged();

private:
    QQmlComponent* frameFor(QQmlComponent* content);
    void release(const QString& tag, int token);
    void dropGoneHosts();
    void closeWithoutAnimation(const QString& tag);

    OverlayDialogs& m_dialogs;
    // Oldest first; the last one is the host.
    QList<QPointer<QQuickItem>> m_hosts;
    QPointer<QQuickItem> m_shownHost;
    // The owner of each open panel's showing, by tag.
    QHash<QString, QPointer<QObject>> m_owners;
    QSet<QString> m_active;
    // How many times each tag has been shown; only grows, so a late release of an old
    // showing cannot free a newer one.
    QHash<QString, int> m_tokens;
    // The frame component, one per QML engine.
    QHash<QQmlEngine*, QPointer<QQmlComponent>> m_frames;
};

} // namespace varnette::app
