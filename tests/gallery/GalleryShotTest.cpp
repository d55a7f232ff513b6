#include "cli/gallery/GalleryScreen.h"
#include "engine/core/Paths.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHost.h"
#include "support/Golden.h"

#include <SDL.h>
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::Near;
using testsupport::PixelAt;

namespace {
struct Gallery : ::testing::Test {
    static inline Window* window = nullptr;
    static inline ui::UiHost* host = nullptr;
    static void SetUpTestSuite() {
        window = new Window();
        ASSERT_TRUE(testsupport::OpenOffscreenWindow(*window));
        host = new ui::UiHost();
        ASSERT_TRUE(host->Init());
    }
    static void TearDownTestSuite() {
        delete host;
        delete window;
        SDL_Quit();
    }
    void SetUp() override { TweenManager::Main().KillAll(); }
    // Runs the screen for `frames` frames of 1/60 s (as `marketglobe shot` does) and reads it.
    std::vector<std::uint8_t> Shoot(app::GalleryScreen& g, int w, int h, int frames) {
        RenderTarget t;
        EXPECT_TRUE(t.Create(w, h));
        g.GetCanvas().SetScreen({w, h});
        float time = 0;
        for (int i = 0; i < frames; ++i) {
            time += 1.0f / 60;
            TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            g.GetCanvas().UpdateNodes(1.0f / 60);
            t.Bind();
            host->Render(g.GetCanvas(), {w, h}, time, true);
        }
        glFinish();
        return t.ReadPixels();
    }
    // By its node name, so that the test does not hang on the button's English text.
    static ui::Button* FindButton(ui::Node* n, const std::string& name) {
        return dynamic_cast<ui::Button*>(n->Find(name));
    }
};
}  // namespace

TEST_F(Gallery, MatchesItsStoredImagesAtThreeScreenShapes) {
    struct Shape {
        int w, h;
        glm::vec4 insets;
        const char* golden;
    };
    for (Shape s : {Shape{1280, 720, {0, 0, 0, 0}, "gallery-1280x720.png"},
                    Shape{1920, 1080, {0, 0, 0, 0}, "gallery-1920x1080.png"},
                    Shape{2400, 1080, {96, 0, 48, 24}, "gallery-2400x1080-notch.png"}}) {
        app::GalleryScreen g;
        g.SetSafeAreaInsets(s.insets);
        g.GetCanvas().SetScreen({s.w, s.h});
        auto px = Shoot(g, s.w, s.h, 90);
        auto cmp = testsupport::CompareWithGolden(s.golden, s.w, s.h, px);
        ASSERT_TRUE(cmp.loaded) << s.golden << " is not stored (MG_UPDATE_GOLDEN=1 writes it)";
        EXPECT_LT(cmp.differingFraction, 0.002) << s.golden << " max difference " << cmp.maxDifference;
        // A full screen of widgets costs a handful of draw calls.
        EXPECT_LT(host->LastDrawCalls(), 30);
        // The primary button is the accent colour on screen, inside the safe area.
        ui::Button* trade = FindButton(&g.GetCanvas(), "TradeButton");
        ASSERT_NE(trade, nullptr);
        Rect r = trade->CanvasRect();
        float k = g.GetCanvas().PixelScale();
        int x = int((r.Right() - 12) * k), y = int((r.y + r.h * 0.5f) * k);
        EXPECT_TRUE(Near(PixelAt(px, s.w, x, y), 0x2EC4B6)) << s.golden;
        EXPECT_GE(r.x * k, s.insets.x);
    }
}

TEST_F(Gallery, TappingTradeOpensTheModalAndBackdropTapClosesIt) {
    app::GalleryScreen g;
    ui::Canvas& c = g.GetCanvas();
    c.SetScreen({1280, 720});
    c.LayoutNow();
    ui::Button* trade = FindButton(&c, "TradeButton");
    ASSERT_NE(trade, nullptr);
    glm::vec2 at = trade->CanvasRect().Center() * c.PixelScale();
    for (PointerPhase ph : {PointerPhase::Down, PointerPhase::Up}) {
        PointerEvent e;
        e.phase = ph;
        e.position = e.start = at;
        c.HandlePointer(e);
    }
    EXPECT_TRUE(g.ModalOpen());
    auto px = Shoot(g, 1280, 720, 30);
    // The scrim darkens the button behind it.
    auto under = PixelAt(px, 1280, int(at.x + 40), int(at.y));
    EXPECT_LT(under[1], 0xC4 / 2);
    // A tap on the backdrop closes it after the fade.
    PointerEvent down;
    down.phase = PointerPhase::Down;
    down.position = down.start = {20, 700};
    c.HandlePointer(down);
    down.phase = PointerPhase::Up;
    c.HandlePointer(down);
    Shoot(g, 1280, 720, 30);
    EXPECT_FALSE(g.ModalOpen());
}

// Over a moving globe every frame is drawn; an interface that did not change is drawn again from
// the last frame's quads, and looks the same as one built afresh.
TEST_F(Gallery, AnUnchangedInterfaceIsDrawnAgainAsItWas) {
    app::GalleryScreen g;
    ui::Canvas& c = g.GetCanvas();
    const int w = 1280, h = 720;
    c.SetScreen({w, h});
    Shoot(g, w, h, 90);
    RenderTarget t;
    ASSERT_TRUE(t.Create(w, h));
    auto draw = [&] {
        c.UpdateNodes(1.0f / 60);
        t.Bind();
        host->Render(c, {w, h}, 0, false);
        glFinish();
        return t.ReadPixels();
    };
    c.MarkDirty();
    const auto built = draw();
    const int calls = host->LastDrawCalls();
    const long redrawn = host->RedrawnFrames();
    const auto again = draw();
    EXPECT_EQ(host->RedrawnFrames(), redrawn + 1);
    EXPECT_EQ(host->LastDrawCalls(), calls);
    EXPECT_TRUE(again == built);
    // A change is built anew.
    ui::Button* trade = FindButton(&c, "TradeButton");
    ASSERT_NE(trade, nullptr);
    trade->Hide();
    const auto changed = draw();
    EXPECT_EQ(host->RedrawnFrames(), redrawn + 1);
    EXPECT_FALSE(changed == built);
    // Shown again, it is built again and looks as before.
    trade->Show();
    EXPECT_TRUE(draw() == built);
    EXPECT_EQ(host->RedrawnFrames(), redrawn + 1);
}
