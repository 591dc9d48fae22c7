// The desktop quality button's label after a pick: shown at once, replaced when the stream
// reports its own selection.
#include "app/common/components/menu_row.h"
#include "app/feature/player/ui/controls/player_quality_labels.h"
#include "app/feature/player/ui/controls/quality_attach_controller.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// The stream's options with the one of `selectedId` marked (none for 0), as the player
// bridge hands them.
QVariantList stream(int selectedId) {
    const auto option = [&](int id, const char* label) {
        return AudioQualityOption{
            .id = id, .label = QString::fromLatin1(label), .selected = selectedId == id};
    };
    return audioQualityRows({option(30251, "Hi-Res"), option(30280, "192K"), option(30216, "64K")});
}

TEST(QualityAttach, APickShowsAtOnceAndTheStreamsOwnSelectionReplacesIt) {
    DesktopQualityAttachController button;
    button.setOptions(stream(30280));
    EXPECT_EQ(button.label(), QStringLiteral("SQ"));
    EXPECT_FALSE(button.wide());

    QSignalSpy labels(&button, &DesktopQualityAttachController::labelChanged);
    button.pick(30251);
    EXPECT_EQ(button.label(), QStringLiteral("HiRse"));
    EXPECT_TRUE(button.wide());
    EXPECT_EQ(labels.count(), 1);

    // The same list again is no news; a list without a selection (the stream reloading)
    // keeps the pick.
    button.setOptions(stream(30280));
    EXPECT_EQ(button.label(), QStringLiteral("HiRse"));
    button.setOptions(stream(0));
    EXPECT_EQ(button.label(), QStringLiteral("HiRse"));

    // The reloaded stream says what it plays, even when that is not the pick.
    button.setOptions(stream(30216));
    EXPECT_EQ(button.label(), QStringLiteral("HQ"));
    EXPECT_EQ(button.state(), QualityAttachState{});
}

TEST(QualityAttach, APickOfAnUnknownIdShowsTheLabelOfNoOptions) {
    DesktopQualityAttachController button;
    // Options that QML wrote itself arrive as maps.
    button.setOptions({QVariantMap{{QStringLiteral("id"), QVariant()},
                                   {QStringLiteral("label"), QStringLiteral("192K")},
                                   {QStringLiteral("selected"), true}}});
    button.pick(999);
    EXPECT_EQ(button.label(), QStringLiteral("HQ"));
    // The option without an id is found by an absent id.
    button.pick(QVariant());
    EXPECT_EQ(button.label(), QStringLiteral("SQ"));
}

TEST(QualityAttach, TheMenuFollowsTheOptionsAndNoOptionsDisable) {
    DesktopQualityAttachController button;
    EXPECT_FALSE(button.hasOptions());
    EXPECT_EQ(button.label(), QStringLiteral("HQ"));
    button.setOptions(stream(30251));
    ASSERT_TRUE(button.hasOptions());
    const QVariantList rows = button.menuItems();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value<MenuRow>().value.toInt(), 30251);
    EXPECT_TRUE(rows[0].value<MenuRow>().selected);
    EXPECT_EQ(rows[2].value<MenuRow>().label, QStringLiteral("64K"));
    EXPECT_FALSE(rows[2].value<MenuRow>().iconForQml().isValid());
}

} // namespace
} // namespace varnette::app::testing
