// The keyword history in "prefs".
#include "tests/app/feature/search/search_site_fixture.h"

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// The store belongs to the container, so the reference must not be used after the container is
// gone.
SearchHistoryStore& historyStore(varnette::state::ProviderContainer& container) {
    return container.read(searchHistoryStoreProvider);
}

} // namespace

TEST_F(SearchSiteTest, StoredHistoryLoadsAsTrimmedTextsAtMostTwenty) {
    QStringList twentyFive;
    QStringList firstTwenty;
    for (int n = 1; n <= 25; ++n) {
        // These entries carry their JSON quotes, ready to be joined into a stored list, while
        // firstTwenty holds the bare texts.
        twentyFive.append(QStringLiteral("\"词%1\"").arg(n));
        if (n <= 20) {
            firstTwenty.append(QStringLiteral("词%1").arg(n));
        }
    }
    struct Case {
        const char* what;
        // No value means that nothing is written. That case has to come first, since each later
        // case leaves its text in the store.
        std::optional<QString> stored;
        QStringList loaded;
    };
    // Numbers, nulls and blank texts are skipped and the rest is trimmed, but a repeated keyword
    // stays: loading doesn't remove duplicates. Text that is no JSON list gives an empty history,
    // not an error.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {}},
        {"texts among others",
         R"(["夏日", 3, "  ", " 晚风 ", null, "夏日"])",
         {"夏日", "晚风", "夏日"}},
        {"no JSON", "夏日,晚风", {}},
        {"JSON that is no list", R"({"a": "b"})", {}},
        {"25 keywords", "[" + twentyFive.join(",") + "]", firstTwenty},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            storeHistory(*c.stored);
        }
        EXPECT_EQ(historyStore(*container).load(), c.loaded) << c.what;
    }
    // All 25 entries of the last case are still stored; the limit applies only to what is loaded.
    EXPECT_EQ(storedHistory(), "[" + twentyFive.join(",") + "]") << "loading writes nothing";
}

TEST_F(SearchSiteTest, SavingStoresTrimmedKeywordsInOrderAndClearingDeletesTheKey) {
    // Saving has to work over a stored text that can't be read.
    storeHistory("not json");
    QStringList keywords{" 夏日 ", "", "晚风", "  "};
    for (int n = 1; n <= 25; ++n) {
        keywords.append(QStringLiteral("词%1").arg(n));
    }
    await(historyStore(*container).save(keywords));
    const QStringList loaded = historyStore(*container).load();
    // Blank keywords go before the limit is applied: 27 remain and the first 20 are kept, which
    // ends at 词18.
    EXPECT_EQ(loaded.size(), 20);
    EXPECT_EQ(loaded.mid(0, 3), QStringList({"夏日", "晚风", "词1"}));
    EXPECT_TRUE(storedHistory()->startsWith(R"(["夏日","晚风","词1",)"))
        << storedHistory()->toStdString();

    await(historyStore(*container).clear());
    // The key is gone altogether, rather than holding an empty list.
    EXPECT_EQ(storedHistory(), std::nullopt);
    EXPECT_EQ(historyStore(*container).load(), QStringList());
}

TEST_F(SearchSiteTest, AFailedWriteOfTheHistoryReachesTheCaller) {
    // From here on writes fail, and the error must come out of the awaited save instead of being
    // swallowed.
    failWrites = true;
    EXPECT_THROW(await(historyStore(*container).save({"夏日"})), BoxFileError);
}
