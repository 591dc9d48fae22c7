#pragma once

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"
#include "platform/json/json_value.h"

namespace varnette::app {

// A box value as JSON for people: records as objects of their fields by name (through
// their adapters), date-times as ISO text, maps as objects keyed by the key's text.
json::Value boxValueToJson(const BoxValue& value, const BoxAdapterRegistry& registry);

// An integer key as a number, a text key as a string.
json::Value boxKeyToJson(const BoxKey& key);

} // namespace varnette::app
