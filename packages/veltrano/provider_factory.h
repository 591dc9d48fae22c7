#pragma once

#include "packages/veltrano/base_provider.h"
#include "packages/veltrano/tunelink_config.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace varnette::http {
class HttpClient;
}

namespace varnette::veltrano {

// The table of services by site name: "netease", then "kugou".
class ProviderFactory {
public:
    static QStringList siteNames();
    // Exact and case-sensitive.
    static bool isSupported(const QString& name);
    // Throws std::invalid_argument "Unsupported platform: <name>" for a name not in the table.
    static std::unique_ptr<BaseProvider> create(const QString& name, http::HttpClient& httpClient,
                                                const TunelinkConfig& config = {});
};

} // namespace varnette::veltrano
