#include "app/core/storage/box_store.h"

#include "app/core/storage/box_errors.h"

#include <QCoro/QCoroSignal>
#include <qcoro/qcorofuture.h>

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace varnette::app {

BoxStore::BoxStore(QString directory, BoxWriteHook writeHook, BoxSyncHook syncHook)
    : m_directory(std::move(directory))
    , m_writeHook(std::move(writeHook))
    , m_syncHook(std::move(syncHook)) {}

BoxStore::~BoxStore() {
    *m_alive = false;
    // Boxes may outlive the store in their holders' hands; closed, they refuse every use.
    // Closing finishes before close() hands its task back, so the task can be dropped.
    for (const std::shared_ptr<Box>& box : std::as_const(m_boxes)) {
        box->close();
    }
    closeBatch();
}

void BoxStore::closeBatch() {
    // Closing a box twice does nothing, so a batch that joined the store meanwhile is fine.
    m_batch.waitForFinished();
    if (m_batch.resultCount() > 0) {
        for (const std::shared_ptr<Box>& box : m_batch.result().boxes) {
            box->close();
        }
    }
    m_batch = {};
}

void BoxStore::registerAdapter(std::shared_ptr<const BoxRecordAdapter> adapter) {
    m_adapters.registerAdapter(std::move(adapter));
}

QCoro::Task<std::shared_ptr<Box>> BoxStore::openBox(QString name) {
    const QString key = name.toLower();
    if (isBoxOpen(key)) {
        co_return m_boxes.value(key);
    }
    std::shared_ptr<Box> box = Box::open(key, m_directory, m_adapters, m_writeHook, m_syncHook);
    m_boxes.insert(key, box);
    co_return box;
}

QCoro::Task<std::optional<BoxOpenFailure>>
BoxStore::openBoxesOnWorker(QStringList names, QStringList valuesInFileOnly) {
    auto open = [names, valuesInFileOnly, directory = m_directory,
                 &registry = std::as_const(m_adapters), writeHook = m_writeHook,
                 syncHook = m_syncHook] {
        OpenedBatch batch;
        for (const QString& name : names) {
            try {
                batch.boxes.append(Box::open(name, directory, registry, writeHook, syncHook,
                                             valuesInFileOnly.contains(name)));
            } catch (...) {
                batch.failure = BoxOpenFailure{name.toLower(), std::current_exception()};
                break;
            }
        }
        return batch;
    };
    const quint64 closesBefore = m_closes;
    m_batch = QtConcurrent::run(std::move(open));
    const QFuture<OpenedBatch> batchFuture = m_batch;
    // The watcher tells of the end through the event loop, also of a batch that ended
    // already: the boxes never join the store inside the call that started them.
    QFutureWatcher<OpenedBatch> watcher;
    watcher.setFuture(batchFuture);
    const std::shared_ptr<bool> alive = m_alive;
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    OpenedBatch batch = batchFuture.result();
    if (!*alive || m_closes != closesBefore) {
        // The store closed meanwhile and closed the batch with it.
        co_return BoxOpenFailure{
            names.value(0).toLower(),
            std::make_exception_ptr(BoxError(QStringLiteral("The store has been closed.")))};
    }
    m_batch = {};
    if (batch.failure) {
        for (const std::shared_ptr<Box>& box : std::as_const(batch.boxes)) {
            co_await box->close();
        }
        co_return batch.failure;
    }
    for (const std::shared_ptr<Box>& box : std::as_const(batch.boxes)) {
        m_boxes.insert(box->name(), box);
    }
    co_return std::nullopt;
}

bool BoxStore::isBoxOpen(const QString& name) const {
    const auto found = m_boxes.constFind(name.toLower());
    return found != m_boxes.constEnd() && (*found)->isOpen();
}

std::shared_ptr<Box> BoxStore::box(const QString& name) const {
    if (!isBoxOpen(name)) {
        throw BoxError(QStringLiteral("Box \"%1\" is not open. It must be opened before use.")
                           .arg(name.toLower()));
    }
    return m_boxes.value(name.toLower());
}

QCoro::Task<void> BoxStore::close() {
    ++m_closes;
    if (m_batch.isRunning()) {
        const QFuture<OpenedBatch> batch = m_batch;
        co_await batch;
    }
    closeBatch();
    const auto boxes = std::exchange(m_boxes, {});
    for (const std::shared_ptr<Box>& box : boxes) {
        co_await box->close();
    }
}

} // namespace varnette::app
