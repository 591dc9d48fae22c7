// The default audio quality: its stored texts, labels, logic and provider.
#include "app/feature/player/logic/player_audio_quality_preference_logic.h"

#include "tests/app/feature/player/playurl/prefs_fixture.h"

#include <QSignalSpy>

using namespace varnette::app;
using namespace varnette::app::testing;
using P = PlayerAudioQualityPreference;

// The table is in the order of kPlayerAudioQualityPreferences, because rows are compared with it
// by index. Adding or moving a value there needs the same change here.
TEST(PlayerAudioQualityPreference, ValuesTextsLabelsAndQualityIds) {
    const struct {
        P value;
        const char* stored;
        const char* label;
        const char* description;
        std::optional<int> qualityId;
    } rows[] = {
        {P::automatic, "auto", "自动", "优先播放当前可用最高码率", std::nullopt},
        {P::hires, "hires", "Hi-Res", "优先无损，未命中则回退到最高码率", 30251},
        {P::k192, "192k", "192K", "优先 192K，未命中则回退到最高码率", 30280},
        {P::k132, "132k", "132K", "优先 132K，未命中则回退到最高码率", 30232},
    };
    // Stops the test on a length mismatch, since the loop below indexes the list by the table's
    // size.
    ASSERT_EQ(std::size(rows), kPlayerAudioQualityPreferences.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(kPlayerAudioQualityPreferences[i], row.value);
        EXPECT_EQ(storedTextOf(row.value), QString::fromUtf8(row.stored));
        // Checks the opposite direction of the line above, so that each stored text leads back to
        // the value that wrote it.
        EXPECT_EQ(playerAudioQualityPreferenceFromStored(QString::fromUtf8(row.stored)), row.value);
        EXPECT_EQ(labelOf(row.value), QString::fromUtf8(row.label));
        EXPECT_EQ(descriptionOf(row.value), QString::fromUtf8(row.description));
        EXPECT_EQ(preferredQualityIdOf(row.value), row.qualityId);
    }
    EXPECT_EQ(toString(P::k192), QStringLiteral("PlayerAudioQualityPreference.192k"));
}

// Matching is exact: no trimming, no case folding, and "192" without its suffix is not accepted.
// An unknown text falls back instead of failing.
TEST(PlayerAudioQualityPreference, AnyOtherTextReadsAsAuto) {
    for (const char* text : {"Hires", " hires", "hires ", "HIRES", "192K", "192", "", "lossless"}) {
        EXPECT_EQ(playerAudioQualityPreferenceFromStored(QString::fromUtf8(text)), P::automatic)
            << text;
    }
}

using PlayerAudioQualityPreferenceLogicTest = PrefsContainerTest;

TEST_F(PlayerAudioQualityPreferenceLogicTest, NothingStoredIsAutoAndAStrangeTextIsNotRewritten) {
    EXPECT_EQ(container->read(playerAudioQualityPreferenceLogicProvider).state(), P::automatic);

    // Written straight to the store, past the logic, which would only ever write a known text.
    storeText(settings_keys::audioQualityPreference.name, " hires");
    container->invalidate(playerAudioQualityPreferenceLogicProvider);
    EXPECT_EQ(container->read(playerAudioQualityPreferenceLogicProvider).state(), P::automatic);
    // The fallback exists only in the state. Reading must leave the stored text as it was, leading
    // space included.
    EXPECT_EQ(stored(settings_keys::audioQualityPreference.name), QStringLiteral(" hires"));
}

TEST_F(PlayerAudioQualityPreferenceLogicTest, SetPreferenceNotifiesAtOnceThenStoresTheText) {
    auto& logic = container->read(playerAudioQualityPreferenceLogicProvider);
    QSignalSpy changes(&logic, &PlayerAudioQualityPreferenceLogic::stateChanged);
    // The task is kept unawaited so that the state and the single notification can be checked
    // before the write is awaited.
    auto write = logic.setPreference(P::k192);
    EXPECT_EQ(logic.state(), P::k192);
    EXPECT_EQ(changes.size(), 1);
    await(std::move(write));
    EXPECT_EQ(stored(settings_keys::audioQualityPreference.name), QStringLiteral("192k"));
    // Builds a state from the store alone, so the saved text is proven readable without help from
    // the logic's current state.
    EXPECT_EQ(PlayerAudioQualityPreferenceLogic::build(settings()), P::k192);
}

TEST_F(PlayerAudioQualityPreferenceLogicTest, EveryValueRoundTripsThroughTheStore) {
    for (const P value : kPlayerAudioQualityPreferences) {
        await(container->read(playerAudioQualityPreferenceLogicProvider).setPreference(value));
        reopenStore(); // from the file, not the memory of the box
        // The box has to be opened again before anything reads the settings from the reopened
        // store.
        open(QStringLiteral("prefs"));
        container->invalidate(appSettingsStoreProvider); // rebuilds the logic that watches it
        // The state must come from a logic built after the reopening; the earlier one would still
        // hold the value set in memory.
        EXPECT_EQ(container->read(playerAudioQualityPreferenceLogicProvider).state(), value)
            << toString(value).toStdString();
    }
}

// Writing to the store does not reach a logic that already exists. Whoever changes the text from
// outside has to invalidate the provider and read it again.
TEST_F(PlayerAudioQualityPreferenceLogicTest, AnImportedTextIsReadAfterInvalidation) {
    auto& before = container->read(playerAudioQualityPreferenceLogicProvider);
    EXPECT_EQ(before.state(), P::automatic);
    storeText(settings_keys::audioQualityPreference.name, QStringLiteral("132k"));
    EXPECT_EQ(before.state(), P::automatic) << "the state is read only when built";
    container->invalidate(playerAudioQualityPreferenceLogicProvider);
    EXPECT_EQ(container->read(playerAudioQualityPreferenceLogicProvider).state(), P::k132);
}
