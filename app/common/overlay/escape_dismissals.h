#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

// One overlay that the Escape key closes: a pop-over, a sheet or a dialog holds one and sets
// `active` while it is open. Escape asks the one activated last to close (`dismissRequested`).
class EscapeDismissal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit EscapeDismissal(QObject* parent = nullptr);
    ~EscapeDismissal() override;

    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();
    void dismissRequested();

private:
    bool m_active = false;
};

// The active dismissals of the process, oldest first. QML sees it as the singleton
// `EscapeDismissals`; the window's overlay binds its Escape shortcut to it.
class EscapeDismissals : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EscapeDismissals)
    QML_SINGLETON
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)

public:
    // The one instance of the process, owned by the application object.
    static EscapeDismissals* instance();
    // QML's factory: always the process instance, never owned by an engine.
    static EscapeDismissals* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    int openCount() const { return static_cast<int>(m_open.size()); }

    // Asks the overlay activated last to close; false when none is open.
    Q_INVOKABLE bool dismissTopmost();

    void add(EscapeDismissal* dismissal);
    void remove(EscapeDismissal* dismissal);

Q_SIGNALS:
    void openCountChanged();

private:
    explicit EscapeDismissals(QObject* parent);

    QList<QPointer<EscapeDismissal>> m_open;
};

} // namespace varnette::app
