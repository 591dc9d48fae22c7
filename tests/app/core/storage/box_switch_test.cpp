// Boxes replaced together: whole, and after a kill at each step of the switch, the next open
// finds either every box as it was or every box replaced.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_switch.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

using Entries = QList<std::pair<BoxKey, BoxValue>>;

// Keys and values are numbered from 0: ("new", 2) gives "new0" with "new value 0" and "new1" with
// "new value 1".
Entries textEntries(const QString& prefix, int count) {
    Entries entries;
    for (int n = 0; n < count; ++n) {
        entries.append({QStringLiteral("%1%2").arg(prefix).arg(n),
                        BoxValue::text(QStringLiteral("%1 value %2").arg(prefix).arg(n))});
    }
    return entries;
}

class BoxSwitchTest : public BoxStoreTest {
protected:
    // The boxes start with different numbers of entries, 3 and 5, so a mix of old and new contents
    // can't pass for either whole state.
    BoxSwitchTest() {
        await(open("first")->putAll(textEntries("old", 3)));
        await(open("second")->putAll(textEntries("old", 5)));
    }

    // Both boxes must be open in the current store, because box() throws for one that isn't. One
    // box grows to 40 entries and the other shrinks to 2.
    std::vector<BoxReplacement> replacements() {
        return {{store().box("first"), textEntries("new", 40)},
                {store().box("second"), textEntries("new", 2)}};
    }

    // Each box's keys in order.
    QList<QList<BoxKey>> keysOfBoth() { return {open("first")->keys(), open("second")->keys()}; }
    // These are the files a switch needs while it is under way: the new contents beside each box,
    // and the marker that says they are complete.
    QStringList leftovers() const {
        return QDir(dir()).entryList({QStringLiteral("*.next"), QStringLiteral("boxes.switching")},
                                     QDir::Files);
    }
};

QList<BoxKey> keysOf(const Entries& entries) {
    QList<BoxKey> keys;
    for (const auto& [key, value] : entries) {
        keys.append(key);
    }
    // A box lists its text keys in text order, which differs from the order of the numbers:
    // "new10" comes before "new2".
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST_F(BoxSwitchTest, TheBoxesTakeTheirNewContentsAndGoOnFromThem) {
    // This handle is taken before the switch and used after it, so the open box itself has to take
    // over the new contents.
    auto first = store().box("first");
    await(replaceBoxesTogether(replacements()));
    EXPECT_EQ(first->keys(), keysOf(textEntries("new", 40)));
    EXPECT_EQ(first->get("new7"), BoxValue::text("new value 7"));
    // The replaced entries don't count as deleted, since their frames went away with the old file.
    EXPECT_EQ(first->deletedEntries(), 0);
    EXPECT_EQ(leftovers(), QStringList());
    // The file is the new frames alone, and writes land behind them.
    await(first->put("after", BoxValue::text("written after")));
    reopenStore();
    Entries expected = textEntries("new", 40);
    expected.append({"after", BoxValue::text("written after")});
    EXPECT_EQ(keysOfBoth(),
              (QList<QList<BoxKey>>{keysOf(expected), keysOf(textEntries("new", 2))}));
    EXPECT_EQ(open("first")->get("after"), BoxValue::text("written after"));
    // The new file is the owner's alone, as the box was.
    EXPECT_EQ(QFile::permissions(path("first.box")) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BoxSwitchTest, AnOpenAfterAKillFindsTheOldOrTheNewBoxesNeverAMix) {
    const QList<QList<BoxKey>> old = {keysOf(textEntries("old", 3)), keysOf(textEntries("old", 5))};
    const QList<QList<BoxKey>> replaced = {keysOf(textEntries("new", 40)),
                                           keysOf(textEntries("new", 2))};
    struct Case {
        const char* killed;
        int nextFilesWritten; // of the two boxes
        bool marked;
        int renamed;
        bool findsNew;
    };
    // The marker decides: without it the old boxes stay, with it the switch is finished on the
    // next open, however many renames were done. The cases that expect the old boxes must come
    // first. putAll adds to what a box holds, so after a finished switch "first" would start with
    // 40 + 3 keys.
    const Case cases[] = {
        {"while the first new content is written", 0, false, 0, false},
        {"before the marker", 2, false, 0, false},
        {"after the marker", 2, true, 0, true},
        {"after the first rename", 2, true, 1, true},
        {"after both renames", 2, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killed);
        QFile::remove(path("boxes.switching"));
        reopenStore();
        await(open("first")->putAll(textEntries("old", 3)));
        await(open("second")->putAll(textEntries("old", 5)));
        const std::vector<BoxReplacement> boxes = replacements();
        // The steps of a switch are carried out by hand from here on, as far as the case says, so
        // that it can stop between any two of them.
        for (int n = 0; n < c.nextFilesWritten; ++n) {
            boxes[n].box->writeNext(boxes[n].entries, recordRegistry());
        }
        if (c.nextFilesWritten == 0) {
            // Three bytes don't even complete a frame's length field, so this new file is plainly
            // unfinished.
            writeFile(path("first.next"), encodeFrame("half", nullptr).first(3));
        }
        if (c.marked) {
            writeFile(path("boxes.switching"), {});
        }
        for (int n = 0; n < c.renamed; ++n) {
            const QString name = boxes[n].box->name();
            // QFile::rename doesn't replace an existing file, so the old box has to go first.
            QFile::remove(path(name + ".box"));
            ASSERT_TRUE(QFile::rename(path(name + ".next"), path(name + ".box")));
        }
        reopenStore(); // the kill: the boxes never close
        EXPECT_EQ(keysOfBoth(), c.findsNew ? replaced : old);
        // Either way the new files are used up: thrown away without the marker, renamed into place
        // with it.
        EXPECT_EQ(QDir(dir()).entryList({QStringLiteral("*.next")}, QDir::Files), QStringList());
    }
}

TEST_F(BoxSwitchTest, ABoxWrittenMeanwhileOrAFailedWriteLeavesEveryBoxAsItWas) {
    const QList<QList<BoxKey>> old = {keysOf(textEntries("old", 3)), keysOf(textEntries("old", 5))};
    // A write to a box while its new content is being written would be lost by the switch.
    QCoro::Task<void> switching = replaceBoxesTogether(replacements());
    // A QCoro task starts running when it is called, so the switch is already under way when this
    // write arrives. Its error comes out where the task is awaited, below.
    await(store().box("second")->put("meanwhile", BoxValue::text("kept")));
    EXPECT_THROW(await(std::move(switching)), BoxFileError);
    EXPECT_TRUE(store().box("second")->containsKey("meanwhile"));
    EXPECT_EQ(store().box("first")->keys(), old[0]);
    EXPECT_EQ(leftovers(), QStringList());

    // The second box's new file is refused halfway, as on a full disk.
    reopenStore([](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        // The first box's new file is written in full before this one fails, so the cleanup has a
        // complete file to remove as well as a half-written one.
        if (file.fileName().endsWith(QStringLiteral("second.next"))) {
            writeAtOffset(file, offset, bytes.first(bytes.size() / 2));
            return -1;
        }
        return writeAtOffset(file, offset, bytes);
    });
    // The new store has no open boxes yet, and replacements() looks both up among the open ones.
    open("first");
    open("second");
    EXPECT_THROW(await(replaceBoxesTogether(replacements())), BoxFileError);
    EXPECT_EQ(store().box("first")->keys(), old[0]);
    EXPECT_EQ(leftovers(), QStringList());
    // The check is repeated from the file, as the box in memory could look right while its file
    // had changed.
    reopenStore();
    EXPECT_EQ(open("first")->keys(), old[0]);
}
