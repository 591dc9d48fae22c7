// JSON text as every answer of the site and the lyrics services, and the stored settings,
// are read.
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::refusalsAllowed([&] {
        const json::Value value = json::parse(QByteArrayView(bytes));
        // What was read is written back and read again to the same value.
        if (json::parse(QByteArrayView(json::writeCompact(value))) != value) {
            __builtin_trap();
        }
    });
    return 0;
}
