#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace varnette::cache {

// The box an image is fitted into. As with Qt's sourceSize, a side below 1 is not given.
struct ImageSize {
    std::optional<int> maxWidth{};
    std::optional<int> maxHeight{};

    bool isEmpty() const { return !width() && !height(); }
    std::optional<int> width() const;
    std::optional<int> height() const;

    // `original` scaled down to fit, aspect ratio kept and each side at least 1; none when it
    // fits already (an image is never enlarged) or the size is empty.
    std::optional<QSize> fitted(const QSize& original) const;

    QString toString() const;
    bool operator==(const ImageSize&) const = default;
};

} // namespace varnette::cache
