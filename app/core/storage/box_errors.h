#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// Any failure of the box store. The subclasses say which kind it was.
class BoxError : public std::runtime_error {
public:
    explicit BoxError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Stored bytes that don't decode: an unknown key or type byte, data that ends inside a
// value, or a record field of the wrong kind.
class BoxDecodeError : public BoxError {
public:
    using BoxError::BoxError;
};

// A key outside the file format: a text key over 255 UTF-8 bytes, an integer key outside
// 0..4294967295, or no automatic key left.
class BoxKeyError : public BoxError {
public:
    using BoxError::BoxError;
};

// Another process holds the box's lock file.
class BoxLockedError : public BoxError {
public:
    using BoxError::BoxError;
};

// The operating system refused a file operation.
class BoxFileError : public BoxError {
public:
    using BoxError::BoxError;
};

} // namespace varnette::app
