// A transfer file chosen for import (a whole bundle or an older favourites-only one).
#include "app/feature/setting/data/transfer_file_reader.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::refusalsAllowed([&] {
        app::parseTransferBytes(
            bytes, [] { return time::DateTime::fromMillisecondsSinceEpoch(1714564800000, false); });
    });
    return 0;
}
