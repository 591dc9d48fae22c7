#include "app/feature/auth/ui/auth_page_bridge.h"

#include "app/common/toast_queue.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/url_opener_plugin.h"
#include "tests/app/feature/auth/auth_site_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

// Opens nothing, as on a desktop where no program handles the site app's scheme.
class NothingOpens : public UrlOpenerPlugin {
public:
    // Notes the address and reports failure, so the test can check both what was asked for and how
    // the page reacts to a refusal.
    QCoro::Task<bool> openUrl(QUrl url) override {
        asked.append(url);
        co_return false;
    }
    QList<QUrl> asked;
};

class AuthPageBridgeTest : public ::testing::Test {
protected:
    // The registry takes ownership of the plugin, and `opener` merely points into it. The
    // overrides capture `this`, so the server and the registry, declared before the container, are
    // still alive when it goes.
    AuthPageBridgeTest() {
        opener = &registry.registerPlugin<UrlOpenerPlugin>(plugin_names::urlOpener,
                                                           std::make_unique<NothingOpens>());
        container = std::make_unique<varnette::state::ProviderContainer>(
            std::vector<varnette::state::ProviderOverride>{
                biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
                biliSessionStoreOverride(std::make_shared<FakeSessionStore>()),
                pluginRegistryProvider.overrideWith([this](auto&) { return &registry; })});
    }
    // The bridge was attached to the container, so it is released before the container's providers
    // are disposed.
    ~AuthPageBridgeTest() override {
        bridge.reset();
        container->dispose();
    }
    // The newest toast is the last one waiting, or the one on show when none waits. The queue is a
    // process-wide instance, so toasts raised earlier may still be ahead of it.
    QString lastToast() const {
        const ToastQueueState& toasts = ToastQueue::instance()->state();
        return toasts.pending.isEmpty() ? toasts.current : toasts.pending.last();
    }

    varnette::fakes::FakeHttpServer server;
    varnette::plugins::PluginRegistry registry;
    UrlOpenerPlugin* opener = nullptr;
    std::unique_ptr<varnette::state::ProviderContainer> container;
    std::unique_ptr<AuthPageBridge> bridge = std::make_unique<AuthPageBridge>();
};

} // namespace

TEST_F(AuthPageBridgeTest, ThePageStartsOnceShowsTheCodeAndSaysWhenNoAppOpensIt) {
    // One code is queued, while the poll handler answers 86101 every time, so the page settles in
    // waitingForScan however many polls run.
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.on("GET", kPollPath,
              [](const auto&) { return FakeResponse::json(pollBody(86101, "")); });
    bridge->attach(*container);
    // The event loop has not run since the attach, so these are the texts shown before the code
    // arrives.
    EXPECT_EQ(bridge->bannerText(), QStringLiteral("二维码生成后即可扫码登录"));
    EXPECT_EQ(bridge->qrArea(), QStringLiteral("placeholder"));
    ASSERT_TRUE(spinUntil([&] { return bridge->status() == QStringLiteral("waitingForScan"); }));
    EXPECT_EQ(bridge->qrArea(), QStringLiteral("qr"));
    EXPECT_TRUE(bridge->qrImageSource().startsWith(QLatin1String("data:image/png;base64,")));
    EXPECT_EQ(bridge->buttonText(), QStringLiteral("等待扫码中"));
    EXPECT_FALSE(bridge->buttonEnabled());
    EXPECT_EQ(bridge->bannerColorRole(), QStringLiteral("onSecondaryContainer"));

    await(bridge->openInSiteAppTask());
    // The cast reaches the list of addresses, which the registered interface does not have.
    const auto& asked = static_cast<NothingOpens*>(opener)->asked;
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().scheme(), QStringLiteral("bilibili"));
    EXPECT_EQ(asked.first().host(), QStringLiteral("browser"));
    EXPECT_EQ(lastToast(), QStringLiteral("打开二维码失败"));
    EXPECT_EQ(server.requests().first().path, kGeneratePath);
    // Counts the code requests over the whole test: attaching made one, and opening the link must
    // not ask for another.
    EXPECT_EQ(std::count_if(server.requests().begin(), server.requests().end(),
                            [](const auto& request) { return request.path == kGeneratePath; }),
              1);
}
