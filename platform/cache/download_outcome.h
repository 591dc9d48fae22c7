#pragma once

#include "platform/cache/cached_file.h"

#include <QObject>
#include <exception>
#include <optional>

namespace varnette::cache {

// The end of one download, shared with every caller that asked for the same key meanwhile.
class DownloadOutcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSettled() const { return m_settled; }
    // The file, or rethrows the download's exception. Only once settled.
    CachedFile result() const;

    void succeed(CachedFile file);
    void fail(std::exception_ptr error);

Q_SIGNALS:
    void settled();

private:
    void settle();

    bool m_settled = false;
    std::optional<CachedFile> m_file;
    std::exception_ptr m_error;
};

} // namespace varnette::cache
