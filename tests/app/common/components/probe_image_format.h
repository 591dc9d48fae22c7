#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>

class QThread;

namespace varnette::app::testing {

// "vnprobe", an image format of the tests (a static image plug-in): a header of a size and a
// colour, decoded into a filled picture. It records each decode, where it ran and at what
// size it was asked for, and can hold decodes at a gate.
class ProbeImageFormat {
public:
    struct Decode {
        QThread* thread = nullptr;
        // The size asked with QImageReader::setScaledSize; invalid when none.
        QSize scaledSize;
    };

    static QByteArray fileOf(const QSize& size, const QColor& color);

    static QList<Decode> decodes();
    // The threads that read a header alone (QImageReader::size).
    static QList<QThread*> headerReads();
    static void forget();

    // While closed, a decode waits at the gate before it makes its picture.
    static void closeGate();
    static void openGate();
    static int waitingAtGate();
};

} // namespace varnette::app::testing
