#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace varnette::app {

// One collection of a file, as the import dialog shows it.
struct AppImportCollectionPreview {
    QString sourceCollectionId;
    QString name;
    bool isLikedCollection = false;
    int itemCount = 0;
    bool hasNameConflict = false;

    QString toString() const;
    friend bool operator==(const AppImportCollectionPreview&,
                           const AppImportCollectionPreview&) = default;
};

// What a cleaned transfer file holds, shown before anything is merged.
struct AppImportPreview {
    bool hasLikedCollection = false;
    int likedItemCount = 0;
    int customCollectionCount = 0;
    int totalEntryCount = 0;
    bool hasSettings = false;
    QList<AppImportCollectionPreview> collections;
    QSet<QString> conflictingCollectionNames;

    QString toString() const;
    friend bool operator==(const AppImportPreview&, const AppImportPreview&) = default;
};

} // namespace varnette::app
