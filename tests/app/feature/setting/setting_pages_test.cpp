// The settings pages' bridge: a theme choice is stored through the theme's controller, not only
// shown.
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/theme/theme_logic.h"
#include "app/feature/setting/ui/setting_pages_bridge.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/setting/transfer_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Attaches the bridge to a container holding the fixture's settings store and a local plugin
// registry, sets a mode and a variant on the page, then reads both back twice: from the store by
// key, and from the page's own getters.
class SettingPagesTest : public TransferStoreTest {};

TEST_F(SettingPagesTest, ThemeChoicesAreStoredAndFollowed) {
    // Declared before the container, which is given its address, so it is destroyed after it.
    plugins::PluginRegistry registry;
    state::ProviderContainer container(
        {appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
         pluginRegistryProvider.overrideWith([&registry](auto&) { return &registry; })});
    SettingPagesBridge page;
    page.attach(container);
    EXPECT_EQ(page.themeMode(), 0);

    // The page speaks in numbers and the store in names: 2 is stored as "dark".
    page.setThemeMode(2);
    page.setThemeVariant("skyBlue");
    // Runs the events already posted, so the checks below do not rely on the setters finishing at
    // once.
    QCoreApplication::processEvents();
    EXPECT_EQ(settings().readString("themeMode", ""), "dark");
    EXPECT_EQ(settings().readString("themeVariant", ""), "skyBlue");
    EXPECT_EQ(page.themeMode(), 2);
    EXPECT_EQ(page.themeVariantId(), "skyBlue");
    EXPECT_EQ(page.versionText(), "读取中") << "no package information yet";
}

} // namespace
} // namespace varnette::app::testing
