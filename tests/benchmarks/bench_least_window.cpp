// The least Qt Quick window, the yardstick of bench_startup: one Text in a Window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window {\n"
                                      "    width: 1050; height: 700; visible: true\n"
                                      "    title: \"Least window\"\n"
                                      "    Text { anchors.centerIn: parent; text: \"Varnette\" }\n"
                                      "}\n"));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    return QGuiApplication::exec();
}
