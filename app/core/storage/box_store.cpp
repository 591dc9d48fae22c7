#include "app/core/storage/box_store.h"

#include "app/core/storage/box_errors.h"

#include <utility>

namespace varnette::app {

BoxStore::BoxStore(QString directory, BoxWriteHook writeHook, BoxSyncHook syncHook)
    : m_directory(std::move(directory))
    , m_writeHook(std::move(writeHook))
    , m_syncHook(std::move(syncHook)) {}

BoxStore::~BoxStore() {
    // Boxes may outlive the store in their holders' hands; closed, they refuse every use.
    // Closing finishes before close() hands its task back, so the task can be dropped.
    for (const std::shared_ptr<Box>& box : std::as_const(m_boxes)) {
        box->close();
    }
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
    const auto boxes = std::exchange(m_boxes, {});
    for (const std::shared_ptr<Box>& box : boxes) {
        co_await box->close();
    }
}

} // namespace varnette::app
