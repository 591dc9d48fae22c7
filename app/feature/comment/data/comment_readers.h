#pragma once

#include "app/feature/comment/domain/comment_item.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace varnette::app {

// The lenient readers of the site's numbers and flags; none of them fails.
// A number's integer part, or a text that spells a decimal integer, when 0 or more.
std::optional<qint64> readCommentNonNegativeInt(const QJsonValue& value);
// The same, 1 or more.
std::optional<qint64> readCommentPositiveInt(const QJsonValue& value);
// A boolean, a number (true unless 0), or the texts "true", "1", "false", "0".
std::optional<bool> readCommentBoolLike(const QJsonValue& value);

// One comment object of the site with the caller's `isTop`. Throws json::TypeError when
// "message", "uname" or "avatar" is present but no text, "replies" is present but no list,
// an embedded reply fails, or "ctime" lies beyond the range of date-times.
CommentItem readCommentItem(const QJsonObject& object, bool isTop);

// The pagination cursor's JSON text, {"offset":"…"}, written by the JSON writer so that any
// offset gives valid JSON.
QString paginationText(const QString& offset);

} // namespace varnette::app
