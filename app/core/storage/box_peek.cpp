#include "app/core/storage/box_peek.h"

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_paths.h"
#include "app/core/storage/box_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace varnette::app {

namespace {

constexpr qint64 kPeekedLengthBytes = 4;
constexpr qint64 kPeekedChecksumBytes = 4;
// The length, then the key: its type and size bytes and its longest text.
constexpr qint64 kPeekedLongestHead = kPeekedLengthBytes + 2 + BoxKey::kMaxTextBytes;

// The file the open would read: a finished switch's next content, else the box file, else a
// compaction that replaced it but was not renamed yet.
QString fileToRead(const BoxPaths& paths) {
    if (QFileInfo::exists(paths.next) && QFileInfo::exists(paths.switchMarker)) {
        return paths.next;
    }
    if (QFileInfo::exists(paths.box)) {
        return paths.box;
    }
    return paths.compaction;
}

struct FoundFrame {
    qint64 offset = 0;
    qint64 length = 0;
    qint64 valueStart = 0; // within the frame; the frame's checksum begins where no value does
};

} // namespace

std::optional<QByteArray> peekBoxValue(const QString& directory, const QString& boxName,
                                       const BoxKey& key) {
    QFile file(fileToRead(BoxPaths::of(directory, boxName.toLower())));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    // Keys are read without any record: no adapter is needed.
    const BoxAdapterRegistry noAdapters;
    std::optional<FoundFrame> last;
    qint64 offset = 0;
    try {
        while (size - offset >= kPeekedLengthBytes + kPeekedChecksumBytes) {
            if (!file.seek(offset)) {
                return std::nullopt;
            }
            const QByteArray head = file.read(std::min(kPeekedLongestHead, size - offset));
            if (head.size() < kPeekedLengthBytes + kPeekedChecksumBytes) {
                return std::nullopt;
            }
            const auto length = qint64(qFromLittleEndian<quint32>(head.constData()));
            if (length < kPeekedLengthBytes + kPeekedChecksumBytes || length > size - offset) {
                break; // a torn tail: the open cuts it off
            }
            const QByteArrayView body =
                QByteArrayView(head)
                    .sliced(kPeekedLengthBytes)
                    .first(std::min<qint64>(head.size(), length - kPeekedChecksumBytes) -
                           kPeekedLengthBytes);
            BoxReader reader(body, noAdapters);
            if (reader.readKey() == key) {
                const qint64 keyEnd = body.size() - reader.remaining() + kPeekedLengthBytes;
                last = FoundFrame{offset, length, keyEnd};
            }
            offset += length;
        }
    } catch (const BoxDecodeError&) {
        return std::nullopt;
    }
    if (!last || last->valueStart == last->length - kPeekedChecksumBytes ||
        !file.seek(last->offset)) {
        return std::nullopt;
    }
    const QByteArray frame = file.read(last->length);
    if (frame.size() != last->length ||
        boxCrc32(QByteArrayView(frame).first(last->length - kPeekedChecksumBytes)) !=
            qFromLittleEndian<quint32>(frame.constData() + last->length - kPeekedChecksumBytes)) {
        return std::nullopt;
    }
    return frame.sliced(last->valueStart, last->length - kPeekedChecksumBytes - last->valueStart);
}

} // namespace varnette::app
