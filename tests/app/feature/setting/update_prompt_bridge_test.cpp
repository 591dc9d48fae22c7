// The update prompt's bridge over a fake release feed: a check whose dialog is still open when
// the bridge goes ends as a dialog closed without a button.
#include "app/core/host_plugins/package_info_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/feature/setting/ui/update_prompt_bridge.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/setting/transfer_fixture.h"
#include "tests/fakes/fake_http_server.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::app::testing {
namespace {

class OlderPackage : public PackageInfoPlugin {
public:
    PackageInfo packageInfo() const override { return {QStringLiteral("1.0.0"), QString()}; }
};

class UpdatePromptBridgeTest : public TransferStoreTest {
protected:
    UpdatePromptBridgeTest() {
        server.on("GET", UpdateChecker::kReleaseFeedPath, [](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::json(R"({"tag_name": "v2.0.0"})");
        });
        registry.registerPlugin(plugin_names::packageInfo, std::make_unique<OlderPackage>());
    }

    // A running check holds "prefs"; otherwise only the store and this count hold it.
    long prefsHolders() { return store().box(QStringLiteral("prefs")).use_count() - 1; }

    fakes::FakeHttpServer server;
    plugins::PluginRegistry registry;
};

TEST_F(UpdatePromptBridgeTest, ACheckAskingWhenItsBridgeGoesEndsWithoutAnAnswer) {
    const long idle = prefsHolders();
    {
        state::ProviderContainer container(
            {appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
             pluginRegistryProvider.overrideWith([this](auto&) { return &registry; }),
             updateApiHostProvider.overrideWith([this](auto&) { return server.url(u""); })});
        auto prompt = std::make_unique<UpdatePromptBridge>();
        prompt->attach(container);
        prompt->checkNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->dialogShown(); }, 5000));
        EXPECT_GT(prefsHolders(), idle);
        prompt.reset();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return prefsHolders() == idle; }, 5000))
        << "the check still runs, held by " << prefsHolders() - idle;
    EXPECT_EQ(settings().readString("app.update.dismissed_tag", "absent"), "absent");
}

} // namespace
} // namespace varnette::app::testing
