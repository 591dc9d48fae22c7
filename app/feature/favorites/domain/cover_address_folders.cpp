#include "app/feature/favorites/domain/cover_address_folders.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <array>

namespace varnette::app {

namespace {

// Shorter folders save less than a table look-up costs.
constexpr qsizetype kShortestFolder = 8;

struct CoverFolders {
    QMutex mutex;
    QHash<QString, quint8> numbers;
    // Written once, before the number is handed out: a reader that has the number reads it
    // without the lock.
    std::array<QString, kMaxCoverFolders + 1> folders;
    quint8 last = 0; // the number answered last
};

CoverFolders& coverFolders() {
    static CoverFolders table;
    return table;
}

} // namespace

quint8 coverFolderOf(QStringView address, qsizetype& length) {
    length = address.lastIndexOf(QLatin1Char('/')) + 1;
    if (length < kShortestFolder) {
        length = 0;
        return 0;
    }
    const QStringView folderView = address.left(length);
    CoverFolders& table = coverFolders();
    QMutexLocker locker(&table.mutex);
    // Most addresses share the folder of the one before: found without a copy of the text.
    if (table.last != 0 && table.folders[table.last] == folderView) {
        return table.last;
    }
    const QString folder = folderView.toString();
    const auto found = table.numbers.constFind(folder);
    if (found != table.numbers.constEnd()) {
        table.last = *found;
        return *found;
    }
    if (table.numbers.size() >= kMaxCoverFolders) {
        length = 0;
        return 0;
    }
    const auto number = static_cast<quint8>(table.numbers.size() + 1);
    table.folders[number] = folder;
    table.numbers.insert(folder, number);
    table.last = number;
    return number;
}

const QString& coverFolder(quint8 number) {
    return coverFolders().folders[number];
}

} // namespace varnette::app
