/*
 * Builds the encrypted parameter text for Netease's eapi requests and the matching request path.
 * eapiEncrypt joins the path, the JSON text and a digest of both, encrypts the result with
 * AES-128-ECB and writes it as hexadecimal. Salts, separator and key come from the scheme settings
 * passed in, so nothing is stored here. Both AES functions share runAes128Ecb, which throws
 * std::runtime_error on failure.
 */
#include "packages/veltrano/netease/eapi_crypto.h"

#include "platform/json/json_writer.h"

#include <QCryptographicHash>
#include <QUrl>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace varnette::veltrano {

namespace {

// Cuts a full address down to its path, without host or query. A text without a scheme is returned
// as it stands, including any query.
QString pathOfAddress(const QString& path) {
    const QUrl url(path);
    if (url.isValid() && !url.scheme().isEmpty()) {
        return url.path();
    }
    return path;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray runAes128Ecb(const QByteArray& input, const QByteArray& key, bool encrypt) {
    // OpenSSL gets only a pointer and reads 16 bytes from it, so a shorter key would be read past
    // its end.
    if (key.size() != 16) {
        throw std::runtime_error("The AES-128 key must be 16 bytes.");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        throw std::runtime_error("OpenSSL could not create a cipher context.");
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const int ready =
        encrypt ? EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr)
                : EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr);
    if (ready != 1) {
        throw std::runtime_error("OpenSSL could not set up AES-128-ECB.");
    }
    // Padding adds 1 to 16 bytes on encryption: 32 bytes become 48, and 30 become 32. The spare
    // block covers the largest case, and truncate later cuts the rest.
    QByteArray output(input.size() + 16, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    const bool updated =
        encrypt ? EVP_EncryptUpdate(context.get(), out, &written, in, int(input.size())) == 1
                : EVP_DecryptUpdate(context.get(), out, &written, in, int(input.size())) == 1;
    // The final call writes behind the bytes already produced. On decryption it also checks the
    // padding, so input that isn't a multiple of 16 bytes fails here, as a wrong key usually does.
    const bool finished =
        updated && (encrypt ? EVP_EncryptFinal_ex(context.get(), out + written, &last) == 1
                            : EVP_DecryptFinal_ex(context.get(), out + written, &last) == 1);
    if (!finished) {
        throw std::runtime_error(encrypt ? "AES-128-ECB encryption failed."
                                         : "AES-128-ECB decryption failed.");
    }
    output.truncate(written + last);
    return output;
}

} // namespace

QString eapiPath(const QString& path) {
    QString result = pathOfAddress(path);
    const qsizetype at = result.indexOf(QStringLiteral("/api/"));
    if (at >= 0) {
        // Replaces just the first match, whose length is 5: "/api/song" becomes "/eapi/song". A
        // path without "/api/" stays unchanged.
        result.replace(at, 5, QStringLiteral("/eapi/"));
    }
    return result;
}

// The order of the five parts is fixed, as another order gives another digest. The result is 32
// lowercase hexadecimal characters.
QByteArray eapiDigest(const QByteArray& path, const QByteArray& text,
                      const NeteaseSchemeSettings& scheme) {
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(scheme.firstSalt);
    md5.addData(path);
    md5.addData(scheme.middleWord);
    md5.addData(text);
    md5.addData(scheme.secondSalt);
    return md5.result().toHex();
}

QString eapiEncrypt(const QString& path, const json::Object& data,
                    const NeteaseSchemeSettings& scheme) {
    // The path isn't passed through eapiPath, so an "/api/" in it enters the digest and the
    // message unchanged.
    const QByteArray pathBytes = pathOfAddress(path).toUtf8();
    // Written once and used twice, so the digest covers exactly the bytes that are encrypted.
    const QByteArray text = json::writeCompact(json::Value(data));
    const QByteArray plain = pathBytes + scheme.separator + text + scheme.separator +
                             eapiDigest(pathBytes, text, scheme);
    return QString::fromLatin1(aes128EcbEncrypt(plain, scheme.cipherKey).toHex().toUpper());
}

QByteArray aes128EcbEncrypt(const QByteArray& plain, const QByteArray& key) {
    return runAes128Ecb(plain, key, true);
}

QByteArray aes128EcbDecrypt(const QByteArray& cipher, const QByteArray& key) {
    return runAes128Ecb(cipher, key, false);
}

} // namespace varnette::veltrano
