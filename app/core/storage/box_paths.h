#pragma once

#include <QString>

namespace varnette::app {

// The three files of a box named B in directory D: D/B.box, D/B.compact and D/B.lock.
struct BoxPaths {
    static constexpr auto kBoxExtension = ".box";
    static constexpr auto kCompactionExtension = ".compact";
    static constexpr auto kLockExtension = ".lock";

    // `directory` without its trailing "/"; `boxName` already lower-cased.
    static BoxPaths of(const QString& directory, const QString& boxName);

    // A new file next to the box for bytes cut off at recovery: the box name and the time.
    QString freshRecoveryPath() const;

    QString directory;
    QString boxName;
    QString box;
    QString compaction;
    QString lock;
};

} // namespace varnette::app
