// Timed text (LRC, line- and word-timed) as the lyrics services answer it.
#include "platform/lyrics/timed_text_parser.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    fuzz::refusalsAllowed([&] {
        lyrics::parseTimedText(text);
        lyrics::parseLineTimed(text);
        lyrics::parseWordTimed(text);
        lyrics::convertLineTimedToWordTimed(text, 240'000);
    });
    return 0;
}
