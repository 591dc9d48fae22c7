#pragma once

#include "platform/router/router.h"
#include "platform/state/provider.h"

#include <QString>
#include <memory>

namespace varnette::app {

// The application's default route as the platform names it; a desktop window has no other.
inline const QString kPlatformDefaultRoute = QStringLiteral("/");

// Where the router starts for the platform's default route: "/" (an empty path counts as
// "/") opens the home tab; any other location stays as it is.
QString initialRouterLocation(const QString& location);

// A router over the application's route table, started at that location.
std::unique_ptr<router::Router> createAppRouter(const QString& platformLocation);

// The one router of the run: the main window follows it for the whole run.
inline const state::Provider<router::Router> routerProvider{
    "routerProvider", [](state::ProviderRef&) { return createAppRouter(kPlatformDefaultRoute); },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
