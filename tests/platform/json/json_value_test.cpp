/*
 * Checks the JSON object as an ordered map and the JSON value as a strict variant. The object
 * tests insert, replace and remove members and then compare order and lookups. The value tests
 * check that integers and doubles stay distinct and that reading a value as the wrong kind throws
 * TypeError.
 */
#include "json_printing.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_value.h"

#include <gtest/gtest.h>

using namespace varnette::json;

TEST(JsonObject, KeepsInsertionOrderAndReplacesInPlace) {
    Object object{{"zeta", 1}, {"alpha", 2}, {"mid", 3}};
    object.insert(QStringLiteral("alpha"), QStringLiteral("replaced"));
    object.insert(QStringLiteral("last"), nullptr);
    EXPECT_EQ(object.keys(), QStringList({"zeta", "alpha", "mid", "last"}));
    EXPECT_EQ(object.value(u"alpha"), Value("replaced"));

    // Removing shifts the later members; lookups must still find them.
    EXPECT_TRUE(object.remove(u"zeta"));
    // The result tells whether a member was removed, so a second removal of the same key gives
    // false.
    EXPECT_FALSE(object.remove(u"zeta"));
    EXPECT_EQ(object.keys(), QStringList({"alpha", "mid", "last"}));
    EXPECT_EQ(object.value(u"mid"), Value(3));
    EXPECT_TRUE(object.contains(u"last"));
    // For an absent key find gives a null pointer and value gives a null Value. A member that
    // holds null, such as "last", is told apart by contains or find.
    EXPECT_EQ(object.find(u"zeta"), nullptr);
    EXPECT_TRUE(object.value(u"zeta").isNull());
}

// Small objects are scanned, large ones indexed: lookups, replacement and removal must agree
// on either side of the change, and when an object shrinks back across it.
TEST(JsonObject, LookupsHoldAsAnObjectGrowsAndShrinks) {
    Object object;
    const auto key = [](int n) { return QStringLiteral("k%1").arg(n); };
    for (int n = 0; n < 40; ++n) {
        object.insert(key(n), n);
        // Reading every earlier key after each insertion makes a failure show at the size where
        // lookups first go wrong.
        for (int seen = 0; seen <= n; ++seen) {
            ASSERT_EQ(object.value(key(seen)), Value(seen)) << "after inserting " << n;
        }
        ASSERT_FALSE(object.contains(key(n + 1)));
    }
    object.insert(key(3), QStringLiteral("replaced"));
    EXPECT_EQ(object.size(), 40);
    EXPECT_EQ(object.value(key(3)), Value("replaced"));

    for (int n = 0; n < 39; ++n) {
        ASSERT_TRUE(object.remove(key(n)));
        ASSERT_FALSE(object.contains(key(n)));
        for (int left = n + 1; left < 40; ++left) {
            // Comparing addresses proves that the lookup reaches the member itself at its shifted
            // place. After key 0 is removed, key 1 is at index 1 - 0 - 1 = 0.
            ASSERT_EQ(object.find(key(left)), &object.members()[size_t(left - n - 1)].value)
                << "after removing " << n;
        }
    }
    // A removed key does not get its old place back; it joins at the end, behind the one member
    // left.
    object.insert(key(0), 0);
    EXPECT_EQ(object.keys(), QStringList({key(39), key(0)}));
}

TEST(JsonObject, EqualityFollowsOrder) {
    const Object ab{{"a", 1}, {"b", 2}};
    EXPECT_EQ(ab, (Object{{"a", 1}, {"b", 2}}));
    EXPECT_NE(ab, (Object{{"b", 2}, {"a", 1}}));
}

TEST(JsonValue, KindsStayApart) {
    EXPECT_TRUE(Value(1).isInteger());
    // A value beyond 32 bits must still be held as an integer.
    EXPECT_TRUE(Value(qint64(1) << 40).isInteger());
    EXPECT_TRUE(Value(1.0).isDouble());
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_TRUE(Value("text").isString()); // not a bool through the pointer
    EXPECT_TRUE(Value(false).isBool());
    EXPECT_TRUE(Value().isNull());
}

TEST(JsonValue, ReadersRefuseOtherKinds) {
    const Value text("7");
    EXPECT_THROW(text.asInt64(), TypeError);
    EXPECT_THROW(text.asBool(), TypeError);
    EXPECT_THROW(text.asObject(), TypeError);
    // Looking up a key in something that is not an object throws, while a missing key in an object
    // gives null, as the last check shows.
    EXPECT_THROW(text[u"key"], TypeError);
    EXPECT_THROW(Value(7.0).asInt64(), TypeError);
    EXPECT_THROW(Value(nullptr).asString(), TypeError);

    // An integer may be read as a double, but 7.0 is refused as an integer even though it is
    // whole.
    EXPECT_EQ(Value(7).asDouble(), 7.0);
    EXPECT_EQ(Value(-7.9).asTruncatedInt64(), -7);
    // The largest qint64 must not pass through a double on the way, since it would round up to 2
    // to the power 63 and fall out of range.
    EXPECT_EQ(Value(std::numeric_limits<qint64>::max()).asTruncatedInt64(),
              std::numeric_limits<qint64>::max());
    // 1e19 lies above the qint64 maximum of about 9.22e18, and truncating does not help.
    EXPECT_THROW(Value(1e19).asTruncatedInt64(), TypeError);

    const Value object(Object{{"data", Object{{"n", 5}}}});
    EXPECT_EQ(object[u"data"][u"n"], Value(5));
    EXPECT_TRUE(object[u"missing"].isNull());
}
