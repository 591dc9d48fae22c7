#pragma once

#include <QString>

namespace varnette::app {

// Repairs the image addresses the site gives without a scheme or protocol-relative ("//host"):
// empty stays empty, "http://" and "https://" (lower case) stay as they are, "//" gets
// "https:" in front and anything else "https://". Nothing is trimmed.
QString normalizeHttpUrl(const QString& url);

} // namespace varnette::app
