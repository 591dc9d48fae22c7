#pragma once

#include <QString>
#include <exception>

namespace varnette::app {

// What a screen shows of a failure: its message, except for a reply of the wrong shape (a type
// error of the JSON readers, whose English names the field), which reads as a reply that could
// not be read; its detail goes to the log instead.
QString screenFailureText(const std::exception& error);
// The same for any failure; one that is no std::exception reads as an unknown error.
QString screenFailureText(const std::exception_ptr& failure);

} // namespace varnette::app
