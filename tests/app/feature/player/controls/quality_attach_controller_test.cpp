// The desktop quality button's label after a pick: shown at once, replaced when the stream
// reports its own selection.
#include "app/feature/player/ui/controls/quality_attach_controller.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

QVariantMap option(const QVariant& id, const QString& label, bool selected) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("selected"), selected}};
}

// The stream's options with the one of `selectedId` marked (none for 0).
QVariantList stream(int selectedId) {
    return {option(30251, QStringLiteral("Hi-Res"), selectedId == 30251),
            option(30280, QStringLiteral("192K"), selectedId == 30280),
            option(30216, QStringLiteral("64K"), selectedId == 30216)};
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
    button.setOptions({option(QVariant(), QStringLiteral("192K"), true)});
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
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("value")).toInt(), 30251);
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("64K"));
}

} // namespace
} // namespace varnette::app::testing
