/*
 * Wraps a shared Box so that callers read and write T while the box itself stores BoxValue. Writes
 * convert through BoxValueConverter and return the box's own task; reads pass through typed(),
 * which checks what is stored, so a mismatch throws instead of looking like a missing key. The
 * wrapper has no state but the shared pointer, so its copies work on the same box.
 */
#pragma once

#include "app/core/storage/box.h"
#include "app/core/storage/box_errors.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace varnette::app {

// How a C++ type becomes a box value and back: texts as text values, every other type as
// a record (which needs its adapter registered).
template <typename T>
struct BoxValueConverter {
    static BoxValue toValue(T value) { return BoxValue::recordOf(std::move(value)); }
    // Null means that the value holds something other than T; typed() relies on this to raise its
    // error.
    static const T* fromValue(const BoxValue& value) { return value.recordAs<T>(); }
    static QString typeName() { return demangledTypeName(typeid(T).name()); }
};

template <>
struct BoxValueConverter<QString> {
    static BoxValue toValue(QString value) { return BoxValue::text(std::move(value)); }
    // Checks the kind before asking for the text. The pointer refers to the text behind `value`,
    // so it must not be used once that value is gone.
    static const QString* fromValue(const BoxValue& value) {
        return value.kind() == BoxValueKind::Text ? &value.asText() : nullptr;
    }
    static QString typeName() { return QStringLiteral("text"); }
};

// A box whose values are all of type T. Reading a value of another type fails with
// BoxDecodeError.
template <typename T>
class TypedBox {
    using Converter = BoxValueConverter<T>;

public:
    // The box must not be null: the methods dereference it without a check.
    explicit TypedBox(std::shared_ptr<Box> box)
        : m_box(std::move(box)) {}

    Box& untyped() const { return *m_box; }
    const std::shared_ptr<Box>& shared() const { return m_box; }
    const QString& name() const { return m_box->name(); }
    bool isOpen() const { return m_box->isOpen(); }
    qsizetype length() const { return m_box->length(); }
    bool containsKey(const BoxKey& key) const { return m_box->containsKey(key); }
    QList<BoxKey> keys() const { return m_box->keys(); }

    // Empty only when the key is missing; a value of another type throws from typed().
    std::optional<T> get(const BoxKey& key) const {
        const std::optional<BoxValue> value = m_box->get(key);
        if (!value) {
            return std::nullopt;
        }
        return convert(key, *value);
    }
    // The fallback stands in for a missing key alone. A value of the wrong type still throws, so
    // it is not hidden behind a default.
    T get(const BoxKey& key, T fallback) const {
        std::optional<T> value = get(key);
        return value ? std::move(*value) : std::move(fallback);
    }
    // Copies the values in key order. One value of another type makes the whole call throw, with
    // no partial list.
    QList<T> values() const {
        QList<T> values;
        values.reserve(m_box->length());
        forEach([&](const BoxKey&, const T& value) { values.append(value); });
        return values;
    }
    // visit(key, value) for each value in key order, in place; the visit must not write.
    template <typename Visit>
    void forEach(Visit visit) const {
        m_box->anyOf([&](const BoxKey& key, const BoxValue& value) {
            visit(key, typed(key, value));
            // False means "not found yet" to the box's anyOf, which keeps the walk going to the
            // last value.
            return false;
        });
    }
    // Whether test(key, value) holds for a value; stops at the first that does.
    template <typename Test>
    bool anyOf(Test test) const {
        return m_box->anyOf(
            [&](const BoxKey& key, const BoxValue& value) { return test(key, typed(key, value)); });
    }

    // Not a coroutine itself: the value is converted during the call, and the caller awaits the
    // task of the box.
    QCoro::Task<void> put(BoxKey key, T value) {
        return m_box->put(std::move(key), Converter::toValue(std::move(value)));
    }
    QCoro::Task<void> putAll(QList<std::pair<BoxKey, T>> entries) {
        QList<std::pair<BoxKey, BoxValue>> values;
        values.reserve(entries.size());
        // Binds by reference so the values can be moved out. The list is this call's own, and
        // QList detaches when shared, so a caller's copy stays intact.
        for (auto& [key, value] : entries) {
            values.append({key, Converter::toValue(std::move(value))});
        }
        return m_box->putAll(std::move(values));
    }
    QCoro::Task<quint32> add(T value) { return m_box->add(Converter::toValue(std::move(value))); }
    QCoro::Task<QList<quint32>> addAll(QList<T> values) {
        QList<BoxValue> converted;
        converted.reserve(values.size());
        for (T& value : values) {
            converted.append(Converter::toValue(std::move(value)));
        }
        return m_box->addAll(std::move(converted));
    }
    QCoro::Task<void> remove(BoxKey key) { return m_box->remove(std::move(key)); }
    QCoro::Task<void> removeAll(QList<BoxKey> keys) { return m_box->removeAll(std::move(keys)); }
    QCoro::Task<void> clear() { return m_box->clear(); }
    QCoro::Task<void> compact() { return m_box->compact(); }

private:
    // Returns a copy, which get() needs: its BoxValue is a local that ends with the call, and a
    // reference into it would dangle.
    T convert(const BoxKey& key, const BoxValue& value) const { return typed(key, value); }
    const T& typed(const BoxKey& key, const BoxValue& value) const {
        if (const T* typed = Converter::fromValue(value)) {
            return *typed;
        }
        throw BoxDecodeError(
            QStringLiteral("Box \"%1\" holds a %2 under the key %3 where a %4 "
                           "belongs.")
                .arg(name(), kindName(value.kind()), key.toString(), Converter::typeName()));
    }

    std::shared_ptr<Box> m_box;
};

} // namespace varnette::app
