/*
 * Defines the shared journal and makeService, whose dispose callback copies the name because it
 * runs after the call returns.
 */
#include "tests/platform/state/test_providers.h"

namespace varnette::state::testing {

QStringList journal;

std::unique_ptr<Service> makeService(ProviderRef& ref, const QString& name) {
    journal << QStringLiteral("build ") + name;
    ref.onDispose([name] { journal << QStringLiteral("dispose ") + name; });
    return std::make_unique<Service>(name);
}

} // namespace varnette::state::testing
