#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// ToastUtil for QML, as the singleton `ToastUtil`: `ToastUtil.show(text)`.
class ToastUtilQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ToastUtil)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Trims the text and shows it as a toast; an empty text shows nothing.
    Q_INVOKABLE void show(const QString& text);
};

} // namespace varnette::app
