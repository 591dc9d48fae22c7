// The listener-count request of the repository against the loopback fake site.
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include "app/core/bili/bili_api_exception.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "platform/json/json_errors.h"

#include <QDateTime>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
namespace json = varnette::json;

namespace {

// The fixture's container is already set up with signing keys when a test starts, so a case only
// has to supply the data of the answer.
class OnlineAudienceTest : public PlayurlSiteTest {
protected:
    // Queues the answer before sending, because the await returns only once the request is
    // finished. The defaults carry both identities; passing 0 as aid leaves only the bvid. The cid
    // is fixed to the first page.
    PlayerOnlineAudience fetch(const QJsonValue& data, qint64 aid = kAid, QString bvid = kBvid) {
        server.enqueue("GET", "/x/player/online/total", FakeResponse::json(envelope(data)));
        return await(repository().fetchOnlineAudience(aid, std::move(bvid), kCid1));
    }
};

} // namespace

// An aid of 0 counts as absent. With both given, the bvid is left out of the query entirely, and
// comparing the raw query also fixes the order: identity first, then cid.
TEST_F(OnlineAudienceTest, AsksByAidWhenThereIsOneElseByBvid) {
    const QJsonObject data{{"total", "1"}, {"count", "1"}};
    fetch(data, kAid, kBvid);
    EXPECT_EQ(server.requests().last().rawQuery, "aid=1054803170&cid=2600000001");
    fetch(data, 0, kBvid);
    EXPECT_EQ(server.requests().last().rawQuery, "bvid=BV1Xx4y1m7Ab&cid=2600000001");
}

// Without a usable switch object, a text is shown exactly when it has content: "1.2万+" is shown
// and the absent count is not. An explicit switch wins over that, in both directions.
TEST_F(OnlineAudienceTest, ReadsTheTextsAndTheSwitches) {
    const QDateTime before = QDateTime::currentDateTime();
    const PlayerOnlineAudience padded = fetch(QJsonObject{{"total", "  1.2万+ "}});
    EXPECT_EQ(padded.totalText, QStringLiteral("1.2万+"));
    EXPECT_TRUE(padded.showTotal);
    EXPECT_EQ(padded.countText, std::nullopt);
    EXPECT_FALSE(padded.showCount);
    EXPECT_FALSE(padded.fetchedAt.isUtc());
    EXPECT_GE(padded.fetchedAt.millisecondsSinceEpoch(), before.toMSecsSinceEpoch());

    // The switches contradict the texts here: "1000+" is hidden, while the blank count reads as no
    // text and is still marked as shown.
    const PlayerOnlineAudience switched =
        fetch(QJsonObject{{"total", "1000+"},
                          {"count", " "},
                          {"show_switch", QJsonObject{{"total", false}, {"count", true}}}});
    EXPECT_EQ(switched.totalText, QStringLiteral("1000+"));
    EXPECT_FALSE(switched.showTotal);
    EXPECT_EQ(switched.countText, std::nullopt);
    EXPECT_TRUE(switched.showCount);

    // A show_switch that is not an object is ignored rather than rejected, so the result follows
    // the texts again.
    const PlayerOnlineAudience notAnObject =
        fetch(QJsonObject{{"count", "12"}, {"show_switch", "on"}});
    EXPECT_TRUE(notAnObject.showCount);
    EXPECT_FALSE(notAnObject.showTotal);
}

TEST_F(OnlineAudienceTest, FailsBeforeSendingWithoutCidOrIdentity) {
    const struct {
        qint64 aid;
        QString bvid;
        qint64 cid;
        QString message;
    } cases[] = {
        {kAid, kBvid, 0, "Missing cid for online audience request."},
        {0, QString(), kCid1, "Missing video identity for online audience request."},
    };
    // A missing exception would otherwise pass unnoticed, hence the explicit failure after the
    // await. The absent code tells these local refusals from a failure the site reports.
    for (const auto& c : cases) {
        try {
            await(repository().fetchOnlineAudience(c.aid, c.bvid, c.cid));
            ADD_FAILURE() << c.message.toStdString();
        } catch (const BiliPlayerException& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.code(), std::nullopt);
        }
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OnlineAudienceTest, BrokenAnswersAndTheSitesFailures) {
    EXPECT_THROW(fetch(QJsonValue()), BiliPlayerException);
    // A wrong type inside the data is an error of its own kind: a number or an array as text, or a
    // string as a switch inside a valid show_switch object.
    for (const QJsonObject& data :
         {QJsonObject{{"total", 5}}, QJsonObject{{"count", QJsonArray{}}},
          QJsonObject{{"total", "1"}, {"show_switch", QJsonObject{{"total", "yes"}}}}}) {
        EXPECT_THROW(fetch(data), json::TypeError);
    }
    // Queued by hand, since fetch() wraps its data with code 0 only.
    server.enqueue("GET", "/x/player/online/total",
                   FakeResponse::json(envelope(QJsonValue(), -404, "啥都木有")));
    try {
        await(repository().fetchOnlineAudience(kAid, kBvid, kCid1));
        ADD_FAILURE() << "no failure";
    } catch (const BiliApiException& error) {
        EXPECT_EQ(error.code(), -404) << "the client's failure passes unchanged";
    }
}
