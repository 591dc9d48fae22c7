/*
 * Keeps adapters in two tables that registration fills together: the one by wire id shares
 * ownership, the one by C++ type holds bare pointers to the same objects. No method removes an
 * entry, so those pointers stay valid as long as the registry does.
 */
#include "app/core/storage/box_adapter_registry.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_type_bytes.h"

namespace varnette::app {

void BoxAdapterRegistry::registerAdapter(std::shared_ptr<const BoxRecordAdapter> adapter) {
    const int typeId = adapter->typeId();
    if (typeId < 0 || typeId > kMaxTypeId) {
        throw BoxError(QStringLiteral("TypeId %1 not allowed. Type ids must be in the range 0 "
                                      "<= typeId <= %2.")
                           .arg(typeId)
                           .arg(kMaxTypeId));
    }
    // Checked before either table changes, so a refused adapter leaves the registry as it was.
    const int wireId = wireIdOf(typeId);
    if (m_byWireId.contains(wireId)) {
        throw BoxError(QStringLiteral("There is already a TypeAdapter for typeId %1.").arg(typeId));
    }
    // The first adapter of a C++ type writes it; a later one for the same type only reads.
    m_byType.try_emplace(adapter->recordType(), adapter.get());
    // Moved last, since the line above still reads the pointer.
    m_byWireId.insert(wireId, std::move(adapter));
}

const BoxRecordAdapter* BoxAdapterRegistry::adapterForWireId(int wireId) const {
    const auto found = m_byWireId.constFind(wireId);
    return found == m_byWireId.constEnd() ? nullptr : found->get();
}

const BoxRecordAdapter* BoxAdapterRegistry::adapterForType(std::type_index type) const {
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

} // namespace varnette::app
