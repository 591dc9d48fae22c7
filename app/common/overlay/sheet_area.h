#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The area that a bottom sheet opened by an item inside it covers: the shell places one over
// the navigators of its branches, so a sheet opened on a branch's page leaves the shell's own
// bars free. A sheet opened outside any area, or asked to cover the root, covers the window.
class SheetArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SheetArea(QQuickItem* parent = nullptr);
};

} // namespace varnette::app
