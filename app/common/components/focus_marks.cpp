/*
 * An event filter on the application object keeps a single flag, and shownChanged fires only when
 * its value flips, so a run of equal presses leaves QML bindings alone.
 */
#include "app/common/components/focus_marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace varnette::app {

// The application object must exist before this is built, since the filter hangs on it.
FocusMarks::FocusMarks(QObject* parent)
    : QObject(parent) {
    // Every window's input passes the application first.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FocusMarks::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            setShown(true);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setShown(false);
        break;
    default:
        break;
    }
    // The base class returns false, so events are watched here but still reach their targets.
    return QObject::eventFilter(watched, event);
}

void FocusMarks::setShown(bool shown) {
    if (m_shown != shown) {
        m_shown = shown;
        Q_EMIT shownChanged();
    }
}

} // namespace varnette::app
