#pragma once

#include <QFileDevice>
#include <QString>

namespace varnette::app {

// The store's folder and files are the owner's alone.
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The three files of a box named B in directory D: D/B.box, D/B.compact and D/B.lock; and
// D/B.next, the whole next content of the box while several boxes are replaced together.
struct BoxPaths {
    static constexpr auto kBoxExtension = ".box";
    static constexpr auto kCompactionExtension = ".compact";
    static constexpr auto kLockExtension = ".lock";
    static constexpr auto kNextExtension = ".next";
    // In D while the .next files are complete and take the boxes' place (see box_switch.h).
    static constexpr auto kSwitchMarkerName = "boxes.switching";

    // `directory` without its trailing "/"; `boxName` already lower-cased.
    static BoxPaths of(const QString& directory, const QString& boxName);

    // A new file next to the box for bytes cut off at recovery: the box name and the time.
    QString freshRecoveryPath() const;

    QString directory;
    QString boxName;
    QString box;
    QString compaction;
    QString lock;
    QString next;
    QString switchMarker;
};

} // namespace varnette::app
