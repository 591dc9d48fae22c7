// What the pages take from a route's extra object.
#include "app/router/route_extras.h"

#include "tests/app/router/sample_song.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <vector>

using namespace varnette::app;

using varnette::app::testing::sampleSong;

namespace {

// Checks which values of a route's extra count as a playable item or a comment target, and what a
// video's comment target holds. Each extra goes through the C++ readers and through the
// RouteExtras object, and the two have to agree. Accepted values are compared with a newly built
// sample, so equality is by content.
CommentTarget songComments() {
    return CommentTarget::video(170001, QStringLiteral("BV1xx411c7mD"), QStringLiteral("晴天"),
                                QStringLiteral("https://i0.hdslb.com/cover.jpg"));
}

// The type held in the QVariant decides, not its content, so a map with a title and an oid is
// refused. An item is not taken for a target either, nor a target for an item.
TEST(RouteExtras, OnlyAValueOfThePagesOwnTypeCounts) {
    struct ExtraCase {
        const char* what;
        QVariant extra;
        bool isItem;
        bool isTarget;
    };
    const std::vector<ExtraCase> cases = {
        {"no extra", QVariant(), false, false},
        {"null from QML", QVariant::fromValue(nullptr), false, false},
        {"a text", QVariant(QStringLiteral("晴天")), false, false},
        {"a map with the same fields", QVariantMap{{"title", "晴天"}, {"oid", 1}}, false, false},
        {"a playable item", QVariant::fromValue(sampleSong()), true, false},
        {"a comment target", QVariant::fromValue(songComments()), false, true},
    };
    for (const ExtraCase& row : cases) {
        SCOPED_TRACE(row.what);
        const std::optional<PlayableItem> item = playerRouteItem(row.extra);
        const std::optional<CommentTarget> target = commentRouteTarget(row.extra);
        ASSERT_EQ(item.has_value(), row.isItem);
        ASSERT_EQ(target.has_value(), row.isTarget);
        if (item) {
            EXPECT_EQ(*item, sampleSong());
        }
        if (target) {
            EXPECT_EQ(*target, songComments());
        }
        // QML gets the same answer, with null for none.
        const QVariant qmlItem = RouteExtras::instance().playableItem(row.extra);
        const QVariant qmlTarget = RouteExtras::instance().commentTarget(row.extra);
        // isNull is true for an empty QVariant and for one holding nullptr, so either form of none
        // passes.
        EXPECT_EQ(qmlItem.isNull(), !row.isItem);
        EXPECT_EQ(qmlTarget.isNull(), !row.isTarget);
    }
}

TEST(CommentTarget, AVideosCommentsAreOfTypeOneUnderItsAid) {
    const CommentTarget target = songComments();
    // The one number given to video() ends up in both oid and aid.
    EXPECT_EQ(target.oid, 170001);
    EXPECT_EQ(target.type, 1);
    EXPECT_EQ(target.aid, 170001);
    EXPECT_EQ(target.toString(),
              "CommentTarget(oid: 170001, type: 1, aid: 170001, bvid: BV1xx411c7mD, title: 晴天, "
              "coverUrl: https://i0.hdslb.com/cover.jpg)");
    CommentTarget otherVideo = target;
    // With oid and type unchanged, this shows that equality looks at more than those two.
    otherVideo.bvid = QStringLiteral("BV1yy411c7mE");
    EXPECT_NE(otherVideo, target);
}

} // namespace
