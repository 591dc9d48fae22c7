// The update check against a fake release feed: newer, same, dismissed, failing, and a release
// page that is not https.
#include "app/feature/setting/logic/update_check.h"
#include "app/feature/setting/logic/update_version.h"
#include "platform/http/http_exception.h"
#include "tests/app/feature/setting/transfer_fixture.h"
#include "tests/fakes/fake_http_server.h"

#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Checks version parsing on its own, then runs UpdateChecker against a local fake server that
// plays the release feed. The fixture hands the checker a Screen of callbacks that record toasts,
// dialogs and opened pages, and waits for each check to end, so the lists can be read right after
// it. Each check builds a new checker; what one remembers for the next, the dismissed tag, lies in
// the settings store. The last test calls fetchLatestRelease directly to see the exception itself.
TEST(UpdateVersionTest, VersionsReadTheirNumbersAndCompareByPosition) {
    const auto v = [](const char* text) { return ParsedVersion::tryParse(text); };
    // The leading v, the pre-release part and the build part are all dropped, leaving the three
    // numbers.
    EXPECT_EQ(v("v1.4.0-beta.1+build.7")->normalized, "1.4.0");
    EXPECT_EQ(v(" V2 ")->parts, (QList<int>{2}));
    // An empty part, as in "1..2" or after the last dot of "1.2.", refuses the whole text instead
    // of counting as zero.
    for (const char* bad : {"", "  ", "v", "1..2", "1.2.", "1.x", "release", "-1"}) {
        EXPECT_FALSE(v(bad)) << bad;
    }
    // A missing position counts as zero, so lengths may differ.
    EXPECT_EQ(v("1.2")->compareTo(*v("1.2.0")), 0);
    // Positions compare as numbers: 10 is above 9, though as text "1.10" would sort below "1.9".
    EXPECT_GT(v("1.10")->compareTo(*v("1.9")), 0);
    EXPECT_LT(v("1.2.9")->compareTo(*v("1.3.0")), 0);
}

class UpdateCheckTest : public TransferStoreTest {
protected:
    // The answer holds for repeated requests, so one call can serve several checks, and a later
    // call replaces it.
    void serve(const QByteArray& json, int status = 200) {
        server.on("GET", UpdateChecker::kReleaseFeedPath,
                  [json, status](const fakes::RecordedRequest&) {
                      return fakes::FakeResponse::json(json, status);
                  });
    }
    void check(const QString& appVersion, bool manual) {
        UpdateChecker checker(settings(), appVersion, server.url(u""));
        UpdateChecker::Screen screen{
            .isShown = [this] { return shown; },
            .toast = [this](const QString& text) { toasts.append(text); },
            .ask = [this](ReleaseInfo release) -> QCoro::Task<std::optional<UpdateAction>> {
                dialogs.append(release);
                co_return answer;
            },
            .openUrl = [this](QUrl url) -> QCoro::Task<bool> {
                opened.append(url);
                co_return true;
            }};
        // Waits for the coroutine to finish while the checker and screen, both locals of this
        // method, are still alive.
        await(checker.checkAndPromptForUpdate(screen, manual));
    }

    fakes::FakeHttpServer server;
    bool shown = true;
    // Empty stands for a dialog closed without a button.
    std::optional<UpdateAction> answer = UpdateAction::later;
    QStringList toasts;
    QList<ReleaseInfo> dialogs;
    QList<QUrl> opened;
};

TEST_F(UpdateCheckTest, TheSameVersionIsReportedOnlyWhenAskedFor) {
    serve(R"({"tag_name": "v1.2", "html_url": "https://example.com/r"})");
    // "v1.2" equals 1.2.0, so there is nothing to offer, and an automatic check says nothing about
    // it.
    check("1.2.0", false);
    EXPECT_TRUE(toasts.isEmpty());
    check("1.2.0", true);
    EXPECT_EQ(toasts, QStringList{"当前已是最新版本"});
    EXPECT_TRUE(dialogs.isEmpty());
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests()[0].header("Accept"), QByteArray("application/vnd.github+json"));
    EXPECT_EQ(server.requests()[0].header("X-GitHub-Api-Version"), QByteArray("2022-11-28"));
}

TEST_F(UpdateCheckTest, ANewerReleaseAnsweredLaterStaysQuietUntilAskedAgain) {
    serve(
        R"({"tag_name": "v1.3.0", "name": "", "body": "  修复  ", "html_url": "https://example.com/r"})");
    check("1.2.9", false);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].tagName, "v1.3.0");
    EXPECT_EQ(dialogs[0].body, "修复");
    EXPECT_EQ(settings().readString("app.update.dismissed_tag", ""), "v1.3.0");
    // The tag stored by the first check keeps this automatic one from asking again, so the count
    // stays at 1; the manual check below asks in spite of it.
    check("1.2.9", false);
    EXPECT_EQ(dialogs.size(), 1);
    check("1.2.9", true);
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateCheckTest, ADialogClosedWithoutAButtonStoresNothing) {
    serve(R"({"tag_name": "2.0.0"})");
    answer = std::nullopt;
    check("1.0.0", false);
    // Nothing was stored by the first check, so the second asks again.
    check("1.0.0", false);
    EXPECT_EQ(dialogs.size(), 2);
    // The fallback "absent" tells a missing key from one stored with an empty value.
    EXPECT_EQ(settings().readString("app.update.dismissed_tag", "absent"), "absent");
}

TEST_F(UpdateCheckTest, OnlyAnHttpsReleasePageIsOpenedElseTheReleasesPage) {
    const struct {
        QByteArray json;
        QString opened;
    } cases[] = {
        {R"({"tag_name": "2.0.0", "html_url": "https://github.com/varnette/varnette/releases/tag/2.0.0"})",
         "https://github.com/varnette/varnette/releases/tag/2.0.0"},
        {R"({"tag_name": "2.0.0", "html_url": "javascript:void"})", UpdateChecker::kReleasesPage},
        {R"({"tag_name": "2.0.0", "html_url": "http://example.com/plain"})",
         UpdateChecker::kReleasesPage},
        {R"({"tag_name": "2.0.0", "html_url": "file:///etc/passwd"})",
         UpdateChecker::kReleasesPage},
        {R"({"tag_name": "2.0.0"})", UpdateChecker::kReleasesPage},
    };
    answer = UpdateAction::openReleasePage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        // The list grows over the whole test; without clearing it, the size check would fail from
        // the second case on.
        opened.clear();
        server.on("GET", UpdateChecker::kReleaseFeedPath,
                  [json = c.json](const auto&) { return fakes::FakeResponse::json(json); });
        // A manual check asks even about a dismissed tag, so each case reaches the dialog though
        // all use 2.0.0.
        check("1.0.0", true);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl(c.opened));
    }
}

TEST_F(UpdateCheckTest, FailuresAreToastedOnlyForAManualCheck) {
    // All four are valid JSON sent with status 200; they fail on the tag's text, its type or the
    // outer shape.
    const QByteArray answers[] = {R"({"tag_name": "nightly"})", R"({"tag_name": ""})",
                                  R"({"tag_name": 3})", R"([1])"};
    for (const QByteArray& json : answers) {
        SCOPED_TRACE(json.toStdString());
        toasts.clear();
        serve(json);
        check("1.0.0", false);
        EXPECT_TRUE(toasts.isEmpty());
        check("1.0.0", true);
        EXPECT_EQ(toasts, QStringList{"检查更新失败"});
    }
    toasts.clear();
    serve(R"({"message": "rate limited"})", 403);
    check("1.0.0", true);
    EXPECT_EQ(toasts, QStringList{"检查更新失败"});
    // A screen that is gone hears nothing.
    toasts.clear();
    // The feed still answers 403, so only the hidden screen explains the missing toast.
    shown = false;
    check("1.0.0", true);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(UpdateCheckTest, TheFeedEndsAtItsDeadlineAndAtTheLoopbackSiteNeverLeavesThisMachine) {
    // A byte each 50 ms never lets the 10 s pause limits run out.
    fakes::FakeResponse trickle =
        fakes::FakeResponse::json(QByteArray(1000, ' ') + R"({"tag_name": "9.0"})");
    // At one byte per 50 ms the 1000 leading spaces alone need about 50 s, far beyond the
    // checker's 300 ms limit, so the valid JSON behind them is not reached.
    trickle.chunkSize = 1;
    trickle.chunkDelay = std::chrono::milliseconds(50);
    server.enqueue("GET", UpdateChecker::kReleaseFeedPath, trickle);
    // 192.0.2.1 is a documentation address: were it asked, the request would hang.
    server.enqueue("GET", UpdateChecker::kReleaseFeedPath,
                   fakes::FakeResponse::text("", 302).withHeader("Location", "http://192.0.2.1/"));
    UpdateChecker checker(settings(), "1.0.0", server.url(u""), std::chrono::milliseconds(300));
    // In the order of the queued answers: the slow body first, then the redirect, which is
    // reported as a bad response instead of being followed.
    const http::HttpErrorKind expected[] = {http::HttpErrorKind::totalTimeout,
                                            http::HttpErrorKind::badResponse};
    for (const http::HttpErrorKind kind : expected) {
        try {
            // Each pass sends a new request and so takes the next queued answer.
            await(checker.fetchLatestRelease());
            ADD_FAILURE() << "no exception";
        } catch (const http::HttpException& error) {
            EXPECT_EQ(error.kind(), kind) << error.detail().toStdString();
        }
    }
}

} // namespace
} // namespace varnette::app::testing
