// The catalogue and its look-ups.
#include "app/core/theme/theme_catalogue.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

// The expected rows are written out here as literals, so an edit to an id, a text, a colour or the
// order in the catalogue has to be made in both places.
TEST(ThemeCatalogue, HoldsTheSixEntriesInOrder) {
    struct Row {
        const char* id;
        const char* label;
        const char* description;
        QRgb seed;
        QRgb primary; // 0: none
        QRgb lightBackground, lightSurface, darkBackground, darkSurface;
    };
    const Row rows[] = {
        {"classicGreen", "经典绿", "默认", 0xFF31C27C, 0, 0xFFF4F7FB, 0xFFFFFFFF, 0xFF09120F,
         0xFF13211D},
        {"frostTeaWhite", "霜茶白", "白色打底的低饱和浅色主题", 0xFFF6F6F6, 0xFF00B364, 0xFFFFFFFF,
         0xFFFFFFFF, 0xFF101010, 0xFF1C1C1C},
        {"skyBlue", "海盐蓝", "更清爽通透的浅色蓝调", 0xFF3B82F6, 0, 0xFFF3F7FE, 0xFFFCFDFF,
         0xFF08111F, 0xFF101D33},
        {"irisPurple", "鸢尾紫", "柔和克制的浅色紫调", 0xFF7C6CF2, 0, 0xFFF7F5FE, 0xFFFFFCFF,
         0xFF120D1E, 0xFF211932},
        {"blossomPink", "花雾粉", "轻盈明快的浅色粉调", 0xFFF1CADC, 0, 0xFFFFF5F9, 0xFFFFFFFF,
         0xFF1D0E16, 0xFF2E1924},
        {"sunsetOrange", "日落橙", "更有活力的暖色浅色主题", 0xFFFF8A3D, 0, 0xFFFFF6F0, 0xFFFFFFFF,
         0xFF1E1008, 0xFF2F1B10},
    };
    const auto& catalogue = themeDefinitions();
    // This must stop the test on a mismatch: the loop runs to the catalogue's size, and a seventh
    // entry would read past the end of `rows`.
    ASSERT_EQ(catalogue.size(), 6);
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const Row& row = rows[i];
        const ThemeDefinition& entry = catalogue.at(i);
        SCOPED_TRACE(row.id);
        EXPECT_EQ(entry.id, QString::fromUtf8(row.id));
        EXPECT_EQ(entry.label, QString::fromUtf8(row.label));
        EXPECT_EQ(entry.description, QString::fromUtf8(row.description));
        EXPECT_EQ(entry.seedColor.rgba(), row.seed);
        // A 0 in the row demands an empty optional. Of the six rows, frostTeaWhite alone sets a
        // primary, 0xFF00B364, so for the other five the colour check below is skipped.
        EXPECT_EQ(entry.primaryColor.has_value(), row.primary != 0);
        if (entry.primaryColor) {
            EXPECT_EQ(entry.primaryColor->rgba(), row.primary);
        }
        EXPECT_EQ(entry.lightBackground.rgba(), row.lightBackground);
        EXPECT_EQ(entry.lightSurface.rgba(), row.lightSurface);
        EXPECT_EQ(entry.darkBackground.rgba(), row.darkBackground);
        EXPECT_EQ(entry.darkSurface.rgba(), row.darkSurface);
    }
}

TEST(ThemeCatalogue, LooksUpByIdAndFallsBackToTheFirstEntry) {
    EXPECT_EQ(themeDefinitionOf("skyBlue").id, "skyBlue");
    EXPECT_EQ(themeDefinitionOf("frostTeaWhite").id, "frostTeaWhite");
    // The look-up is exact and case-sensitive: "SKYBLUE" misses although "skyBlue" exists. A miss
    // yields the first entry, classicGreen, so a caller that must tell a miss from a hit has to
    // ask `isKnownThemeVariantId`.
    for (const char* unknown : {"", "retiredTheme", "SKYBLUE"}) {
        EXPECT_EQ(themeDefinitionOf(QString::fromUtf8(unknown)).id, "classicGreen") << unknown;
        EXPECT_FALSE(isKnownThemeVariantId(QString::fromUtf8(unknown))) << unknown;
    }
    // Ties the two functions together: an id listed in the catalogue has to be accepted as known.
    for (const auto& entry : themeDefinitions()) {
        EXPECT_TRUE(isKnownThemeVariantId(entry.id)) << entry.id.toStdString();
    }
}
