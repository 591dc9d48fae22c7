/*
 * Holds one process-wide pointer, null until set() is called, and does not own the container it
 * points to.
 */
#include "app/common/screen_container.h"

namespace varnette::app::ScreenContainer {

namespace {
state::ProviderContainer* g_screenContainer = nullptr;
} // namespace

state::ProviderContainer* current() {
    return g_screenContainer;
}

void set(state::ProviderContainer* container) {
    g_screenContainer = container;
}

} // namespace varnette::app::ScreenContainer
