#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::plugins {

class PluginError : public std::runtime_error {
public:
    explicit PluginError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A second plug-in under a name that is taken.
class DuplicatePluginError : public PluginError {
public:
    using PluginError::PluginError;
};

// No plug-in is registered under the name.
class MissingPluginError : public PluginError {
public:
    using PluginError::PluginError;
};

// The plug-in under the name does not implement the interface asked for.
class WrongPluginTypeError : public PluginError {
public:
    using PluginError::PluginError;
};

} // namespace varnette::plugins
