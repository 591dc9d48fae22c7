#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace varnette::app {

// Tells the user that a change of theirs was not saved: the toast `what` + "未能保存", once
// while that toast shows or waits (a burst of failing writes gives one toast), and every
// failure on the log with its reason.
void tellUnsavedChange(const QString& what, std::exception_ptr error = {});

// For an operation that writes a change in several steps: when the operation ends by a
// failure, `restore` runs (the screen then shows what the store holds) and the user is told.
class UnsavedChangeGuard {
public:
    UnsavedChangeGuard(QString what, std::function<void()> restore);
    ~UnsavedChangeGuard();
    UnsavedChangeGuard(const UnsavedChangeGuard&) = delete;
    UnsavedChangeGuard& operator=(const UnsavedChangeGuard&) = delete;

private:
    QString m_what;
    std::function<void()> m_restore;
    int m_failuresBefore;
};

} // namespace varnette::app
