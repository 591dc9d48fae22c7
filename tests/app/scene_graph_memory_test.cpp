// Windows made after the lean setup draw text from glyphs rasterised at their size, and keep
// small images in a texture atlas of 1024 by 512 whatever the window's size.
#include "app/scene_graph_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::app {
namespace {

constexpr int kLimitMs = 10000;

bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& qml) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/scene_graph_memory_test.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

TEST(SceneGraphMemory, TextIsRasterisedAtItsSize) {
    useLeanSceneGraph();
    QQmlEngine engine;
    const auto text = create(engine, "import QtQuick\nText { text: \"播放队列\" }");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("renderType").toInt(), 1) << "Text.NativeRendering";
}

// The atlas's size shows in the share of it a small image's texture covers.
TEST(SceneGraphMemory, SmallImagesShareAnAtlasOf1024By512) {
    // The texture is read on this thread, where the basic render loop draws.
    qputenv("QSG_RENDER_LOOP", "basic");
    useLeanSceneGraph();
    QTemporaryDir folder;
    QImage square(48, 48, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::darkCyan);
    const QString path = folder.filePath(QStringLiteral("square.png"));
    ASSERT_TRUE(square.save(path));

    QByteArray scene("import QtQuick\n"
                     "Window {\n"
                     "    width: 1400; height: 900; visible: true\n"
                     "    flags: Qt.Window | Qt.WindowDoesNotAcceptFocus\n"
                     "    property alias image: image\n"
                     "    Image { id: image; source: \"SOURCE\" }\n"
                     "}\n");
    QQmlEngine engine;
    const auto window =
        create(engine, scene.replace("SOURCE", QUrl::fromLocalFile(path).toEncoded()));
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_TRUE(quick);
    int frames = 0;
    QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [&] { ++frames; });
    ASSERT_TRUE(runUntil([&] { return frames > 0; })) << "no frame";
    ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL)
        << "Qt Quick draws without an atlas here";
    auto* image = qvariant_cast<QQuickItem*>(window->property("image"));
    QSGTexture* texture = image->textureProvider()->texture();
    ASSERT_TRUE(texture);
    ASSERT_TRUE(texture->isAtlasTexture());
    const QRectF share = texture->normalizedTextureSubRect();
    EXPECT_DOUBLE_EQ(48 / share.width(), 1024);
    EXPECT_DOUBLE_EQ(48 / share.height(), 512);
}

} // namespace
} // namespace varnette::app
