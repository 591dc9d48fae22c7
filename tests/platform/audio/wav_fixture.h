#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

namespace varnette::audio::test {

// A mono 16-bit PCM WAV file of a 440 Hz tone, made here so that the tests need no sample
// files and no tool to make them.
QByteArray makeWav(std::chrono::milliseconds length, int sampleRate = 8000);

// The number of threads this process runs now (from /proc/self/task).
int threadCount();

} // namespace varnette::audio::test
