#pragma once

#include <QtGlobal>

namespace varnette::app {

// Type bytes of the file that aren't a value kind of their own.
inline constexpr quint8 kExtendedTypeByte = 21;
// Bytes 0 to 31 belong to the store; adapters below kFirstExtendedTypeId use N + 32.
inline constexpr int kReservedTypeBytes = 32;
inline constexpr int kFirstExtendedTypeId = 224;
inline constexpr int kExtendedTypeIdOffset = 96;
inline constexpr int kMaxTypeId = 65535 - kExtendedTypeIdOffset;

// Key bytes.
inline constexpr quint8 kIntegerKeyByte = 0;
inline constexpr quint8 kTextKeyByte = 1;

// The number an adapter's records carry in the file: one byte below 256, else the two bytes
// behind kExtendedTypeByte.
constexpr int wireIdOf(int typeId) {
    return typeId < kFirstExtendedTypeId ? typeId + kReservedTypeBytes
                                         : typeId + kExtendedTypeIdOffset;
}

} // namespace varnette::app
