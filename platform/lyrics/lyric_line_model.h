#pragma once

#include "platform/lyrics/lyric_line.h"

#include <QAbstractListModel>
#include <QList>

namespace varnette::lyrics {

// The lines a lyric view shows. A new text resets the model; the current line is the view
// controller's property, not a role, so a position update touches no row.
class LyricLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TextRole = Qt::UserRole + 1, TranslationRole, StartMsRole, TimedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLines(QList<LyricLine> lines);
    const QList<LyricLine>& lines() const { return m_lines; }

private:
    QList<LyricLine> m_lines;
};

} // namespace varnette::lyrics
