#pragma once

#include <QString>
#include <optional>

namespace varnette::app {

// One quality the resolved stream offers; `selected` marks the one that plays. A result
// object of the resolution: it has no value equality.
struct AudioQualityOption {
    std::optional<int> id;
    QString label;
    bool selected = false;

    QString toString() const;
};

} // namespace varnette::app
