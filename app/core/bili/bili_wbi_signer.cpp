#include "app/core/bili/bili_wbi_signer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace varnette::app {

namespace {

constexpr std::array<int, 64> kMixinIndexTable{
    46, 47, 18, 2,  53, 8,  23, 32, 15, 50, 10, 31, 58, 3,  45, 35, 27, 43, 5,  49, 33, 9,
    42, 19, 29, 28, 14, 39, 12, 38, 41, 13, 37, 48, 7,  16, 24, 55, 40, 61, 26, 17, 0,  1,
    60, 51, 30, 4,  22, 25, 54, 21, 56, 59, 6,  63, 57, 62, 11, 36, 20, 34, 44, 52};
constexpr int kMixinKeyLength = 32;

QString withoutFilteredCharacters(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[!'()*]")));
    return text;
}

} // namespace

BiliWbiSigner::BiliWbiSigner(MillisecondClock clock)
    : m_clock(std::move(clock)) {
    if (!m_clock) {
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }
}

QString BiliWbiSigner::_getMixinKey(const QString& raw) {
    QString key;
    for (const int position : kMixinIndexTable) {
        if (position < raw.size()) {
            key.append(raw.at(position));
        }
        if (key.size() >= kMixinKeyLength) {
            break;
        }
    }
    return key;
}

QString BiliWbiSigner::_encodeComponent(const QString& text) {
    static const QByteArray hex = QByteArrayLiteral("0123456789ABCDEF");
    QString encoded;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            encoded.append(QLatin1Char(static_cast<char>(c)));
        } else {
            encoded.append(QLatin1Char('%'));
            encoded.append(QLatin1Char(hex.at(c >> 4)));
            encoded.append(QLatin1Char(hex.at(c & 0x0F)));
        }
    }
    return encoded;
}

BiliQuery BiliWbiSigner::sign(const BiliQuery& params, const BiliSession& session) const {
    const QString imgKey = session.imgKey.value_or(QString());
    const QString subKey = session.subKey.value_or(QString());
    if (imgKey.isEmpty() || subKey.isEmpty()) {
        throw BiliWbiSignException();
    }
    const QString mixinKey = _getMixinKey(imgKey + subKey);
    const qint64 wts = m_clock() / 1000;

    QList<std::pair<QString, QString>> signing;
    for (const auto& [key, value] : params) {
        if (key != QLatin1String("wts")) {
            signing.append({key, withoutFilteredCharacters(biliQueryValueText(value))});
        }
    }
    signing.append({QStringLiteral("wts"), QString::number(wts)});
    // QString's operator< compares UTF-16 code units, as the site sorts.
    std::stable_sort(signing.begin(), signing.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    QStringList pieces;
    for (const auto& [key, value] : signing) {
        pieces.append(_encodeComponent(key) + QLatin1Char('=') + _encodeComponent(value));
    }
    const QByteArray digestInput = (pieces.join(QLatin1Char('&')) + mixinKey).toUtf8();
    const QString wRid =
        QString::fromLatin1(QCryptographicHash::hash(digestInput, QCryptographicHash::Md5).toHex());

    BiliQuery signedQuery = params;
    setQueryValue(signedQuery, QStringLiteral("wts"), QJsonValue(static_cast<double>(wts)));
    setQueryValue(signedQuery, QStringLiteral("w_rid"), QJsonValue(wRid));
    return signedQuery;
}

} // namespace varnette::app
