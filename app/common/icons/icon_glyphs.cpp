/*
 * Turns a glyph number into SVG path data in three steps: the number picks a resource file name,
 * the file is read, and a regular expression takes the path out of its text. The result is kept in
 * one hash for the whole process, so a second request for the same number does no file access.
 */
#include "app/common/icons/icon_glyphs.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace varnette::app {

namespace {

QString fileOf(int glyph) {
    switch (glyph) {
    case kPlayTriangleGlyph:
        return QStringLiteral("play_triangle.svg");
    case kCommentBubbleGlyph:
        return QStringLiteral("comment_bubble.svg");
    case kPartSelectorGlyph:
        return QStringLiteral("part_selector.svg");
    case kHomeOutlineGlyph:
        return QStringLiteral("home_outline.svg");
    default:
        return {};
    }
}

QString readPath(const QString& fileName) {
    QFile file(QStringLiteral(":/Varnette/common/icons/") + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The whitespace before d keeps an attribute such as id="x" from matching. Only the first
    // match is used, so a glyph has to be drawn as a single path.
    static const QRegularExpression pathData(QStringLiteral(R"re(\sd="([^"]*)")re"));
    const auto match = pathData.match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString iconGlyphPath(int glyph) {
    static QHash<int, QString> paths;
    const auto found = paths.constFind(glyph);
    if (found != paths.cend()) {
        return *found;
    }
    const QString fileName = fileOf(glyph);
    const QString path = fileName.isEmpty() ? QString() : readPath(fileName);
    // Empty results are stored too, so an unknown glyph or an unreadable file is not tried again.
    paths.insert(glyph, path);
    return path;
}

} // namespace varnette::app
