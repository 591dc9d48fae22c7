#pragma once

// A run's container over a loopback fake site and a session store in memory.
#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_site_hosts.h"
#include "platform/state/provider_container.h"
#include "tests/app/core/bili/bili_test_support.h"
#include "tests/fakes/fake_http_server.h"

#include <QByteArrayView>
#include <QList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace varnette::app::testing {

// The requests the fake site received for `path`, in order.
inline QList<fakes::RecordedRequest> recordedRequestsTo(const fakes::FakeHttpServer& server,
                                                        QByteArrayView path) {
    QList<fakes::RecordedRequest> found;
    for (const auto& request : server.requests()) {
        if (request.path == path) {
            found.append(request);
        }
    }
    return found;
}

// Subscriptions that a derived fixture holds are its members, gone before the container is
// disposed here.
class BiliSiteTest : public ::testing::Test {
protected:
    explicit BiliSiteTest(std::optional<BiliSession> stored = std::nullopt)
        : store(std::make_shared<FakeSessionStore>(std::move(stored))) {
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(store)});
    }
    ~BiliSiteTest() override { container->dispose(); }

    QList<fakes::RecordedRequest> requestsTo(QByteArrayView path) const {
        return recordedRequestsTo(server, path);
    }

    fakes::FakeHttpServer server;
    std::shared_ptr<FakeSessionStore> store;
    std::unique_ptr<state::ProviderContainer> container;
};

} // namespace varnette::app::testing
