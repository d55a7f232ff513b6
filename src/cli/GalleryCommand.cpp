/*
 * Defines the options of the gallery and shot commands and runs them, either as a live window or
 * as a picture drawn offscreen. Parsing only fills a GalleryOptions; RunGalleryCommand then starts
 * SDL's video, picks one of the two paths and shuts SDL down again. Both gallery loops keep the
 * same frame order: clock, tweens, canvas nodes, render. The live loop skips drawing when nothing
 * changes, while the shot runs a set number of fixed steps and saves the result. Exit codes here
 * are 0 for success, 1 for a failure at run time and 2 for unusable options.
 */
#include "cli/GalleryCommand.h"

#include "cli/LevelShot.h"
#include "cli/gallery/GalleryScreen.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiHost.h"
#include "ui/ScreenContext.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

using namespace engine;

// The options are bound to the fields by reference, so o must outlive the parse. --ui-scale is
// registered twice, on the main command and on shot, and both write the same field.
void AddGalleryOptions(CLI::App& cli, GalleryOptions& o) {
    cli.add_flag("--gallery", o.gallery, "Open a window with every interface widget");
    cli.add_option("--ui-scale", o.uiScale, "Interface scale (0.5 to 2)");
    cli.add_option("--frame-cap", o.frameCap, "Frames per second at most: 30, 60 or 0 for uncapped");
    cli.add_flag("--fullscreen", o.fullscreen, "Start full screen (F11 toggles)");
    cli.add_flag("!--no-vsync", o.vsync, "Do not wait for the display's refresh");
    auto* shot = cli.add_subcommand("shot", "Draw a scene offscreen and write a PNG");
    shot->add_option("--scene", o.scene, "Scene to draw (gallery, level)");
    shot->add_option("--size", o.size, "Size in pixels, WxH");
    shot->add_option("--out", o.out, "PNG file to write");
    shot->add_option("--screen", o.screen, "Level: a screen (and its window) drawn over the globe; see --list-screens");
    shot->add_option("--lang", o.lang, "Language of the texts (en, ru)");
    shot->add_flag("--list-screens", o.listScreens, "Print the name of every screen and window, then exit");
    shot->add_option("--frames", o.frames, "Frames to run before the picture (1/60 s each)");
    shot->add_option("--state", o.state, "Saved game state to show (scenes that use one)");
    shot->add_option("--safe-area", o.safeArea, "Simulated safe-area insets in pixels: left,top,right,bottom");
    shot->add_option("--ui-scale", o.uiScale, "Interface scale (0.5 to 2)");
    shot->add_option("--zoom", o.zoom, "Level: the globe camera's orthographic size (0.5 to 1.5)");
    shot->add_option("--look-at", o.lookAt, "Level: the market the view faces (default: the player's)");
    shot->add_option("--select", o.select, "Level: the market shown selected");
    shot->callback([&o] { o.shot = true; });
}

bool GalleryRequested(const GalleryOptions& o) { return o.gallery || o.shot; }

namespace {
// The order is left, top, right, bottom in x, y, z, w. Values that are absent stay zero, so
// "40,20" insets only the left and the top.
glm::vec4 ParseInsets(const std::string& s) {
    glm::vec4 v{0};
    if (!s.empty()) std::sscanf(s.c_str(), "%f,%f,%f,%f", &v.x, &v.y, &v.z, &v.w);
    return v;
}

bool MovingBackground(GalleryScreen& g) {
    auto* t = dynamic_cast<ui::Toggle*>(g.GetCanvas().Find("MovingBackground"));
    return t && t->IsOn();
}

int RunShot(const GalleryOptions& o) {
    if (o.listScreens) {
        for (const auto& e : gameui::GameScreens().Entries())
            std::printf("%-24s %s\n", e.name.c_str(), e.description.c_str());
        return 0;
    }
    if (o.out.empty()) {
        std::fprintf(stderr, "shot needs --out FILE.png\n");
        return 2;
    }
    if (!o.screen.empty() && o.scene != "level") {
        std::fprintf(stderr, "--screen draws over a level: use --scene level --state FILE\n");
        return 2;
    }
    int w = 0, h = 0;
    // Both numbers must be read: "1920x" gives one conversion and is refused, as is "0x1080" for
    // its zero width.
    if (std::sscanf(o.size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "--size wants WxH, e.g. 1920x1080\n");
        return 2;
    }
    // Leaves before the window below is opened, because RunLevelShot opens its own.
    if (o.scene == "level") return RunLevelShot(o, w, h);
    if (o.scene != "gallery") {
        std::fprintf(stderr, "Unknown scene '%s' (known: gallery, level)\n", o.scene.c_str());
        return 2;
    }
    // The window comes first because its GL context is what the host and the target draw with;
    // locals are destroyed in reverse order, so it also goes last.
    Window window;
    if (!OpenShotWindow(window)) return 1;
    ui::UiHost host;
    if (!host.Init()) return 1;
    RenderTarget target;
    if (!target.Create(w, h)) {
        Log::Error("Cannot make a {}x{} framebuffer", w, h);
        return 1;
    }
    GalleryScreen gallery;
    ui::Canvas& canvas = gallery.GetCanvas();
    canvas.SetUiScale(o.uiScale);
    canvas.SetScreen({w, h});
    gallery.SetSafeAreaInsets(ParseInsets(o.safeArea));
    const float dt = 1.0f / 60.0f;
    // Each step is 1/60 s whatever the drawing speed, so the default 3 frames stand for 0.05 s.
    Clock::Main().SetFixedStep(dt);
    float time = 0;
    for (int i = 0; i < std::max(1, o.frames); ++i) {
        Clock::Main().Tick(dt);
        time += dt;
        TweenManager::Main().Update(Clock::Main());
        canvas.UpdateNodes(dt);
        target.Bind();
        host.Render(canvas, {w, h}, time, true);
    }
    glFinish();
    auto pixels = target.ReadPixels();
    if (!WritePng(o.out, w, h, pixels)) {
        Log::Error("Cannot write {}", o.out);
        return 1;
    }
    Log::Info("Wrote {} ({}x{}, {} draw calls in the last frame)", o.out, w, h, host.LastDrawCalls());
    return 0;
}

int RunWindow(const GalleryOptions& o) {
    Window window;
    WindowOptions wo;
    wo.title = "Market Globe — interface gallery";
    wo.width = 1600;
    wo.height = 900;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    if (!window.Open(wo)) return 1;
    ui::UiHost host;
    if (!host.Init()) return 1;
    GalleryScreen gallery;
    ui::Canvas& canvas = gallery.GetCanvas();
    canvas.SetUiScale(o.uiScale);
    PointerInput input;
    bool quit = false;
    input.OnPointer.Add([&](const PointerEvent& e) { canvas.HandlePointer(e); });
    input.OnShortcut.Add([&](Shortcut s) {
        // Back closes an open modal first and ends the loop only when none is open.
        if (s == Shortcut::Back) {
            if (gallery.ModalOpen())
                gallery.CloseModal();
            else
                quit = true;
        } else if (s == Shortcut::ToggleFullscreen) {
            window.ToggleFullscreen();
        }
    });
    FramePacer pacer;
    pacer.SetCap(o.frameCap);
    float time = 0;
    int drawn = 0;
    while (!quit) {
        bool busy = canvas.IsDirty() || TweenManager::Main().ActiveCount() > 0 || MovingBackground(gallery);
        float dt = pacer.BeginFrame(busy);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) canvas.MarkDirty();  // resize, expose, focus
            // Set anew for each event, since a resize may stand earlier in the same queue and the
            // window and drawable sizes can differ.
            input.SetScreen(window.WindowSize(), window.DrawableSize());
            input.Feed(e);
        }
        Clock::Main().Tick(dt);
        time += dt;
        TweenManager::Main().Update(Clock::Main());
        canvas.UpdateNodes(dt);
        // Tested again because the events and updates since the frame began may have changed the
        // canvas. An idle pass ends here without a render or a swap, so the last picture stays in
        // the window.
        if (!canvas.IsDirty() && TweenManager::Main().ActiveCount() == 0 && !MovingBackground(gallery)) continue;
        glm::ivec2 fb = window.DrawableSize();
        RenderTarget::BindDefault(fb.x, fb.y);
        host.Render(canvas, fb, time, true);
        window.Swap();
        ++drawn;
    }
    Log::Info("Gallery closed after {} drawn frames", drawn);
    return 0;
}
}  // namespace

int RunGalleryCommand(const GalleryOptions& o) {
    // Listing names needs neither a window nor SDL, so it works where video cannot start.
    if (o.listScreens) return RunShot(o);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot start video: %s (try SDL_VIDEODRIVER=offscreen)\n", SDL_GetError());
        return 1;
    }
    int code = o.shot ? RunShot(o) : RunWindow(o);
    // The windows are locals of the functions called above, so they are already destroyed when SDL
    // shuts down.
    SDL_Quit();
    return code;
}

}  // namespace app
