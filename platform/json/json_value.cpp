/*
 * Implements the JSON object container and the typed access to a JSON value. An Object keeps its
 * members in insertion order in m_members; once there are more than 16, m_index maps each key to
 * its position, and insert and remove keep the two in step. Value's accessors return the
 * alternative held or throw a TypeError naming the actual type, and operator[] joins both halves
 * by looking up a key in the object held.
 */
#include "platform/json/json_value.h"

#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

namespace varnette::json {

QString typeName(Type type) {
    switch (type) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return QStringLiteral("bool");
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Double:
        return QStringLiteral("double");
    case Type::String:
        return QStringLiteral("string");
    case Type::Array:
        return QStringLiteral("array");
    case Type::Object:
        return QStringLiteral("object");
    }
    return QStringLiteral("unknown");
}

Object::Object(std::initializer_list<Member> members) {
    for (const Member& member : members) {
        // Going through insert means a repeated key in the list keeps its first position and takes
        // its last value.
        insert(member.key, member.value);
    }
}

namespace {

// Most objects hold a handful of members: a scan is cheaper than a hash to build and ask.
// Past this many the hash keeps a hostile object with many keys from going quadratic.
constexpr size_t kMembersScanned = 16;

} // namespace

// Relies on m_index being complete whenever there are more than 16 members. At or below that
// number the index is not consulted and is kept empty.
qsizetype Object::indexOf(QStringView key) const {
    if (m_members.size() <= kMembersScanned) {
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i].key == key) {
                return qsizetype(i);
            }
        }
        return -1;
    }
    return m_index.value(key.toString(), -1);
}

// The pointer leads into m_members, so an insert that adds a member, or a remove, can invalidate
// it.
const Value* Object::find(QStringView key) const {
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_members[size_t(index)].value;
}

Value* Object::find(QStringView key) {
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_members[size_t(index)].value;
}

const Value& Object::value(QStringView key) const {
    // One shared object serves every absent key, so the reference returned stays valid after this
    // Object is gone; a reference to a found value does not.
    static const Value null;
    const Value* found = find(key);
    return found ? *found : null;
}

void Object::insert(QString key, Value value) {
    // Overwriting leaves the position unchanged, so the index needs no update.
    if (Value* present = find(key)) {
        *present = std::move(value);
        return;
    }
    m_members.push_back(Member{std::move(key), std::move(value)});
    // The 17th member crosses the limit and all 17 are indexed at once; from the 18th on, only the
    // new one is added.
    if (m_members.size() == kMembersScanned + 1) {
        for (size_t i = 0; i < m_members.size(); ++i) {
            m_index.insert(m_members[i].key, qsizetype(i));
        }
    } else if (m_members.size() > kMembersScanned + 1) {
        m_index.insert(m_members.back().key, size() - 1);
    }
}

bool Object::remove(QStringView key) {
    const qsizetype index = indexOf(key);
    if (index < 0) {
        return false;
    }
    m_members.erase(m_members.begin() + index);
    // Dropping from 17 to 16 empties the index; the next added member crosses the limit again and
    // rebuilds it.
    if (m_members.size() <= kMembersScanned) {
        m_index.clear();
        return true;
    }
    m_index.remove(key.toString());
    // Erasing moved the later members down by one: after removing position 2, an entry of 5 must
    // become 4 or lookups would return the wrong member.
    for (auto it = m_index.begin(); it != m_index.end(); ++it) {
        if (it.value() > index) {
            --it.value();
        }
    }
    return true;
}

QStringList Object::keys() const {
    QStringList keys;
    keys.reserve(size());
    for (const Member& member : m_members) {
        keys.append(member.key);
    }
    return keys;
}

std::vector<Member>::const_iterator Object::begin() const {
    return m_members.begin();
}

std::vector<Member>::const_iterator Object::end() const {
    return m_members.end();
}

// Members are compared position by position, so the same ones inserted in another order are
// unequal. The index is derived data and is left out.
bool operator==(const Object& left, const Object& right) {
    return left.m_members == right.m_members;
}

namespace {

[[noreturn]] void throwWrongType(QStringView expected, Type actual) {
    throw TypeError(QStringLiteral("Expected %1, got %2.").arg(expected, typeName(actual)));
}

} // namespace

bool Value::asBool() const {
    if (const bool* flag = std::get_if<bool>(&m_data)) {
        return *flag;
    }
    throwWrongType(u"a bool", type());
}

// Strict about the stored kind: a double is refused even when it is whole, such as 1.0.
qint64 Value::asInt64() const {
    if (const qint64* number = std::get_if<qint64>(&m_data)) {
        return *number;
    }
    throwWrongType(u"an integer", type());
}

double Value::asDouble() const {
    if (const double* number = std::get_if<double>(&m_data)) {
        return *number;
    }
    if (const qint64* number = std::get_if<qint64>(&m_data)) {
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return double(*number);
    }
    throwWrongType(u"a number", type());
}

qint64 Value::asTruncatedInt64() const {
    if (const qint64* number = std::get_if<qint64>(&m_data)) {
        return *number;
    }
    if (const double* number = std::get_if<double>(&m_data)) {
        // 2.9 gives 2; NaN, an infinity or a value out of range throws a TypeError here too, with
        // a message about the number instead of the type.
        return truncateToInt64OrThrow(*number);
    }
    throwWrongType(u"a number", type());
}

const QString& Value::asString() const {
    if (const QString* text = std::get_if<QString>(&m_data)) {
        return *text;
    }
    throwWrongType(u"a string", type());
}

const Array& Value::asArray() const {
    if (const Array* elements = std::get_if<Array>(&m_data)) {
        return *elements;
    }
    throwWrongType(u"an array", type());
}

Array& Value::asArray() {
    if (Array* elements = std::get_if<Array>(&m_data)) {
        return *elements;
    }
    throwWrongType(u"an array", type());
}

const Object& Value::asObject() const {
    if (const Object* members = std::get_if<Object>(&m_data)) {
        return *members;
    }
    throwWrongType(u"an object", type());
}

Object& Value::asObject() {
    if (Object* members = std::get_if<Object>(&m_data)) {
        return *members;
    }
    throwWrongType(u"an object", type());
}

// Throws a TypeError when this value is not an object, whereas a missing key quietly gives the
// shared default Value.
const Value& Value::operator[](QStringView key) const {
    return asObject().value(key);
}

} // namespace varnette::json
