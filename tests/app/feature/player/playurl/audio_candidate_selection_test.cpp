// The candidate helpers on their own: labels, address checks and the choice.
#include "app/feature/player/data/audio_candidate_selection.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <limits>

using namespace varnette::app;

// A known id decides the label whatever the bandwidth, so 30280 with 999999 stays "192K".
// Otherwise the bandwidth is divided by 1000 and rounded: 95500 gives 96, 95499 gives 95, and 1
// gives "0 kbps". A bandwidth of zero or less has no label here, though bandwidthLabel itself
// still answers for it.
TEST(AudioCandidateLabels, KnownIdsThenTheBandwidthRoundedHalfAwayFromZero) {
    const struct {
        std::optional<int> id;
        qint64 bandwidth;
        std::optional<QString> label;
    } cases[] = {
        {30216, 0, "64K"},
        {30232, 0, "132K"},
        {30250, 0, "杜比"},
        {30251, 0, "Hi-Res"},
        {30280, 999999, "192K"},
        {30299, 95600, "96 kbps"},
        {std::nullopt, 95500, "96 kbps"},
        {std::nullopt, 95499, "95 kbps"},
        {std::nullopt, 1, "0 kbps"},
        {std::nullopt, 0, std::nullopt},
        {30299, -3000, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildQualityLabel(c.id, c.bandwidth), c.label) << c.bandwidth;
    }
    EXPECT_EQ(bandwidthLabel(0), QStringLiteral("0 kbps"));
    EXPECT_EQ(bandwidthLabel(-1500), QStringLiteral("-2 kbps"));
    // The smallest qint64 has no positive counterpart, so rounding by negating first would
    // overflow. Its last digits, 775.808 thousands, round away from zero to 776.
    EXPECT_EQ(bandwidthLabel(std::numeric_limits<qint64>::min()),
              QStringLiteral("-9223372036854776 kbps"));
}

TEST(AudioCandidateAddresses, OnlyHttpAndHttpsWithAHost) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"https://upos.example/a.m4s", true},
        {"http://127.0.0.1:8080/a", true},
        {"HTTPS://upos.example/a", true},
        {"ftp://upos.example/a", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"//upos.example/a", false},
        {"https:///a", false},
        {"", false},
        {"upos.example/a.m4s", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isHttpAddress(QString::fromUtf8(c.text)), c.accepted) << c.text;
    }
}

TEST(AudioCandidateMapping, IdsBelowOneAreAbsentAndRealsAreCut) {
    // 0.9 is cut to 0, which is below one and so counts as no id. 132281.7 is cut to 132281, and
    // the label then comes from that bandwidth.
    const auto candidate = mapAudioStreamCandidate(QJsonObject{
        {"id", 0.9}, {"bandwidth", 132281.7}, {"base_url", "https://upos.example/a.m4s"}});
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->id, std::nullopt);
    EXPECT_EQ(candidate->bandwidth, 132281);
    EXPECT_EQ(candidate->qualityLabel, QStringLiteral("132 kbps"));

    // An empty object has no address and a text is not an object, so neither yields a candidate.
    // An address alone is enough, without id or bandwidth.
    EXPECT_FALSE(readFlacAudioCandidate(QJsonObject{{"audio", QJsonObject{}}}));
    EXPECT_FALSE(readFlacAudioCandidate(QJsonObject{{"audio", "https://upos.example/f"}}));
    EXPECT_TRUE(readFlacAudioCandidate(
        QJsonObject{{"audio", QJsonObject{{"baseUrl", "https://upos.example/f"}}}}));
}

TEST(AudioCandidateOptions, OnlyTheChosenPositionIsSelectedEvenAmongTwins) {
    // Twins share their id, so marking options by id would select both; only the position tells
    // them apart.
    const AudioStreamCandidate twin{30280, 180000, "https://upos.example/a", {}, "192K"};
    const auto options = buildQualityOptions({twin, twin}, 1);
    ASSERT_EQ(options.size(), 2);
    EXPECT_FALSE(options[0].selected);
    EXPECT_TRUE(options[1].selected);
    EXPECT_EQ(selectAudioCandidate({twin, twin}, 30280, PlayerAudioQualityPreference::automatic),
              0);
}
