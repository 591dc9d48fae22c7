/*
 * Settings written with storeText() pass through the same box the container's logic reads, while
 * stored() looks at the raw text, so tests can compare the two.
 */
#pragma once

// A container whose settings store is a "prefs" box in a temporary folder.
#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/state/provider_container.h"
#include "tests/app/core/storage/box_test_support.h"

#include <memory>

namespace varnette::app::testing {

class PrefsContainerTest : public BoxStoreTest {
protected:
    // The box is opened first, as settings() needs it. The override calls settings() whenever the
    // provider is built, so invalidating it picks up a reopened store.
    PrefsContainerTest() {
        open(QStringLiteral("prefs"));
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); })});
    }
    // Runs while the base class still holds the store.
    ~PrefsContainerTest() override { container->dispose(); }

    AppSettingsStore settings() { return AppSettingsStore(store().typedBox<QString>("prefs")); }
    void storeText(const QString& key, const QString& text) {
        await(settings().writeString(key, text));
    }
    std::optional<QString> stored(const QString& key) {
        return store().typedBox<QString>("prefs").get(key);
    }

    std::unique_ptr<state::ProviderContainer> container;
};

} // namespace varnette::app::testing
