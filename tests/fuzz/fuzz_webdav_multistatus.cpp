// A WebDAV server's PROPFIND answer for the backup folder.
#include "platform/webdav/webdav_multistatus.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // Parsed once and the same for every input, so that only the bytes of the answer vary from run
    // to run.
    static const QUrl base(QStringLiteral("https://dav.example.test/remote.php/dav/"));
    fuzz::refusalsAllowed(
        [&] { webdav::parseMultistatus(bytes, base, QStringLiteral("varnette")); });
    return 0;
}
