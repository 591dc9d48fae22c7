#pragma once

#include "packages/veltrano/base_provider.h"
#include "packages/veltrano/netease/netease_api.h"

#include <memory>

namespace varnette::veltrano {

// NetEase Cloud Music: song search ("/api/cloudsearch/pc") and lyrics ("/api/song/lyric")
// over the encrypted request scheme.
class NeteaseProvider : public BaseProvider {
public:
    NeteaseProvider(http::HttpClient& httpClient, const TunelinkConfig& config = {});

    QCoro::Task<TunelinkAnswer> search(QString keyword, TunelinkOptions options) override;
    QCoro::Task<TunelinkAnswer> lyric(QString id) override;

    static http::HttpHeaders neteaseHeaders(const TunelinkConfig& config);

private:
    NeteaseApi& api();

    std::unique_ptr<NeteaseApi> m_api;
};

} // namespace varnette::veltrano
