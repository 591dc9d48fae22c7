#pragma once

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

// The state container that screens built by QML attach to: set by the application for its
// run (or by a test), cleared before the container is disposed.
namespace varnette::app::ScreenContainer {

state::ProviderContainer* current();
void set(state::ProviderContainer* container);

} // namespace varnette::app::ScreenContainer
