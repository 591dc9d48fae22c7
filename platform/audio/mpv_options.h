#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace varnette::audio {

using MpvOptions = QList<QPair<QByteArray, QByteArray>>;

// The options every player starts with: audio only, no scripts, configuration files or
// youtube-dl, the file kept open at its end (a repeat seeks back into it) without pausing
// there, a read-ahead sized for music, paused until the first play. An audio output other
// than libmpv's default is added when `audioOutput` is not empty.
MpvOptions mpvStartOptions(const QByteArray& audioOutput);

// VARNETTE_AUDIO_OUTPUT ("null" for tests and headless runs), read once per process; empty
// for libmpv's default output.
QByteArray audioOutputFromEnvironment();

} // namespace varnette::audio
