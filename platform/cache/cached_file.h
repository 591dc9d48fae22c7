#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::cache {

// An object of a store as its index records it.
struct CachedFile {
    QString key{};
    // The absolute path of the file in the store's folder.
    QString path{};
    // The length in bytes; none when the index holds no length.
    std::optional<qint64> length{};
    QDateTime validTill{};
    QDateTime lastUsed{};

    QString toString() const;
    bool operator==(const CachedFile&) const = default;
};

} // namespace varnette::cache
