#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One stretch of a shown text: plain, or an occurrence of the query.
struct HighlightRun {
    QString text;
    bool highlighted = false;

    friend bool operator==(const HighlightRun&, const HighlightRun&) = default;
};

// The text cut at every occurrence of the query, ignoring case, from left to right without
// overlaps. Letters are compared one by one with their case folded, so the positions are those
// of the shown text even where lower-casing would change its length. The text is taken
// literally: marks, tags and entities in it are characters like any other. An empty query or
// text gives one plain run of the text (none for an empty text).
QList<HighlightRun> highlightRuns(const QString& text, const QString& query);

// The runs as Qt's styled text, every run escaped, the occurrences in the colour: whatever
// the outside text holds is shown as written, never read as markup.
QString highlightStyledText(const QList<HighlightRun>& runs, const QColor& highlightColor);

// For QML, as the singleton `HighlightRuns`: HighlightText asks it for its styled text.
class HighlightRunsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HighlightRuns)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString styledText(const QString& text, const QString& query,
                                   const QColor& highlightColor) const;
};

} // namespace varnette::app
