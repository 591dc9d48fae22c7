/*
 * Checks what a BiliSession derives from its fields: whether it is ready, has a profile or a
 * cookie, what clearAuth() keeps, and what its text form shows. The cases start from
 * signedInSession() or an empty session, change a field or two and ask again.
 */
#include "app/core/bili/bili_session.h"
#include "tests/app/core/bili/bili_test_support.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;

TEST(BiliSession, DerivedProperties) {
    BiliSession session = signedInSession();
    EXPECT_TRUE(session.isReady());

    session.subKey = QString();
    EXPECT_FALSE(session.isReady()) << "an empty key is no key";

    BiliSession noProfile;
    // A name that is set but empty makes no profile, while a mid of 0 does, since it counts as
    // set.
    noProfile.uname = QString();
    EXPECT_FALSE(noProfile.hasProfile());
    noProfile.mid = 0;
    EXPECT_TRUE(noProfile.hasProfile());
    EXPECT_FALSE(BiliSession{}.hasCookie());
}

TEST(BiliSession, ClearAuthKeepsCookieTextAndBrowserId) {
    // The expected session sets just these two fields, so a mid or signing key left over by
    // clearAuth() breaks the comparison.
    const auto cleared = signedInSession().clearAuth();
    BiliSession expected;
    expected.cookie = signedInSession().cookie;
    expected.buvid3 = signedInSession().buvid3;
    EXPECT_EQ(cleared, expected);
    EXPECT_FALSE(cleared.isLoggedIn());
}

TEST(BiliSession, TextFormMasksTheCredentials) {
    const auto text = signedInSession().toString();
    EXPECT_FALSE(text.contains(QStringLiteral("SECRET"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("dedeUserId: \"42\"")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("BiliSession(")));
}
