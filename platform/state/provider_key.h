/*
 * Hides the type of a family key so that keys of different families can be compared and hashed
 * alike. of() moves the key into a shared const Model, equality and hashing go through its virtual
 * calls, and as() gives the typed key back.
 */
#pragma once

#include <QHash>
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace varnette::state {

// A family key: a value record with == and Qt's qHash(key, seed).
template <typename K>
concept ProviderKey = std::equality_comparable<K> && std::copy_constructible<K> &&
    requires(const K& key) {
    { qHash(key, size_t{0}) } -> std::convertible_to<size_t>;
};

namespace detail {

// A family key of any type, or none for a plain provider.
class AnyKey {
public:
    AnyKey() = default;

    template <ProviderKey K>
    static AnyKey of(K key) {
        AnyKey result;
        result.m_key = std::make_shared<const Model<K>>(std::move(key));
        return result;
    }

    template <typename K>
    const K& as() const {
        // The cast is unchecked: K must be the type given to of(), and the key must not be empty.
        return static_cast<const Model<K>&>(*m_key).key;
    }

    size_t hash() const { return m_key ? m_key->hash() : 0; }

    friend bool operator==(const AnyKey& a, const AnyKey& b) {
        // Two empty keys are equal; an empty and a filled one are not.
        if (!a.m_key || !b.m_key) {
            return !a.m_key && !b.m_key;
        }
        return a.m_key->equals(*b.m_key);
    }

private:
    struct Concept {
        virtual ~Concept() = default;
        virtual bool equals(const Concept& other) const = 0;
        virtual size_t hash() const = 0;
        virtual const std::type_info& type() const = 0;
    };

    template <typename K>
    struct Model final : Concept {
        explicit Model(K k)
            : key(std::move(k)) {}
        bool equals(const Concept& other) const override {
            // The type is compared first, because the cast to Model holds only for the same K.
            return other.type() == typeid(K) && static_cast<const Model&>(other).key == key;
        }
        size_t hash() const override { return qHash(key, size_t{0}); }
        const std::type_info& type() const override { return typeid(K); }
        K key;
    };

    std::shared_ptr<const Concept> m_key;
};

} // namespace detail
} // namespace varnette::state
