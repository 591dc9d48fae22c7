#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

// Whether the local store's favourites, queue and recent playback are still opening, as QML
// reaches it, the singleton `LocalStore`: the window and the shell show before they have
// opened, and the screens that read them show their loading state meanwhile.
class LocalStoreBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LocalStore)
    QML_SINGLETON
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)

public:
    static LocalStoreBridge& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static LocalStoreBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool opening() const { return m_opening; }
    // Follows the opening that openRestOfLocalStore started: `opening` turns false once it
    // has ended (also when it failed) and every read that waited for it has had its turn, so a
    // screen leaves its loading state with its data there.
    QCoro::Task<void> follow();

Q_SIGNALS:
    void openingChanged();

private:
    LocalStoreBridge() = default;
    void setOpening(bool opening);

    bool m_opening = false;
};

} // namespace varnette::app
