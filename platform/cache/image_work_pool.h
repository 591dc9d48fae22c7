#pragma once

class QThreadPool;

namespace varnette::cache {

// The worker threads that decode, scale, round and encode the cached images, so that none of
// it runs on the UI thread. A few threads: a list that scrolls asks for many images at once,
// and the other pools of the process should keep their threads.
QThreadPool& imageWorkPool();

} // namespace varnette::cache
