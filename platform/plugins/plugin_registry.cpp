/*
 * Keeps the plug-ins in a vector in order of registration and finds them by a linear search on the
 * name, which the typed templates of the header build on. Since add() refuses a taken name, a name
 * matches one entry at most. Teardown works from the back of the vector, one plug-in at a time.
 */
#include "platform/plugins/plugin_registry.h"

#include <QMetaObject>

namespace varnette::plugins {

PluginRegistry::~PluginRegistry() {
    clear();
}

// When the name is taken, the refused plug-in is destroyed with the parameter as the exception
// leaves.
void PluginRegistry::add(const QString& name, std::unique_ptr<QObject> plugin) {
    Q_ASSERT(plugin);
    if (contains(name)) {
        throw DuplicatePluginError(
            QStringLiteral("a plug-in named \"%1\" is already registered").arg(name));
    }
    m_entries.push_back({name, std::move(plugin)});
}

QObject* PluginRegistry::lookUp(QStringView name) const {
    for (const auto& entry : m_entries) {
        if (entry.name == name) {
            return entry.plugin.get();
        }
    }
    return nullptr;
}

QStringList PluginRegistry::names() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const auto& entry : m_entries) {
        names << entry.name;
    }
    return names;
}

void PluginRegistry::clear() {
    // While one plug-in is destroyed, those registered before it can still be looked up.
    while (!m_entries.empty()) {
        // Taken out first: a plug-in's destructor must not find itself registered.
        auto plugin = std::move(m_entries.back().plugin);
        m_entries.pop_back();
        plugin.reset();
    }
}

void PluginRegistry::throwMissing(QStringView name) {
    throw MissingPluginError(
        QStringLiteral("no plug-in named \"%1\" is registered").arg(name.toString()));
}

void PluginRegistry::throwWrongType(QStringView name, const QObject& plugin,
                                    const QMetaObject& wanted) {
    // The arg() with several strings fills the markers in one pass, so a name that holds "%2" is
    // shown as it is.
    throw WrongPluginTypeError(QStringLiteral("the plug-in \"%1\" is a %2, not a %3")
                                   .arg(name.toString(),
                                        QString::fromLatin1(plugin.metaObject()->className()),
                                        QString::fromLatin1(wanted.className())));
}

} // namespace varnette::plugins
