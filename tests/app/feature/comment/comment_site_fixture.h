/*
 * The builders nest from the inside out: comment objects form a page, the page becomes the data of
 * a success envelope, and the envelope becomes the body of a fake response that a test can delay.
 * The fixture class then hands out the repository and the controller from the container, and holds
 * a subscription for each one it hands out. Root comments and replies have separate paths, so a
 * test can script the two requests independently.
 */
#pragma once

// A loopback fake of the site's comment interface and a session store in memory behind one
// container, with builders of the site's comment objects and pages.
#include "app/core/bili/bili_session_store.h"
#include "app/feature/comment/data/bili_comment_repository.h"
#include "app/feature/comment/logic/comment_controller.h"
#include "app/feature/comment/logic/comment_reply_controller.h"
#include "tests/app/core/bili/bili_site_fixture.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <vector>

namespace varnette::app::testing {

inline const QByteArray kMainCommentsPath = "/x/v2/reply/wbi/main";
inline const QByteArray kReplyCommentsPath = "/x/v2/reply/reply";

inline CommentTarget commentTarget() {
    return CommentTarget::video(170001, QStringLiteral("BV17x411w7KC"), QStringLiteral("夏日单曲"),
                                QStringLiteral("https://i0.hdslb.com/cover.jpg"));
}

// Values derive from the id, so a test can tell comments apart: rpid 5 gives 15 likes and the text
// "评论 5". An empty message selects that default text, so this builder can't produce a comment with
// empty text.
inline QJsonObject commentObject(qint64 rpid, const QString& message = QString(),
                                 qint64 count = 0) {
    return {{"rpid", rpid},
            {"oid", 170001},
            {"type", 1},
            {"root", 0},
            {"parent", 0},
            {"count", count},
            {"like", 10 + rpid},
            {"ctime", 1700000000},
            {"member", QJsonObject{{"uname", QStringLiteral("听众%1").arg(rpid)},
                                   {"avatar", "//i0.hdslb.com/face.jpg"}}},
            {"content",
             QJsonObject{
                 {"message", message.isEmpty() ? QStringLiteral("评论 %1").arg(rpid) : message}}}};
}

// Ids ascend from the first one: commentObjects(5, 3) holds 5, 6 and 7. A count of zero gives an
// empty page.
inline QJsonArray commentObjects(qint64 first, int count) {
    QJsonArray list;
    for (qint64 rpid = first; rpid < first + count; ++rpid) {
        list.append(commentObject(rpid));
    }
    return list;
}

// A root page: its replies, a cursor (none for an absent one) and the end flag.
inline QJsonObject mainData(const QJsonArray& replies, const std::optional<QString>& nextOffset,
                            bool isEnd, qint64 next = 1) {
    QJsonObject pagination;
    // An absent cursor leaves "pagination_reply" an empty object, while an empty string is still
    // written as a cursor, so the two cases stay distinct.
    if (nextOffset) {
        pagination.insert("next_offset", *nextOffset);
    }
    return {{"cursor", QJsonObject{{"is_end", isEnd},
                                   {"next", next},
                                   {"all_count", 99},
                                   {"name", "最新评论"},
                                   {"support_mode", QJsonArray{3, 2}},
                                   {"pagination_reply", pagination}}},
            {"replies", replies},
            {"top", QJsonObject{{"upper", QJsonValue::Null}}},
            {"config", QJsonObject{{"read_only", false}}}};
}

inline QByteArray commentEnvelope(const QJsonObject& data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"message", "0"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// The delay holds back the response headers, which keeps a request pending while a test does
// something else. It is zero by default.
inline fakes::FakeResponse commentReply(const QJsonObject& data,
                                        std::chrono::milliseconds delay = {}) {
    fakes::FakeResponse response = fakes::FakeResponse::json(commentEnvelope(data));
    response.headerDelay = delay;
    return response;
}

class CommentSiteTest : public BiliSiteTest {
protected:
    using BiliSiteTest::BiliSiteTest;

    template <typename T>
    T& followed(const state::ProviderTarget<T>& provider) {
        // The provider is watched before it is read, and the subscription is stored because a
        // temporary one would end when this method returns. Calling this again for the same
        // provider adds another subscription.
        m_follows.push_back(std::make_unique<state::Subscription>(container->watch(provider)));
        return container->read(provider);
    }
    BiliCommentRepository& repository() { return followed(biliCommentRepositoryProvider); }
    CommentController& comments() { return followed(commentControllerProvider(commentTarget())); }

private:
    // Members of the derived class are destroyed before those of its base, so these subscriptions
    // end before the inherited container is destroyed.
    std::vector<std::unique_ptr<state::Subscription>> m_follows;
};

} // namespace varnette::app::testing
