#include "engine/ui/UiHost.h"

#include "engine/render/Gl.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

bool UiHost::Init() {
    FontLibrary& fonts = FontLibrary::Main();
    // Fonts already loaded are reused, so another host does not load them again.
    bool ok = fonts.Find("regular") >= 0 || fonts.LoadStandardFonts();
    // The atlas may hold the name of a texture from an earlier context.
    fonts.Atlas().GetTexture().ForgetGpu();
    // Init stands first in the condition so that the batch is set up even when the fonts failed.
    ok = _batch.Init() && ok;
    _background.Init();
    _batch.SetGlyphAtlas(&fonts.Atlas().GetTexture());
    return ok;
}

void UiHost::Render(Canvas& canvas, glm::ivec2 fb, float time, bool background) {
    glViewport(0, 0, fb.x, fb.y);
    const Theme& theme = Theme::Current();
    _drawCalls = 0;
    if (background) {
        _background.Draw(fb, time);
        ++_drawCalls;
    } else {
        glClearColor(theme.background.r, theme.background.g, theme.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawCanvas(canvas, fb, time);
}

void UiHost::RenderOver(Canvas& canvas, glm::ivec2 fb, float time) {
    glViewport(0, 0, fb.x, fb.y);
    _drawCalls = 0;
    DrawCanvas(canvas, fb, time);
}

void UiHost::DrawCanvas(Canvas& canvas, glm::ivec2 fb, float time) {
    const Theme& theme = Theme::Current();
    FontLibrary& fonts = FontLibrary::Main();
    canvas.SetScreen(fb);
    // Over a moving globe every frame is drawn, mostly with the interface as it was: then the
    // quads of the last frame are drawn again, neither built nor sent.
    if (_drawn == &canvas && _drawnGeneration == fonts.AtlasGeneration() && !canvas.IsDirty() &&
        canvas.TreeHash() == _drawnHash && _batch.Redraw(fb)) {
        _drawCalls += _batch.FrameStats().drawCalls;
        ++_redrawn;
        return;
    }
    _batch.Begin(fb);
    canvas.DrawTree(_batch, fonts, theme, time);
    _batch.End();
    _drawCalls += _batch.FrameStats().drawCalls;
    _drawn = &canvas;
    _drawnHash = canvas.TreeHash();
    _drawnGeneration = fonts.AtlasGeneration();
}

}  // namespace engine::ui
