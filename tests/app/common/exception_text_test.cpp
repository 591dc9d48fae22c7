/*
 * Checks the text made from a stored exception: a standard one gives its own message, even when
 * that is empty, and a thrown value of another type gives a fixed text.
 */
#include "app/common/exception_text.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using varnette::app::exceptionText;

TEST(ExceptionText, SaysWhatAStandardFailureSaysAndNamesAnyOtherUnknown) {
    struct Case {
        std::exception_ptr failure;
        QString text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(std::runtime_error("网络错误")), QStringLiteral("网络错误")},
        {std::make_exception_ptr(std::logic_error("")), QString()},
        {std::make_exception_ptr(42), QStringLiteral("Unknown error")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exceptionText(c.failure), c.text);
    }
}
