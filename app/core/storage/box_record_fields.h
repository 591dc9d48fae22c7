#pragma once

#include "app/core/storage/box_adapter.h"
#include "app/core/storage/box_reader.h"
#include "app/core/storage/box_writer.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace varnette::app {

// One field of a record as written: its index in the record layout, its name, its value.
struct BoxField {
    quint8 index;
    QString name;
    BoxValue value;
};

// The index/value pairs of one stored record, gathered by index (a later pair replaces an
// earlier one). A missing index reads as null. The typed getters fail with BoxDecodeError
// naming the record and field when the value is of another kind.
class BoxFieldTable {
public:
    // Reads the field-count byte and that many pairs.
    static BoxFieldTable read(BoxReader& reader, QString recordName);

    // Null for a missing index.
    const BoxValue& at(quint8 index) const;

    QString requireText(quint8 index, const char* field) const;
    std::optional<QString> optionalText(quint8 index, const char* field) const;
    // Any number, truncated towards zero.
    qint64 requireInteger(quint8 index, const char* field) const;
    std::optional<qint64> optionalInteger(quint8 index, const char* field) const;
    // As optionalInteger, for fields held in an int; a value beyond it fails.
    std::optional<int> optionalInt32(quint8 index, const char* field) const;
    bool requireBoolean(quint8 index, const char* field) const;
    time::DateTime requireDateTime(quint8 index, const char* field) const;
    // Fails unless the value is of `kind`; a null passes when `nullable`.
    const BoxValue& requireKind(quint8 index, const char* field, BoxValueKind kind,
                                bool nullable) const;
    [[noreturn]] void fail(quint8 index, const char* field, const QString& expected) const;

private:
    const BoxValue* find(quint8 index) const;

    QString m_recordName;
    // Records have a handful of fields: a short list beats a table of 256.
    std::vector<std::pair<quint8, BoxValue>> m_values;
};

// Helpers that make a record's field values.
BoxValue textOrNull(const std::optional<QString>& text);
BoxValue integerOrNull(const std::optional<qint64>& integer);

// An adapter for a record stored as a field count, then index/value pairs in index order.
// One table (fieldsOf) drives writing and the named form; reading is the record's own.
template <typename T>
class BoxFieldRecordAdapter : public BoxRecordAdapterOf<T> {
protected:
    virtual QString recordName() const = 0;
    // Every field of the record, in index order.
    virtual QList<BoxField> fieldsOf(const T& record) const = 0;
    virtual T fromFields(const BoxFieldTable& fields) const = 0;

private:
    T readRecord(BoxReader& reader) const final {
        return fromFields(BoxFieldTable::read(reader, recordName()));
    }
    void writeRecord(BoxWriter& writer, const T& record) const final {
        const QList<BoxField> fields = fieldsOf(record);
        writer.writeByte(static_cast<quint8>(fields.size()));
        for (const BoxField& field : fields) {
            writer.writeByte(field.index);
            writer.writeValue(field.value);
        }
    }
    BoxValue describeRecord(const T& record) const final {
        std::vector<BoxMapEntry> named;
        for (BoxField& field : fieldsOf(record)) {
            named.push_back({BoxValue::text(field.name), std::move(field.value)});
        }
        return BoxValue::map(std::move(named));
    }
};

} // namespace varnette::app
