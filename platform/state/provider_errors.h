#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::state {

// Every failure the container itself raises (a factory's own exceptions pass through as they are).
class ProviderError : public std::runtime_error {
public:
    explicit ProviderError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A provider needed itself while it was being built, directly or through others.
class CircularDependencyError : public ProviderError {
public:
    using ProviderError::ProviderError;
};

// A provider was asked for after the container was disposed; nothing is built any more.
class DisposedContainerError : public ProviderError {
public:
    using ProviderError::ProviderError;
};

} // namespace varnette::state
