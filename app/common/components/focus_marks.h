#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// Whether the keyboard moves the focus now, for FocusRing.qml: Tab turns the marks on, a press
// of the mouse (or a touch) turns them off, so the control that Tab left the focus on is not
// marked while the mouse is used; the next Tab marks it again.
class FocusMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit FocusMarks(QObject* parent = nullptr);

    bool shown() const { return m_shown; }

Q_SIGNALS:
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);

    bool m_shown = true;
};

} // namespace varnette::app
