#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One own collection of a file about to be imported, with its check box.
struct ImportCollectionRow {
    Q_GADGET
    QML_VALUE_TYPE(importCollectionRow)
    // The collection's id in the file: what the import is told to take.
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // "<n> 首", and the copy note for a name already taken.
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString id;
    QString name;
    QString subtitle;

    friend bool operator==(const ImportCollectionRow&, const ImportCollectionRow&) = default;
};

// What the import dialog shows of a previewed file; all empty without a preview.
struct ImportDialogTexts {
    Q_GADGET
    QML_VALUE_TYPE(importDialogTexts)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    // "" without a name conflict.
    Q_PROPERTY(QString conflicts MEMBER conflicts CONSTANT)
    Q_PROPERTY(bool hasSettings MEMBER hasSettings CONSTANT)
    Q_PROPERTY(int likedCount MEMBER likedCount CONSTANT)
    Q_PROPERTY(QString likedSubtitle MEMBER likedSubtitle CONSTANT)
    // ImportCollectionRow values, the liked collection left out.
    Q_PROPERTY(QVariantList collections MEMBER collections CONSTANT)

public:
    QString summary;
    QString conflicts;
    bool hasSettings = false;
    int likedCount = 0;
    QString likedSubtitle;
    QVariantList collections;

    friend bool operator==(const ImportDialogTexts&, const ImportDialogTexts&) = default;
};

// One backup file on the WebDAV server, as the remote import dialog lists it.
struct RemoteBackupRow {
    Q_GADGET
    QML_VALUE_TYPE(remoteBackupRow)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // Its time and size.
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString path;
    QString name;
    QString subtitle;

    friend bool operator==(const RemoteBackupRow&, const RemoteBackupRow&) = default;
};

} // namespace varnette::app
