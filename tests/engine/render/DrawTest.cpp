#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/Paths.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "support/Golden.h"

#include <SDL.h>
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::Near;
using testsupport::PixelAt;

namespace {
// One hidden window with a GL context for the whole suite, on Mesa's offscreen driver.
struct Draw : ::testing::Test {
    static inline Window* window = nullptr;
    static inline Batch2D* batch = nullptr;
    // The order matters: the window brings the GL context that the batch and the glyph atlas
    // texture need. Fonts are loaded only when "regular" is not found, since the main library
    // outlives the suite.
    static void SetUpTestSuite() {
        window = new Window();
        ASSERT_TRUE(testsupport::OpenOffscreenWindow(*window));
        ASSERT_TRUE(FontLibrary::Main().Find("regular") >= 0 || FontLibrary::Main().LoadStandardFonts());
        batch = new Batch2D();
        ASSERT_TRUE(batch->Init());
        batch->SetGlyphAtlas(&FontLibrary::Main().Atlas().GetTexture());
    }
    // The batch goes first, while the window's GL context still exists, and SDL shuts down last.
    static void TearDownTestSuite() {
        delete batch;
        delete window;
        SDL_Quit();
    }
    // Draws into a w x h target cleared to dark blue and returns its pixels.
    template <typename F>
    std::vector<std::uint8_t> Render(int w, int h, F draw) {
        RenderTarget t;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return pixels.
        EXPECT_TRUE(t.Create(w, h));
        t.Bind();
        // 11, 20, 38 is 0x0B1426, the background colour the tests look for where nothing was
        // drawn.
        glClearColor(11 / 255.0f, 20 / 255.0f, 38 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batch->Begin({w, h});
        draw(*batch);
        // The batch holds shapes back until it is flushed, so End has to come before the pixels
        // are read.
        batch->End();
        return t.ReadPixels();
    }
};
}  // namespace

TEST_F(Draw, RoundedRectsMasksAndRadialFillLandWhereExpected) {
    auto px = Render(200, 200, [](Batch2D& b) {
        b.RoundedRect({20, 20, 160, 160}, 40, Rgb(0x2EC4B6));
        b.PushClip({0, 0, 100, 200});
        b.FillRect({0, 190, 200, 10}, Rgb(0xFF0000));  // only its left half shows
        b.PopClip();
    });
    EXPECT_TRUE(Near(PixelAt(px, 200, 100, 100), 0x2EC4B6));
    EXPECT_TRUE(Near(PixelAt(px, 200, 22, 22), 0x0B1426));   // cut off by the round corner
    EXPECT_TRUE(Near(PixelAt(px, 200, 22, 100), 0x2EC4B6));  // the straight edge is not
    EXPECT_TRUE(Near(PixelAt(px, 200, 50, 195), 0xFF0000));
    EXPECT_TRUE(Near(PixelAt(px, 200, 150, 195), 0x0B1426));  // masked

    auto ring = Render(200, 200, [](Batch2D& b) {
        b.RadialFill(nullptr, {0, 0, 200, 200}, 0.25f, 0.0f, Rgb(0xFFB703));
    });
    EXPECT_TRUE(Near(PixelAt(ring, 200, 150, 50), 0xFFB703));  // twelve to three o'clock
    EXPECT_TRUE(Near(PixelAt(ring, 200, 150, 150), 0x0B1426));
    EXPECT_TRUE(Near(PixelAt(ring, 200, 50, 50), 0x0B1426));
}

// A ring is drawn as four bands along its edges, leaving out the middle that shows nothing: the
// picture is the same (to a rounding step in a few pixels), at whole and fractional places,
// scaled, turned (drawn whole then), thin and wide, round and square, over other shapes and cut
// by a mask.
TEST_F(Draw, ARingDrawnInBandsLooksAsTheWholeQuad) {
    struct Case {
        Rect r;
        float radius, border, scale, degrees;
    };
    const Case cases[] = {{{20, 20, 300, 200}, 16, 1.5f, 1.0f, 0},  {{10.3f, 7.6f, 250, 180}, 24, 2, 1.0f, 0},
                          {{30, 40, 200, 150}, 12, 1, 0.6667f, 0},  {{30, 40, 200, 150}, 12, 1, 1.5f, 0},
                          {{60, 50, 220, 160}, 20, 3, 1.0f, 17.0f}, {{40, 40, 280, 200}, 0, 1, 1.0f, 0},
                          {{40, 40, 280, 200}, 60, 8, 1.0f, 0},     {{15.5f, 25.25f, 330, 90}, 45, 2.5f, 0.8f, 0}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        auto draw = [&](bool banded) {
            return Render(400, 300, [&](Batch2D& b) {
                b.bandedRings = banded;
                b.FillRect({0, 0, 400, 120}, Rgb(0x3D2114));
                glm::mat3 m(1.0f);
                m = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(c.degrees), glm::vec3(0, 0, 1))) * m;
                m[0] *= c.scale;
                m[1] *= c.scale;
                m[2] = glm::vec3(12.5f, 3.0f, 1.0f);
                b.PushTransform(m);
                b.RoundedRect(c.r, c.radius, WithAlpha(Rgb(0x5F3B2A), 0.9f), c.border);
                b.PushClip({0, 0, 250, 300});
                b.RoundedRect({c.r.x + 20, c.r.y + 30, c.r.w * 0.6f, c.r.h * 0.6f}, c.radius, Rgb(0xFFB703), c.border);
                b.PopClip();
                b.PopTransform();
                b.bandedRings = true;
            });
        };
        const auto whole = draw(false), banded = draw(true);
        ASSERT_EQ(banded.size(), whole.size());
        // The same shading, interpolated over other triangles: at most a rounding step apart,
        // in a handful of the ring's pixels.
        int differing = 0, most = 0;
        for (size_t k = 0; k < whole.size(); ++k) {
            const int d = std::abs(int(whole[k]) - int(banded[k]));
            differing += d > 0;
            most = std::max(most, d);
        }
        EXPECT_LE(most, 1);
        EXPECT_LE(differing, 32);
    }
    // Four quads where there was one.
    Render(400, 300, [](Batch2D& b) { b.RoundedRect({20, 20, 300, 200}, 16, Rgb(0x5F3B2A), 1.5f); });
    EXPECT_EQ(batch->FrameStats().quads, 4);
}

TEST_F(Draw, ShapesAndGlyphsShareOneDrawCallUntilTheImageChanges) {
    Texture img;
    img.Create(4, 4, TextureFormat::Rgba8, Rgb(0xFF00FF));
    img.Upload();
    TextStyle st;
    st.font = FontLibrary::Main().Find("regular");
    auto text = LayoutText(FontLibrary::Main(), "Hundreds of shapes, one draw", st, {0, 0});
    Render(400, 400, [&](Batch2D& b) {
        for (int i = 0; i < 300; ++i) b.RoundedRect({float(i % 20) * 20, float(i / 20) * 20, 18, 18}, 4, Rgb(0x1D2E52));
        DrawTextLayout(b, text, {10, 10});
        b.PushClip({0, 0, 200, 200});
        b.SoftShadow({50, 50, 100, 100}, 16, 24, Rgb(0, 0.35f));
        b.PopClip();
        EXPECT_EQ(b.FrameStats().drawCalls, 0);
        b.Image(img, {0, 0, 10, 10}, {0, 0, 1, 1}, CornerColors::Solid({1, 1, 1, 1}));
        // The switch to the image flushed once: one call per run of modes (shapes, glyphs, shadow).
        EXPECT_EQ(b.FrameStats().drawCalls, 3);
    });
    EXPECT_EQ(batch->FrameStats().drawCalls, 4);
    // Modes changing on every quad still cost only a handful of calls per flush.
    Render(400, 400, [&](Batch2D& b) {
        for (int i = 0; i < 400; ++i) {
            Rect r{float(i % 20) * 20, float(i / 20) * 20, 18, 18};
            if (i % 3 == 0)
                b.RoundedRect(r, 4, Rgb(0x1D2E52));
            else if (i % 3 == 1)
                b.RadialFill(nullptr, r, 0.5f, 0, Rgb(0x1D2E52));
            else
                b.FillRect(r, Rgb(0x1D2E52));
        }
    });
    EXPECT_GE(batch->FrameStats().drawCalls, 1);
    EXPECT_LE(batch->FrameStats().drawCalls, 10);
}

TEST_F(Draw, TexturePixelsRoundTripWholeAndByRegion) {
    Texture t;
    t.Create(8, 8, TextureFormat::Rgba8, Rgb(0x000000));
    t.SetPixel(3, 5, Rgb(0x3DDC97));
    EXPECT_EQ(t.GetPixel(3, 5), Rgb(0x3DDC97));
    EXPECT_EQ(t.GetPixel(-1, 0), Color(0, 0, 0, 0));
    t.Upload();
    t.SetPixel(7, 0, Rgb(0xFF5D73));
    t.UploadRegion(7, 0, 1, 1);
    // A copy, because Download overwrites the texture's own pixels with what the GPU holds.
    // Equality then shows that both the full upload and the one-pixel region arrived.
    auto cpu = t.Pixels();
    t.Download();
    EXPECT_EQ(t.Pixels(), cpu);
    // Changes marked dirty go up with the next Upload (only the changed rows).
    t.SetPixel(0, 7, Rgb(0xFFFFFF));
    t.Upload();
    cpu = t.Pixels();
    t.Download();
    EXPECT_EQ(t.Pixels(), cpu);
}

TEST_F(Draw, CamerasDrawOnlyTheLayersInTheirMask) {
    auto shader = std::make_shared<Shader>();
    ASSERT_TRUE(
        shader->Build("in vec3 a_pos; uniform mat4 u_Model; uniform mat4 u_View; uniform mat4 u_Projection;"
                      "void main() { gl_Position = u_Projection * u_View * u_Model * vec4(a_pos, 1.0); }",
                      "uniform vec4 _Color; out vec4 o; void main() { o = _Color; }", {"a_pos"}))
        << shader->Error();
    auto quad = Mesh::Quad();
    quad->Upload();
    auto red = std::make_shared<Material>(shader), green = std::make_shared<Material>(shader);
    red->SetColor("_Color", Rgb(0xFF0000));
    green->SetColor("_Color", Rgb(0x00FF00));
    MeshRenderer globe{quad, red, glm::scale(glm::mat4(1), glm::vec3(4)), 0, true};
    MeshRenderer overlay{quad, green, glm::scale(glm::mat4(1), glm::vec3(1)), 5, true};
    Camera cam;
    cam.clearColor = {0, 0, 0, 1};
    RenderTarget t;
    ASSERT_TRUE(t.Create(64, 64));
    t.Bind();
    cam.cullingMask = 1u << 0;
    EXPECT_EQ(DrawMeshes(cam, {&globe, &overlay}, {64, 64}), 1);
    auto px = t.ReadPixels();
    EXPECT_TRUE(Near(PixelAt(px, 64, 32, 32), 0xFF0000));
    cam.cullingMask = (1u << 0) | (1u << 5);
    EXPECT_EQ(DrawMeshes(cam, {&globe, &overlay}, {64, 64}), 2);
    px = t.ReadPixels();
    EXPECT_TRUE(Near(PixelAt(px, 64, 32, 32), 0x00FF00));
    // The ray through the centre of the screen goes along the view axis.
    Ray r = cam.ScreenPointToRay({32, 32}, {64, 64});
    EXPECT_NEAR(r.direction.z, -1.0f, 1e-4f);
}

TEST_F(Draw, TextMatchesItsStoredImage) {
    FontLibrary& f = FontLibrary::Main();
    TextStyle st;
    st.font = f.Find("regular");
    st.boldFont = f.Find("bold");
    st.size = 26;
    st.markup = true;
    st.color = Rgb(0xF1F5FF);
    auto latin = LayoutText(f, "The lazy dog jumps 0123456789 $ € %", st, {0, 0});
    auto cyr = LayoutText(f, "Съешь же ещё этих мягких французских булок", st, {620, 0});
    auto rich = LayoutText(
        f, "<color=#3DDC97>▲ +3.2 %</color> <b>Norland</b> <color=#FF5D73>−4.1 %</color> <size=150%>big</size>", st,
        {620, 0});
    auto px = Render(640, 160, [&](Batch2D& b) {
        DrawTextLayout(b, latin, {10, 8});
        DrawTextLayout(b, cyr, {10, 52});
        DrawTextLayout(b, rich, {10, 96});
    });
    auto cmp = testsupport::CompareWithGolden("text-640x160.png", 640, 160, px);
    ASSERT_TRUE(cmp.loaded) << "no stored image tests/golden/text-640x160.png (MG_UPDATE_GOLDEN=1 writes it)";
    EXPECT_LT(cmp.differingFraction, 0.002);
    // The green run is green on screen: some pixel in its box is close to the colour.
    bool green = false;
    for (auto& g : rich.glyphs) {
        if (g.top != Rgb(0x3DDC97)) continue;
        for (int y = int(g.dst.y); y < int(g.dst.Bottom()) && !green; ++y)
            for (int x = int(g.dst.x); x < int(g.dst.Right()) && !green; ++x)
                green = Near(PixelAt(px, 640, x + 10, y + 96), 0x3DDC97, 12);
    }
    EXPECT_TRUE(green);
}
