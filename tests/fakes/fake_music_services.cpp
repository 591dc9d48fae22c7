/*
 * Scripts both lyrics services on one HTTP server, whose address config() hands to the client
 * under test. A NetEase POST goes through decodeParams, is kept in m_decoded and only then has its
 * digest and path checked, so a test can also look at a request that was refused for either. A
 * Kugou GET gets its response without any check. Register the answers before the client sends;
 * requests can be read back afterwards.
 */
#include "tests/fakes/fake_music_services.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUrlQuery>
#include <memory>
#include <openssl/evp.h>

namespace varnette::veltrano::testing {

namespace {

// The service's published values, spelled out here apart from the client's own table.
const QByteArray kKey = "q7wpz3tm5xr2vk9a";
const QByteArray kSeparator = "-7fa02e8d1c4-";

std::optional<QByteArray> decryptEcb(const QByteArray& cipher) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(kKey.constData()), nullptr);
    // OpenSSL may write up to one block more than it was given, hence the 16 spare bytes. For 32
    // bytes of cipher holding 20 of text, the update writes 16 and holds the last block back, the
    // final call adds 4, and the truncate below leaves 20.
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // The final call fails when the length is not a multiple of 16 or the padding is wrong, which
    // is how a wrong key usually shows.
    if (EVP_DecryptUpdate(context.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(cipher.constData()),
                          int(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    plain.truncate(written + last);
    return plain;
}

} // namespace

std::optional<DecodedEapiRequest> FakeMusicServices::decodeParams(const QByteArray& hex) {
    // fromHex skips characters that are not hex instead of failing, so they are refused here
    // first. Lowercase digits are refused too.
    for (const char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return std::nullopt;
        }
    }
    const auto plain = decryptEcb(QByteArray::fromHex(hex));
    if (!plain) {
        return std::nullopt;
    }
    const qsizetype first = plain->indexOf(kSeparator);
    const qsizetype second = plain->lastIndexOf(kSeparator);
    // With a single separator both searches find the same place, so equal positions mean that a
    // part is missing.
    if (first < 0 || second <= first) {
        return std::nullopt;
    }
    DecodedEapiRequest decoded;
    decoded.plainPath = plain->left(first);
    const QByteArray text =
        plain->mid(first + kSeparator.size(), second - first - kSeparator.size());
    decoded.digest = plain->mid(second + kSeparator.size());
    if (QJsonDocument::fromJson(text).isNull()) {
        return std::nullopt;
    }
    decoded.body = text;
    const QByteArray salted = "zephyr" + decoded.plainPath + "use" + text + "kq9xsaltmixer";
    // A wrong digest does not fail the decoding: it only clears the flag, and the caller decides.
    // toHex gives lowercase, so an uppercase digest does not match.
    decoded.digestMatches =
        decoded.digest == QCryptographicHash::hash(salted, QCryptographicHash::Md5).toHex();
    return decoded;
}

FakeMusicServices::FakeMusicServices() = default;

TunelinkConfig FakeMusicServices::config() const {
    TunelinkConfig config;
    config.neteaseApiBase = m_server.url(u"").chopped(1);
    config.neteaseReferer = m_server.url(u"/");
    config.kugouSongSearchBase = m_server.url(u"").chopped(1);
    config.kugouLyricBase = m_server.url(u"").chopped(1);
    return config;
}

void FakeMusicServices::answerNetease(const QByteArray& eapiPath, fakes::FakeResponse response) {
    m_server.on(
        "POST", eapiPath, [this, eapiPath, response](const fakes::RecordedRequest& request) {
            const QUrlQuery form(QString::fromUtf8(request.body));
            const QByteArray params = form.queryItemValue(QStringLiteral("params")).toLatin1();
            auto decoded = decodeParams(params);
            if (!decoded) {
                return fakes::FakeResponse::text("params do not decrypt", 400);
            }
            decoded->sentPath = request.path;
            m_decoded.append(*decoded);
            QByteArray expectedPlainPath = eapiPath;
            // Swaps the first six characters, whatever they are, so eapiPath has to begin with
            // "/eapi/": "/eapi/song/x" is expected as "/api/song/x" inside the encrypted text.
            expectedPlainPath.replace(0, 6, "/api/");
            if (!decoded->digestMatches || decoded->plainPath != expectedPlainPath) {
                return fakes::FakeResponse::text("bad digest or path", 400);
            }
            return response;
        });
}

void FakeMusicServices::answerKugou(const QByteArray& path, fakes::FakeResponse response) {
    m_server.on("GET", path, [response](const fakes::RecordedRequest&) { return response; });
}

QList<fakes::RecordedRequest> FakeMusicServices::requestsTo(const QByteArray& path) const {
    QList<fakes::RecordedRequest> matching;
    for (const auto& request : m_server.requests()) {
        if (request.path == path) {
            matching.append(request);
        }
    }
    return matching;
}

} // namespace varnette::veltrano::testing
