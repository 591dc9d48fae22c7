#pragma once

#include <QString>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace varnette::app {

namespace detail {

// Records have a toString member; enumerations a free toString found by argument lookup.
template <typename T>
QString recordText(const T& value) {
    if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else {
        return toString(value);
    }
}

} // namespace detail

// A record of any type, held in a box value. Its adapter is found by its C++ type.
class BoxRecord {
public:
    template <typename T>
    static BoxRecord of(T value) {
        BoxRecord record;
        record.m_holder = std::make_shared<const HolderOf<T>>(std::move(value));
        return record;
    }

    std::type_index type() const { return m_holder->type(); }
    // The record's type as C++ spells it, for messages.
    QString typeName() const;
    // The record, or nullptr when it is of another type.
    template <typename T>
    const T* get() const {
        if (m_holder->type() != std::type_index(typeid(T))) {
            return nullptr;
        }
        return &static_cast<const HolderOf<T>&>(*m_holder).value;
    }
    QString toString() const { return m_holder->toString(); }

    friend bool operator==(const BoxRecord& a, const BoxRecord& b) {
        return a.m_holder == b.m_holder || a.m_holder->equals(*b.m_holder);
    }

private:
    BoxRecord() = default;

    struct Holder {
        virtual ~Holder() = default;
        virtual std::type_index type() const = 0;
        virtual bool equals(const Holder& other) const = 0;
        virtual QString toString() const = 0;
    };

    template <typename T>
    struct HolderOf final : Holder {
        explicit HolderOf(T v)
            : value(std::move(v)) {}
        std::type_index type() const override { return typeid(T); }
        bool equals(const Holder& other) const override {
            return other.type() == type() && static_cast<const HolderOf&>(other).value == value;
        }
        QString toString() const override { return detail::recordText(value); }
        T value;
    };

    std::shared_ptr<const Holder> m_holder;
};

// The demangled form of a mangled C++ type name.
QString demangledTypeName(const char* mangledName);

} // namespace varnette::app
