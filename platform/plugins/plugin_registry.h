#pragma once

#include "platform/plugins/plugin_errors.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <type_traits>
#include <vector>

namespace varnette::plugins {

// The named plug-ins of the host program. Each plug-in is a QObject subclass with Q_OBJECT that
// implements one interface: typed calls, QCoro::Task results for asynchronous answers, signals
// for events. The host registers them in order once at start and hands the registry to the
// application, which looks them up by name and interface; tests register fakes.
//
// There is deliberately no process-wide instance: this library is linked statically into both
// the host program and libApp.so, so a static instance could exist once in each. For the same
// reason an interface's Q_OBJECT code must be compiled into one binary only (libApp.so, which
// the host links): qobject_cast compares meta-objects by address.
//
// The registry owns its plug-ins (register them without a parent) and destroys them in reverse
// order of registration.
class PluginRegistry {
public:
    PluginRegistry() = default;
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // Throws DuplicatePluginError when the name is taken; the first plug-in stays.
    template <typename T>
    T& registerPlugin(const QString& name, std::unique_ptr<T> plugin) {
        static_assert(std::is_base_of_v<QObject, T>, "a plug-in is a QObject");
        T& added = *plugin;
        add(name, std::unique_ptr<QObject>(plugin.release()));
        return added;
    }

    // The plug-in, or nullptr when none has the name or it is not a T.
    template <typename T>
    T* find(QStringView name) const {
        return qobject_cast<T*>(lookUp(name));
    }

    // The plug-in; throws MissingPluginError or WrongPluginTypeError.
    template <typename T>
    T& require(QStringView name) const {
        QObject* plugin = lookUp(name);
        if (!plugin) {
            throwMissing(name);
        }
        T* typed = qobject_cast<T*>(plugin);
        if (!typed) {
            throwWrongType(name, *plugin, T::staticMetaObject);
        }
        return *typed;
    }

    bool contains(QStringView name) const { return lookUp(name) != nullptr; }
    // In the order of registration.
    QStringList names() const;
    // Destroys every plug-in, newest first.
    void clear();

private:
    struct Entry {
        QString name;
        std::unique_ptr<QObject> plugin;
    };

    void add(const QString& name, std::unique_ptr<QObject> plugin);
    QObject* lookUp(QStringView name) const;
    [[noreturn]] static void throwMissing(QStringView name);
    [[noreturn]] static void throwWrongType(QStringView name, const QObject& plugin,
                                            const QMetaObject& wanted);

    std::vector<Entry> m_entries;
};

} // namespace varnette::plugins
