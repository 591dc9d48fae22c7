// The table of settings keys: what the export format and the owners rely on.
#include "app/core/settings/settings_keys.h"
#include "tests/support/qt_printers.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace varnette::app;

TEST(SettingsKeys, EveryKeyIsSpelledOnce) {
    QSet<QString> names;
    for (const auto& key : settings_keys::all) {
        // A repeated name is reported here by its spelling; the set below then also has fewer
        // names than the table has keys.
        EXPECT_FALSE(names.contains(key.name)) << QString(key.name).toStdString();
        names.insert(key.name);
    }
    // A key added to or taken from the table changes this count, so the number has to change with
    // it.
    EXPECT_EQ(names.size(), 26);
}

TEST(SettingsKeys, TheTransferCarriesSixKeysInTheirOrderWithTheirDefaults) {
    QStringList carried;
    // Joining name and default in one list lets a single comparison check the selection, the order
    // and the defaults.
    for (const auto& key : settings_keys::transferred()) {
        carried << QString(key.name) + "=" + QString(key.transferDefault);
    }
    EXPECT_EQ(carried, (QStringList{"themeMode=", "themeVariant=", "lightThemeVariant=",
                                    "app.appearance.use_glass_bar=true",
                                    "player.allow_mix_with_others=false",
                                    "player.audio_quality_preference=auto"}));
}
