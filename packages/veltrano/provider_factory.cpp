/*
 * Creates the provider for a site name from one static table of names and constructor functions.
 * The list of names, the support check and the creation all read that table, so a new service
 * needs just one more entry, and the entries' order is the order of siteNames.
 */
#include "packages/veltrano/provider_factory.h"

#include "packages/veltrano/kugou/kugou_provider.h"
#include "packages/veltrano/netease/netease_provider.h"

#include <functional>
#include <stdexcept>

namespace varnette::veltrano {

namespace {

using ProviderConstructor =
    std::function<std::unique_ptr<BaseProvider>(http::HttpClient&, const TunelinkConfig&)>;

struct ProviderEntry {
    QString site;
    ProviderConstructor construct;
};

// Each lambda makes a unique_ptr to its own provider type, which the return type of
// ProviderConstructor converts to one of BaseProvider.
const QList<ProviderEntry>& providerTable() {
    static const QList<ProviderEntry> table{
        {QStringLiteral("netease"),
         [](http::HttpClient& client, const TunelinkConfig& config) {
             return std::make_unique<NeteaseProvider>(client, config);
         }},
        {QStringLiteral("kugou"),
         [](http::HttpClient& client, const TunelinkConfig& config) {
             return std::make_unique<KugouProvider>(client, config);
         }},
    };
    return table;
}

} // namespace

QStringList ProviderFactory::siteNames() {
    QStringList names;
    for (const ProviderEntry& entry : providerTable()) {
        names.append(entry.site);
    }
    return names;
}

bool ProviderFactory::isSupported(const QString& name) {
    return siteNames().contains(name, Qt::CaseSensitive);
}

// Each call makes a new provider that the caller owns. The client is passed on by reference, so it
// must outlive the provider.
std::unique_ptr<BaseProvider> ProviderFactory::create(const QString& name,
                                                      http::HttpClient& httpClient,
                                                      const TunelinkConfig& config) {
    for (const ProviderEntry& entry : providerTable()) {
        // This comparison is case-sensitive like the one in isSupported, so a name accepted there
        // never reaches the throw below.
        if (entry.site == name) {
            return entry.construct(httpClient, config);
        }
    }
    throw std::invalid_argument(QStringLiteral("Unsupported platform: %1").arg(name).toStdString());
}

} // namespace varnette::veltrano
