/*
 * Creates one process-wide thread pool on first use, with half the ideal thread count held between
 * 1 and 4: 6 gives 3, 16 gives 4.
 */
#include "platform/cache/image_work_pool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace varnette::cache {

namespace {

struct ImageWorkPool {
    ImageWorkPool() { pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 1, 4)); }
    QThreadPool pool;
};

} // namespace

Q_GLOBAL_STATIC(ImageWorkPool, theImageWorkPool)

QThreadPool& imageWorkPool() {
    return theImageWorkPool()->pool;
}

} // namespace varnette::cache
