// The bytes of frames, keys and values, against hand-checked fixtures.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_type_bytes.h"

#include <limits>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

// 2024-05-01T21:08:30.125Z; as float64 little-endian: 00d092cc5ff37842.
constexpr qint64 kMs = 1714597710125;

// One frame in both forms. The length counts the whole frame, itself and the CRC included: a null
// under an integer key takes 4 + 5 + 1 + 4 = 14 bytes, 0e000000 in little-endian. An integer key
// is the byte 00 and four bytes; a text key is 01, a length byte and its UTF-8. No value at all
// means a deletion, whose frame goes from the key straight to the CRC.
struct FrameFixture {
    const char* what;
    BoxKey key;
    std::optional<BoxValue> value;
    const char* hex; // length | key | value | CRC-32
};

// The UTC and the local date-time hold the same milliseconds and differ only in the flag byte
// after them, 01 against 00, and so in their CRC.
const FrameFixture kFrames[] = {
    {"null under integer key 7", 7, BoxValue(), "0e000000 00 07000000 00 d584634f"},
    {"integer 42", "n", BoxValue::integer(42), "14000000 01 01 6e 01 0000000000004540 b37001a7"},
    {"boolean true", "b", BoxValue::boolean(true), "0d000000 01 01 62 03 01 37c1e385"},
    {"text hé", "t", BoxValue::text(QStringLiteral("hé")),
     "13000000 01 01 74 04 03000000 68c3a9 c8c174bd"},
    {"list [1, \"a\", null]", "l",
     BoxValue::list({BoxValue::integer(1), BoxValue::text("a"), BoxValue()}),
     "20000000 01 01 6c 0a 03000000 01 000000000000f03f 04 01000000 61 00 f5a4b342"},
    {"UTC date-time", "d", BoxValue::dateTime(DateTime::fromMillisecondsSinceEpoch(kMs, true)),
     "15000000 01 01 64 12 00d092cc5ff37842 01 a5af2f76"},
    {"local date-time", "d", BoxValue::dateTime(DateTime::fromMillisecondsSinceEpoch(kMs, false)),
     "15000000 01 01 64 12 00d092cc5ff37842 00 339f2801"},
    {"deletion of t", "t", std::nullopt, "0b000000 01 01 74 d765dad0"},
};

} // namespace

// The nine digits are the customary check input for CRC-32, so this pins the algorithm
// independently of the frame fixtures, which all end in such a sum.
TEST(BoxFormat, Crc32IsTheStandardOne) {
    EXPECT_EQ(boxCrc32("123456789"), 0xCBF43926u);
}

TEST(BoxFormat, FramesMatchTheirFixturesBothWays) {
    for (const FrameFixture& fixture : kFrames) {
        SCOPED_TRACE(fixture.what);
        const QByteArray expected = fromHex(fixture.hex);
        // A null pointer asks for a deletion frame. Both sides are compared as hex so that a
        // mismatch prints readable bytes.
        EXPECT_EQ(encodeFrame(fixture.key, fixture.value ? &*fixture.value : nullptr).toHex(),
                  expected.toHex());

        const BoxFileScan scan = scanBoxFile(expected, recordRegistry());
        ASSERT_EQ(scan.frames.size(), 1u);
        // The good length reaches the end of the input, so the scan left no bytes over as damaged.
        EXPECT_EQ(scan.goodLength, expected.size());
        EXPECT_EQ(scan.frames[0].key, fixture.key);
        EXPECT_EQ(scan.frames[0].length, quint32(expected.size()));
        // Comparing the optionals keeps two cases apart: key 7 holds a null value, while the
        // deletion of "t" holds no value.
        EXPECT_EQ(scan.frames[0].value, fixture.value);
    }
}

TEST(BoxFormat, DateTimesKeepWholeMillisecondsRoundedDown) {
    // Built from microseconds so that a part below the millisecond reaches the encoder.
    const auto encoded = [](qint64 microseconds) {
        return encodeValue(
            BoxValue::dateTime(DateTime::fromMicrosecondsSinceEpoch(microseconds, true)));
    };
    // 1714597710125999 µs loses its last three digits and comes back as 1714597710125 ms.
    EXPECT_EQ(decodeValue(encoded(kMs * 1000 + 999)).asDateTime(),
              DateTime::fromMillisecondsSinceEpoch(kMs, true));
    // Before the epoch "down" is away from zero: -1 µs is the millisecond -1.
    EXPECT_EQ(decodeValue(encoded(-1)).asDateTime(),
              DateTime::fromMillisecondsSinceEpoch(-1, true));
}

TEST(BoxFormat, IntegersTravelAsFloat64) {
    constexpr qint64 k2p53 = qint64(1) << 53;
    StdoutCapture output;
    // Exact up to 2^53; 2^53 + 1 has no float64 and comes back as 2^53, with a warning.
    EXPECT_EQ(decodeValue(encodeValue(BoxValue::integer(-k2p53 + 1))).asInteger(), -k2p53 + 1);
    EXPECT_FALSE(output.take().contains(QStringLiteral("Warning")));

    StdoutCapture warned;
    // 9007199254740993 lies halfway between the float64 neighbours ...992 and ...994, and the tie
    // goes to the even one, 2^53. The warning names the integer as it was before rounding.
    EXPECT_EQ(decodeValue(encodeValue(BoxValue::integer(k2p53 + 1))).asInteger(), k2p53);
    EXPECT_TRUE(warned.take().contains(QStringLiteral("9007199254740993")));

    // The largest integers are written as the float64 ±2^63, outside the integer range; they
    // read back clamped rather than failing the box.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    StdoutCapture largest;
    // 2^63 - 1 rounds up to 2^63 as a float64, one past the integer range, and is clamped back to
    // the value it started from. The smallest integer, -2^63, is a power of two and needs no
    // rounding.
    EXPECT_EQ(decodeValue(encodeValue(BoxValue::integer(kMax))).asInteger(), kMax);
    EXPECT_TRUE(largest.take().contains(QStringLiteral("float64 9223372036854775808;")));
    EXPECT_EQ(decodeValue(encodeValue(BoxValue::integer(kMin))).asInteger(), kMin);

    // A float64 under an integer type byte is truncated towards zero, clamped to 64 bits.
    const struct {
        // The type byte 01, then the float64 in little-endian order: 9a99999999990bc0 is
        // 0xc00b99999999999a, which is -3.45.
        const char* hex;
        qint64 integer;
    } truncated[] = {
        {"01 9a99999999990bc0", -3},   // -3.45
        {"01 000000000000e043", kMax}, // 2^63
        {"01 0000000000001046", kMax}, // 2^98
        {"01 000000000000f07f", kMax}, // +infinity
        {"01 000000000000e0c3", kMin}, // -2^63, exact
        {"01 000000000000f0ff", kMin}, // -infinity
    };
    for (const auto& c : truncated) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(decodeValue(fromHex(c.hex)).asInteger(), c.integer);
    }
    // NaN has no side to clamp to, so it is the one float64 here that fails to decode.
    EXPECT_THROW(decodeValue(fromHex("01 000000000000f87f")), BoxDecodeError); // NaN
}

TEST(BoxFormat, EveryValueKindRoundTrips) {
    // The date-time without a zone is used below by its position, 12, so a value inserted before
    // it would shift that check. The byte array is given its length because it starts with a zero
    // byte.
    const BoxValue values[] = {
        BoxValue::number(-0.1),
        BoxValue::bytes(QByteArray("\x00\xff", 2)),
        BoxValue::integers({1, -2}),
        BoxValue::integers({3}, true),
        BoxValue::numbers({0.5, 2.25}),
        BoxValue::numbers({1.5}, true),
        BoxValue::booleans({true, false}),
        BoxValue::texts({"a", "蓝"}),
        BoxValue::texts({"x"}, true),
        BoxValue::list({BoxValue::boolean(false)}, true),
        BoxValue::map({{BoxValue::text("k"), BoxValue::integer(1)},
                       {BoxValue::integer(2), BoxValue::list({})}}),
        BoxValue::links({"other", {BoxKey(3), BoxKey("x")}}),
        BoxValue::dateTime(DateTime::fromMillisecondsSinceEpoch(kMs, false), false),
        BoxValue::bigInteger("-123456789012345678901234567890"),
        BoxValue::duration(std::chrono::milliseconds(90061)),
    };
    for (const BoxValue& value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(decodeValue(encodeValue(value)), value);
    }
    // The type bytes of the zone-less date-time and the duration.
    EXPECT_EQ(encodeValue(values[12]).at(0), 16);
    // 1999 µs is cut to 1 ms, stored as the float64 1.0 behind the type byte 0x14.
    EXPECT_EQ(encodeValue(BoxValue::duration(std::chrono::microseconds(1999))).toHex(),
              fromHex("14 000000000000f03f").toHex()); // whole milliseconds, truncated
}

// The text limit counts UTF-8 bytes, not characters: 85 characters of three bytes make 255 and
// pass, 86 make 258 and fail. Integer keys go from 0 to 2^32 - 1, so -1 and 4294967296 are both
// refused when the key is made, before anything is written.
TEST(BoxFormat, TextKeysOfAtMost255Utf8BytesAndIntegerKeysOf32Bits) {
    EXPECT_NO_THROW(BoxKey(QString(255, QLatin1Char('a'))));
    EXPECT_THROW(BoxKey(QString(256, QLatin1Char('a'))), BoxKeyError);
    EXPECT_NO_THROW(BoxKey(QString(85, QChar(0x84DD)))); // 85 × 3 bytes
    EXPECT_THROW(BoxKey(QString(86, QChar(0x84DD))), BoxKeyError);
    EXPECT_NO_THROW(BoxKey(qint64(4294967295)));
    EXPECT_THROW(BoxKey(qint64(4294967296)), BoxKeyError);
    EXPECT_THROW(BoxKey(-1), BoxKeyError);
    // Skips the four length bytes and takes the key: the type byte 00, then the four bytes of
    // 4294967295.
    EXPECT_EQ(encodeFrame(qint64(4294967295), nullptr).mid(4, 5).toHex(), "00ffffffff");
}

TEST(BoxFormat, KeysSortIntegersFirstThenTextByCodeUnits) {
    // The text "10" comes after the integer 4294967295, since the kind of key decides before its
    // content. Among texts, "B" (0x42) comes before "a" (0x61), so case is not folded.
    const QList<BoxKey> sorted = {
        0, 9, 4294967295, "", "10", "B", "a", "é", QString(1, QChar(0xFF5E))};
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        EXPECT_LT(sorted[i - 1], sorted[i]) << sorted[i].toString().toStdString();
    }
}

TEST(BoxFormat, DecodedTextsKeepNoRoomBeyondTheirCharacters) {
    // UTF-8 of one to three bytes a character: each decoded text as long as it reads.
    const QString texts[] = {QStringLiteral("ascii only"), QStringLiteral("一首很好听的歌 (Live)"),
                             QStringLiteral("é~"), QString()};
    for (const QString& text : texts) {
        const QString value = decodeValue(encodeValue(BoxValue::text(text))).asText();
        EXPECT_EQ(value, text);
        // UTF-8 can take more bytes than the text has UTF-16 units: "é~" is three bytes and two
        // units. Room reserved by the byte count would leave one unit spare and fail here.
        EXPECT_EQ(value.capacity(), value.size()) << text.toStdString();
        // Without the length field the bytes start at the key's type byte, which is where readKey
        // expects to begin. The CRC behind the key stays unread.
        const QByteArray keyBytes = encodeFrame(text, nullptr).mid(4);
        BoxReader reader(keyBytes, recordRegistry());
        const BoxKey key = reader.readKey();
        EXPECT_EQ(key.text(), text);
        EXPECT_EQ(key.text().capacity(), key.text().size()) << text.toStdString();
    }
}

TEST(BoxFormat, DecodingFailuresNameTheirCause) {
    struct Case {
        const char* hex;
        const char* message;
    };
    // The first text claims five bytes and has two; the list claims 4294967295 elements and has a
    // byte for one. An unknown type is named by the number as stored: 1e is 30, and 0010 behind
    // byte 15 is 0x1000 in little-endian, 4096.
    const Case cases[] = {
        {"04 05000000 6162", "Not enough bytes available."},
        {"1e", "Cannot read, unknown typeId: 30. Did you forget to register an adapter?"},
        {"80 00", "Cannot read, unknown typeId: 128. Did you forget to register an adapter?"},
        {"15 0010", "Cannot read, unknown typeId: 4096. Did you forget to register an adapter?"},
        {"0a ffffffff 00", "Not enough bytes available."},
        // 2^62 and -2^62 milliseconds: past what microseconds hold.
        {"14 000000000000d043", "The stored duration is out of range: 4611686018427387904 ms."},
        {"14 000000000000d0c3", "The stored duration is out of range: -4611686018427387904 ms."},
    };
    for (const Case& c : cases) {
        try {
            // A value that decodes goes on to ADD_FAILURE. An exception of another type isn't
            // caught here and fails the test as well.
            decodeValue(fromHex(c.hex));
            ADD_FAILURE() << c.hex << " decoded";
        } catch (const BoxDecodeError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.hex;
        }
    }
}

// The limit is inclusive and applies to depth, not to the number of lists. The outer list with two
// branches of 1023 levels is 1024 deep on either branch and decodes, although it holds 2047 lists.
TEST(BoxFormat, ValuesNestAtMost1024Levels) {
    EXPECT_NO_THROW(decodeValue(nestedListBytes(1024)));
    // Siblings don't add up: each level is left before the next one is read.
    EXPECT_NO_THROW(
        decodeValue(fromHex("0a 02000000") + nestedListBytes(1023) + nestedListBytes(1023)));
    EXPECT_THROW(decodeValue(nestedListBytes(1025)), BoxDecodeError);
}

namespace {

// No adapter may be registered for this type, since the test of writing an unregistered type
// depends on the lookup finding none.
struct Unregistered {
    int n = 0;
    QString toString() const { return QStringLiteral("Unregistered"); }
    friend bool operator==(const Unregistered&, const Unregistered&) = default;
};

// A record of an extended type id (224 and above).
struct Wide {
    quint8 n = 0;
    QString toString() const { return QStringLiteral("Wide"); }
    friend bool operator==(const Wide&, const Wide&) = default;
};

// The type id is a constructor argument, so one class can be registered under several ids.
// readRecord and writeRecord have to agree on the single byte that makes up a record.
class WideAdapter final : public BoxRecordAdapterOf<Wide> {
public:
    explicit WideAdapter(int typeId = 300)
        : m_typeId(typeId) {}
    int typeId() const override { return m_typeId; }

protected:
    Wide readRecord(BoxReader& reader) const override { return {reader.readByte()}; }
    void writeRecord(BoxWriter& writer, const Wide& wide) const override {
        writer.writeByte(wide.n);
    }
    BoxValue describeRecord(const Wide& wide) const override { return BoxValue::integer(wide.n); }

private:
    int m_typeId;
};

} // namespace

TEST(BoxAdapterRegistry, EnforcesTheTypeIdRules) {
    BoxAdapterRegistry registry;
    // Id 0 is taken here, so the second registration of 0 below has to be refused as a duplicate
    // and not as out of range.
    registry.registerAdapter(std::make_shared<WideAdapter>(0));
    registry.registerAdapter(std::make_shared<WideAdapter>(kMaxTypeId));
    // Returns the message of the refusal, or an empty text when the registration went through,
    // which then fails the comparison.
    const auto messageOf = [&](int typeId) {
        try {
            registry.registerAdapter(std::make_shared<WideAdapter>(typeId));
        } catch (const BoxError& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf(0), "There is already a TypeAdapter for typeId 0.");
    EXPECT_EQ(messageOf(65440),
              "TypeId 65440 not allowed. Type ids must be in the range 0 <= typeId <= 65439.");
    EXPECT_EQ(messageOf(-1),
              "TypeId -1 not allowed. Type ids must be in the range 0 <= typeId <= 65439.");
}

TEST(BoxAdapterRegistry, ExtendedTypeIdsGoBehindByte21) {
    BoxAdapterRegistry registry;
    registry.registerAdapter(std::make_shared<WideAdapter>(300));
    const BoxValue wide = BoxValue::recordOf(Wide{9});
    // The registry is passed to both directions, because the adapter for id 300 is registered only
    // in this local one.
    const QByteArray bytes = encodeValue(wide, registry);
    EXPECT_EQ(bytes.toHex(), fromHex("15 8c01 09").toHex()); // 300 + 96 = 0x018c
    EXPECT_EQ(decodeValue(bytes, registry), wide);
}

TEST(BoxAdapterRegistry, WritingAnUnregisteredTypeFails) {
    try {
        // The record sits inside a list, so the failure has to come through the writing of the
        // list's elements too.
        encodeValue(BoxValue::list({BoxValue::recordOf(Unregistered{})}));
        ADD_FAILURE() << "written";
    } catch (const BoxError& error) {
        EXPECT_TRUE(error.message().startsWith("Cannot write, unknown type: "));
        EXPECT_TRUE(error.message().contains("Unregistered"));
        EXPECT_TRUE(error.message().endsWith(". Did you forget to register an adapter?"));
    }
}
