/*
 * Checks how an AsyncValue keeps a value, a status and an error message together while it moves
 * between loading, data and error. A table covers the states and their text, and a second test
 * covers a value type that can itself be empty.
 */
#include "platform/state/async_value.h"

#include <gtest/gtest.h>

using varnette::state::AsyncStatus;
using varnette::state::AsyncValue;

namespace {

TEST(AsyncValue, StatesCarryTheirValueAndMessage) {
    using Value = AsyncValue<int>;
    struct Case {
        Value value;
        AsyncStatus status;
        // Empty when the state has no value to show, neither a current nor a previous one.
        std::optional<int> shown;
        QString error;
        QString text;
    };
    // Leaving the data state keeps the 4 as the previous value, while an error or loading state
    // made from nothing has none.
    const Case cases[] = {
        {Value(), AsyncStatus::Loading, std::nullopt, {}, "AsyncValue.loading()"},
        {Value::loading(3), AsyncStatus::Loading, 3, {}, "AsyncValue.loading(previous: 3)"},
        {Value::data(4), AsyncStatus::Data, 4, {}, "AsyncValue.data(4)"},
        {Value::error("timed out"), AsyncStatus::Error, std::nullopt, "timed out",
         "AsyncValue.error(timed out)"},
        {Value::data(4).toError("timed out"), AsyncStatus::Error, 4, "timed out",
         "AsyncValue.error(timed out, previous: 4)"},
        {Value::data(4).toLoading(),
         AsyncStatus::Loading,
         4,
         {},
         "AsyncValue.loading(previous: 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.value.status(), c.status);
        EXPECT_EQ(c.value.value(), c.shown);
        EXPECT_EQ(c.value.hasValue(), c.shown.has_value());
        EXPECT_EQ(c.value.errorMessage(), c.error);
        EXPECT_EQ(c.value.toString(), c.text);
    }
    // Equality looks at the content, not at how the state was reached, but the status is part of
    // it.
    EXPECT_EQ(Value::data(4).toLoading(), Value::loading(4));
    EXPECT_NE(Value::data(4), Value::loading(4));
}

TEST(AsyncValue, DataWithNothingIsADistinctValue) {
    using Value = AsyncValue<std::optional<int>>;
    const Value nothing = Value::data(std::nullopt);

    EXPECT_TRUE(nothing.hasValue());
    // The outer optional is filled and the inner one empty. Without std::in_place, std::nullopt
    // would empty the outer one, which means no value at all.
    EXPECT_EQ(nothing.value(), std::optional<std::optional<int>>(std::in_place, std::nullopt));
    EXPECT_NE(nothing, Value());
    EXPECT_EQ(nothing.toString(), "AsyncValue.data(none)");
}

} // namespace
