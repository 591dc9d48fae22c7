// The box file's frames and values as the store decodes them.
#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_reader.h"
#include "app/record_adapters.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and reused, so later runs pay only for the reading.
    static const app::BoxAdapterRegistry registry = [] {
        app::BoxAdapterRegistry adapters;
        app::registerRecordAdapters(adapters);
        return adapters;
    }();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::refusalsAllowed([&] { app::scanBoxFile(bytes, registry); });
    // Has its own guard, so that the bytes still reach readValue when the scan above has refused
    // them.
    fuzz::refusalsAllowed([&] {
        app::BoxReader reader(bytes, registry);
        reader.readValue();
    });
    return 0;
}
