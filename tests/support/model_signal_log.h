#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

namespace varnette::testing {

// What a model told its views, one short text a signal, so a test compares the whole story:
// "insert 1-2", "remove 0-0", "move 1 to 4" (a row and where it went, as beginMoveRows has it),
// "change 3" or "change 3-5" followed by " role <name>" for each role told (the model's role
// name, else its number), and "reset".
class ModelSignalLog : public QObject {
public:
    explicit ModelSignalLog(QAbstractItemModel& model) {
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
                });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                    lines << QStringLiteral("move %1 to %2").arg(first).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this, &model](const QModelIndex& from, const QModelIndex& to,
                               const QList<int>& roles) {
                    QString line = QStringLiteral("change %1").arg(from.row());
                    if (to.row() != from.row()) {
                        line += QStringLiteral("-%1").arg(to.row());
                    }
                    const QHash<int, QByteArray> names = model.roleNames();
                    for (const int role : roles) {
                        const QByteArray name = names.value(role);
                        line += QStringLiteral(" role ") +
                                (name.isEmpty() ? QString::number(role) : QString::fromUtf8(name));
                    }
                    lines << line;
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { lines << "reset"; });
    }

    // Forgets what was told so far.
    void clear() { lines.clear(); }

    QStringList lines;
};

} // namespace varnette::testing
