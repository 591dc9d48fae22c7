#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::cache {

// Every failure of a file cache. The message is English and names no key: keys carry text
// from outside.
class CacheError : public std::runtime_error {
public:
    explicit CacheError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A store folder that could not be created, or that is a symlink, no folder, or another
// user's.
class CacheDirectoryError : public CacheError {
public:
    using CacheError::CacheError;
};

// The index database could not be opened or a statement failed.
class CacheDatabaseError : public CacheError {
public:
    using CacheError::CacheError;
};

// A download that is not cached: an address that is not http or https, or a body shorter or
// longer than the server declared. Failures of the HTTP client itself stay HttpException.
class CacheDownloadError : public CacheError {
public:
    using CacheError::CacheError;
};

// A caller stopped waiting for a download (its request's cancellation), or a download that
// nobody waited for any longer was stopped before it began.
class CacheCancelledError : public CacheError {
public:
    using CacheError::CacheError;
};

// A file of the store could not be written.
class CacheFileError : public CacheError {
public:
    using CacheError::CacheError;
};

// A file that should be resized is no image that Qt can read.
class CacheImageError : public CacheError {
public:
    using CacheError::CacheError;
};

} // namespace varnette::cache
