/*
 * Turns the bytes of a transfer file into favourites and settings that a merge can work with.
 * Parsing picks the layout by the top-level "favorites" key, checks the version against that
 * layout's own number, then hands the favourites to the cleaning step. Cleaning takes collections,
 * entries and memberships in that order, because a membership stays only if both its ends were
 * kept, and then drops entries left without one. Small insertion-ordered maps carry the records,
 * so duplicates are settled by key while the result keeps the file's order.
 */
#include "app/feature/setting/data/transfer_file_reader.h"

#include "app/core/settings/settings_keys.h"
#include "app/feature/setting/domain/app_transfer_exception.h"
#include "platform/json/json_reader.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace varnette::app {

namespace {

// An insertion-ordered map: a later record of a key takes the first one's place.
template <typename Record>
struct OrderedRecords {
    QStringList order;
    QHash<QString, Record> byKey;

    // Null when the key is absent. The pointer leads into the hash, so it holds only until the
    // next put.
    const Record* find(const QString& key) const {
        const auto it = byKey.constFind(key);
        return it == byKey.constEnd() ? nullptr : &*it;
    }
    // Replaces without comparing dates; a caller that wants the newest record to win looks with
    // find first. Keys b, a, b give the order b, a with the last b.
    void put(const QString& key, Record record) {
        if (!byKey.contains(key)) {
            order.append(key);
        }
        byKey.insert(key, std::move(record));
    }
    QList<Record> values() const {
        QList<Record> list;
        for (const QString& key : order) {
            list.append(byKey.value(key));
        }
        return list;
    }
};

[[noreturn]] void unsupportedTransferVersion(int version) {
    throw AppTransferException(QStringLiteral("暂不支持版本 ") + QString::number(version) +
                               QStringLiteral(" 的导入文件。"));
}

TransferSettings onlyTransferredSettings(const TransferSettings& settings) {
    TransferSettings kept;
    // The known keys form the outer loop, so the result follows their order, not the file's, and
    // other names fall away.
    for (const auto& key : settings_keys::transferred()) {
        for (const auto& [name, text] : settings) {
            if (name == key.name) {
                kept.emplace_back(name, text);
            }
        }
    }
    return kept;
}

} // namespace

FavoritesState sanitizeImportedState(const FavoritesTransferBundle& bundle,
                                     const std::function<time::DateTime()>& nowLocal) {
    OrderedRecords<FavoriteCollection> collections;
    bool sawLiked = false;
    for (const FavoriteCollection& record : bundle.collections) {
        FavoriteCollection collection = record;
        collection.name = collection.name.trimmed();
        // Tested before the name, so a "liked" record with a blank name still counts. It is
        // rebuilt by liked() and takes just its two dates from the file.
        if (collection.isLikedCollection()) {
            sawLiked = true;
            FavoriteCollection liked = FavoriteCollection::liked(record.createdAt);
            liked.updatedAt = record.updatedAt;
            collections.put(liked.id, liked);
        } else if (!collection.name.isEmpty()) {
            // Whatever the file claims, a collection other than "liked" comes in as an ordinary
            // one.
            collection.isSystem = false;
            collections.put(collection.id, collection);
        }
    }
    if (!sawLiked) {
        const FavoriteCollection liked = FavoriteCollection::liked(nowLocal());
        collections.put(liked.id, liked);
    }

    OrderedRecords<FavoriteEntry> entries;
    for (const FavoriteEntry& record : bundle.entries) {
        FavoriteEntry entry = record;
        entry.setItemId(entry.itemId().trimmed());
        if (entry.itemId().isEmpty()) {
            continue;
        }
        const FavoriteEntry* present = entries.find(entry.itemId());
        // Only a strictly newer update replaces: records of one id updated at 5, 9 and 9 leave the
        // second, in the first one's place.
        if (!present || entry.updatedAt().microsecondsSinceEpoch() >
                            present->updatedAt().microsecondsSinceEpoch()) {
            entries.put(entry.itemId(), entry);
        }
    }

    OrderedRecords<FavoriteMembership> memberships;
    for (const FavoriteMembership& record : bundle.memberships) {
        if (!collections.byKey.contains(record.collectionId()) ||
            !entries.byKey.contains(record.itemId())) {
            continue;
        }
        // Built anew from the pair, so two records of the same collection and item meet under one
        // id and the later addedAt wins.
        const FavoriteMembership membership =
            FavoriteMembership::create(record.collectionId(), record.itemId(), record.addedAt());
        const FavoriteMembership* present = memberships.find(membership.id());
        if (!present || membership.addedAt().microsecondsSinceEpoch() >
                            present->addedAt().microsecondsSinceEpoch()) {
            memberships.put(membership.id(), membership);
        }
    }

    QSet<QString> named;
    // The hash's own order does no harm here, as this only fills a set; the lists below come from
    // values().
    for (const FavoriteMembership& membership : memberships.byKey) {
        named.insert(membership.itemId());
    }
    FavoritesState state;
    state.collections = collections.values();
    for (const FavoriteEntry& entry : entries.values()) {
        if (named.contains(entry.itemId())) {
            state.entries.append(entry);
        }
    }
    state.memberships = memberships.values();
    return state;
}

ParsedTransfer parseTransferBytes(const QByteArray& bytes,
                                  const std::function<time::DateTime()>& nowLocal) {
    const json::Value value = json::parse(QByteArrayView(bytes));
    if (!value.isObject()) {
        throw AppTransferException(QStringLiteral("导入文件格式不正确。"));
    }
    ParsedTransfer parsed;
    if (value.asObject().contains(u"favorites")) {
        const AppTransferBundle bundle = AppTransferBundle::fromJson(value);
        // The bundle is read before its version is checked, so a field of the wrong type is
        // reported ahead of an unsupported version.
        if (bundle.schemaVersion != AppTransferBundle::kSchemaVersion) {
            unsupportedTransferVersion(bundle.schemaVersion);
        }
        parsed.favorites = sanitizeImportedState(bundle.favorites, nowLocal);
        parsed.settings = onlyTransferredSettings(bundle.settings);
    } else {
        const FavoritesTransferBundle bundle = FavoritesTransferBundle::fromJson(value);
        if (bundle.schemaVersion != FavoritesTransferBundle::kSchemaVersion) {
            unsupportedTransferVersion(bundle.schemaVersion);
        }
        // This layout carries no settings, so parsed.settings stays empty.
        parsed.favorites = sanitizeImportedState(bundle, nowLocal);
    }
    return parsed;
}

} // namespace varnette::app
