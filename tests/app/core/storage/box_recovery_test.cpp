// Opening a box whose file has a damaged tail, or frames this program can't read.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class BoxRecoveryTest : public BoxStoreTest {
protected:
    // Three frames "a", "b", "c" written by the store; answers their bytes.
    QByteArray writeThree() {
        auto box = open("damaged");
        await(box->put("a", BoxValue::text("first")));
        await(box->put("b", BoxValue::text("second")));
        await(box->put("c", BoxValue::text("third")));
        // The store is replaced before the bytes are read, because the tests go on to damage the
        // file and the next open has to load it from disk again.
        reopenStore();
        return readFile(path("damaged.box"));
    }

    // The side files that recovery wrote.
    QStringList sideFiles() const {
        return QDir(dir()).entryList({QStringLiteral("damaged.*.cut")}, QDir::Files);
    }
};

} // namespace

TEST_F(BoxRecoveryTest, StrayBytesAfterTheLastFrameAreCutAndKept) {
    const QByteArray whole = writeThree();
    // One to three bytes are too few even for the four-byte length that starts a frame. With stray
    // = 2 the tail is 07 00. Each pass rewrites the file from `whole`, so the "d" written by the
    // pass before is gone.
    for (int stray = 1; stray <= 3; ++stray) {
        SCOPED_TRACE(stray);
        const QByteArray extra = QByteArray("\x07\x00\x00", 3).left(stray);
        reopenStore();
        writeFile(path("damaged.box"), whole + extra);

        // The capture has to be in place before the open, since the recovery message is printed
        // while the box is being opened.
        StdoutCapture output;
        auto box = open("damaged");
        const QString printed = output.take();
        EXPECT_TRUE(printed.contains("Recovering corrupted box.\n"));
        EXPECT_EQ(box->keys(), (QList<BoxKey>{"a", "b", "c"}));
        EXPECT_EQ(readFile(path("damaged.box")), whole);

        const QStringList sides = sideFiles();
        ASSERT_EQ(sides.size(), 1);
        EXPECT_EQ(readFile(path(sides[0])), extra);
        EXPECT_TRUE(printed.contains(path(sides[0]))); // says where the bytes went
        // The side file goes before the next pass, which again expects to find exactly one.
        QFile::remove(path(sides[0]));

        // The next write goes where the stray bytes were.
        await(box->put("d", BoxValue::text("fourth")));
        reopenStore();
        StdoutCapture quiet;
        EXPECT_EQ(open("damaged")->length(), 4);
        EXPECT_FALSE(quiet.take().contains("Recovering"));
    }
}

// The damaged frame and everything behind it leave the box, even "c", whose own bytes are intact.
// Both frames end up in the side file, and the box file keeps "a" alone.
TEST_F(BoxRecoveryTest, AFrameWithAWrongChecksumEndsTheBoxThere) {
    QByteArray bytes = writeThree();
    const BoxValue first = BoxValue::text("first");
    const qsizetype firstLength = encodeFrame("a", &first).size();
    // Offset 6 lies past the four length bytes of the second frame, so its length still fits and
    // it is the checksum that gives the damage away.
    bytes[firstLength + 6] = 'X'; // inside the value of "b"
    writeFile(path("damaged.box"), bytes);

    StdoutCapture output;
    auto box = open("damaged");
    EXPECT_TRUE(output.take().contains("Recovering corrupted box."));
    EXPECT_EQ(box->keys(), (QList<BoxKey>{"a"}));
    EXPECT_EQ(readFile(path("damaged.box")), bytes.left(firstLength));
    const QStringList sides = sideFiles();
    ASSERT_EQ(sides.size(), 1);
    EXPECT_EQ(readFile(path(sides[0])), bytes.mid(firstLength));
}

TEST_F(BoxRecoveryTest, ALengthTooShortOrTooLongIsADamagedTail) {
    const QByteArray whole = writeThree();
    // A frame's length is little-endian and counts the whole frame, itself and the four-byte
    // checksum included. A length of 7 is less than those two fields take together (8), and 255
    // reaches past the 8 bytes that are there.
    const char* tails[] = {"07000000 0000000000", "ff000000 0000000000"};
    for (const char* tail : tails) {
        writeFile(path("damaged.box"), whole + fromHex(tail));
        reopenStore();
        StdoutCapture output;
        EXPECT_EQ(open("damaged")->length(), 3) << tail;
        EXPECT_EQ(readFile(path("damaged.box")), whole);
    }
}

// A matching checksum means the bytes are as they were written, so this isn't treated as a damaged
// tail: cutting it off would throw away data that another program may be able to read.
TEST_F(BoxRecoveryTest, AGoodFrameThatDoesNotDecodeFailsTheOpenAndTouchesNothing) {
    // The checksum covers the frame from its length field on, so the length must already count the
    // four bytes appended here.
    const auto withChecksum = [](QByteArray frame) {
        const quint32 crc = boxCrc32(frame);
        frame.append(reinterpret_cast<const char*>(&crc), 4); // little-endian machine
        return frame;
    };
    // A frame under the text key "k" whose value is 200,000 nested lists: read recursively
    // without a limit, it overflows the stack.
    const QByteArray deepValue = nestedListBytes(200000);
    QByteArray deepFrame(4, '\0');
    // The sum is the length field (4), the text key (3), the value and the checksum (4).
    qToLittleEndian<quint32>(4 + 3 + deepValue.size() + 4, deepFrame.data());
    deepFrame += fromHex("01 01 6b") + deepValue;
    struct Case {
        QByteArray frameWithoutChecksum;
        const char* message;
    };
    // The lengths are right, so that decoding is what fails. The first is 14: 4 for the length, 1
    // and 4 for the key, 1 for the value, 4 for the checksum. In the second the value announces 9
    // bytes but 3 come before the checksum. In the third, 1f is type 31.
    const Case cases[] = {
        {fromHex("0e000000 02 01000000 00"), "Unsupported key type. Frame might be corrupted."},
        {fromHex("13000000 01 01 6b 04 09000000 616263"), "Not enough bytes available."},
        {fromHex("0c000000 01 01 6b 1f"), "Cannot read, unknown typeId: 31. Did you forget to "
                                          "register an adapter?"},
        {deepFrame, "The value is nested deeper than 1024 levels."},
    };
    const QByteArray whole = writeThree();
    for (const Case& c : cases) {
        const QByteArray bytes = whole + withChecksum(c.frameWithoutChecksum);
        writeFile(path("damaged.box"), bytes);
        reopenStore();
        try {
            open("damaged");
            ADD_FAILURE() << "opened";
        } catch (const BoxDecodeError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        // After the failed open the file still has its odd frame, the lock is released and no side
        // file appears, so a later open meets the same state.
        EXPECT_EQ(readFile(path("damaged.box")), bytes);
        EXPECT_FALSE(QFileInfo::exists(path("damaged.lock")));
        EXPECT_TRUE(sideFiles().isEmpty());
    }
}
