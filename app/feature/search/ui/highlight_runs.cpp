/*
 * Splits a text around the matches of a query and renders the pieces as markup for QML. The runs
 * joined in order give the text back unchanged. Escaping happens only after the cut, run by run,
 * so a query such as "amp" cannot match inside an entity that escaping produced.
 */
#include "app/feature/search/ui/highlight_runs.h"

namespace varnette::app {

QList<HighlightRun> highlightRuns(const QString& text, const QString& query) {
    QList<HighlightRun> runs;
    if (text.isEmpty()) {
        return runs;
    }
    if (query.isEmpty()) {
        runs.append({text, false});
        return runs;
    }
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype found = text.indexOf(query, position, Qt::CaseInsensitive);
        if (found < 0) {
            break;
        }
        if (found > position) {
            runs.append({text.mid(position, found - position), false});
        }
        runs.append({text.mid(found, query.size()), true});
        // Goes on behind the whole occurrence: "aa" in "aaa" gives a highlighted "aa" and a plain
        // "a". The query is not empty here, so the position grows on every pass and the loop ends.
        position = found + query.size();
    }
    if (position < text.size()) {
        runs.append({text.mid(position), false});
    }
    return runs;
}

QString highlightStyledText(const QList<HighlightRun>& runs, const QColor& highlightColor) {
    // The colour is formed here, never taken from outside, so it needs no escaping.
    const QString open =
        QStringLiteral("<font color=\"%1\">").arg(highlightColor.name(QColor::HexRgb));
    QString styled;
    for (const HighlightRun& run : runs) {
        const QString escaped = run.text.toHtmlEscaped();
        if (run.highlighted) {
            styled += open + escaped + QStringLiteral("</font>");
        } else {
            styled += escaped;
        }
    }
    return styled;
}

QString HighlightRunsQml::styledText(const QString& text, const QString& query,
                                     const QColor& highlightColor) const {
    return highlightStyledText(highlightRuns(text, query), highlightColor);
}

} // namespace varnette::app
