#pragma once

#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::state::testing {

// What the providers below did, in order: "build X", "dispose X" (a dispose callback) and
// "destroy X" (the value's destructor).
extern QStringList journal;

// Lets the container's work on later turns of the event loop happen.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// An object value that records its build, disposal and destruction.
class Service {
public:
    explicit Service(QString name)
        : m_name(std::move(name)) {}
    ~Service() { journal << QStringLiteral("destroy ") + m_name; }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// Builds a Service under `name`, journaling its build and registering its dispose callback.
std::unique_ptr<Service> makeService(ProviderRef& ref, const QString& name);

class CounterController : public Controller<int> {
    Q_OBJECT
    Q_PROPERTY(int state READ state NOTIFY stateChanged)
public:
    explicit CounterController(int initial = 0)
        : Controller(initial) {}
    void set(int value) { setState(value); }
};

inline const Provider<Service> keptProvider{
    "keptProvider", [](ProviderRef& ref) { return makeService(ref, QStringLiteral("kept")); }};

inline const Provider<Service> disposableProvider{
    "disposableProvider",
    [](ProviderRef& ref) { return makeService(ref, QStringLiteral("disposable")); },
    Lifetime::AutoDispose};

inline const Provider<CounterController> counterProvider{
    "counterProvider", [](ProviderRef&) { return std::make_unique<CounterController>(); }};

} // namespace varnette::state::testing
