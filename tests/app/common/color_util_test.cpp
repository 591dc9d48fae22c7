/*
 * Checks that getLight moves a colour's lightness to 0.88 and leaves its other HSL parts and alpha
 * alone.
 */
#include "app/common/color_util.h"

#include <gtest/gtest.h>

using varnette::app::ColorUtil::getLight;

TEST(ColorUtil, GetLightSetsLightnessAndKeepsHueSaturationAndAlpha) {
    const QColor colors[] = {
        QColor(200, 30, 60, 128), QColor::fromHslF(0.6f, 0.3f, 0.2f, 1.0f), QColor(Qt::black),
        QColor(128, 128, 128, 10), // achromatic: hue stays undefined
    };
    for (const QColor& color : colors) {
        const QColor light = getLight(color);
        SCOPED_TRACE(color.name(QColor::HexArgb).toStdString());
        EXPECT_NEAR(light.lightnessF(), 0.88, 1e-4);
        // For black and grey the hue is -1 on both sides, so the result must stay achromatic too.
        EXPECT_NEAR(light.hslHueF(), color.hslHueF(), 1e-4);
        EXPECT_NEAR(light.hslSaturationF(), color.hslSaturationF(), 1e-4);
        EXPECT_NEAR(light.alphaF(), color.alphaF(), 1e-4);
    }
}
