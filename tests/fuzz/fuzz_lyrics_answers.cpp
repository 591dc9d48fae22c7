// The lyrics services' answers as their mappers read them: the first byte chooses the
// service and the answer, the rest is the answer's JSON (or Kugou's decoded lyric text).
#include "packages/veltrano/kugou/kugou_mapper.h"
#include "packages/veltrano/netease/netease_mapper.h"
#include "platform/json/json_reader.h"
#include "tests/fuzz/fuzz_support.h"

using namespace varnette;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray body = fuzz::bytesOf(data + 1, size - 1);
    fuzz::refusalsAllowed([&] {
        switch (data[0] % 4) {
        case 0:
            veltrano::netease::mapSong(json::parse(QByteArrayView(body)));
            break;
        case 1: {
            const json::Value answer = json::parse(QByteArrayView(body));
            if (answer.isObject()) {
                veltrano::netease::mapLyric(answer.asObject());
            }
            break;
        }
        case 2:
            veltrano::kugou::mapSong(json::parse(QByteArrayView(body)));
            break;
        case 3:
            veltrano::kugou::mapLyric(QString::fromUtf8(body));
            veltrano::kugou::parseFilename(QString::fromUtf8(body));
            break;
        }
    });
    return 0;
}
