/*
 * Adds a small text-headed picture format to Qt's image reading and logs how its handlers are
 * used. The plug-in recognises a device by its magic bytes and makes a handler, which parses the
 * header, notes the calling thread and returns a picture filled with one colour. The static
 * functions write such files, copy the log out, clear it, and close or open a gate that holds
 * decodes back. Handlers and static functions share one process-wide record, and its mutex is
 * taken around each access because reads may run on several threads.
 */
#include "tests/app/common/components/probe_image_format.h"

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>
#include <optional>

namespace varnette::app::testing {

namespace {

const QByteArray kMagic = QByteArrayLiteral("VNPROBE\n");

struct Records {
    QMutex mutex;
    QWaitCondition gateOpened;
    QList<ProbeImageFormat::Decode> decodes;
    QList<QThread*> headerReads;
    bool gateClosed = false;
    int waiting = 0;
};

// Built on the first call, so it does not depend on the order in which other static objects are
// initialised.
Records& records() {
    static Records held;
    return held;
}

struct Header {
    QSize size;
    QColor color;
};

// Peeking leaves the device's position alone, so canRead, option and read can each parse the same
// header. "VNPROBE\n40 30 ff0000\n" gives 40 x 30 in red; a null device, another magic or a field
// count other than three gives nothing.
std::optional<Header> headerOf(QIODevice* device) {
    const QByteArray bytes = device ? device->peek(64) : QByteArray();
    if (!bytes.startsWith(kMagic)) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = bytes.mid(kMagic.size()).split('\n').value(0).split(' ');
    if (fields.size() != 3) {
        return std::nullopt;
    }
    return Header{{fields[0].toInt(), fields[1].toInt()},
                  QColor(QString::fromLatin1("#" + fields[2]))};
}

class ProbeHandler : public QImageIOHandler {
public:
    bool canRead() const override {
        if (!headerOf(device())) {
            return false;
        }
        setFormat("vnprobe");
        return true;
    }

    bool read(QImage* image) override {
        const auto header = headerOf(device());
        if (!header) {
            return false;
        }
        auto& held = records();
        {
            QMutexLocker lock(&held.mutex);
            // Logged before the gate, so a test can see a decode that has started but is still
            // held.
            held.decodes.append({QThread::currentThread(), m_scaledSize});
            ++held.waiting;
            // wait() gives up the mutex while it sleeps, which lets openGate and waitingAtGate
            // take it. The loop checks again because a wake-up may be spurious or the gate may
            // have closed once more.
            while (held.gateClosed) {
                held.gateOpened.wait(&held.mutex);
            }
            --held.waiting;
        }
        *image = QImage(m_scaledSize.isValid() ? m_scaledSize : header->size, QImage::Format_RGB32);
        image->fill(header->color);
        // The header was only peeked at; with the bytes consumed, a further canRead finds no magic
        // and so no second picture.
        device()->readAll();
        return true;
    }

    // With Size supported, QImageReader::size gets its answer without a decode. With ScaledSize
    // supported, the reader hands the wanted size to the handler instead of scaling the picture
    // itself.
    bool supportsOption(ImageOption option) const override {
        return option == Size || option == ScaledSize;
    }

    QVariant option(ImageOption option) const override {
        if (option != Size) {
            return {};
        }
        const auto header = headerOf(device());
        QMutexLocker lock(&records().mutex);
        records().headerReads.append(QThread::currentThread());
        return header ? header->size : QSize();
    }

    void setOption(ImageOption option, const QVariant& value) override {
        if (option == ScaledSize) {
            m_scaledSize = value.toSize();
        }
    }

private:
    QSize m_scaledSize;
};

} // namespace

// The inverse of headerOf: name() gives "#rrggbb", and the "#" cut off here is put back there.
// Alpha is not kept.
QByteArray ProbeImageFormat::fileOf(const QSize& size, const QColor& color) {
    return kMagic + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) +
           ' ' + color.name().mid(1).toLatin1() + '\n';
}

QList<ProbeImageFormat::Decode> ProbeImageFormat::decodes() {
    QMutexLocker lock(&records().mutex);
    return records().decodes;
}

QList<QThread*> ProbeImageFormat::headerReads() {
    QMutexLocker lock(&records().mutex);
    return records().headerReads;
}

// Clears the log only; the gate and the count of waiting decodes stay as they are.
void ProbeImageFormat::forget() {
    QMutexLocker lock(&records().mutex);
    records().decodes.clear();
    records().headerReads.clear();
}

void ProbeImageFormat::closeGate() {
    QMutexLocker lock(&records().mutex);
    records().gateClosed = true;
}

void ProbeImageFormat::openGate() {
    QMutexLocker lock(&records().mutex);
    records().gateClosed = false;
    // Several decodes may be waiting, so all are woken.
    records().gateOpened.wakeAll();
}

int ProbeImageFormat::waitingAtGate() {
    QMutexLocker lock(&records().mutex);
    return records().waiting;
}

} // namespace varnette::app::testing

// The plug-in is linked into the test program and imported there with Q_IMPORT_PLUGIN.
class ProbeImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "probe_image_format.json")
public:
    // A named format is judged by its name alone; the content is peeked at only when no name is
    // given.
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (format == "vnprobe") {
            return CanRead;
        }
        return format.isEmpty() && device && device->isReadable() &&
                       device->peek(8) == QByteArrayLiteral("VNPROBE\n")
                   ? CanRead
                   : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new varnette::app::testing::ProbeHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "probe_image_format.moc"
