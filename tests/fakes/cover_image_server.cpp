/*
 * Serves generated pictures over loopback HTTP from a thread of its own. The constructor encodes a
 * fixed set of files in parallel, then starts the thread and creates the server on it with a
 * fallback handler that maps a path to an item number. Handler and caller share one Pictures
 * object, whose files no longer change once the thread runs. The destructor undoes this in
 * reverse: the server goes first, on its thread, then the thread ends.
 */
#include "tests/fakes/cover_image_server.h"

#include "tests/fakes/fake_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>
#include <array>
#include <atomic>
#include <cmath>
#include <zlib.h>

namespace varnette::fakes {

namespace {

// Pictures of each kind: item numbers cycle through them, and a mark in each file's own
// comment makes every served file distinct.
constexpr int kPicturesPerKind = 16;

struct Kind {
    const char* format;
    const char* extension;
    const char* contentType;
    int width;
    int height;
};

// The order matters: cover() takes an odd position for a PNG, so JPEG and PNG entries have to
// alternate.
constexpr std::array<Kind, 4> kKinds{{
    {"jpeg", "jpg", "image/jpeg", 480, 270},
    {"png", "png", "image/png", 480, 270},
    {"jpeg", "jpg", "image/jpeg", 1280, 720},
    {"png", "png", "image/png", 1280, 720},
}};

// Expects n to be zero or more; item 6 has kind 2, the large JPEG.
const Kind& kindOf(int n) {
    return kKinds[static_cast<size_t>(n) % kKinds.size()];
}

// Soft colour fields with some grain, as a photograph has: neither a flat fill that the
// encoders make nothing of, nor pure noise.
QImage picture(int seed, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The noise depends on the seed alone, so a picture comes out the same on every run. Unsigned
    // arithmetic wraps, which the generator relies on.
    quint32 state = 2654435761u * static_cast<quint32>(seed + 1);
    const double phase = seed * 0.7;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, hence a grain of -8 to 7.
            const int grain = static_cast<int>(state >> 28) - 8;
            const double u = double(x) / width;
            const double v = double(y) / height;
            const int r = 128 + static_cast<int>(90 * std::sin(6 * u + phase)) + grain;
            const int g = 128 + static_cast<int>(90 * std::sin(5 * v + 2 * phase)) + grain;
            const int b = 128 + static_cast<int>(90 * std::cos(4 * (u + v) + phase)) + grain;
            // With an amplitude of 90 the sums stay within about 30 to 225; the clamp matters only
            // if amplitude or grain is raised.
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// The file with `mark` in a comment of its own: a COM segment after a JPEG's start, a tEXt
// chunk after a PNG's header chunk.
QByteArray marked(const QByteArray& file, const QByteArray& mark, bool png) {
    if (!png) {
        QByteArray segment("\xFF\xFE", 2);
        // A JPEG segment length is big-endian and counts its own two bytes but not the marker: the
        // 7 bytes of "cover 4" give 9.
        const quint16 length = qToBigEndian<quint16>(static_cast<quint16>(mark.size() + 2));
        segment.append(reinterpret_cast<const char*>(&length), 2).append(mark);
        return QByteArray(file).insert(2, segment);
    }
    // Signature (8) and IHDR (4 length, 4 type, 13 data, 4 CRC).
    constexpr qsizetype kAfterHeader = 8 + 25;
    // The zero byte separates the keyword from the text. The length field leaves out the chunk
    // type while the CRC covers it: for "cover 5" this is 19 bytes, the length is 15 and the CRC
    // runs over all 19.
    const QByteArray typeAndData = QByteArray("tEXt") + "Comment" + '\0' + mark;
    QByteArray chunk;
    const quint32 length = qToBigEndian<quint32>(static_cast<quint32>(typeAndData.size() - 4));
    const quint32 crc = qToBigEndian<quint32>(
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()),
                                   static_cast<uInt>(typeAndData.size()))));
    chunk.append(reinterpret_cast<const char*>(&length), 4)
        .append(typeAndData)
        .append(reinterpret_cast<const char*>(&crc), 4);
    return QByteArray(file).insert(kAfterHeader, chunk);
}

} // namespace

// Held through a pointer to const by the server object and by the handler on the other thread. The
// files are only read by then and need no lock; the counter does change, so it is atomic and
// mutable.
struct CoverImageServer::Pictures {
    // Indexed by kind * kPicturesPerKind + picture.
    QList<QByteArray> files;
    mutable std::atomic<int> served{0};

    // Item 5 has kind 1 and picture 1, so it uses file 17. Item 69 comes back to file 17, since
    // the pictures repeat every 64 items, and only the mark tells the two apart.
    QByteArray cover(int n) const {
        const size_t kind = static_cast<size_t>(n) % kKinds.size();
        const int index = static_cast<int>(kind) * kPicturesPerKind +
                          (n / static_cast<int>(kKinds.size())) % kPicturesPerKind;
        return marked(files[index], "cover " + QByteArray::number(n), kind % 2 == 1);
    }
};

CoverImageServer::CoverImageServer() {
    auto pictures = std::make_shared<Pictures>();
    QList<int> indices;
    for (int i = 0; i < int(kKinds.size()) * kPicturesPerKind; ++i) {
        indices.append(i);
    }
    // The results keep the order of the indices, which is what makes the index formula in cover()
    // hold. The call returns when every file is encoded.
    pictures->files = QtConcurrent::blockingMapped(indices, [](int index) {
        const Kind& kind = kKinds[static_cast<size_t>(index / kPicturesPerKind)];
        return encoded(picture(index, kind.width, kind.height), kind.format);
    });
    m_pictures = pictures;

    m_thread.setObjectName(QStringLiteral("cover image server"));
    // Calls queued to this object run in the event loop of the thread it belongs to, so it must
    // move before the first invokeMethod.
    m_context.moveToThread(&m_thread);
    m_thread.start();
    static const QRegularExpression coverPath(QStringLiteral("^/cover/(\\d+)\\.(jpg|png)$"));
    // The server and its sockets are made on the thread, and live there.
    QMetaObject::invokeMethod(
        &m_context,
        [this, shared = m_pictures] {
            m_server = new FakeHttpServer;
            // The constructor is blocked until this function ends, so coverUrl() can read the port
            // afterwards without a lock.
            m_port = m_server->port();
            m_server->setFallback([shared](const RecordedRequest& request) {
                const QRegularExpressionMatch match =
                    coverPath.match(QString::fromLatin1(request.path));
                const int n = match.hasMatch() ? match.captured(1).toInt() : -1;
                // The extension must be that of the item's kind: item 1 is a PNG, so /cover/1.jpg
                // gets 404.
                if (n < 0 || match.captured(2) != QLatin1String(kindOf(n).extension)) {
                    return FakeResponse::text("no such cover", 404);
                }
                ++shared->served;
                FakeResponse response;
                response.headers = {{"Content-Type", kindOf(n).contentType}};
                response.body = shared->cover(n);
                return response;
            });
        },
        Qt::BlockingQueuedConnection);
}

CoverImageServer::~CoverImageServer() {
    // This must come before quit(), because the blocking call needs a running event loop to
    // return. For the same reason the object must not be destroyed from its own server thread.
    // Waiting afterwards is needed because a QThread must not be destroyed while it runs.
    QMetaObject::invokeMethod(
        &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString CoverImageServer::coverUrl(int n) const {
    return QStringLiteral("http://127.0.0.1:%1/cover/%2.%3")
        .arg(m_port)
        .arg(n)
        .arg(QLatin1String(kindOf(n).extension));
}

int CoverImageServer::served() const {
    return m_pictures->served.load();
}

// Builds the bytes again on the caller's thread, by the same code as the handler, and leaves the
// served count alone.
QByteArray CoverImageServer::coverBytes(int n) const {
    return m_pictures->cover(n);
}

} // namespace varnette::fakes
