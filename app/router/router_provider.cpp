/*
 * Builds the router from the shared route table, a start location and the rule that maps it.
 */
#include "app/router/router_provider.h"

#include "app/router/app_routes.h"

namespace varnette::app {

QString initialRouterLocation(const QString& location) {
    return location.isEmpty() || location == QLatin1String("/") ? QStringLiteral("/home")
                                                                : location;
}

std::unique_ptr<router::Router> createAppRouter(const QString& platformLocation) {
    // The location goes in unmapped with the mapping beside it: "/" becomes "/home", "/search"
    // stays.
    return std::make_unique<router::Router>(desktopRoutes(), platformLocation,
                                            &initialRouterLocation);
}

} // namespace varnette::app
