#pragma once

#include "packages/veltrano/base_provider.h"
#include "packages/veltrano/tunelink_answer.h"
#include "packages/veltrano/tunelink_config.h"

#include <QString>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::http {
class HttpClient;
}

namespace varnette::veltrano {

// The lyrics-service client: one facade bound to one service by its site name. It owns its
// own HTTP client (20 s time-outs, bodies as text, every status accepted so that the body of
// a 4xx or 5xx answer is read; no base address, no default headers and no cookies: nothing of
// any other client of the program reaches these services). The facade must outlive its
// running requests.
class Tunelink {
public:
    static constexpr std::chrono::seconds timeout{20};
    // The largest answer body the services' client takes.
    static constexpr qint64 maxAnswerBytes = qint64(4) << 20;

    explicit Tunelink(const QString& site, TunelinkConfig config = {});
    ~Tunelink();
    Tunelink(const Tunelink&) = delete;
    Tunelink& operator=(const Tunelink&) = delete;

    // Binds the facade to the named service, or to "netease" for a name the table does not
    // hold; the new provider takes the facade's format flag.
    Tunelink& site(const QString& name);
    // Formats the output from now on (there is no way back).
    Tunelink& format();

    bool formatOutput() const { return m_formatOutput; }
    BaseProvider& provider() const { return *m_provider; }
    http::HttpClient& httpClient() const { return *m_httpClient; }

    QCoro::Task<TunelinkAnswer> search(QString keyword, TunelinkOptions options = {});
    QCoro::Task<TunelinkAnswer> lyric(QString id);

private:
    TunelinkConfig m_config;
    std::unique_ptr<http::HttpClient> m_httpClient;
    bool m_formatOutput = false;
    std::unique_ptr<BaseProvider> m_provider;
};

} // namespace varnette::veltrano
