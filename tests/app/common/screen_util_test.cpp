/*
 * Checks that the desktop shell starts at a width of exactly 960, with 959.5 still below it, and
 * that a null argument gives a screen width of 0.
 */
#include "app/common/screen_util.h"

#include <gtest/gtest.h>

namespace ScreenUtil = varnette::app::ScreenUtil;

TEST(ScreenUtil, DesktopShellFromWidth960On) {
    const struct {
        qreal width;
        bool desktop;
    } cases[] = {{0, false}, {959.5, false}, {960, true}, {1440, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenUtil::isDesktopWidth(c.width), c.desktop) << c.width;
        EXPECT_EQ(ScreenUtil::shouldUseDesktopShell(c.width), c.desktop) << c.width;
    }
    EXPECT_EQ(ScreenUtil::screenWidth(nullptr), 0);
}
