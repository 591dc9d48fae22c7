// box_dump FILE: prints the live entries of a box file in key order, one JSON line each:
//   {"key":…,"value":…}
// It reads the file only: no lock, no recovery, nothing written. A damaged tail is
// reported on standard error and left as it is.
//
// box_dump --hold DIRECTORY BOX: opens the box as the program does (taking its lock),
// prints "open" and keeps it until standard input closes. A failed open prints the error
// and ends with status 1. Tests use it as a second process.
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_key_index.h"
#include "app/core/storage/box_store.h"
#include "app/core/storage/local_store.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/json/json_writer.h"
#include "tests/tools/box_json.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>

using namespace varnette::app;

namespace {

int dump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "box_dump: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    BoxAdapterRegistry registry;
    registerRecordAdapters(registry);

    BoxFileScan scan = scanBoxFile(bytes, registry);
    const BoxKeyIndex index = BoxKeyIndex::fromFrames(scan.frames, true);
    index.anyOf([&](const BoxKeyIndex::Slot& slot) {
        varnette::json::Object line{{"key", boxKeyToJson(slot.key)},
                                    {"value", boxValueToJson(*index.valueOf(slot.key), registry)}};
        std::cout << varnette::json::writeCompact(line).toStdString() << '\n';
        return false;
    });
    if (scan.goodLength < bytes.size()) {
        std::fprintf(stderr, "box_dump: %lld damaged bytes from offset %lld were not read\n",
                     static_cast<long long>(bytes.size() - scan.goodLength),
                     static_cast<long long>(scan.goodLength));
    }
    return 0;
}

int hold(const QString& directory, const QString& name) {
    BoxStore store(directory);
    registerRecordAdapters(store.adapters());
    varnette::async::runUntilDone(store.openBox(name));
    std::cout << "open" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    varnette::async::runUntilDone(store.close());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    try {
        if (arguments.size() == 1) {
            return dump(arguments[0]);
        }
        if (arguments.size() == 3 && arguments[0] == QLatin1String("--hold")) {
            return hold(arguments[1], arguments[2]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "box_dump: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: box_dump FILE\n       box_dump --hold DIRECTORY BOX\n");
    return 2;
}
