/*
 * Supplies canned site replies and a test base class for the sign-in tests. The body builders
 * splice their arguments into JSON text, and a test queues the results on the fake server. The
 * base class keeps a subscription on the auth controller from the first `auth()` call, so the
 * controller survives between awaits until `stopFollowing` lets it go. A test that wants another
 * poll interval has to set it before that first call.
 */
#pragma once

// A loopback fake of the site's passport and account services and a session store in memory,
// behind one container.
#include "app/core/bili/bili_session_controller.h"
#include "app/core/bili/bili_session_store.h"
#include "app/feature/auth/data/bili_auth_repository.h"
#include "app/feature/auth/logic/bili_auth_controller.h"
#include "tests/app/core/bili/bili_site_fixture.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QByteArray>
#include <chrono>
#include <memory>

namespace varnette::app::testing {

inline const QByteArray kGeneratePath = "/x/passport-login/web/qrcode/generate";
inline const QByteArray kPollPath = "/x/passport-login/web/qrcode/poll";
inline const QByteArray kLogoutPath = "/login/exit/v2";
inline const QByteArray kAuthNavPath = "/x/web-interface/nav";

// The credentials in these fixtures carry the word SECRET, so a test can search printed text for
// that one word to find a leak.
inline const QByteArray kQrAddress =
    "https://account.bilibili.com/h5/account-h5/auth/scan-web?navhide=1&qrcode_key=SECRET_QR_KEY";

// Both arguments are inserted as they are, without JSON escaping, so a quote or backslash in them
// would break the body.
inline QByteArray generateBody(const QByteArray& url = kQrAddress,
                               const QByteArray& key = "SECRET_QR_KEY") {
    return R"({"code":0,"message":"0","ttl":1,"data":{"url":")" + url + R"(","qrcode_key":")" +
           key + R"("}})";
}

// The outer code stays 0, meaning that the request itself worked; `code` goes inside "data", where
// the state of the scan is read. With 86101 the reply is a successful request about a code not yet
// scanned.
inline QByteArray pollBody(int code, const QByteArray& message) {
    return R"({"code":0,"message":"0","ttl":1,"data":{"url":"","refresh_token":"SECRET_REFRESH",)"
           R"("timestamp":0,"code":)" +
           QByteArray::number(code) + R"(,"message":")" + message + R"("}})";
}

// The session comes from the Set-Cookie headers, one per cookie, and not from the body, whose
// contribution is the refresh token.
inline fakes::FakeResponse confirmedPoll() {
    return fakes::FakeResponse::json(pollBody(0, ""))
        .withHeader("Set-Cookie", "SESSDATA=SECRET_SESS_NEW; Path=/; HttpOnly; Secure")
        .withHeader("Set-Cookie", "bili_jct=SECRET_JCT_NEW; Path=/")
        .withHeader("Set-Cookie", "DedeUserID=777; Path=/")
        .withHeader("Set-Cookie", "sid=s1; Path=/");
}

// The account number 777 is the same as the DedeUserID cookie of `confirmedPoll`, so the two
// replies describe one account.
inline const QByteArray kSignedInNav =
    R"({"code":0,"message":"0","data":{"isLogin":true,"mid":777,"uname":"夜听者",)"
    R"("face":"https://i0.hdslb.com/bfs/face/a.jpg","wbi_img":{)"
    R"("img_url":"https://i0.hdslb.com/bfs/wbi/7cd084941338484aae1ad9425b84077c.png",)"
    R"("sub_url":"https://i0.hdslb.com/bfs/wbi/4932caff0ff746eab6f01bf08b70ac45.png"}}})";

class AuthSiteTest : public BiliSiteTest {
protected:
    using BiliSiteTest::BiliSiteTest;

    // Followed from its first use, as the sign-in page follows it.
    BiliAuthController& auth() {
        // Runs once. The interval is handed over here, so a later change to `pollInterval` has no
        // effect on the running controller.
        if (!m_follow) {
            m_follow =
                std::make_unique<state::Subscription>(container->watch(biliAuthControllerProvider));
            container->read(biliAuthControllerProvider).setPollInterval(pollInterval);
        }
        return container->read(biliAuthControllerProvider);
    }
    // Dropping the last subscription lets the container dispose the controller. Calling `auth()`
    // afterwards would follow it anew, so a test about disposal must not do that.
    void stopFollowing() { m_follow.reset(); }
    BiliSessionController& sessions() { return container->read(biliSessionControllerProvider); }
    BiliAuthRepository& repository() { return container->read(biliAuthRepositoryProvider); }

    std::chrono::milliseconds pollInterval{60};

private:
    // A member of this class is destroyed before those of its base, so the subscription ends
    // before the container it came from.
    std::unique_ptr<state::Subscription> m_follow;
};

} // namespace varnette::app::testing
