// The test harness hands each discovered case the environment its program asked for.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(TestHarness, PassesEveryEnvironmentVariable) {
    ASSERT_NE(std::getenv("VARNETTE_HARNESS_FIRST"), nullptr);
    ASSERT_NE(std::getenv("VARNETTE_HARNESS_SECOND"), nullptr);
    EXPECT_STREQ(std::getenv("VARNETTE_HARNESS_SECOND"), "two");
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}
