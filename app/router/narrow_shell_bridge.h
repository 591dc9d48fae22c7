#pragma once

#include "app/common/app_logger.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The narrow shell's setting, the element `NarrowShellModel`: whether the glass-effect bars
// are on, followed while the shell lives.
class NarrowShellBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(NarrowShellModel)
    Q_PROPERTY(bool useGlassBar READ useGlassBar NOTIFY useGlassBarChanged)

public:
    explicit NarrowShellBridge(QObject* parent = nullptr);
    ~NarrowShellBridge() override;

    void attach(state::ProviderContainer& container);

    void classBegin() override {}
    void componentComplete() override;

    bool useGlassBar() const { return m_useGlassBar; }

Q_SIGNALS:
    void useGlassBarChanged();

private:
    void take(bool useGlassBar);

    AppLogger m_logger{QStringLiteral("NarrowShell")};
    state::Subscription m_subscription;
    bool m_useGlassBar = false;
};

} // namespace varnette::app
