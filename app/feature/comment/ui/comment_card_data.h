#pragma once

#include "app/feature/comment/domain/comment_item.h"
#include "app/feature/comment/ui/comment_card.h"

#include <QString>

namespace varnette::app {

// Where a comment card is drawn, which sets what it may show.
enum class CommentCardPlace { pinned, list, sheetRoot, sheetReply };

// What one comment card shows in its place: the badges it may carry, and the reply previews
// and the link to all replies in the list only.
CommentCard commentCardData(const CommentItem& item, CommentCardPlace place);

// A reply preview's text: the first 20 UTF-16 code units and "..." when longer; the cut moves
// to 19 when it would split a surrogate pair (an emoji).
QString replyPreviewText(const QString& message);

// "yyyy-MM-dd HH:mm" of the stored local time.
QString commentTimeText(const CommentItem& item);

} // namespace varnette::app
