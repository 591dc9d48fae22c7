/*
 * Gives the gallery's QML a file path for its screenshots and the cached image provider, through a
 * singleton registered at application start.
 */
#include "tests/qml/gallery/gallery_fixture.h"

#include "app/core/cache/cached_image_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

namespace varnette::app::testing {

QString GalleryFixture::screenshotPath(const QString& name) const {
    const QString folder = qEnvironmentVariable("VARNETTE_SCREENSHOT_DIR");
    // A folder that cannot be created also gives an empty path.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

void GalleryFixture::installImageProvider(QObject* item) const {
    // An object that belongs to no QML engine gives null here, and nothing is installed.
    if (QQmlEngine* engine = qmlEngine(item)) {
        CachedImageProvider::install(engine);
    }
}

} // namespace varnette::app::testing

namespace {

void registerGalleryFixture() {
    qmlRegisterSingletonType<varnette::app::testing::GalleryFixture>(
        "VarnetteTest.Gallery", 1, 0, "GalleryFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            // The engine owns this object, so each engine gets its own.
            return new varnette::app::testing::GalleryFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerGalleryFixture)
