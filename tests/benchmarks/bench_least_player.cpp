// The floor under the program's resident memory, a yardstick of bench_startup: the least Qt
// Quick window, with a line of Chinese text in the two weights the screens use, playing the
// stream at the address given as the first argument through libmpv with the player's own
// options. Prints "playing" on standard output once the stream plays.
#include "platform/audio/mpv_api.h"
#include "platform/audio/mpv_client.h"
#include "platform/audio/mpv_options.h"
#include "platform/audio/mpv_value.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

using namespace varnette;

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s STREAM_ADDRESS\n", argv[0]);
        return 2;
    }
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral(
        "import QtQuick\n"
        "Window {\n"
        "    width: 1050; height: 700; visible: true\n"
        "    title: \"Least player\"\n"
        "    Column {\n"
        "        anchors.centerIn: parent\n"
        "        Text { font.family: \"Noto Sans CJK SC\"; text: \"队列里的第一首歌\" }\n"
        "        Text { font.family: \"Noto Sans CJK SC\"; font.bold: true; text: \"正在播放\" }\n"
        "    }\n"
        "}\n"));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    bool announced = false;
    audio::MpvClient client(audio::mpvApi(),
                            audio::mpvStartOptions(audio::audioOutputFromEnvironment()),
                            [&announced](const mpv_event& event) {
                                if (event.event_id == MPV_EVENT_PLAYBACK_RESTART && !announced) {
                                    announced = true;
                                    std::puts("playing");
                                    std::fflush(stdout);
                                }
                            });
    client.setProperty("pause", audio::MpvValue::flag(false));
    client.command(audio::MpvValue::map({{"name", audio::MpvValue::text("loadfile")},
                                         {"url", audio::MpvValue::text(argv[1])},
                                         {"flags", audio::MpvValue::text("replace")}}));
    return QGuiApplication::exec();
}
