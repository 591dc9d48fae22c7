// The saved window state: its JSON form, the lenient reading of what is stored, and the
// store's refusal of anything that is not a whole, valid state.
#include "app/core/desktop/desktop_window_state_store.h"
#include "tests/app/core/storage/box_test_support.h"

#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Opens the "prefs" box for each test. settings() and windowStore() build a new object over that
// box on every call, so a read after a write comes from the box and not from state kept in the
// writer.
class DesktopWindowStateStoreTest : public BoxStoreTest {
protected:
    DesktopWindowStateStoreTest() { open(QStringLiteral("prefs")); }

    AppSettingsStore settings() { return AppSettingsStore(store().typedBox<QString>("prefs")); }
    DesktopWindowStateStore windowStore() { return DesktopWindowStateStore(settings()); }
    // Goes around DesktopWindowStateStore, which lets a test store text that the class would not
    // write itself.
    void storeText(const QString& text) {
        await(settings().writeString(DesktopWindowStateStore::key, text));
    }
};

TEST_F(DesktopWindowStateStoreTest, WritesTheFiveKeysInOrderAndReadsThemBack) {
    // A fraction and a negative whole number pin the number format: 12.5 stays as it is, and -40
    // is written as -40.0.
    const DesktopWindowState state{QPointF(12.5, -40), QSizeF(1300, 760), true};
    await(windowStore().write(state));
    EXPECT_EQ(
        settings().readString(DesktopWindowStateStore::key, {}),
        QStringLiteral(R"({"x":12.5,"y":-40.0,"width":1300.0,"height":760.0,"isMaximized":true})"));
    EXPECT_EQ(windowStore().read(), state);
}

struct StoredCase {
    const char* name;
    const char* text;
    std::optional<DesktopWindowState> expected;
};

TEST_F(DesktopWindowStateStoreTest, ReadsWhatIsStoredLenientlyOrNotAtAll) {
    // One missing or wrong field discards the whole state, with no default put in its place.
    // Numbers may also be decimal texts, but "nan" is refused and the flag must be a real boolean.
    // A small frame is raised, here from 800 by 300 to 1050 by 700, while a position far away is
    // kept: whether a screen holds it is decided by the lifecycle, not here.
    const StoredCase cases[] = {
        {"empty", "", std::nullopt},
        {"not JSON", "{x:", std::nullopt},
        {"not an object", "[1,2]", std::nullopt},
        {"a missing number", R"({"x":1,"y":2,"width":1100,"isMaximized":false})", std::nullopt},
        {"a flag as text", R"({"x":1,"y":2,"width":1100,"height":720,"isMaximized":"true"})",
         std::nullopt},
        {"a text that is no number",
         R"({"x":"left","y":2,"width":1100,"height":720,"isMaximized":false})", std::nullopt},
        {"a number that is not finite",
         R"({"x":"nan","y":2,"width":1100,"height":720,"isMaximized":false})", std::nullopt},
        {"decimal texts",
         R"({"x":"10.5","y":"-3","width":"1100","height":"720","isMaximized":false})",
         DesktopWindowState{QPointF(10.5, -3), QSizeF(1100, 720), false}},
        {"too small a frame", R"({"x":0,"y":0,"width":800,"height":300,"isMaximized":false})",
         DesktopWindowState{QPointF(0, 0), QSizeF(1050, 700), false}},
        {"far off the screens",
         R"({"x":-90000,"y":50000,"width":1100,"height":720,"isMaximized":true})",
         DesktopWindowState{QPointF(-90000, 50000), QSizeF(1100, 720), true}},
    };
    for (const StoredCase& c : cases) {
        storeText(QString::fromUtf8(c.text));
        EXPECT_EQ(windowStore().read(), c.expected) << c.name;
    }
}

} // namespace
} // namespace varnette::app::testing
