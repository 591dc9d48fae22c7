#pragma once

#include "platform/state/provider_key.h"
#include "platform/state/provider_value.h"

#include <QString>
#include <functional>
#include <memory>

namespace varnette::state {

class ProviderRef;

// How long a built provider lives.
enum class Lifetime {
    // Until the container is disposed.
    KeepAlive,
    // Until nothing follows it any more (see ProviderContainer); a later read builds it anew.
    AutoDispose,
};

namespace detail {

using ErasedFactory = std::function<std::unique_ptr<ValueBox>(ProviderRef&, const AnyKey&)>;

// The untyped part of a provider or a family: its name, lifetime and factory.
class ProviderDefinition {
public:
    ProviderDefinition(const char* name, Lifetime lifetime, ErasedFactory factory)
        : m_name(QString::fromUtf8(name))
        , m_lifetime(lifetime)
        , m_factory(std::move(factory)) {}
    ProviderDefinition(const ProviderDefinition&) = delete;
    ProviderDefinition& operator=(const ProviderDefinition&) = delete;

    const QString& name() const { return m_name; }
    Lifetime lifetime() const { return m_lifetime; }
    const ErasedFactory& factory() const { return m_factory; }

private:
    QString m_name;
    Lifetime m_lifetime;
    ErasedFactory m_factory;
};

} // namespace detail

// Replaces a provider's factory in one container (the host's objects handed to the
// application, fakes in tests). Made by Provider::overrideWith or ProviderFamily::overrideWith.
struct ProviderOverride {
    const detail::ProviderDefinition* definition = nullptr;
    detail::ErasedFactory factory;
};

// What read, watch, listen and invalidate take: a provider, or one key of a family.
template <typename T>
class ProviderTarget {
public:
    using Value = T;

    ProviderTarget(const detail::ProviderDefinition* definition, detail::AnyKey key)
        : m_definition(definition)
        , m_key(std::move(key)) {}

    const detail::ProviderDefinition& definition() const { return *m_definition; }
    const detail::AnyKey& key() const { return m_key; }

private:
    const detail::ProviderDefinition* m_definition;
    detail::AnyKey m_key;
};

// A named provider, defined once as a static object:
//
//     inline const Provider<ThemeLogic> themeLogicProvider{
//         "themeLogicProvider",
//         [](ProviderRef& ref) {
//             return std::make_unique<ThemeLogic>(ref.watch(appSettingsStoreProvider));
//         },
//         Lifetime::AutoDispose};
//
// The factory runs on the first read, and again after the provider was disposed or rebuilt.
template <typename T>
class Provider : public ProviderTarget<T> {
public:
    using Factory = std::function<Made<T>(ProviderRef&)>;

    Provider(const char* name, Factory factory, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderTarget<T>(&m_definition, {})
        , m_definition(name, lifetime, erase(std::move(factory))) {}
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    const QString& name() const { return m_definition.name(); }

    ProviderOverride overrideWith(Factory factory) const {
        return {&m_definition, erase(std::move(factory))};
    }

private:
    static detail::ErasedFactory erase(Factory factory) {
        return [factory = std::move(factory)](ProviderRef& ref, const detail::AnyKey&) {
            return std::unique_ptr<detail::ValueBox>(new detail::TypedBox<T>(factory(ref)));
        };
    }

    detail::ProviderDefinition m_definition;
};

// A provider parameterised by a key: `family(key)` is the provider of that key, and each key
// (by ==) has its own instance and lifetime.
//
//     inline const ProviderFamily<CollectionPageController, CollectionKey>
//         collectionPageControllerProvider{
//             "collectionPageControllerProvider",
//             [](ProviderRef& ref, const CollectionKey& key) { ... },
//             Lifetime::AutoDispose};
//     container.read(collectionPageControllerProvider(CollectionKey{"liked"}));
template <typename T, ProviderKey K>
class ProviderFamily {
public:
    using Factory = std::function<Made<T>(ProviderRef&, const K&)>;

    ProviderFamily(const char* name, Factory factory, Lifetime lifetime = Lifetime::KeepAlive)
        : m_definition(name, lifetime, erase(std::move(factory))) {}
    ProviderFamily(const ProviderFamily&) = delete;
    ProviderFamily& operator=(const ProviderFamily&) = delete;

    ProviderTarget<T> operator()(K key) const {
        return ProviderTarget<T>(&m_definition, detail::AnyKey::of(std::move(key)));
    }

    const QString& name() const { return m_definition.name(); }

    ProviderOverride overrideWith(Factory factory) const {
        return {&m_definition, erase(std::move(factory))};
    }

private:
    static detail::ErasedFactory erase(Factory factory) {
        return [factory = std::move(factory)](ProviderRef& ref, const detail::AnyKey& key) {
            return std::unique_ptr<detail::ValueBox>(
                new detail::TypedBox<T>(factory(ref, key.as<K>())));
        };
    }

    detail::ProviderDefinition m_definition;
};

} // namespace varnette::state
