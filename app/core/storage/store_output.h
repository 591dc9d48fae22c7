#pragma once

#include <QString>

namespace varnette::app {

// The store's notices ("Recovering corrupted box.", …) go to standard output, one line each.
void printStoreLine(const QString& line);

} // namespace varnette::app
