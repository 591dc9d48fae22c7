#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The shared elements on screen by tag, so that one on a page that comes or goes can find its
// counterpart to fly from or to (SharedElement.qml).
class SharedElements : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void add(const QString& tag, QQuickItem* element);
    Q_INVOKABLE void remove(const QString& tag, QQuickItem* element);
    // The element of `tag` other than `element` that was added last; null when there is none.
    Q_INVOKABLE QQuickItem* counterpart(const QString& tag, QQuickItem* element) const;

private:
    QHash<QString, QList<QPointer<QQuickItem>>> m_elements;
};

} // namespace varnette::app
