/*
 * Answers a player's requests for two made-up videos from one table, so that the JSON the server
 * sends and the queue entries from items() agree on ids, titles and cover addresses. The
 * constructor registers the routes: view answers are built per request from the bvid asked for,
 * while the tone and the painted covers are made once and served as fixed bytes. An index into the
 * table ties the parts together, choosing the video, its cover's name and its owner's id.
 */
#include "tests/tools/player_page_shots/shots_site.h"

#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace varnette::app::testing {

namespace {

using namespace std::chrono_literals;

constexpr char kShotsTonePath[] = "/tone.wav";

struct ShotsVideo {
    qint64 aid;
    const char* bvid;
    qint64 cid;
    const char* title;
    const char* author;
    // The cover: a sky from top to bottom, a sun and a dark horizon.
    QColor skyTop, skyBottom, sun, ground;
};

// The position here is the index used throughout. The loops stop at 2 and coverName() knows two
// names, so a third entry needs changes there too, or it is left out.
const ShotsVideo kShotsVideos[] = {
    {1054803170, "BV1Xx4y1m7Ab", 2600000001, "【翻唱】夏夜晚风 · 海边的黄昏", "唱见A",
     QColor(250, 170, 70), QColor(205, 60, 70), QColor(255, 236, 170), QColor(70, 30, 50)},
    {1054803171, "BV1Yy4y1m7Cd", 2600000011, "雨后的城市 (Lo-fi 钢琴版)", "深夜电台",
     QColor(30, 70, 140), QColor(60, 170, 190), QColor(210, 240, 250), QColor(15, 30, 55)},
};

QByteArray coverJpeg(const ShotsVideo& video) {
    QImage image(640, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 640);
    sky.setColorAt(0, video.skyTop);
    sky.setColorAt(1, video.skyBottom);
    // A new QImage holds uninitialised pixels, so this fill has to cover the whole picture before
    // the sun and hills go on top.
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(420, 300, 150);
    sun.setColorAt(0, video.sun);
    sun.setColorAt(0.55, video.sun);
    // The edge keeps the sun's own colour at alpha 0, so it fades into the sky without a dark rim.
    // The disc is solid to 0.55 of the radius, 82.5 of 150 pixels.
    sun.setColorAt(1, QColor(video.sun.red(), video.sun.green(), video.sun.blue(), 0));
    painter.setBrush(sun);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(420, 300), 150, 150);
    painter.setBrush(video.ground);
    // The first five points draw the ridge from left to right; the last two are the bottom corners
    // that close the shape.
    QPolygonF hills;
    hills << QPointF(0, 470) << QPointF(140, 420) << QPointF(300, 455) << QPointF(470, 400)
          << QPointF(640, 440) << QPointF(640, 640) << QPointF(0, 640);
    painter.drawPolygon(hills);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QString coverPath(int index) {
    return QStringLiteral("/covers/%1.jpg").arg(ShotsSite::coverName(index));
}

// A missing or unknown bvid falls back to the first video, so a view request always gets an
// answer. For example, BV1Yy4y1m7Cd gives 1.
int videoIndexOf(const fakes::RecordedRequest& request) {
    const std::optional<QString> bvid = request.queryValue(u"bvid");
    for (int index = 0; index < 2; ++index) {
        if (bvid == QLatin1String(kShotsVideos[index].bvid)) {
            return index;
        }
    }
    return 0;
}

QJsonObject shotsView(const fakes::FakeHttpServer& server, int index) {
    const ShotsVideo& video = kShotsVideos[index];
    // Starts from the shared fixture's view data and overwrites the fields that differ; the rest
    // keep the fixture's values.
    QJsonObject data = viewData();
    data.insert("aid", video.aid);
    data.insert("bvid", QString::fromLatin1(video.bvid));
    data.insert("cid", video.cid);
    data.insert("videos", 1);
    data.insert("title", QString::fromUtf8(video.title));
    data.insert("pic", server.url(coverPath(index)));
    // In seconds: 214 is 3 * 60 + 34, the "03:34" that items() shows. The single page below
    // repeats it, so change all three together.
    data.insert("duration", 214);
    data.insert("owner",
                QJsonObject{{"mid", 7 + index}, {"name", QString::fromUtf8(video.author)}});
    QJsonObject page = viewPage(video.cid, 1, QString::fromUtf8(video.title));
    page.insert("duration", 214);
    data.insert("pages", QJsonArray{page});
    return data;
}

QJsonObject shotsPlayurl(const fakes::FakeHttpServer& server) {
    return playurlWithOnlyAudio(server.url(QString::fromLatin1(kShotsTonePath)));
}

} // namespace

ShotsSite::ShotsSite() {
    server.serveStatic("/", "<html></html>", "text/html");
    // The handlers capture this, so the site must stay at the same address for as long as its
    // server can answer.
    server.on("GET", "/x/web-interface/view", [this](const fakes::RecordedRequest& request) {
        return fakes::FakeResponse::json(envelope(shotsView(server, videoIndexOf(request))));
    });
    server.on("GET", "/x/player/wbi/playurl", [this](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(envelope(shotsPlayurl(server)));
    });
    // The tone's 240 s outlast the 214 s the videos state, so playback does not run out of sound
    // before the stated end.
    server.serveStatic(kShotsTonePath, audio::test::makeWav(240s), "audio/wav");
    for (int index = 0; index < 2; ++index) {
        server.serveStatic(coverPath(index).toLatin1(), coverJpeg(kShotsVideos[index]),
                           "image/jpeg");
    }
}

QString ShotsSite::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server.port());
}

QList<PlayableItem> ShotsSite::items() const {
    QList<PlayableItem> items;
    for (int index = 0; index < 2; ++index) {
        const ShotsVideo& video = kShotsVideos[index];
        PlayableItem item;
        item.aid = video.aid;
        item.bvid = QString::fromLatin1(video.bvid);
        item.cid = video.cid;
        item.title = QString::fromUtf8(video.title);
        item.author = QString::fromUtf8(video.author);
        item.coverUrl = server.url(coverPath(index));
        item.durationText = QStringLiteral("03:34");
        item.playCountText = QStringLiteral("12.3万");
        items.append(item);
    }
    return items;
}

// Every index other than 0 gives "cool". The name also forms the cover's path, so it must stay
// distinct for each video.
QString ShotsSite::coverName(int index) {
    return index == 0 ? QStringLiteral("warm") : QStringLiteral("cool");
}

} // namespace varnette::app::testing
