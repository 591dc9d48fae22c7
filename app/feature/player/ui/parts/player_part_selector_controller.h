#pragma once

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_queue.h"
#include "platform/state/keyed_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

class PlayerBridge;

// The parts of the current video as the selector lists them: the values of the moment it
// opened, not followed afterwards. A row's identity is its part (its cid, else its page), so
// opening again on the same parts tells the view nothing and another current part only the
// two rows whose mark moved.
class PlayerPartListModel : public state::KeyedListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, BadgeRole, IsCurrentRole };

    using KeyedListModel::KeyedListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<PlayableItem>& parts, const std::optional<PlayableItem>& current);

private:
    struct Row {
        QString key;
        QString title;
        QString badge;
        bool isCurrent = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    QList<Row> m_rows;
};

// What the part selector does, shown in a bottom sheet or in the desktop side panel
// "player_part_selector". A tap reads the player again: when another video plays by then, it
// only closes, so a part of the old video never overwrites the new video's queue entry.
class PlayerPartSelectorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inSidePanel MEMBER m_inSidePanel NOTIFY inSidePanelChanged)
    Q_PROPERTY(QAbstractListModel* parts READ parts CONSTANT)
    Q_PROPERTY(int missingCount READ missingCount NOTIFY inputsChanged)
    Q_PROPERTY(QString addAllDetail READ addAllDetail NOTIFY inputsChanged)
    // The list index of the playing part, -1 when it is not among the parts.
    Q_PROPERTY(int currentPartIndex READ currentPartIndex NOTIFY inputsChanged)

public:
    static inline const QString kPanelTag = QStringLiteral("player_part_selector");
    static constexpr qreal kPanelWidth = 420;

    explicit PlayerPartSelectorController(QObject* parent = nullptr);
    PlayerPartSelectorController(PlayerBridge& bridge, QObject* parent);

    // The inputs as they stand when the selector opens.
    Q_INVOKABLE void captureFromPlayer();
    void setInputs(QList<PlayableItem> parts, std::optional<PlayableItem> current,
                   PlayerQueue queue);

    QAbstractListModel* parts() { return &m_model; }
    int missingCount() const { return static_cast<int>(missingParts().size()); }
    QString addAllDetail() const;
    int currentPartIndex() const;
    QList<PlayableItem> missingParts() const;

    Q_INVOKABLE void choose(int partIndex);
    Q_INVOKABLE void addAll();
    QCoro::Task<> chooseAt(int partIndex);
    QCoro::Task<> addMissing();

Q_SIGNALS:
    void inSidePanelChanged();
    void inputsChanged();
    void closeRequested();

private:
    QCoro::Task<> closeFrame();

    PlayerBridge& m_bridge;
    bool m_inSidePanel = false;
    QList<PlayableItem> m_parts;
    std::optional<PlayableItem> m_current;
    PlayerQueue m_queue;
    PlayerPartListModel m_model;
};

} // namespace varnette::app
