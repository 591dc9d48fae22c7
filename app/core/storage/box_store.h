#pragma once

#include "app/core/storage/box.h"
#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_write_hook.h"
#include "app/core/storage/typed_box.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The box of a batch that could not be opened, and what its open threw (a BoxError).
struct BoxOpenFailure {
    QString box;
    std::exception_ptr error;
};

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
    // Opens the boxes in turn on a worker thread, so that reading and decoding their files
    // holds no other work of the caller's thread; they join the store together on a later
    // turn of its event loop. A box that fails ends the batch: the ones opened before it are
    // closed again and the failure is answered. close() waits for a batch under
    // way; one batch at a time. The boxes named in `valuesInFileOnly` keep their values in
    // their files only from the start (Box::keepValuesInFileOnly).
    QCoro::Task<std::optional<BoxOpenFailure>> openBoxesOnWorker(QStringList names,
                                                                 QStringList valuesInFileOnly = {});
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
    struct OpenedBatch {
        QList<std::shared_ptr<Box>> boxes;
        std::optional<BoxOpenFailure> failure;
    };

    void closeBatch();

    QString m_directory;
    BoxWriteHook m_writeHook;
    BoxSyncHook m_syncHook;
    BoxAdapterRegistry m_adapters;
    QHash<QString, std::shared_ptr<Box>> m_boxes;
    // The batch under way; its worker reads the adapters, so the store outlives it.
    QFuture<OpenedBatch> m_batch;
    quint64 m_closes = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace varnette::app
