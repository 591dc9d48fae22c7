#pragma once

#include "platform/state/liveness.h"

#include <QObject>
#include <utility>

namespace varnette::state {

namespace detail {
struct ControllerAccess;
} // namespace detail

// The non-template part of every controller: the one change signal and the liveness that its
// coroutines check. A template cannot carry Q_OBJECT, so the signal lives here and the typed
// state in Controller<S>.
class ControllerBase : public QObject {
    Q_OBJECT
public:
    explicit ControllerBase(QObject* parent = nullptr);
    ~ControllerBase() override;

    // Alive until the container disposes this controller (or it is destroyed). Take it before
    // the first co_await and return at once when it is no longer alive after any later one:
    //     const auto alive = liveness();
    //     auto page = co_await m_repository->load();
    //     if (!alive) co_return;
    //     setState(...);
    LivenessToken liveness() const { return m_liveness.token(); }

Q_SIGNALS:
    // The state was replaced by a different value.
    void stateChanged();

private:
    friend struct detail::ControllerAccess;
    Liveness m_liveness;
};

// A controller holding one state value of type S (a record with operator==). The state is
// replaced whole, or edited in place where a copy per change would cost what the whole state
// holds; stateChanged is emitted only when the value differs.
//
// A concrete controller exposes its state to QML as a property of a Q_GADGET state type:
//
//     class ThemeLogic : public varnette::state::Controller<ThemeUiModel> {
//         Q_OBJECT
//         Q_PROPERTY(ThemeUiModel state READ state NOTIFY stateChanged)
//     public:
//         Q_INVOKABLE void setThemeMode(ThemeMode mode);
//     };
//
// QML then binds to `controller.state.themeMode`, and every replacement re-evaluates the binding.
template <typename S>
class Controller : public ControllerBase {
public:
    using State = S;

    explicit Controller(S initial, QObject* parent = nullptr)
        : ControllerBase(parent)
        , m_state(std::move(initial)) {}

    const S& state() const { return m_state; }

protected:
    void setState(S next) {
        if (next == m_state) {
            return;
        }
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

    // Edits the state where it is: `edit(S&)` answers whether it changed the value. Its
    // implicitly shared lists are edited without a copy when no one else holds them (see
    // ListenOptions::tellsPrevious).
    template <typename Edit>
    void editState(Edit edit) {
        if (edit(m_state)) {
            Q_EMIT stateChanged();
        }
    }

private:
    S m_state;
};

} // namespace varnette::state
