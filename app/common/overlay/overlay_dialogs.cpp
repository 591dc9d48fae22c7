/*
 * Takes each dialog from its opening to the moment its waiters may go on. Opening appends it to
 * the state; a dismissal either marks it leaving, to be removed when the host reports the exit, or
 * removes it directly. A removed dialog is out of the state, but its id stays in m_departing until
 * the item that drew it is destroyed. Only then is dialogFinished emitted and are the coroutines
 * in m_waiting resumed.
 */
#include "app/common/overlay/overlay_dialogs.h"

#include "app/common/app_logger.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <utility>

namespace varnette::app {

OverlayDialogs::OverlayDialogs(QObject* parent)
    : state::Controller<OverlayDialogsState>({}, parent) {}

// Whoever still waits for a dialog (a dismissal whose animation never ended) learns that it
// is gone, so that no waiting coroutine is left behind when the application ends.
OverlayDialogs::~OverlayDialogs() {
    // Set before any waiter resumes: a coroutine that goes on to wait for a further id, as
    // allFinished does, then finds it gone and does not suspend on an object being destroyed.
    m_ending = true;
    // The table is moved out so that the loop runs over a local one, whatever the resumed
    // coroutines do.
    const QHash<int, QList<std::coroutine_handle<>>> waiting = std::exchange(m_waiting, {});
    for (const QList<std::coroutine_handle<>>& waiters : waiting) {
        for (const std::coroutine_handle<> waiter : waiters) {
            waiter.resume();
        }
    }
}

OverlayDialogs* OverlayDialogs::instance() {
    static QPointer<OverlayDialogs> shared;
    if (!shared) {
        shared = new OverlayDialogs(QCoreApplication::instance());
    }
    return shared;
}

OverlayDialogs* OverlayDialogs::create(QQmlEngine*, QJSEngine*) {
    OverlayDialogs* dialogs = instance();
    QJSEngine::setObjectOwnership(dialogs, QJSEngine::CppOwnership);
    return dialogs;
}

int OverlayDialogs::open(const QString& tag, QQmlComponent* component, const DialogOptions& options,
                         const QVariantMap& contentProperties) {
    // The component, options and properties passed here are then dropped. A leaving dialog does
    // not hold its tag, so a new one can open while the old one runs its exit.
    if (const OverlayDialog* held = state().holding(tag)) {
        return held->id;
    }
    OverlayDialog dialog;
    // Ids count up and are not handed out again, so a late report about an old dialog cannot reach
    // a newer one with the same tag.
    dialog.id = m_nextId++;
    dialog.tag = tag;
    dialog.component = component;
    dialog.options = options;
    dialog.contentProperties = contentProperties;
    setState(state().withDialog(dialog));
    return dialog.id;
}

int OverlayDialogs::open(const QString& tag, QQmlComponent* component, const QVariantMap& options) {
    QStringList unknown;
    const DialogOptions parsed = DialogOptions::fromVariantMap(options, &unknown);
    if (!unknown.isEmpty()) {
        AppLogger(QStringLiteral("OverlayDialogs"))
            .w(QStringLiteral("unknown dialog options for \"%1\": %2")
                   .arg(tag, unknown.join(QStringLiteral(", "))));
    }
    return open(tag, component, parsed);
}

QCoro::Task<> OverlayDialogs::show(const QString& tag, QQmlComponent* component,
                                   DialogOptions options) {
    const int id = open(tag, component, options);
    co_await finished(id);
}

QCoro::Task<> OverlayDialogs::finished(int id) {
    co_await Gone{this, id};
}

bool OverlayDialogs::isPresent(int id) const {
    // A departing dialog still counts as present, which keeps waiters suspended between its
    // removal from the state and the destruction of its item.
    return !m_ending && (state().find(id) || m_departing.contains(id));
}

QCoro::Task<> OverlayDialogs::dismiss(QString tag) {
    // Collected before the dismissal, which may take dialogs out of the state while their items
    // still live; a later lookup by tag would miss those.
    const QList<int> ids = idsWithTag(tag);
    dismissTag(tag, true);
    co_await allFinished(ids);
}

QCoro::Task<> OverlayDialogs::dismissWithoutAnimation(QString tag) {
    const QList<int> ids = idsWithTag(tag);
    // This also removes a dialog that is already running its exit, cutting the exit short.
    dismissTag(tag, false);
    co_await allFinished(ids);
}

bool OverlayDialogs::holds(const QString& tag) const {
    return state().holding(tag) != nullptr;
}

void OverlayDialogs::close(const QString& tag) {
    dismissTag(tag, true);
}

void OverlayDialogs::attachItem(int id, QObject* item) {
    // An item reported after its dialog has left the state is ignored, since no removal would take
    // its entry out again.
    if (state().find(id)) {
        m_items.insert(id, item);
    }
}

void OverlayDialogs::markEntered(int id) {
    const OverlayDialog* dialog = state().find(id);
    // A late entry report must not turn a leaving dialog back into a shown one.
    if (dialog && dialog->phase == OverlayDialog::Phase::Entering) {
        setState(state().withReplaced(dialog->withPhase(OverlayDialog::Phase::Shown)));
    }
}

void OverlayDialogs::markExited(int id) {
    const OverlayDialog* dialog = state().find(id);
    if (dialog && dialog->isLeaving()) {
        removeDialog(id);
    }
}

bool OverlayDialogs::backdropPressed(int id) {
    const OverlayDialog* dialog = state().find(id);
    if (!dialog || dialog->isLeaving()) {
        return false;
    }
    // Copied because the dismissal replaces the state that `dialog` points into, and the options
    // are read again afterwards.
    const DialogOptions options = dialog->options;
    if (options.dismissOnBackdropClick) {
        dismissDialog(id, true);
    }
    return options.blocksClicks;
}

void OverlayDialogs::dismissTag(const QString& tag, bool animated) {
    for (const int id : idsWithTag(tag)) {
        dismissDialog(id, animated);
    }
}

void OverlayDialogs::dismissDialog(int id, bool animated) {
    const OverlayDialog* found = state().find(id);
    if (!found) {
        return;
    }
    const OverlayDialog dialog = *found;
    // Without an item there is no exit to run.
    if (!animated || !m_items.value(id)) {
        removeDialog(id);
        return;
    }
    if (!dialog.isLeaving()) {
        setState(state().withReplaced(dialog.withPhase(OverlayDialog::Phase::Leaving)));
    }
}

void OverlayDialogs::removeDialog(int id) {
    const OverlayDialog* found = state().find(id);
    if (!found) {
        return;
    }
    // Copied before setState, which invalidates `found`.
    const QString tag = found->tag;
    const QPointer<QObject> item = m_items.take(id);
    // Must come before setState: whoever reacts to the new state by asking for this id would
    // otherwise be told that it is gone already.
    m_departing.insert(id);
    setState(state().without(id));
    // Null when no item was attached or when it has been destroyed by now; no destroyed signal
    // will follow, so the dialog finishes here.
    if (!item) {
        finish(id, tag);
        return;
    }
    // The host lets go of the item as the state drops the dialog; it is destroyed later.
    connect(item, &QObject::destroyed, this, [this, id, tag] { finish(id, tag); });
}

void OverlayDialogs::finish(int id, const QString& tag) {
    // Taking the id out lets the completion run once per dialog, and makes the id count as gone
    // before anyone is told.
    if (!m_departing.remove(id)) {
        return;
    }
    // Taken out before the signal, so slots and resumed coroutines cannot alter the list being
    // walked.
    const QList<std::coroutine_handle<>> waiting = m_waiting.take(id);
    Q_EMIT dialogFinished(id, tag);
    for (const std::coroutine_handle<> waiter : waiting) {
        waiter.resume();
    }
}

QCoro::Task<> OverlayDialogs::allFinished(QList<int> ids) {
    // Waiting in turn is enough: with ids 3 and 5, if 5 goes first the loop still waits for 3 and
    // then passes 5 without suspending.
    for (const int id : std::as_const(ids)) {
        co_await finished(id);
    }
}

QList<int> OverlayDialogs::idsWithTag(const QString& tag) const {
    QList<int> ids;
    for (const OverlayDialog& dialog : state().dialogs) {
        if (dialog.tag == tag) {
            ids.append(dialog.id);
        }
    }
    return ids;
}

} // namespace varnette::app
