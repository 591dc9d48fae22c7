// Reading and writing an open box: keys, automatic keys, deletions, clearing, closing.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_switch.h"
#include "app/feature/recent/domain/recent_playback_entry.h"

#include <QFileInfo>
#include <functional>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class BoxTest : public BoxStoreTest {};

BoxValue text(const char* value) {
    return BoxValue::text(QString::fromUtf8(value));
}

} // namespace

TEST_F(BoxTest, ReadsSeeWritesAtOnceAndAfterReopening) {
    auto box = open("Mixed");
    // The name is folded to lower case, for the file too, so "Mixed" and "MIXED" reach the same
    // box.
    EXPECT_EQ(box->name(), "mixed");
    await(box->put("a", text("1")));
    await(box->putAll({{"b", text("2")}, {7, BoxValue::integer(3)}, {"a", text("4")}}));
    EXPECT_EQ(box->get("a"), text("4"));
    EXPECT_EQ(box->get("zz", text("fallback")), text("fallback"));
    EXPECT_TRUE(box->containsKey(7));
    // The integer 7 and the text "7" are different keys.
    EXPECT_FALSE(box->containsKey("7"));
    // The bytes are in the file when the calls complete, one frame per value.
    const BoxValue values[] = {text("1"), text("2"), BoxValue::integer(3), text("4")};
    // Both values of "a" are in the file, in the order they were written: a later write adds a
    // frame and leaves the earlier one. Hex makes a mismatch readable in the test output.
    EXPECT_EQ(readFile(path("mixed.box")).toHex(),
              (encodeFrame("a", &values[0]) + encodeFrame("b", &values[1]) +
               encodeFrame(7, &values[2]) + encodeFrame("a", &values[3]))
                  .toHex());

    reopenStore();
    box = open("MIXED");
    EXPECT_EQ(box->keys(), (QList<BoxKey>{7, "a", "b"}));
    // The values follow the order of the keys, not the order of writing: 7, then "a", then "b".
    EXPECT_EQ(box->values(), (QList<BoxValue>{BoxValue::integer(3), text("4"), text("2")}));
    EXPECT_EQ(box->deletedEntries(), 1); // "a" was written twice
}

TEST_F(BoxTest, AScanVisitsTheValuesInKeyOrderAndStopsAtTheFirstMatch) {
    auto box = open("scan");
    await(box->putAll({{"b", text("2")}, {"a", text("1")}, {"c", text("3")}}));
    QStringList visited;
    const bool found = box->anyOf([&](const BoxKey& key, const BoxValue& value) {
        visited.append(key.text() + value.asText());
        return value.asText() == "2";
    });
    EXPECT_TRUE(found);
    // The entries were written as b, a, c but are visited by key, and "c" isn't visited once "b"
    // has matched.
    EXPECT_EQ(visited, QStringList({"a1", "b2"}));
    EXPECT_FALSE(box->anyOf([](const BoxKey&, const BoxValue&) { return false; }));
}

TEST_F(BoxTest, TextKeysComeAfterAllIntegerKeys) {
    auto box = open("order");
    await(box->putAll({{"0", text("t0")},
                       {"", text("empty")},
                       {4294967295, text("max")},
                       {"Z", text("Z")},
                       {12, text("12")},
                       {"a", text("a")},
                       {0, text("0")}}));
    // Integers come first by value, up to the largest 32-bit one. Texts follow by character code,
    // so the empty text leads and "Z" stands before "a". The integer 0 and the text "0" are two
    // entries.
    const QList<BoxKey> expected = {0, 12, 4294967295, "", "0", "Z", "a"};
    EXPECT_EQ(box->keys(), expected);
    reopenStore();
    // The frames lie in the file in the order they were written, so opening has to sort the keys
    // anew.
    EXPECT_EQ(open("order")->keys(), expected);
}

TEST_F(BoxTest, AutomaticKeysCountOnFromTheHighestIntegerKeySeen) {
    auto box = open("auto");
    EXPECT_EQ(await(box->add(text("a"))), 0u);
    // addAll hands out consecutive keys and answers them in the order of the values.
    EXPECT_EQ(await(box->addAll({text("b"), text("c")})), (QList<quint32>{1, 2}));
    await(box->remove(2));
    EXPECT_EQ(await(box->add(text("d"))), 3u); // deleting the highest key doesn't hand it out again
    // An explicit integer key moves the counter too: after 10 the next automatic key is 11.
    await(box->put(10, text("explicit")));
    EXPECT_EQ(await(box->add(text("e"))), 11u);

    reopenStore(); // the counter is recomputed from the frames, deleted ones included
    box = open("auto");
    // Key 11 is the highest and is now deleted. Its frames are still in the file, so the next open
    // counts on from 11 and gives 12, not 11.
    await(box->remove(11));
    reopenStore();
    box = open("auto");
    EXPECT_EQ(await(box->add(text("f"))), 12u);

    await(box->clear());
    EXPECT_EQ(box->length(), 0);
    EXPECT_EQ(readFile(path("auto.box")).size(), 0);
    // Clearing empties the file, and with it goes what the counter is computed from, so the keys
    // start at 0 again.
    EXPECT_EQ(await(box->add(text("g"))), 0u);
}

TEST_F(BoxTest, NoAutomaticKeyBeyondTheLargestOne) {
    auto box = open("full");
    // 4294967295 is the largest 32-bit key, so the counter has nowhere to go: one more would wrap
    // around to 0 and overwrite an old entry.
    await(box->put(4294967295, text("last")));
    const qint64 size = readFile(path("full.box")).size();
    EXPECT_THROW(await(box->addAll({text("x"), text("y")})), BoxKeyError);
    EXPECT_EQ(box->keys(), (QList<BoxKey>{4294967295}));
    // The call is refused before anything is written, so neither of the two values leaves a trace
    // in memory or in the file.
    EXPECT_EQ(readFile(path("full.box")).size(), size);
}

TEST_F(BoxTest, ClearingAndAddingInOneCallKeepsTheCallOrder) {
    // The typed box is a view of a box that is already open, so the plain open comes first, here
    // and after the reopening.
    open("recent_playback");
    const auto entry = [](qint64 aid) {
        RecentPlaybackEntry e;
        e.aid = aid;
        e.title = QStringLiteral("t%1").arg(aid);
        return e;
    };
    auto recent = store().typedBox<RecentPlaybackEntry>("recent_playback");
    await(recent.addAll({entry(1), entry(2), entry(3)}));
    await(recent.clear());
    // After the clear the keys start at 0 again, so the new values get 0, 1 and 2 in the order
    // given. Keys left over from the first addAll would show in the check below.
    await(recent.addAll({entry(3), entry(1), entry(2)}));
    reopenStore();
    open("recent_playback");
    // The earlier view belongs to the store that was replaced, so a new one is taken.
    recent = store().typedBox<RecentPlaybackEntry>("recent_playback");
    EXPECT_EQ(recent.keys(), (QList<BoxKey>{0, 1, 2}));
    EXPECT_EQ(recent.values(), (QList<RecentPlaybackEntry>{entry(3), entry(1), entry(2)}));
}

TEST_F(BoxTest, DeletingAbsentKeysWritesNothing) {
    auto box = open("deletions");
    await(box->putAll({{"a", text("1")}, {"b", text("2")}}));
    const QByteArray before = readFile(path("deletions.box"));
    await(box->remove("missing"));
    await(box->removeAll({"missing", "also missing"}));
    EXPECT_EQ(readFile(path("deletions.box")), before);
    EXPECT_EQ(box->deletedEntries(), 0);

    // A key named twice in one call is deleted once.
    await(box->removeAll({"a", "a", "missing"}));
    // A frame with a null value records a deletion. The file grows by exactly one of them: the
    // repeated "a" and the absent key add nothing.
    EXPECT_EQ(readFile(path("deletions.box")).size(),
              before.size() + encodeFrame("a", nullptr).size());
    EXPECT_EQ(box->deletedEntries(), 1);
}

TEST_F(BoxTest, OneAppendPerWriteCall) {
    int appends = 0;
    // The writer passed to the store counts its calls and then writes as usual. Opening the new
    // box makes no call, or the first count below would be off.
    reopenStore([&](QFile& file, qint64 offset, QByteArrayView bytes) {
        ++appends;
        return writeAtOffset(file, offset, bytes);
    });
    auto box = open("appends");
    QList<std::pair<BoxKey, BoxValue>> many;
    // Each value has 41 characters, so the call encodes more than 20,000 bytes. They must still
    // reach the file in one piece.
    for (int i = 0; i < 500; ++i) { // well past the 4096-byte first buffer
        many.append({i, text("a value of some length to fill the buffer")});
    }
    await(box->putAll(many));
    EXPECT_EQ(appends, 1);
    // Three deletions make three frames, but again a single append.
    await(box->removeAll({1, 2, 3}));
    EXPECT_EQ(appends, 2);
}

TEST_F(BoxTest, AWriteThatCannotBeEncodedChangesNothing) {
    // No adapter is registered for this type, so a record of it can be put into a value but not
    // encoded.
    struct Unregistered {
        QString toString() const { return {}; }
        bool operator==(const Unregistered&) const = default;
    };
    auto box = open("unencodable");
    await(box->put("a", text("1")));
    // The entry for "a" could be encoded and comes before the one that fails. It must not take
    // effect either, so the whole call is encoded before the box changes.
    EXPECT_THROW(await(box->putAll({{"a", text("2")}, {"b", BoxValue::recordOf(Unregistered{})}})),
                 BoxError);
    EXPECT_EQ(box->get("a"), text("1"));
    EXPECT_FALSE(box->containsKey("b"));
    EXPECT_EQ(box->deletedEntries(), 0);
}

TEST_F(BoxTest, AClosedBoxRefusesEveryOperation) {
    auto box = open("closing");
    await(box->put("a", text("1")));
    EXPECT_TRUE(QFileInfo::exists(path("closing.lock")));
    await(box->close());
    EXPECT_FALSE(QFileInfo::exists(path("closing.lock")));
    EXPECT_FALSE(store().isBoxOpen("closing"));
    // The message is compared as well as the type, because other failures are a BoxError too.
    const auto expectClosed = [](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const BoxError& error) {
            EXPECT_EQ(error.message(), "Box has already been closed.");
        }
    };
    expectClosed([&] { box->get("a"); });
    expectClosed([&] { box->keys(); });
    expectClosed([&] { await(box->put("a", text("2"))); });
    expectClosed([&] { await(box->clear()); });
    // Closing a closed box is the exception: it does nothing and reports no error.
    EXPECT_NO_THROW(await(box->close()));
    EXPECT_THROW(store().box("closing"), BoxError);
    // The store answers the same for a box that was closed as for one that was never opened.
    EXPECT_THROW(store().box("never_opened"), BoxError);
    // It opens again, with its content.
    EXPECT_EQ(open("closing")->get("a"), text("1"));
}

TEST_F(BoxTest, ATypedBoxRefusesValuesOfAnotherType) {
    auto box = open("prefs");
    await(box->put("number", BoxValue::integer(1)));
    await(box->put("text", text("x")));
    // The type is not checked here, although the box also holds an integer. It is checked when a
    // value is read, so the text entry can still be used.
    const auto prefs = store().typedBox<QString>("prefs");
    EXPECT_EQ(prefs.get("text"), QStringLiteral("x"));
    EXPECT_EQ(prefs.get("absent", QStringLiteral("fallback")), QStringLiteral("fallback"));
    EXPECT_THROW(prefs.get("number"), BoxDecodeError);
    EXPECT_THROW(store().typedBox<RecentPlaybackEntry>("prefs").get("text"), BoxDecodeError);
}

// Two boxes get the same steps, one with its values in memory and one with them in the file alone.
// After each step their keys, values and file bytes must agree, so a difference points to the step
// that caused it.
TEST_F(BoxTest, ABoxKeepingItsValuesInTheFileReadsAndWritesAsOneInMemory) {
    struct Unregistered {
        QString toString() const { return {}; }
        bool operator==(const Unregistered&) const = default;
    };
    const auto entry = [](qint64 aid) {
        RecentPlaybackEntry e;
        e.aid = aid;
        e.title = QStringLiteral("t%1").arg(aid);
        return BoxValue::recordOf(e);
    };
    auto kept = open("kept");
    auto inFile = open("in_file");
    // The array keeps the lambdas alive while their tasks run. A lambda that is a coroutine reads
    // its captures from the lambda object, which must not go away before the task ends.
    const struct {
        const char* step;
        std::function<QCoro::Task<void>(Box&)> run;
    } steps[] = {
        {"fill",
         [&](Box& box) {
             return box.putAll({{"a", entry(1)}, {2, text("x")}});
         }},
        {"drop the values",
         [&](Box& box) -> QCoro::Task<void> {
             // This is the step where the two boxes part ways; the other box keeps its values in
             // memory.
             if (&box == inFile.get()) {
                 box.keepValuesInFileOnly();
             }
             // The co_return makes the lambda a coroutine, which its return type needs even though
             // nothing is awaited with co_await.
             co_return;
         }},
        {"replace and add",
         [&](Box& box) {
             return box.putAll({{"a", entry(3)}, {"c", entry(4)}});
         }},
        {"remove", [&](Box& box) { return box.remove(2); }},
        {"a failed write",
         [&](Box& box) -> QCoro::Task<void> {
             // "a" must still read as the entry of the step before. A box that reads from the file
             // would go wrong if it already pointed "a" at a frame that was never written.
             EXPECT_THROW(await(box.putAll(
                              {{"a", text("lost")}, {"b", BoxValue::recordOf(Unregistered{})}})),
                          BoxError);
             co_return;
         }},
        {"compact on the way",
         [&](Box& box) -> QCoro::Task<void> {
             // "c" is already there, so each of the 80 writes leaves a dead frame behind.
             // Compacting moves the living frames, and the box without values in memory has to
             // find them at their new places.
             for (int n = 0; n < 80; ++n) {
                 co_await box.put("c", entry(n));
             }
         }},
        {"replace the content",
         [&](Box& box) -> QCoro::Task<void> {
             std::vector<BoxReplacement> replacement(1);
             // The step gets a plain reference, but a replacement wants the shared handle, so the
             // handle is picked by the box's name.
             replacement[0].box = box.paths().boxName == "kept" ? kept : inFile;
             replacement[0].entries = {{"z", entry(9)}, {"a", entry(8)}};
             co_await replaceBoxesTogether(std::move(replacement));
             if (&box == inFile.get()) {
                 // The mode is set again after the switch. The check behind the loop then shows
                 // that the clear and the add of the last step leave it on.
                 box.keepValuesInFileOnly();
             }
         }},
        {"add after a clear",
         [&](Box& box) -> QCoro::Task<void> {
             co_await box.clear();
             // After the clear this entry gets key 0, which is the key read at the end of the
             // test.
             co_await box.add(entry(5));
         }},
    };
    for (const auto& [step, run] : steps) {
        await(run(*kept));
        await(run(*inFile));
        EXPECT_EQ(inFile->keys(), kept->keys()) << step;
        EXPECT_EQ(inFile->values(), kept->values()) << step;
        for (const BoxKey& key : kept->keys()) {
            EXPECT_EQ(inFile->get(key), kept->get(key))
                << step << " " << key.toString().toStdString();
        }
        // Equal bytes show that the mode changes where values are read from, not what is written
        // or when the box compacts.
        EXPECT_EQ(readFile(path("in_file.box")).toHex(), readFile(path("kept.box")).toHex())
            << step;
    }
    EXPECT_TRUE(inFile->keepsValuesInFileOnly());
    // Each read decodes its own copy: none stays in the box.
    EXPECT_NE(inFile->get(0)->recordAs<RecentPlaybackEntry>(),
              inFile->get(0)->recordAs<RecentPlaybackEntry>());
    // The box with its values in memory hands out the same record both times, so the comparison is
    // by identity and not by content.
    EXPECT_EQ(kept->get(0)->recordAs<RecentPlaybackEntry>(),
              kept->get(0)->recordAs<RecentPlaybackEntry>());
}

TEST_F(BoxTest, ABoxOpenedWithItsValuesInTheFileKeepsNoneAndReadsEveryOneBack) {
    RecentPlaybackEntry played;
    played.aid = 7;
    played.title = QStringLiteral("t7");
    {
        auto box = open("later");
        await(box->putAll({{"a", BoxValue::recordOf(played)}, {2, text("x")}, {"b", text("y")}}));
        // The deleted "b" leaves frames in the file that the next open has to pass over, so it
        // must not turn up among the keys.
        await(box->remove("b"));
    }
    reopenStore();
    // The first list names the boxes to open, the second those among them whose values stay in the
    // file. The call answers a value when an open fails, so an empty answer is the good case.
    ASSERT_FALSE(await(store().openBoxesOnWorker({"kept", "later"}, {"later"})).has_value());
    const auto box = store().box("later");
    EXPECT_FALSE(store().box("kept")->keepsValuesInFileOnly());
    EXPECT_TRUE(box->keepsValuesInFileOnly());
    EXPECT_EQ(box->keys(), QList<BoxKey>({2, "a"}));
    // The values come back from the file in key order, with the integer key first, and the record
    // is rebuilt by its adapter.
    EXPECT_EQ(box->values(), QList<BoxValue>({text("x"), BoxValue::recordOf(played)}));
    // Each read decodes its own copy: the open kept none.
    EXPECT_NE(box->get("a")->recordAs<RecentPlaybackEntry>(),
              box->get("a")->recordAs<RecentPlaybackEntry>());
}
