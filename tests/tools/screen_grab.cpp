// screen_grab FILE.png [WINDOW]: saves the whole primary screen of the display, or only the X
// window of that id (as xdotool prints it), for screenshots of the running program under Xvfb.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: screen_grab FILE.png [WINDOW]\n");
        return 2;
    }
    bool valid = true;
    const WId window = argc == 3 ? QString::fromLocal8Bit(argv[2]).toULongLong(&valid) : 0;
    if (!valid) {
        std::fprintf(stderr, "screen_grab: %s is not a window id\n", argv[2]);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(window).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screen_grab: cannot grab the screen into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
