/*
 * Writes an import preview as text, with each collection described by its own toString and joined
 * into the outer line. Collections keep their list order and conflicting names are sorted, so
 * equal previews give equal text.
 */
#include "app/feature/setting/domain/app_import_preview.h"

#include <QStringList>
#include <algorithm>

namespace varnette::app {

namespace {

QString previewFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString AppImportCollectionPreview::toString() const {
    return QStringLiteral("AppImportCollectionPreview(sourceCollectionId: %1, name: %2, "
                          "isLikedCollection: %3, itemCount: %4, hasNameConflict: %5)")
        .arg(sourceCollectionId, name, previewFlag(isLikedCollection))
        .arg(itemCount)
        .arg(previewFlag(hasNameConflict));
}

QString AppImportPreview::toString() const {
    QStringList rows;
    for (const auto& collection : collections) {
        rows.append(collection.toString());
    }
    // A QSet has no fixed iteration order, so the names are copied and sorted: a set of "b" and
    // "a" always prints as "a, b".
    QStringList names(conflictingCollectionNames.begin(), conflictingCollectionNames.end());
    std::sort(names.begin(), names.end());
    // The rows and names go in with the last call, whose several strings are replaced in one pass;
    // a "%4" inside them is therefore not taken for a place marker here.
    return QStringLiteral("AppImportPreview(hasLikedCollection: %1, likedItemCount: %2, "
                          "customCollectionCount: %3, totalEntryCount: %4, hasSettings: %5, "
                          "collections: [%6], conflictingCollectionNames: {%7})")
        .arg(previewFlag(hasLikedCollection))
        .arg(likedItemCount)
        .arg(customCollectionCount)
        .arg(totalEntryCount)
        .arg(previewFlag(hasSettings), rows.join(QStringLiteral(", ")),
             names.join(QStringLiteral(", ")));
}

} // namespace varnette::app
