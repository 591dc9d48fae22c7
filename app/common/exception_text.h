#pragma once

#include <QString>
#include <exception>

namespace varnette::app {

// What a failure says, for a log line, a toast or an error view: the exception's what(), or
// "Unknown error" for anything thrown that is no std::exception. Kept once here so that a
// unity batch never meets two copies of it.
QString exceptionText(const std::exception& failure);
QString exceptionText(const std::exception_ptr& failure);

} // namespace varnette::app
