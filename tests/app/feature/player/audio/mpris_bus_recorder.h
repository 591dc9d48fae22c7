#pragma once

#include <QDBusMessage>
#include <QList>
#include <QObject>

namespace varnette::host::test {

// Records the signals it is connected to on a bus connection of its own.
class MprisBusRecorder : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> messages;

public Q_SLOTS:
    void record(const QDBusMessage& message) { messages << message; }
};

} // namespace varnette::host::test
