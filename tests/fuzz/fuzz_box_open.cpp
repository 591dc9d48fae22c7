// A box file opened as the store opens it at start-up, recovering a damaged tail, then
// written to once.
#include "app/core/storage/box.h"
#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_value.h"
#include "app/record_adapters.h"
#include "tests/fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

using namespace varnette;

namespace {

// The box's writes complete without waiting; the task only carries their failure.
void finish(QCoro::Task<void> task) {
    QCoro::waitFor(std::move(task));
}

} // namespace

// The store's tasks run on an event loop, which wants the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const app::BoxAdapterRegistry registry = [] {
        app::BoxAdapterRegistry adapters;
        app::registerRecordAdapters(adapters);
        return adapters;
    }();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzzed.box"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(fuzz::bytesOf(data, size));
    }
    QFile::remove(folder.filePath(QStringLiteral("fuzzed.bak")));
    fuzz::refusalsAllowed([&] {
        const std::shared_ptr<app::Box> box =
            app::Box::open(QStringLiteral("fuzzed"), folder.path(), registry, {}, {});
        finish(box->put(QStringLiteral("after"), app::BoxValue::text(QStringLiteral("x"))));
        box->keys();
        finish(box->close());
    });
    return 0;
}
