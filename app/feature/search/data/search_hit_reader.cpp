/*
 * Turns one JSON hit into an item whose texts are ready for display. Fields are read one by one
 * through helpers that tell an absent value, which gets a fallback, from one of the wrong kind,
 * which throws and so gives up the whole hit. Titles and descriptions are then cleaned by the
 * functions further down. The reader of positive integers stands apart: it answers none where the
 * field helpers would throw.
 */
#include "app/feature/search/data/search_hit_reader.h"

#include "app/common/formatters.h"
#include "app/common/url_utils.h"
#include "app/core/bili/bili_json_fields.h"
#include "app/feature/search/data/html_entities.h"
#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

#include <QRegularExpression>

namespace varnette::app {

namespace {

// A whole number of a hit, checked before it is converted: a value beyond 64 bits or not
// finite makes the hit unreadable rather than undefined.
std::optional<qint64> hitIntegerField(const QJsonObject& hit, const QString& key) {
    const std::optional<double> number = optionalNumberField(hit, key);
    if (!number) {
        return std::nullopt;
    }
    const std::optional<qint64> truncated = json::truncateToInt64Checked(*number);
    if (!truncated) {
        throw json::TypeError(
            QStringLiteral("\"%1\" is not an integer in range: %2").arg(key).arg(*number));
    }
    return truncated;
}

// "id" is read just when "aid" is absent: an "aid" of 0 is returned as 0, and an unreadable one
// throws without trying "id". With neither, the result is 0.
qint64 readHitAid(const QJsonObject& hit) {
    if (const std::optional<qint64> aid = hitIntegerField(hit, QStringLiteral("aid"))) {
        return *aid;
    }
    return hitIntegerField(hit, QStringLiteral("id")).value_or(0);
}

QString hitText(const QJsonObject& hit, const QString& key, const QString& fallback) {
    return optionalTextField(hit, key).value_or(fallback);
}

} // namespace

SearchResultItem readSearchHit(const QJsonObject& hit) {
    SearchResultItem item;
    item.aid = readHitAid(hit);
    item.bvid = hitText(hit, QStringLiteral("bvid"), QString());
    // The site escapes the texts of its search answers as HTML; the marks go first, so that
    // an escaped "&lt;em&gt;" in a title stays text.
    item.title =
        decodeHtmlEntities(stripKeywordTag(hitText(hit, QStringLiteral("title"), QString())));
    item.author =
        decodeHtmlEntities(hitText(hit, QStringLiteral("author"), QStringLiteral("未知UP主")));
    item.coverUrl = normalizeHttpUrl(hitText(hit, QStringLiteral("pic"), QString()));
    item.durationText = hitText(hit, QStringLiteral("duration"), QStringLiteral("--:--"));
    item.playCountText =
        formatCompactCount(hitIntegerField(hit, QStringLiteral("play")).value_or(0));
    item.danmakuCountText =
        formatCompactCount(hitIntegerField(hit, QStringLiteral("video_review")).value_or(0));
    // An absent date goes to the formatter as 0; the fallback text appears when the formatter
    // returns none.
    item.publishTimeText =
        formatYyyyMmDdFromUnixSeconds(hitIntegerField(hit, QStringLiteral("pubdate")).value_or(0))
            .value_or(QStringLiteral("时间未知"));
    item.typeName = hitText(hit, QStringLiteral("typename"), QStringLiteral("视频"));
    item.description =
        cleanSearchDescription(optionalTextField(hit, QStringLiteral("description")));
    return item;
}

// `<em class="keyword">Qt</em> 6` becomes "Qt 6". The expression is static, so it is built once
// and shared by all hits.
QString stripKeywordTag(const QString& title) {
    static const QRegularExpression openingMark(QStringLiteral("<em\\s+class=\"keyword\">"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString text = title;
    text.remove(openingMark);
    text.remove(QStringLiteral("</em>"));
    return text.trimmed();
}

std::optional<QString> cleanSearchDescription(const std::optional<QString>& description) {
    if (!description) {
        return std::nullopt;
    }
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString text = *description;
    // Tags go before white space is joined, because removing one can bring two blanks together: "a
    // <b> c" first becomes "a  c", then "a c". Nothing is put in a tag's place, so "a<br>b"
    // becomes "ab".
    text.remove(tag);
    text.replace(whiteSpace, QStringLiteral(" "));
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// 3.9 gives 3 and "12" gives 12. 0.5 is cut to 0 and so gives none, as do "12.5" and "-1".
std::optional<int> readPositiveInt(const QJsonValue& value) {
    std::optional<int> number;
    if (value.isDouble()) {
        number = json::truncateToIntChecked(value.toDouble());
    } else if (value.isString()) {
        bool ok = false;
        const int parsed = value.toString().toInt(&ok);
        if (ok) {
            number = parsed;
        }
    }
    // The sign is tested after the conversion, so one test serves numbers and texts alike.
    if (number && *number > 0) {
        return number;
    }
    return std::nullopt;
}

} // namespace varnette::app
