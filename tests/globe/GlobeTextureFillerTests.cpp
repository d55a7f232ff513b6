#include "GlobeFixtures.h"

#include "engine/core/Log.h"
#include "globe/GlobeTextureFiller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace globe;
using namespace globe::test;
using core::CountryId;

namespace {

const core::ColorData RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

engine::Color At(const engine::Texture& t, PixelCoord p) { return t.GetPixel(p.X, p.Y); }

// Three markets on a 40x20 mask: US with 250 pixels (rows 0..), CA with 30, SP with 100; the
// level also holds EU, which has no entry on the globe.
struct PaintingFixture : ::testing::Test {
    core::LevelState level = MakeLevel({{CountryId::CA, GREEN}, {CountryId::SP, BLUE}}, {CountryId::US, RED},
                                       {CountryId::US, CountryId::CA, CountryId::SP, CountryId::EU});
    CountriesList list;
    FakeLevel link;
    engine::TexturePtr mask = std::make_shared<engine::Texture>();
    GlobeTextureFiller filler{mask, nullptr};
    std::vector<std::vector<std::uint8_t>> uploads;  // the mask as each upload sent it

    void SetUp() override {
        mask->Create(40, 20);
        int next = 0;
        auto add = [&](CountryId id, int pixels) {
            CountriesList::country c;
            c.countryId = id;
            for (int i = 0; i < pixels; ++i, ++next) c.PixelCoords.emplace_back(next % 40, next / 40);
            list.Countries.push_back(c);
        };
        add(CountryId::US, 250);
        add(CountryId::CA, 30);
        add(CountryId::SP, 100);
        link.countries = static_cast<int>(level.Countries.size());
        filler.Uploader = [this](engine::Texture& t) { uploads.push_back(t.Pixels()); };
        filler.Init(link, level, list);
    }

    CountriesList::country& Entry(CountryId id) { return *list.Find(id); }
    int CountColor(CountryId id, engine::Color c) {
        auto& e = Entry(id);
        return static_cast<int>(
            std::count_if(e.PixelCoords.begin(), e.PixelCoords.end(), [&](PixelCoord p) { return At(*mask, p) == c; }));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) filler.PaintStep();
    }
};

}  // namespace

TEST_F(PaintingFixture, EachMarketTakesItsLeadersColourOrBlackWhenNobodySells) {
    struct Case {
        const char* name;
        std::vector<std::pair<CountryId, float>> shares;  // on CA's market
        engine::Color expected;
    } cases[] = {
        {"nobody sells", {}, {0, 0, 0, 1}},
        {"one leader", {{CountryId::SP, 0.4f}, {CountryId::US, 0.1f}}, {0, 0, 1, 1}},
        {"the player leads", {{CountryId::US, 0.7f}, {CountryId::CA, 0.3f}}, {1, 0, 0, 1}},
        // A tie goes to the competitor listed earlier in the market (CA before SP before US).
        {"tie", {{CountryId::US, 0.5f}, {CountryId::SP, 0.5f}}, {0, 0, 1, 1}},
        {"three-way tie", {{CountryId::US, 0.3f}, {CountryId::SP, 0.3f}, {CountryId::CA, 0.3f}}, {0, 1, 0, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& m : level.FindCountry(CountryId::CA)->MarketShare) m.Rate = 0;
        for (auto& [who, rate] : c.shares) SetShare(level, CountryId::CA, who, rate);
        Frames(4);  // one round: CA (30 pixels) is wholly repainted in its one visit
        EXPECT_EQ(CountColor(CountryId::CA, c.expected), 30);
    }
}

TEST_F(PaintingFixture, BatchesOfAHundredPixelsOneMarketPerFrameUploadOncePerRound) {
    SetShare(level, CountryId::US, CountryId::CA, 0.9f);
    const engine::Color green{0, 1, 0, 1};

    Frames(1);  // US: the first 100 pixels of its list
    EXPECT_EQ(CountColor(CountryId::US, green), 100);
    EXPECT_EQ(Entry(CountryId::US).CurrentIndex, 100);
    EXPECT_TRUE(uploads.empty());

    Frames(3);  // CA, SP, EU: the round of four market states ends with one upload
    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_EQ(CountColor(CountryId::US, green), 100);

    Frames(4);
    EXPECT_EQ(CountColor(CountryId::US, green), 200);
    EXPECT_EQ(uploads.size(), 2u);
    Frames(4);  // the last 50 pixels; the cursor goes back to the start of the list
    EXPECT_EQ(CountColor(CountryId::US, green), 250);
    EXPECT_EQ(Entry(CountryId::US).CurrentIndex, 0);
    EXPECT_EQ(uploads.size(), 3u);

    // A market of fewer than 100 pixels is wholly repainted on each visit.
    EXPECT_EQ(Entry(CountryId::CA).CurrentIndex, 0);
    EXPECT_EQ(CountColor(CountryId::CA, engine::Color(0, 0, 0, 1)), 30);
}

TEST_F(PaintingFixture, ALeaderChangeReachesTheScreenOnlyWithTheNextUpload) {
    SetShare(level, CountryId::SP, CountryId::SP, 0.8f);
    Frames(4);
    ASSERT_EQ(uploads.size(), 1u);
    auto pixelOfUpload = [&](size_t upload, PixelCoord p) {
        const auto& px = uploads[upload];
        size_t i = (static_cast<size_t>(p.Y) * 40 + p.X) * 4;
        return engine::Color(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
    };
    PixelCoord sp = Entry(CountryId::SP).PixelCoords[0];
    EXPECT_EQ(pixelOfUpload(0, sp), engine::Color(0, 0, 1, 1));

    SetShare(level, CountryId::SP, CountryId::US, 0.9f);
    Frames(3);  // US, CA, SP are repainted: the mask holds the new colour, nothing sent yet
    EXPECT_EQ(At(*mask, sp), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(uploads.size(), 1u);
    Frames(1);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(pixelOfUpload(1, sp), engine::Color(1, 0, 0, 1));
}

TEST_F(PaintingFixture, MarketsWithoutAnEntryAreSkippedAndOnlyNonEuOnesAreReported) {
    list.Countries.erase(list.Countries.begin() + 2);  // SP loses its entry
    engine::LogCapture log;
    Frames(8);
    EXPECT_EQ(log.Count("SP"), 2u);  // once per visit
    EXPECT_EQ(log.Count("EU"), 0u);
    EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(PaintingFixture, WholeMarketOperationsPaintEveryListedPixelAndResetTheLeaderMark) {
    auto& us = Entry(CountryId::US);
    us.DominatedCountryId = 3;
    filler.SetCountryColor(*mask, us, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(CountColor(CountryId::US, mask->GetPixel(us.PixelCoords[0].X, us.PixelCoords[0].Y)), 250);
    EXPECT_NEAR(mask->GetPixel(us.PixelCoords[0].X, us.PixelCoords[0].Y).r, 0.5f, 0.01f);
    EXPECT_EQ(us.DominatedCountryId, 255);
    EXPECT_EQ(uploads.size(), 1u);
    filler.ClearCountry(*mask, us);
    EXPECT_EQ(CountColor(CountryId::US, engine::Color(0, 0, 0, 1)), 250);
    filler.ClearMask(*mask);
    EXPECT_EQ(CountColor(CountryId::SP, engine::Color(0, 0, 0, 1)), 100);
    EXPECT_EQ(uploads.size(), 3u);
}

TEST(GenetatePixelsCoord, CollectsEveryKeyedPixelOnceShuffledAndBlackensTheMask) {
    // A 16x8 key map: left half key A, right half key B except a 4x4 sea square; a colour just
    // inside the tolerance of A counts as A.
    auto keymap = std::make_shared<engine::Texture>();
    keymap->Create(16, 8, engine::TextureFormat::Rgba8, {0, 0, 0, 1});
    const engine::Color A{40 / 255.f, 80 / 255.f, 120 / 255.f, 1}, B{200 / 255.f, 40 / 255.f, 80 / 255.f, 1};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x >= 8 && x < 12 && y < 4) continue;
            keymap->SetPixel(x, y, x < 8 ? A : B);
        }
    keymap->SetPixel(0, 0, A + engine::Color(5 / 255.f, 0, 0, 0));
    auto mask = std::make_shared<engine::Texture>();
    mask->Create(16, 8, engine::TextureFormat::Rgba8, {0, 0, 0, 0});

    CountriesList list;
    list.Countries.resize(2);
    list.Countries[0].countryId = CountryId::US;
    list.Countries[0].Color = A;
    list.Countries[1].countryId = CountryId::CA;
    list.Countries[1].Color = B;
    GlobeTextureFiller filler(mask, keymap);
    int uploads = 0;
    filler.Uploader = [&](engine::Texture&) { ++uploads; };
    filler.GenetatePixelsCoord(list, 0.03f, 7);

    auto& a = list.Countries[0].PixelCoords;
    auto& b = list.Countries[1].PixelCoords;
    ASSERT_EQ(a.size(), 64u);
    ASSERT_EQ(b.size(), 48u);
    std::set<std::pair<int, int>> seen;
    for (auto& p : a) {
        EXPECT_LT(p.X, 8);
        seen.insert({p.X, p.Y});
    }
    for (auto& p : b) {
        EXPECT_GE(p.X, 8);
        EXPECT_FALSE(p.X < 12 && p.Y < 4) << "sea pixel listed";
        seen.insert({p.X, p.Y});
    }
    EXPECT_EQ(seen.size(), 112u);  // no pixel twice
    // Shuffled: the scan order would list row 0 first.
    std::vector<PixelCoord> scan;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) scan.emplace_back(x, y);
    EXPECT_NE(a, scan);
    EXPECT_EQ(mask->GetPixel(1, 1), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(mask->GetPixel(9, 1), engine::Color(0, 0, 0, 0));  // sea untouched
    EXPECT_EQ(uploads, 1);
}

TEST_F(PaintingFixture, PaintingEndsOnceEveryMarketShowsItsLeaderAndResumesWhenOneChanges) {
    // The stand-in device takes what is sent, so a round that changed nothing sends nothing.
    filler.Uploader = [this](engine::Texture& t) {
        uploads.push_back(t.Pixels());
        t.MarkSent();
    };
    SetShare(level, CountryId::US, CountryId::CA, 0.9f);
    SetShare(level, CountryId::SP, CountryId::SP, 0.8f);
    Frames(3 * 4);  // US needs three visits (250 pixels)
    EXPECT_EQ(CountColor(CountryId::US, {0, 1, 0, 1}), 250);
    const size_t sent = uploads.size();
    EXPECT_FALSE(filler.IsPainting());
    Frames(40);
    EXPECT_FALSE(filler.IsPainting());
    EXPECT_EQ(uploads.size(), sent);

    // A new leader: painting resumes where the cursor stands, and ends again once it is shown.
    SetShare(level, CountryId::SP, CountryId::US, 0.9f);
    Frames(1);
    EXPECT_TRUE(filler.IsPainting());
    Frames(3);
    EXPECT_EQ(uploads.size(), sent + 1);
    EXPECT_EQ(CountColor(CountryId::SP, {1, 0, 0, 1}), 100);
    Frames(8);
    EXPECT_FALSE(filler.IsPainting());
    EXPECT_EQ(uploads.size(), sent + 1);
}

// A level's start shows every market in its leader's colour at once, in one upload, and nothing
// is left to paint until a leader changes; while the level is paused the painting waits.
TEST_F(PaintingFixture, TheStartPaintsEveryMarketAtOnce) {
    SetShare(level, CountryId::US, CountryId::SP, 0.5f);
    SetShare(level, CountryId::CA, CountryId::US, 0.2f);
    filler.Uploader = [this](engine::Texture& t) {  // as the globe sends it
        uploads.push_back(t.Pixels());
        t.MarkSent();
    };
    filler.PaintAll();
    EXPECT_EQ(CountColor(CountryId::US, {0, 0, 1, 1}), 250);
    EXPECT_EQ(CountColor(CountryId::CA, {1, 0, 0, 1}), 30);
    EXPECT_EQ(CountColor(CountryId::SP, {0, 0, 0, 1}), 100) << "nobody sells there";
    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_FALSE(filler.IsPainting());
    Frames(3 * link.countries);
    EXPECT_EQ(uploads.size(), 1u) << "rounds with nothing to paint send nothing";

    SetShare(level, CountryId::SP, CountryId::CA, 0.3f);
    EXPECT_TRUE(filler.IsPainting());
    link.paused = true;
    EXPECT_FALSE(filler.IsPainting());
    Frames(3 * link.countries);
    EXPECT_EQ(CountColor(CountryId::SP, {0, 1, 0, 1}), 0) << "paused, nothing is painted";
    link.paused = false;
    Frames(3 * link.countries);
    EXPECT_EQ(CountColor(CountryId::SP, {0, 1, 0, 1}), 100);
    EXPECT_FALSE(filler.IsPainting());
}
