#pragma once

#include "platform/router/router.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace varnette::app::testing {

// A router over the application's table, started from the platform's default route and shown
// to QML through the AppRouter singleton while the fixture lives; and the route extras that
// QML cannot build itself.
class AppRouterFixture : public QObject {
    Q_OBJECT
public:
    explicit AppRouterFixture(QObject* parent = nullptr);
    ~AppRouterFixture() override;

    // A PlayableItem with that title.
    Q_INVOKABLE QVariant playableItem(const QString& title) const;
    // A video's CommentTarget with that title.
    Q_INVOKABLE QVariant commentTarget(const QString& title) const;

private:
    std::unique_ptr<router::Router> m_router;
};

} // namespace varnette::app::testing
