#pragma once

#include "packages/veltrano/netease/netease_scheme.h"
#include "platform/json/json_value.h"

#include <QByteArray>
#include <QString>

namespace varnette::veltrano {

// The address path of a request: only the path of a full address, and the first "/api/"
// turned into "/eapi/".
QString eapiPath(const QString& path);

// The value of the form field "params": path, separator, compact JSON, separator and the
// lower-case MD5 of the salted text, encrypted with AES-128-ECB and PKCS#7 padding and
// written as upper-case hexadecimal. The path keeps its "/api/" form here.
QString eapiEncrypt(const QString& path, const json::Object& data,
                    const NeteaseSchemeSettings& scheme = {});

// The MD5 of first salt, path, middle word, text and second salt, as 32 lower-case hex digits.
QByteArray eapiDigest(const QByteArray& path, const QByteArray& text,
                      const NeteaseSchemeSettings& scheme = {});

// AES-128-ECB with PKCS#7 padding through OpenSSL's EVP interface. Throws std::runtime_error
// when the key is not 16 bytes or OpenSSL fails.
QByteArray aes128EcbEncrypt(const QByteArray& plain, const QByteArray& key);
// The inverse; throws std::runtime_error for a wrong key or bad padding.
QByteArray aes128EcbDecrypt(const QByteArray& cipher, const QByteArray& key);

} // namespace varnette::veltrano
