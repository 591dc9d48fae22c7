#pragma once

#include "app/core/storage/box_adapter_registry.h"

namespace varnette::app {

// Registers the features' seven record adapters, type ids 1 to 7, in order: what the local
// store is opened with.
void registerRecordAdapters(BoxAdapterRegistry& registry);

} // namespace varnette::app
