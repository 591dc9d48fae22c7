#pragma once

// Checks a record adapter against a hand-checked hex fixture of the value bytes (type byte
// and record bytes), both ways.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

namespace varnette::app::testing {

template <typename T>
void expectRecordFixture(const T& record, const char* hex) {
    const QByteArray expected = fromHex(hex);
    const BoxValue value = BoxValue::recordOf(record);
    EXPECT_EQ(encodeValue(value).toHex(), expected.toHex());
    const BoxValue decoded = decodeValue(expected);
    ASSERT_NE(decoded.recordAs<T>(), nullptr) << decoded.toString().toStdString();
    EXPECT_EQ(*decoded.recordAs<T>(), record) << decoded.toString().toStdString();
}

// The record that the bytes decode to; fails the test when they don't decode to a T.
template <typename T>
T decodeRecord(const QByteArray& bytes) {
    const BoxValue decoded = decodeValue(bytes);
    if (const T* record = decoded.recordAs<T>()) {
        return *record;
    }
    ADD_FAILURE() << "decoded " << decoded.toString().toStdString();
    return T();
}

// The message of the decode error the bytes raise, or empty when they decode.
inline QString decodeError(const QByteArray& bytes) {
    try {
        decodeValue(bytes);
    } catch (const BoxDecodeError& error) {
        return error.message();
    }
    return {};
}

} // namespace varnette::app::testing
