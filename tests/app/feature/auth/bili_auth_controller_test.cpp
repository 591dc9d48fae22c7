/*
 * Checks the QR code login and the sign-out from the controller's side, with a fake site behind
 * it. A login asks for a code, polls at once and then on a timer, and on confirmation hands the
 * session over, reads the account and ends in success. Three fixtures vary the starting point: no
 * session, a ready session, and a session kept in a credential store plus the "prefs" box. Replies
 * are queued before the call that uses them, and a test spins the event loop wherever the timer
 * has to move things on.
 */
#include "app/feature/auth/logic/bili_auth_controller.h"
#include "app/feature/profile/logic/profile_rules.h"

#include "tests/app/core/bili/bili_store_support.h"
#include "tests/app/feature/auth/auth_site_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

class BiliAuthControllerTest : public AuthSiteTest {
protected:
    // Records every state the controller passes through.
    void recordStates() {
        // The callback appends to `seen` for as long as the returned subscription is held, which
        // is why it is kept in a member.
        m_recording = container->listen(biliAuthControllerProvider,
                                        [this](const std::optional<BiliAuthState>&,
                                               const BiliAuthState& next) { seen.append(next); });
    }
    // Drops repeats that follow each other, so two waitingForScan states in a row count once. A
    // status that comes back after another one is listed again, so a step backwards would still
    // show.
    QList<BiliQrLoginStatus> statusesSeen() const {
        QList<BiliQrLoginStatus> statuses;
        for (const auto& state : seen) {
            if (statuses.isEmpty() || statuses.last() != state.status) {
                statuses.append(state.status);
            }
        }
        return statuses;
    }
    QList<BiliAuthState> seen;

private:
    // Declared after `seen` and so destroyed before it; the callback cannot append to a list that
    // is gone.
    varnette::state::Subscription m_recording;
};

} // namespace

// Three poll answers are queued in order: 86101 not scanned, 86090 scanned but not confirmed, and
// 0 confirmed. The account read has a standing handler, so its requests can be counted without a
// second one running out of answers.
TEST_F(BiliAuthControllerTest, PollStatesInOrderThenTheConfirmedSessionIsAdoptedAndRead) {
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(86101, "未扫码")));
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(86090, "二维码已扫码未确认")));
    server.enqueue("GET", kPollPath, confirmedPoll());
    server.on("GET", kAuthNavPath, [](const auto&) { return FakeResponse::json(kSignedInNav); });
    auth();
    recordStates();

    // The task ends after the code request and the first poll, so the state already shows 86101
    // here. The two remaining answers are fetched by the timer.
    await(auth().startQrLogin());
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::waitingForScan);
    EXPECT_EQ(auth().state().message, QStringLiteral("请使用 B 站 App 扫码登录"));
    EXPECT_EQ(auth().state().lastPollCode, 86101);
    EXPECT_TRUE(auth().isPolling());
    ASSERT_TRUE(spinUntil([&] { return auth().state().status == BiliQrLoginStatus::success; }));

    EXPECT_EQ(statusesSeen(), (QList<BiliQrLoginStatus>{BiliQrLoginStatus::loading,
                                                        BiliQrLoginStatus::waitingForScan,
                                                        BiliQrLoginStatus::waitingForConfirm,
                                                        BiliQrLoginStatus::success}));
    // The confirm state has passed by now, so its message is looked up in the recording.
    const auto confirm = std::find_if(seen.begin(), seen.end(), [](const auto& state) {
        return state.status == BiliQrLoginStatus::waitingForConfirm;
    });
    EXPECT_EQ(confirm->message, QStringLiteral("已扫码，请在 B 站 App 中确认登录"));
    const BiliAuthState done = auth().state();
    EXPECT_EQ(done.message, QStringLiteral("登录成功"));
    EXPECT_EQ(done.lastPollCode, 0);
    ASSERT_TRUE(done.session);
    EXPECT_EQ(done.session->uname, QStringLiteral("夜听者"));
    EXPECT_TRUE(done.session->isReady());
    EXPECT_FALSE(auth().isPolling());
    // The hand-over came first: the account read already carried the new cookies.
    const auto nav = requestsTo(kAuthNavPath);
    // Exactly one account read follows a confirmed login. More would mean that the poll kept
    // running or the hand-over was repeated.
    ASSERT_EQ(nav.size(), 1);
    EXPECT_TRUE(cookieSent(nav.first()).contains("SESSDATA=SECRET_SESS_NEW"));
    EXPECT_TRUE(cookieSent(nav.first()).contains("DedeUserID=777"));
    ASSERT_TRUE(store->stored);
    EXPECT_EQ(store->stored->mid, 777);
    // The login state and the session controller must show the same session, including the name
    // the account read supplied.
    EXPECT_EQ(sessions().state(), done.session);
    // `toString` may end up in logs, so each recorded state is searched for the marker that the
    // credentials carry.
    for (const auto& state : seen) {
        EXPECT_FALSE(state.toString().contains(QLatin1String("SECRET")));
    }
}

TEST_F(BiliAuthControllerTest, TheFirstPollRunsAtOnceAndAnExpiredCodeStopsThePolling) {
    // With ten seconds between ticks the timer cannot fire during the test, so the one poll
    // counted below must come from the start itself. It is set before the first `auth()` call,
    // which passes it on.
    pollInterval = std::chrono::seconds(10);
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(86038, "二维码已失效")));

    await(auth().startQrLogin());

    EXPECT_EQ(requestsTo(kPollPath).size(), 1);
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::expired);
    EXPECT_EQ(auth().state().message, QStringLiteral("二维码已失效，请重新获取"));
    EXPECT_EQ(auth().state().lastPollCode, 86038);
    EXPECT_TRUE(auth().state().qrSession); // the old code stays shown
    EXPECT_FALSE(auth().isPolling());
}

// The first poll is held back for 500 ms while the timer ticks every 60 ms. A tick that finds a
// poll under way has to be skipped, otherwise the request count would rise above one.
TEST_F(BiliAuthControllerTest, ASlowPollIsNeverJoinedByASecond) {
    FakeResponse slow = FakeResponse::json(pollBody(86038, ""));
    slow.headerDelay = std::chrono::milliseconds(500);
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, slow);

    // The answer takes some eight ticks of the timer, and the first poll is awaited here.
    await(auth().startQrLogin());

    EXPECT_EQ(requestsTo(kPollPath).size(), 1);
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::expired);
}

// The code -2 is none of the scan states, so it ends the login as a failure, shows the site's own
// message and stops the timer.
TEST_F(BiliAuthControllerTest, AnUnknownCodeFailsAndARestartClearsTheOldMessage) {
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(-2, "参数错误")));
    await(auth().startQrLogin());
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::failure);
    EXPECT_EQ(auth().state().message, QStringLiteral("参数错误"));
    EXPECT_EQ(auth().state().lastPollCode, -2);
    EXPECT_FALSE(auth().isPolling());

    FakeResponse slowCode = FakeResponse::json(generateBody("https://x/2", "k2"));
    // The delay keeps the new code outstanding, which gives the test time to look at the loading
    // state.
    slowCode.headerDelay = std::chrono::milliseconds(200);
    server.enqueue("GET", kGeneratePath, slowCode);
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(86038, "")));
    // The task is not awaited yet. It has already run up to its first wait, so the checks below
    // see the state as the restart leaves it: loading, with message, poll code and old code
    // cleared.
    auto restart = auth().restartQrLogin();
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::loading);
    EXPECT_FALSE(auth().state().message);
    EXPECT_FALSE(auth().state().lastPollCode);
    EXPECT_FALSE(auth().state().qrSession);
    // A task can be moved but not copied, so it is handed over to be finished here.
    await(std::move(restart));
    EXPECT_EQ(auth().state().qrSession->url, QStringLiteral("https://x/2"));
}

TEST_F(BiliAuthControllerTest, AFailedCodeRequestOrAccountReadShowsTheFailure) {
    // A refused code request ends the login before any polling starts, so no poll answer is queued
    // for it.
    server.enqueue("GET", kGeneratePath,
                   FakeResponse::json(R"({"code":-412,"message":"请求被拦截"})"));
    await(auth().startQrLogin());
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::failure);
    EXPECT_EQ(auth().state().message, QStringLiteral("请求被拦截"));
    EXPECT_FALSE(auth().isPolling());

    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, confirmedPoll());
    // The poll confirms the login, but the account read then answers -101. That makes the login a
    // failure even though the cookies were good enough to be stored, and the code stays in the
    // state.
    server.on("GET", kAuthNavPath, [](const auto&) {
        return FakeResponse::json(
            R"({"code":-101,"message":"账号未登录","data":{"isLogin":false}})");
    });
    await(auth().restartQrLogin());
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::failure);
    EXPECT_TRUE(auth().state().qrSession);
    // The hand-over had stored the new session before the read failed.
    ASSERT_TRUE(store->stored);
    EXPECT_EQ(store->stored->dedeUserId, QStringLiteral("777"));
}

// The subscription is dropped while a poll answer is outstanding. When that answer arrives the
// controller no longer exists, so the suspended task has to notice this and end without using it.
TEST_F(BiliAuthControllerTest, APollAnsweredAfterThePageLeftTouchesNothing) {
    FakeResponse slow = FakeResponse::json(pollBody(86090, ""));
    slow.headerDelay = std::chrono::milliseconds(200);
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, slow);
    auto start = auth().startQrLogin();
    // Taken while the controller exists, since the token is what can still be asked after the
    // disposal; calling `auth()` then would start following a controller again.
    const varnette::state::LivenessToken controllerAlive = auth().liveness();
    // Waits until the server has the poll request, so the disposal falls between request and
    // answer.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kPollPath).size() == 1; }));
    stopFollowing();
    ASSERT_TRUE(spinUntil([&] { return !controllerAlive; })); // disposed mid-poll
    // The task still has to finish after its controller is gone. The answer 86090 would normally
    // lead to another poll; the count below shows that none was sent.
    await(std::move(start));
    EXPECT_EQ(requestsTo(kPollPath).size(), 1);
}

// With nobody signed in the result is a failure with a message and no request goes out, yet the
// store is cleared once, so leftovers of an earlier session are removed too.
TEST_F(BiliAuthControllerTest, SignOutWithoutASessionStillClearsTheLocalOne) {
    const LogoutResult result = await(auth().logout());
    EXPECT_EQ(result, (LogoutResult{false, QStringLiteral("当前没有已登录账号")}));
    EXPECT_EQ(store->clears, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(auth().state(), BiliAuthState{});
}

namespace {

// Starts with a session already in the store, which the base fixture receives before any provider
// is read.
class SignedInAuthTest : public AuthSiteTest {
protected:
    SignedInAuthTest()
        : AuthSiteTest(signedInSession()) {}
};

} // namespace

// A ready session puts the controller in success without a login. The site then refuses the
// sign-out with -101: the result reports the refusal, but the local session is dropped all the
// same.
TEST_F(SignedInAuthTest, AReadySessionStartsInSuccessAndSignOutSendsTheTokenThenClears) {
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::success);
    server.enqueue("POST", kLogoutPath,
                   FakeResponse::json(R"({"code":-101,"message":"账号未登录"})"));
    // Answers whatever has no reply of its own, here the "/probe" request at the end.
    server.setFallback([](const auto&) { return FakeResponse::json(R"({"code":0})"); });

    const LogoutResult result = await(auth().logout());

    EXPECT_EQ(result, (LogoutResult{false, QStringLiteral("账号未登录")}));
    const auto logout = requestsTo(kLogoutPath);
    ASSERT_EQ(logout.size(), 1);
    // The session's bili_jct value is sent as the form's first field, biliCSRF.
    EXPECT_TRUE(logout.first().body.startsWith("biliCSRF=SECRET_JCT&"));
    EXPECT_EQ(store->clears, 1);
    EXPECT_FALSE(store->stored);
    EXPECT_FALSE(sessions().state());
    EXPECT_EQ(auth().state().status, BiliQrLoginStatus::initial);

    // One more request through the same client shows that the cookie has left the client as well,
    // and not just the store.
    await(container->read(biliClientProvider).get(QStringLiteral("/probe")));
    EXPECT_EQ(cookieSent(server.requests().last()), "<none>");
}

namespace {

// The session stored as the program stores it: the credentials in a credential store (here in
// memory), the rest in "prefs".
class StoredSignInTest : public PrefsBoxTest {
protected:
    // The credential store is shared between the session store and the test, which lets a test
    // look at its entries and switch its refusals on and off later.
    StoredSignInTest() {
        credentials = std::make_shared<FakeCredentialStore>();
        store = await(BiliKeyringSessionStore::open(credentials, prefs()));
        container = std::make_unique<varnette::state::ProviderContainer>(
            std::vector<varnette::state::ProviderOverride>{
                biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
                biliSessionStoreOverride(store)});
    }
    ~StoredSignInTest() override { container->dispose(); }

    // A sign-in by QR code that the site confirms, with the sign-out it will answer; the
    // controller stays watched, as its page keeps it.
    BiliAuthController& signInByQrCode() {
        // The single poll answer is already the confirmed one, so the login is complete when
        // `startQrLogin` returns and no timer tick is needed.
        server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
        server.enqueue("GET", kPollPath, confirmedPoll());
        server.on("GET", kAuthNavPath,
                  [](const auto&) { return FakeResponse::json(kSignedInNav); });
        server.enqueue("POST", kLogoutPath, FakeResponse::json(R"({"code":0,"status":true})"));
        server.setFallback([](const auto&) { return FakeResponse::json(R"({"code":0})"); });
        // The subscription goes into a member and not a local, because the returned reference
        // would otherwise outlive the watch that keeps the controller in place.
        page = container->watch(biliAuthControllerProvider);
        BiliAuthController& auth = container->read(biliAuthControllerProvider);
        await(auth.startQrLogin());
        return auth;
    }

    varnette::fakes::FakeHttpServer server;
    std::shared_ptr<FakeCredentialStore> credentials;
    std::shared_ptr<BiliKeyringSessionStore> store;
    std::unique_ptr<varnette::state::ProviderContainer> container;
    varnette::state::Subscription page;
};

} // namespace

TEST_F(StoredSignInTest, AConfirmedLoginIsStoredAndSignOutRemovesItFromBothPlaces) {
    BiliAuthController& auth = signInByQrCode();
    ASSERT_EQ(auth.state().status, BiliQrLoginStatus::success);
    // The two checks show the split: the SESSDATA value is in the credential store, the account
    // name in the box.
    EXPECT_EQ(credentials->entries.value(QString(bili_session_keys::sessData)),
              QStringLiteral("SECRET_SESS_NEW"));
    EXPECT_EQ(prefs().get(QString(bili_session_keys::uname)), QStringLiteral("夜听者"));

    EXPECT_TRUE(await(auth.logout()).success);
    EXPECT_TRUE(credentials->entries.isEmpty());
    // Goes through the whole list of box keys, so a key left behind by the sign-out is named in
    // the failure.
    for (const QLatin1String key : bili_session_keys::prefs) {
        EXPECT_FALSE(prefs().get(QString(key))) << key.data();
    }
    await(container->read(biliClientProvider).get(QStringLiteral("/after")));
    EXPECT_EQ(cookieSent(server.requests().last()), "<none>");
}

TEST_F(StoredSignInTest, ARefusedDeletionStillSignsOutAndIsMadeAtTheNextStart) {
    BiliAuthController& auth = signInByQrCode();
    ASSERT_EQ(auth.state().status, BiliQrLoginStatus::success);

    // Switched on after the login, so saving the session worked as usual and just the removal is
    // refused.
    credentials->removesFail = true;
    // The capture must exist before the sign-out, whose warning it has to catch.
    const varnette::testing::LogCapture log;
    const LogoutResult result = await(auth.logout());

    // Signed out in this run all the same, and told in Chinese that the stored copy stays; the
    // store's own reason goes to the log only.
    EXPECT_TRUE(result.success);
    // The failure of the local deletion has its own field. `success` stays true beside it, as the
    // site did accept the sign-out.
    ASSERT_TRUE(result.storeFailure);
    EXPECT_EQ(*result.storeFailure, QStringLiteral("系统密钥环未能完成删除"));
    EXPECT_EQ(
        logoutStoreFailureToastText(*result.storeFailure),
        QStringLiteral("已保存的登录凭据删除失败，下次启动时将再次删除：系统密钥环未能完成删除"));
    EXPECT_TRUE(log.warningsText().contains("no service")) << log.warningsText().toStdString();
    EXPECT_FALSE(container->read(biliSessionControllerProvider).state());
    EXPECT_EQ(auth.state(), BiliAuthState{});
    for (const QLatin1String key : bili_session_keys::prefs) {
        EXPECT_FALSE(prefs().get(QString(key))) << key.data();
    }
    // The credential is still in the store, as checked further down, but loading must not bring
    // the signed-out account back.
    EXPECT_FALSE(store->load());
    await(container->read(biliClientProvider).get(QStringLiteral("/after")));
    EXPECT_EQ(cookieSent(server.requests().last()), "<none>");
    EXPECT_EQ(credentials->entries.value(QString(bili_session_keys::sessData)),
              QStringLiteral("SECRET_SESS_NEW"));

    // A start whose deletion is refused again loads no session; the next one deletes it.
    EXPECT_FALSE(openStore(credentials)->load());
    // Refusing once more must leave the deletion outstanding and not drop it, or the next start
    // would have nothing to act on.
    EXPECT_FALSE(credentials->entries.isEmpty());
    credentials->removesFail = false;
    EXPECT_FALSE(openStore(credentials)->load());
    EXPECT_TRUE(credentials->entries.isEmpty());
    // The note about the outstanding deletion has to go once the deletion has worked; left in
    // place, it would apply to a later sign-in's credentials.
    EXPECT_FALSE(prefs().get(QString(bili_session_keys::pendingRemoval)));
}

TEST_F(StoredSignInTest, ASignInAfterARefusedDeletionIsLoadedAtTheNextStart) {
    BiliSession signedIn = signedInSession();
    await(store->save(signedIn));
    credentials->removesFail = true;
    // Used directly, the store reports the refusal as an exception. The controller is what turns
    // it into `storeFailure` in the test before.
    EXPECT_THROW(await(store->clear()), BiliCredentialStoreException);
    // Removals work again from here on, so a deletion still noted as outstanding would succeed at
    // the next opening and take the new credentials with it.
    credentials->removesFail = false;

    // The new sign-in's credentials replace the old ones, so nothing is left to delete.
    signedIn.uname = QStringLiteral("新账号");
    // Saving has to cancel the outstanding deletion. The changed name tells this session from the
    // first one, since the credentials of both are equal.
    await(store->save(signedIn));
    const std::optional<BiliSession> loaded = openStore(credentials)->load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->uname, QStringLiteral("新账号"));
    EXPECT_EQ(loaded->sessData, signedIn.sessData);
}
