/*
 * Binds a facade to one provider at a time and forwards searches and lyric requests to it. The
 * HTTP client is built once from the config and shared by the successive providers. The format
 * flag is kept in the facade as well as in the provider, so it survives a change of site.
 */
#include "packages/veltrano/tunelink.h"

#include "packages/veltrano/provider_factory.h"
#include "platform/http/http_client.h"

namespace varnette::veltrano {

namespace {

http::BaseOptions tunelinkClientOptions(const TunelinkConfig& config) {
    http::BaseOptions options;
    options.timeouts = {Tunelink::timeout, Tunelink::timeout, Tunelink::timeout,
                        config.requestDeadline};
    options.responseType = http::ResponseType::text;
    // Error statuses must arrive as ordinary responses, because handleServiceResponse decodes the
    // body first and judges the status itself.
    options.acceptAnyStatus = true;
    options.loopbackOnly = config.loopbackOnly;
    // A search page or one song's lyrics; far more is no answer of these services.
    options.maxBodyBytes = Tunelink::maxAnswerBytes;
    return options;
}

} // namespace

// Members are initialised in their declared order, so m_config is filled before the client options
// are read from it; the parameter has been moved from by then.
Tunelink::Tunelink(const QString& site, TunelinkConfig config)
    : m_config(std::move(config))
    , m_httpClient(std::make_unique<http::HttpClient>(tunelinkClientOptions(m_config))) {
    // The qualifier is needed because the parameter hides the method of the same name.
    this->site(site);
}

// Defined here because destroying the unique_ptr needs the complete HttpClient, which the header
// only declares.
Tunelink::~Tunelink() = default;

Tunelink& Tunelink::site(const QString& name) {
    const QString chosen = ProviderFactory::isSupported(name) ? name : QStringLiteral("netease");
    // The previous provider is destroyed here, and NeteaseProvider's coroutines still use their
    // provider after the await, so switch sites only while no request is running.
    m_provider = ProviderFactory::create(chosen, *m_httpClient, m_config);
    m_provider->setFormatOutput(m_formatOutput);
    return *this;
}

Tunelink& Tunelink::format() {
    m_formatOutput = true;
    m_provider->setFormatOutput(true);
    return *this;
}

QCoro::Task<TunelinkAnswer> Tunelink::search(QString keyword, TunelinkOptions options) {
    return m_provider->search(std::move(keyword), std::move(options));
}

QCoro::Task<TunelinkAnswer> Tunelink::lyric(QString id) {
    return m_provider->lyric(std::move(id));
}

} // namespace varnette::veltrano
