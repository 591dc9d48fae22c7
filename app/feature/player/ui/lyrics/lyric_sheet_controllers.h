#pragma once

#include "app/feature/player/ui/lyrics/lyrics_state_follower.h"
#include "app/feature/tunelink/domain/tunelink_search_item.h"
#include "platform/state/keyed_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The hits of the lyrics state as rows: the name and the artist, trimmed, with their
// fallbacks "未知歌曲" and "未知歌手". A hit's identity is its service and id: another search
// resets the rows, the same hits again tell nothing.
class LyricSearchResultsModel : public state::KeyedListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, ArtistRole };

    using KeyedListModel::KeyedListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setHits(const QList<TunelinkSearchItem>& hits);
    const QList<TunelinkSearchItem>& hits() const { return m_hits; }

private:
    QList<TunelinkSearchItem> m_hits;
};

// The offset sheet, the element `LyricOffsetSheetController`.
class LyricOffsetSheetController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString offsetText READ offsetText NOTIFY offsetTextChanged)

public:
    using QObject::QObject;
    void classBegin() override {}
    void componentComplete() override;
    void attach(state::ProviderContainer* container);

    QString offsetText() const;
    // The step of a button: -500 shows the lyrics 0.5 s later, +500 earlier.
    Q_INVOKABLE void adjust(int deltaMs);

Q_SIGNALS:
    void offsetTextChanged();

private:
    LyricsStateFollower m_lyrics;
    QString m_shown;
    bool m_attached = false;
};

// The manual search sheet, the element `LyricSearchSheetController`: the service chosen, the
// result area the lyrics state calls for, and the hits.
class LyricSearchSheetController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString initialKeyword READ initialKeyword WRITE setInitialKeyword NOTIFY
                   initialKeywordChanged)
    Q_PROPERTY(QStringList serverLabels READ serverLabels CONSTANT)
    Q_PROPERTY(int serverIndex READ serverIndex NOTIFY serverIndexChanged)
    // "loading", "error", "list" or "empty".
    Q_PROPERTY(QString resultArea READ resultArea NOTIFY resultAreaChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY resultAreaChanged)
    Q_PROPERTY(bool rowsEnabled READ rowsEnabled NOTIFY resultAreaChanged)
    Q_PROPERTY(varnette::app::LyricSearchResultsModel* results READ results CONSTANT)

public:
    using QObject::QObject;
    void classBegin() override {}
    void componentComplete() override;
    void attach(state::ProviderContainer* container);

    QString initialKeyword() const { return m_initialKeyword; }
    void setInitialKeyword(const QString& keyword);
    static QStringList serverLabels();
    int serverIndex() const { return m_serverIndex; }
    QString resultArea() const { return m_area; }
    QString errorText() const { return m_errorText; }
    bool rowsEnabled() const { return m_rowsEnabled; }
    LyricSearchResultsModel* results() { return &m_results; }

    // After the sheet's first frame: the initial keyword, trimmed, on the first service.
    Q_INVOKABLE void start();
    Q_INVOKABLE void submit(const QString& text);
    // A different service becomes the chosen one and searches the field's text at once.
    Q_INVOKABLE void chooseServer(int index, const QString& text);
    // Applies the row's hit; closeRequested follows when it left no failure.
    Q_INVOKABLE void apply(int row);

Q_SIGNALS:
    void initialKeywordChanged();
    void serverIndexChanged();
    void resultAreaChanged();
    void closeRequested();

private:
    void refresh();
    QCoro::Task<void> applyHit(TunelinkSearchItem hit);

    LyricsStateFollower m_lyrics;
    LyricSearchResultsModel m_results;
    QString m_initialKeyword;
    int m_serverIndex = 0;
    QString m_area = QStringLiteral("empty");
    QString m_errorText;
    bool m_rowsEnabled = true;
    bool m_attached = false;
};

} // namespace varnette::app
