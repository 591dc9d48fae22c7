#pragma once

#include "app/common/app_logger.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// What every screen's bridge shares: once QML has completed it, it attaches to the run's
// state container (a test attaches it to its own), and attached() starts following what it
// shows, each through a state::Followed that also reaches the controller. A bridge keeps only
// its view: what it shows, and what its calls do.
class ScreenBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    // `loggerTag` tags the bridge's log lines; `shownAs` names the screen in the line logged
    // when QML completes it without a container (none when empty).
    ScreenBridge(QString loggerTag, QString shownAs, QObject* parent);
    ~ScreenBridge() override;

    void attach(state::ProviderContainer& container);

    void classBegin() override {}
    void componentComplete() override;

protected:
    // Starts following (nothing by default); `container` stays until the bridge is destroyed.
    virtual void attached(state::ProviderContainer& container);

    state::ProviderContainer* container() const { return m_container; }
    const AppLogger& logger() const { return m_logger; }

private:
    AppLogger m_logger;
    QString m_shownAs;
    state::ProviderContainer* m_container = nullptr;
};

} // namespace varnette::app
