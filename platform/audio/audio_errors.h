#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace varnette::audio {

// Every failure of the audio player front end.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// libmpv cannot be loaded, is of another client API major version, or will not start.
class AudioBackendUnavailableError : public AudioError {
public:
    using AudioError::AudioError;
};

// The address, file path or a request header is not one the player will hand to libmpv.
class AudioSourceRefusedError : public AudioError {
public:
    using AudioError::AudioError;
};

// The source could not be loaded; `code` is libmpv's error code when it gave one.
class AudioLoadError : public AudioError {
public:
    AudioLoadError(const QString& message, std::optional<int> code)
        : AudioError(message)
        , m_code(code) {}
    std::optional<int> code() const { return m_code; }

private:
    std::optional<int> m_code;
};

// Another source, a stop or the disposal came before the load finished.
class AudioLoadInterruptedError : public AudioError {
public:
    using AudioError::AudioError;
};

// libmpv refused a command (seek, pause, stop).
class AudioCommandError : public AudioError {
public:
    AudioCommandError(const QString& message, int code)
        : AudioError(message)
        , m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// The player was disposed; it takes no further calls.
class AudioPlayerDisposedError : public AudioError {
public:
    using AudioError::AudioError;
};

} // namespace varnette::audio
