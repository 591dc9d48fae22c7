#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <vector>

namespace varnette::json {

class Value;
struct Member;

using Array = std::vector<Value>;

enum class Type { Null, Bool, Integer, Double, String, Array, Object };

// "null", "bool", "integer", "double", "string", "array" or "object".
QString typeName(Type type);

// A JSON object that keeps its members in insertion order (QJsonObject sorts them, and
// several stored formats fix the order). Inserting a key that is present replaces its value
// in place. Equality compares the members in order.
class Object {
public:
    // Member is complete only below Value: what needs its size is defined after it.
    Object();
    Object(std::initializer_list<Member> members);
    Object(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) noexcept;
    ~Object();

    qsizetype size() const;
    bool isEmpty() const;
    bool contains(QStringView key) const { return indexOf(key) >= 0; }
    const Value* find(QStringView key) const;
    Value* find(QStringView key);
    // The member's value, or null when the key is absent.
    const Value& value(QStringView key) const;
    void insert(QString key, Value value);
    bool remove(QStringView key);
    QStringList keys() const;

    const std::vector<Member>& members() const { return m_members; }
    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;

    friend bool operator==(const Object& left, const Object& right);

private:
    qsizetype indexOf(QStringView key) const;

    std::vector<Member> m_members;
    QHash<QString, qsizetype> m_index; // key -> position in m_members, for large objects only
};

// A JSON value. Integers (int64) and doubles are kept apart so that 1 and 1.0 are written
// back as they were read. The as* readers throw TypeError for a value of another kind.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag)
        : m_data(flag) {}
    template <typename T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)&&(std::is_signed_v<T> || sizeof(T) < sizeof(qint64))
            Value(T number)
        : m_data(qint64(number)) {}
    Value(double number)
        : m_data(number) {}
    Value(QString text)
        : m_data(std::move(text)) {}
    Value(const char* utf8)
        : m_data(QString::fromUtf8(utf8)) {}
    // Any other pointer would silently become a bool.
    template <typename T>
    Value(const T*) = delete;
    Value(Array elements)
        : m_data(std::move(elements)) {}
    Value(Object members)
        : m_data(std::move(members)) {}

    Type type() const { return Type(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool() const;
    // An integer only; a double is refused even when whole.
    qint64 asInt64() const;
    // An integer or a double.
    double asDouble() const;
    // An integer as it is, or a finite double cut toward zero that fits int64.
    qint64 asTruncatedInt64() const;
    const QString& asString() const;
    const Array& asArray() const;
    Array& asArray();
    const Object& asObject() const;
    Object& asObject();

    // The member of an object, or null when absent; TypeError when this is not an object.
    const Value& operator[](QStringView key) const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    // Alternatives in the order of Type.
    std::variant<std::monostate, bool, qint64, double, QString, Array, Object> m_data;
};

struct Member {
    QString key;
    Value value;

    friend bool operator==(const Member&, const Member&) = default;
};

inline Object::Object() = default;
inline Object::Object(const Object& other) = default;
inline Object::Object(Object&& other) noexcept = default;
inline Object& Object::operator=(const Object& other) = default;
inline Object& Object::operator=(Object&& other) noexcept = default;
inline Object::~Object() = default;
inline qsizetype Object::size() const {
    return qsizetype(m_members.size());
}
inline bool Object::isEmpty() const {
    return m_members.empty();
}

} // namespace varnette::json
