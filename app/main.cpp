#include "app/main.h"

#include "app/my_app.h"

namespace varnette::app {

QCoro::Task<void> main() {
    MyApp::instance().start();
    co_return;
}

} // namespace varnette::app
