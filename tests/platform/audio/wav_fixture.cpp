/*
 * Builds a tone in memory as a 44-byte WAV header followed by its samples, and counts the
 * process's threads. The header sizes are computed first, since they come before the samples they
 * describe.
 */
#include "tests/platform/audio/wav_fixture.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <cmath>
#include <numbers>

namespace varnette::audio::test {

QByteArray makeWav(std::chrono::milliseconds length, int sampleRate) {
    // At 8000 Hz, 3000 ms give 24000 samples, hence 48000 data bytes.
    const auto samples = static_cast<quint32>(sampleRate * length.count() / 1000);
    const quint32 dataBytes = samples * 2;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV numbers are little-endian, whereas QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i) {
        const double phase = 2.0 * std::numbers::pi * 440.0 * i / sampleRate;
        // The peak of 8000 stays well within 16 bits.
        out << qint16(std::lround(8000.0 * std::sin(phase)));
    }
    return wav;
}

int threadCount() {

    // Linux keeps one directory here per thread.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

} // namespace varnette::audio::test
