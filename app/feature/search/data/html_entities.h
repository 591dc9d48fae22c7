#pragma once

#include <QString>

namespace varnette::app {

// The text with its HTML character references decoded once: the named ones the site writes
// (&amp; &lt; &gt; &quot; &apos; &nbsp;) and the numeric ones (&#38; &#x26;). A reference
// that is unknown, lacks its ";" or names no character stays as it stands.
QString decodeHtmlEntities(const QString& text);

} // namespace varnette::app
