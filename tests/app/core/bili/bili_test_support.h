#pragma once

// Shared pieces of the site tests: awaiting, a fake site, a fake session store, log capture.
#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_site_hosts.h"
#include "platform/async/cancellable_delay.h"
#include "platform/async/run_until_done.h"
#include "tests/app/core/bili/fake_session_store.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/support/await_task.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace varnette::app::testing {

using ::varnette::testing::await;

// The message of the exception of type E that the task ends with; fails the test otherwise.
template <typename E, typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        async::runUntilDone(std::move(task), std::chrono::seconds(10));
    } catch (const E& error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception& other) {
        ADD_FAILURE() << "failed with another error: " << other.what();
        return {};
    }
    ADD_FAILURE() << "did not fail";
    return {};
}

// Runs the event loop until `done` holds (at most five seconds).
inline bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

inline BiliSiteHosts hostsAt(const fakes::FakeHttpServer& server) {
    return BiliSiteHosts::allAt(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
}

inline QByteArray cookieSent(const fakes::RecordedRequest& request) {
    return request.header("Cookie").value_or("<none>");
}

inline BiliSession signedInSession() {
    BiliSession session;
    session.sessData = QStringLiteral("SECRET_SESS");
    session.biliJct = QStringLiteral("SECRET_JCT");
    session.dedeUserId = QStringLiteral("42");
    session.refreshToken = QStringLiteral("SECRET_REFRESH");
    session.cookie = QStringLiteral("buvid3=b3; SESSDATA=SECRET_SESS; bili_jct=SECRET_JCT");
    session.mid = 42;
    session.uname = QStringLiteral("听众");
    session.face = QStringLiteral("https://i0.hdslb.com/face.jpg");
    session.imgKey = QStringLiteral("img");
    session.subKey = QStringLiteral("sub");
    session.buvid3 = QStringLiteral("b3");
    return session;
}

// Every Qt message written while it lives, passed on to the guard that fails a test whose
// log holds a secret.
class LogCapture : public varnette::testing::LogCapture {
public:
    LogCapture()
        : varnette::testing::LogCapture(PassOn::Yes) {}
};

} // namespace varnette::app::testing
