/*
 * Keeps two flags that the actions change and the queries report, so a test can set up a window
 * state and then check both the result and the order of the actions.
 */
#pragma once

#include "app/feature/desktop/logic/desktop_window_controls.h"

#include <QStringList>

namespace varnette::app::testing {

// A main window that records what it was asked to do.
class FakeWindowControls : public DesktopWindowControls {
public:
    // Queries leave no trace in the calls, which hold only actions.
    QCoro::Task<bool> isVisible() override { co_return visible; }
    QCoro::Task<bool> isMinimized() override { co_return minimized; }
    QCoro::Task<void> show() override {
        calls << "show";
        // Showing leaves the minimized flag alone; only restoring clears it.
        visible = true;
        co_return;
    }
    QCoro::Task<void> hide() override {
        calls << "hide";
        visible = false;
        co_return;
    }
    QCoro::Task<void> restore() override {
        calls << "restore";
        minimized = false;
        co_return;
    }
    QCoro::Task<void> focus() override {
        calls << "focus";
        co_return;
    }

    bool visible = true;
    bool minimized = false;
    QStringList calls;
};

} // namespace varnette::app::testing
