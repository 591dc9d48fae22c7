/*
 * Describes to the typed box how a history entry is stored: its type id, its record name and the
 * two conversions. The base class supplies the rest.
 */
#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/recent/domain/recent_playback_entry.h"

namespace varnette::app {

// Type id 7: 0 aid, 1 bvid, 2 title, 3 author, 4 coverUrl, 5 cid, 6 pageTitle,
// 7 playedAtEpochMs.
class RecentPlaybackEntryAdapter final : public BoxFieldRecordAdapter<RecentPlaybackEntry> {
public:
    static constexpr int kTypeId = 7;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("RecentPlaybackEntry"); }
    // Must stay the exact counterpart of fromFields(), number by number.
    QList<BoxField> fieldsOf(const RecentPlaybackEntry& record) const override;
    RecentPlaybackEntry fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
