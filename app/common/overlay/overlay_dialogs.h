#pragma once

#include "app/common/overlay/dialog_options.h"
#include "app/common/overlay/overlay_dialog.h"
#include "platform/state/controller.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <coroutine>
#include <qcoro/qcorotask.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

// The tagged dialogs of the overlay, stacked in the order they were shown. QML sees it as the
// singleton `OverlayDialogs`; the `DialogHost` of the window's overlay draws them and reports
// back when an entry or exit has run.
//
// A tag names at most one dialog that is not leaving: showing a tag that is held opens no
// second dialog, and the show waits for the one already there. A dismissed dialog slides or
// fades out, then leaves the state; its completion comes once the item that drew it is
// destroyed. A dialog that no host draws has nothing to animate and leaves at once.
class OverlayDialogs : public state::Controller<OverlayDialogsState> {
    Q_OBJECT
    QML_NAMED_ELEMENT(OverlayDialogs)
    QML_SINGLETON

public:
    // The one instance of the process, owned by the application object.
    static OverlayDialogs* instance();
    // QML's factory: always the process instance, never owned by an engine.
    static OverlayDialogs* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Shows the dialog and returns its id: the id of the dialog that holds the tag already,
    // when there is one.
    int open(const QString& tag, QQmlComponent* component, const DialogOptions& options,
             const QVariantMap& contentProperties = {});
    // Shows the dialog and completes when it has been dismissed and its item destroyed.
    QCoro::Task<> show(const QString& tag, QQmlComponent* component, DialogOptions options);
    // Completes when the dialog with this id is gone; at once when there is none.
    QCoro::Task<> finished(int id);

    // Every dialog with this tag slides out; completes when they are all gone (at once when
    // there is none). A dialog already leaving keeps its exit.
    QCoro::Task<> dismiss(QString tag);
    // As dismiss, with no exit: for a dialog whose route closes.
    QCoro::Task<> dismissWithoutAnimation(QString tag);
    // Whether a dialog with this tag is shown and not leaving.
    Q_INVOKABLE bool holds(const QString& tag) const;

    // The QML forms: `options` as an object (see DialogOptions::fromVariantMap); neither
    // waits. `finished` tells when a dialog is gone.
    Q_INVOKABLE int open(const QString& tag, QQmlComponent* component, const QVariantMap& options);
    Q_INVOKABLE void close(const QString& tag);

    // For the host that draws the dialogs.
    Q_INVOKABLE void attachItem(int id, QObject* item);
    Q_INVOKABLE void markEntered(int id);
    Q_INVOKABLE void markExited(int id);
    // A press on the dialog's backdrop: dismisses it when its options say so. Returns whether
    // the press stays on the backdrop (false lets it through to what lies below).
    Q_INVOKABLE bool backdropPressed(int id);

Q_SIGNALS:
    // The dialog has left the overlay and its item is destroyed.
    void dialogFinished(int id, const QString& tag);

private:
    explicit OverlayDialogs(QObject* parent);
    ~OverlayDialogs() override;

    // Suspends until the dialog is gone; resumed straight from `finish`, so a completion
    // follows the destruction in the same turn of the event loop.
    struct Gone {
        OverlayDialogs* dialogs;
        int id;
        bool await_ready() const noexcept { return !dialogs->isPresent(id); }
        void await_suspend(std::coroutine_handle<> waiter) {
            dialogs->m_waiting[id].append(waiter);
        }
        void await_resume() const noexcept {}
    };

    bool isPresent(int id) const;

    void dismissTag(const QString& tag, bool animated);
    void dismissDialog(int id, bool animated);
    void removeDialog(int id);
    void finish(int id, const QString& tag);
    QCoro::Task<> allFinished(QList<int> ids);
    QList<int> idsWithTag(const QString& tag) const;

    int m_nextId = 1;
    // The item that draws each dialog, as its host reports it.
    QHash<int, QPointer<QObject>> m_items;
    // Removed from the state, their items not yet destroyed.
    QSet<int> m_departing;
    QHash<int, QList<std::coroutine_handle<>>> m_waiting;
    // Set while the dialogs go away with the application: every dialog counts as gone.
    bool m_ending = false;
};

} // namespace varnette::app
