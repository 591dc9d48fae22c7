// The built program's silent update check through its real shell: the window opens in the
// desktop layout, which checks nothing; made narrow, the narrow shell asks the release feed of
// the loopback site once and offers the newer release in its dialog, read over the
// accessibility bus.
#include "tests/linux/program_walk.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

constexpr char kReleaseFeed[] = "/repos/varnette/varnette/releases/latest";

class VarnetteUpdateCheckTest : public SignedOutProgramTest {
protected:
    VarnetteUpdateCheckTest() {
        // The walk's own feed offers the release too, whichever route the server takes.
        walkSite.releaseOffered->store(true);
        serveTheShellsPages(site.server, walkSite);
        site.server.on("GET", kReleaseFeed, [](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::json(
                R"({"tag_name":"v99.0.0","name":"","body":"修复了一些问题",)"
                R"("html_url":"https://example.com/r"})");
        });
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }

    qsizetype releaseRequests() const {
        qsizetype count = 0;
        for (const fakes::RecordedRequest& request : site.server.requests()) {
            count += request.path == QLatin1String(kReleaseFeed) ? 1 : 0;
        }
        return count;
    }

    WalkSite walkSite;
    AccessibilityTree tree;
};

TEST_F(VarnetteUpdateCheckTest, TheNarrowShellOffersANewerReleaseInItsDialog) {
    ASSERT_TRUE(tree.connected()) << "no accessibility bus";
    saveSignedOutSession();
    ASSERT_NO_FATAL_FAILURE(start(site.origin()));
    QString geometry;
    const QString desktop = placeProgramWindow(1050, &geometry);
    ASSERT_FALSE(desktop.isEmpty()) << geometry.toStdString();
    Walker walker(tree, desktop);
    Screen screen;
    // The desktop shell first, as every start shows it; only then the narrow one.
    ASSERT_TRUE(walker.waitFor(
        [](const Screen& shown) { return shown.has(kText, QStringLiteral("搜索音乐")); }, &screen))
        << "the desktop shell never showed:\n"
        << screen.describe().toStdString();
    EXPECT_EQ(releaseRequests(), 0) << "the desktop shell checks nothing";
    ASSERT_FALSE(placeProgramWindow(800, &geometry).isEmpty())
        << "the window did not take 800 by 700:\n"
        << geometry.toStdString();
    ASSERT_TRUE(waitUntil([this] { return releaseRequests() > 0; }, kStepLimitMs))
        << "the narrow shell asked for no release";
    ASSERT_TRUE(walker.waitFor(
        [](const Screen& shown) {
            return shown.button(QStringLiteral("稍后")) && shown.button(QStringLiteral("前往更新"));
        },
        &screen))
        << "the update dialog never showed:\n"
        << screen.describe().toStdString();
    ASSERT_TRUE(walker.clickButton(QStringLiteral("稍后")));
    EXPECT_TRUE(walker.waitFor(
        [](const Screen& shown) { return !shown.button(QStringLiteral("稍后")); }, &screen))
        << screen.describe().toStdString();
    EXPECT_EQ(releaseRequests(), 1);
}

} // namespace
} // namespace varnette::app::testing
