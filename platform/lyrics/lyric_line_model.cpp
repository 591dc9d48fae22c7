/*
 * Presents a flat list of lyric lines to a view through four named roles. The stored list changes
 * only in setLines, which leaves the row comparison to the base class's replaceRows.
 */
#include "platform/lyrics/lyric_line_model.h"

namespace varnette::lyrics {

int LyricLineModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LyricLineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size()) {
        return {};
    }
    const LyricLine& line = m_lines[index.row()];
    switch (role) {
    case TextRole:
        return line.text;
    case TranslationRole:
        return line.translation;
    case StartMsRole:
        return line.startMs;
    case TimedRole:
        return line.isTimed();
    default:
        return {};
    }
}

QHash<int, QByteArray> LyricLineModel::roleNames() const {
    return {{TextRole, "text"},
            {TranslationRole, "translation"},
            {StartMsRole, "startMs"},
            {TimedRole, "timed"}};
}

void LyricLineModel::setLines(const QList<LyricLine>& lines) {
    // The translation stays out of the key, so that gaining one does not make a line a different
    // row.
    replaceRows(m_lines, lines,
                [](const LyricLine& line) { return std::pair(line.startMs, line.text); });
}

} // namespace varnette::lyrics
