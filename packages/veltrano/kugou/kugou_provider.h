#pragma once

#include "packages/veltrano/base_provider.h"
#include "packages/veltrano/kugou/kugou_api.h"

#include <memory>

namespace varnette::veltrano {

// Kugou: the mobile song search, and lyrics in two steps (candidates by the song's hash, then
// the first candidate's Base64 content). Its answers are untrusted text: content that is not
// Base64 of UTF-8 is a format error.
class KugouProvider : public BaseProvider {
public:
    KugouProvider(http::HttpClient& httpClient, const TunelinkConfig& config = {});

    QCoro::Task<TunelinkAnswer> search(QString keyword, TunelinkOptions options) override;
    QCoro::Task<TunelinkAnswer> lyric(QString id) override;

    static http::HttpHeaders kugouHeaders();
    // Standard Base64 of UTF-8 text; json::FormatError for anything else.
    static QString decodeLyricContent(const QString& content);

private:
    KugouApi& api();
    TunelinkAnswer lyricResult(const QString& text) const;

    std::unique_ptr<KugouApi> m_api;
};

} // namespace varnette::veltrano
