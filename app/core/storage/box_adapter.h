#pragma once

#include "app/core/storage/box_record.h"
#include "app/core/storage/box_value.h"

#include <QHashFunctions>
#include <typeindex>
#include <typeinfo>

namespace varnette::app {

class BoxReader;
class BoxWriter;

// Reads and writes the records of one C++ type under one type id. Stateless.
class BoxRecordAdapter {
public:
    virtual ~BoxRecordAdapter() = default;

    virtual int typeId() const = 0;
    virtual std::type_index recordType() const = 0;
    // The record's bytes after its type byte.
    virtual BoxRecord read(BoxReader& reader) const = 0;
    virtual void write(BoxWriter& writer, const BoxRecord& record) const = 0;
    // The record as plain values for tools: a map from field name to value, or one value.
    virtual BoxValue describe(const BoxRecord& record) const = 0;

    // Two adapters are equal when they are of the same class.
    friend bool operator==(const BoxRecordAdapter& a, const BoxRecordAdapter& b) {
        return typeid(a) == typeid(b);
    }
};

inline size_t qHash(const BoxRecordAdapter& adapter, size_t seed = 0) {
    return ::qHash(adapter.typeId(), seed);
}

// The typed side of an adapter for records of type T.
template <typename T>
class BoxRecordAdapterOf : public BoxRecordAdapter {
public:
    std::type_index recordType() const final { return typeid(T); }
    BoxRecord read(BoxReader& reader) const final { return BoxRecord::of(readRecord(reader)); }
    void write(BoxWriter& writer, const BoxRecord& record) const final {
        writeRecord(writer, *record.get<T>());
    }
    BoxValue describe(const BoxRecord& record) const final {
        return describeRecord(*record.get<T>());
    }

protected:
    virtual T readRecord(BoxReader& reader) const = 0;
    virtual void writeRecord(BoxWriter& writer, const T& record) const = 0;
    virtual BoxValue describeRecord(const T& record) const = 0;
};

} // namespace varnette::app
