#pragma once

#include <QObject>
#include <QString>

namespace varnette::app {

// The application's version ("0.1.0") and build number ("128"), fixed when it was built.
struct PackageInfo {
    QString version;
    QString buildNumber;

    // "PackageInfo(version: 0.1.0, buildNumber: 128)"
    QString toString() const;

    friend bool operator==(const PackageInfo&, const PackageInfo&) = default;
};

// Registry entry "package_info".
class PackageInfoPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual PackageInfo packageInfo() const = 0;
};

} // namespace varnette::app
