#pragma once

#include "app/core/storage/box_adapter.h"

#include <QHash>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace varnette::app {

// The record adapters of a store, by type id (for reading) and by C++ type (for writing).
class BoxAdapterRegistry {
public:
    // Fails with BoxError for a type id outside 0..65439 or one that is already taken.
    void registerAdapter(std::shared_ptr<const BoxRecordAdapter> adapter);

    // The adapter whose records carry this number in the file, or nullptr.
    const BoxRecordAdapter* adapterForWireId(int wireId) const;
    // The adapter that writes records of this type, or nullptr.
    const BoxRecordAdapter* adapterForType(std::type_index type) const;

private:
    QHash<int, std::shared_ptr<const BoxRecordAdapter>> m_byWireId;
    std::unordered_map<std::type_index, const BoxRecordAdapter*> m_byType;
};

} // namespace varnette::app
