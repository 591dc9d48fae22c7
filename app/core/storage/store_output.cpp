/*
 * Writes raw UTF-8 bytes and flushes after each line, so a notice shows at once even when output
 * is piped.
 */
#include "app/core/storage/store_output.h"

#include <cstdio>

namespace varnette::app {

void printStoreLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace varnette::app
