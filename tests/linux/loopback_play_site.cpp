/*
 * Sets up GET answers on the member server in the constructor: the main page, the view, the play
 * URL and a WAV tone. The play URL's answer names the tone's path on that same server, so a client
 * following it comes back here for the stream. The static item functions only build values and
 * touch no server.
 */
#include "tests/linux/loopback_play_site.h"

#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QJsonArray>

namespace varnette::app::testing {

namespace {

using namespace std::chrono_literals;

constexpr char kTonePath[] = "/tone.wav";

// The play URL's answer with the tone as its only audio candidate.
QJsonObject tonePlayurl(const fakes::FakeHttpServer& server) {
    return playurlWithOnlyAudio(server.url(QString::fromLatin1(kTonePath)));
}

} // namespace

LoopbackPlaySite::LoopbackPlaySite() {
    server.serveStatic("/", "<html></html>", "text/html");
    server.on("GET", "/x/web-interface/view", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(envelope(viewData()));
    });
    // The handler reads `server` through `this`, so the site must stay alive and in place while
    // requests can arrive.
    server.on("GET", "/x/player/wbi/playurl", [this](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(envelope(tonePlayurl(server)));
    });
    // Long enough that it is still playing when the signal comes.
    server.serveStatic(kTonePath, audio::test::makeWav(120s), "audio/wav");
}

QString LoopbackPlaySite::streamAddress() const {
    return server.url(QString::fromLatin1(kTonePath));
}

PlayableItem LoopbackPlaySite::item() {
    PlayableItem item;
    item.aid = kAid;
    item.bvid = kBvid;
    item.cid = kCid1;
    item.title = QStringLiteral("夏天");
    return item;
}

PlayableItem LoopbackPlaySite::secondPart() {
    PlayableItem second = item();
    second.cid = kCid2;
    second.page = 2;
    second.title = QStringLiteral("晚风");
    return second;
}

} // namespace varnette::app::testing
