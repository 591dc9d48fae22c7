#pragma once

#include "platform/lyrics/lyric_line.h"
#include "platform/state/keyed_list_model.h"

#include <QList>

namespace varnette::lyrics {

// The lines a lyric view shows. A line's identity is its start and its text: another song's
// lyrics share none and reset the model, the same lines set again tell nothing, and a line
// that gains its translation is that row's change. The current line is the view controller's
// property, not a role, so a position update touches no row.
class LyricLineModel : public state::KeyedListModel {
    Q_OBJECT
public:
    enum Role { TextRole = Qt::UserRole + 1, TranslationRole, StartMsRole, TimedRole };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLines(const QList<LyricLine>& lines);
    const QList<LyricLine>& lines() const { return m_lines; }

private:
    QList<LyricLine> m_lines;
};

} // namespace varnette::lyrics
