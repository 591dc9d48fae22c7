#pragma once

#include "app/core/storage/box.h"
#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_write_hook.h"
#include "app/core/storage/typed_box.h"

#include <QHash>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// A directory of boxes and the record adapters they use.
class BoxStore {
public:
    // `writeHook` replaces the positional write of every box, `syncHook` the sync of a
    // compaction's file and folder (tests only).
    explicit BoxStore(QString directory, BoxWriteHook writeHook = {}, BoxSyncHook syncHook = {});
    ~BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    const QString& directory() const { return m_directory; }

    // Fails with BoxError for a type id outside 0..65439 or one already taken.
    void registerAdapter(std::shared_ptr<const BoxRecordAdapter> adapter);
    BoxAdapterRegistry& adapters() { return m_adapters; }
    const BoxAdapterRegistry& adapters() const { return m_adapters; }

    // Opens the box (its name lower-cased), or answers it when it is open already.
    QCoro::Task<std::shared_ptr<Box>> openBox(QString name);
    bool isBoxOpen(const QString& name) const;
    // An open box; fails with BoxError when it was never opened or is closed.
    std::shared_ptr<Box> box(const QString& name) const;
    template <typename T>
    TypedBox<T> typedBox(const QString& name) const {
        return TypedBox<T>(box(name));
    }

    // Closes every open box.
    QCoro::Task<void> close();

private:
    QString m_directory;
    BoxWriteHook m_writeHook;
    BoxSyncHook m_syncHook;
    BoxAdapterRegistry m_adapters;
    QHash<QString, std::shared_ptr<Box>> m_boxes;
};

} // namespace varnette::app
