/*
 * Builds the text of transfer files: three helpers each render one record, and transferBundleJson
 * joins lists of such records into a complete file in UTF-8. Values are pasted in without
 * escaping, so a quote or backslash in an argument would yield broken JSON.
 */
#pragma once

// Small JSON texts of transfer files for the tests.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace varnette::app::testing {

// isSystem is false whatever the id, so a test that expects a system collection sees the reader's
// own decision.
inline QString transferCollectionJson(const QString& id, const QString& name,
                                      const QString& createdAt = "2024-01-01T00:00:00.000",
                                      const QString& updatedAt = "2024-01-02T00:00:00.000") {
    // The arg call with several strings replaces all places in one pass, so a "%1" inside a name
    // would stay as it is.
    return QStringLiteral(R"({"id": "%1", "name": "%2", "isSystem": false, "createdAt": "%3", )"
                          R"("updatedAt": "%4"})")
        .arg(id, name, createdAt, updatedAt);
}

inline QString transferEntryJson(const QString& itemId,
                                 const QString& updatedAt = "2024-01-02T00:00:00.000",
                                 const QString& title = "歌") {
    // The title fills %2 and updatedAt fills %3, the reverse of the parameter order. createdAt is
    // fixed, so entries of one itemId differ only in title and updatedAt.
    return QStringLiteral(
               R"({"itemId": "%1", "aid": 100, "bvid": "BV1", "title": "%2", )"
               R"("author": "作者", "coverUrl": "https://i0.hdslb.com/a.jpg", "cid": 7, )"
               R"("page": 1, "pageTitle": "P1", "durationText": "3:25", )"
               R"("createdAt": "2024-01-01T00:00:00.000", "updatedAt": "%3"})")
        .arg(itemId, title, updatedAt);
}

inline QString transferMembershipJson(const QString& collectionId, const QString& itemId,
                                      const QString& addedAt = "2024-01-03T00:00:00.000") {
    // The id is a fixed text that matches no real pair, which shows whether a reader builds its
    // own.
    return QStringLiteral(R"({"id": "ignored", "collectionId": "%1", "itemId": "%2", )"
                          R"("addedAt": "%3"})")
        .arg(collectionId, itemId, addedAt);
}

// A whole bundle (version 2) of the given records and settings members.
inline QByteArray transferBundleJson(const QStringList& collections, const QStringList& entries,
                                     const QStringList& memberships,
                                     const QString& settings = QStringLiteral("{}")) {
    // Settings must be a whole JSON object with its braces, as %4 has none around it; the lists
    // get their brackets here, so an empty list gives [].
    return QStringLiteral(R"({"schemaVersion": 2, "exportedAt": "2024-05-01T12:00:00.000Z", )"
                          R"("favorites": {"schemaVersion": 1, "exportedAt": )"
                          R"("2024-05-01T12:00:00.000Z", "collections": [%1], "entries": [%2], )"
                          R"("memberships": [%3]}, "settings": %4})")
        .arg(collections.join(QStringLiteral(", ")), entries.join(QStringLiteral(", ")),
             memberships.join(QStringLiteral(", ")), settings)
        .toUtf8();
}

} // namespace varnette::app::testing
