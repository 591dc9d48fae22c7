#pragma once

#include "app/feature/search/domain/search_result_item.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace varnette::app {

// One video hit of "/x/web-interface/wbi/search/type". A number field that holds no number,
// or one too large or not finite for its integer, and a text field that holds no text throw
// json::TypeError; null counts as absent.
SearchResultItem readSearchHit(const QJsonObject& hit);

// The title without the site's keyword marks (`<em class="keyword">`, any letter case and
// spacing before "class", and "</em>"), trimmed. Nothing else is decoded or removed: the
// title stays plain text that may still hold other markup.
QString stripKeywordTag(const QString& title);

// Tags removed, runs of white space made one blank, trimmed; none when nothing is left.
std::optional<QString> cleanSearchDescription(const std::optional<QString>& description);

// A number's integer part, or a text's integer, when above 0; none for anything else.
std::optional<int> readPositiveInt(const QJsonValue& value);

} // namespace varnette::app
