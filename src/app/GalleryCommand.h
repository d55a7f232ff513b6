#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

// `marketglobe --gallery` (a window with every widget) and
// `marketglobe shot --scene NAME --size WxH --out FILE.png [--frames N] [--state FILE]`
// (draws a scene offscreen and writes a PNG).
struct GalleryOptions {
    bool gallery = false;
    bool shot = false;
    std::string scene = "gallery";
    std::string size = "1920x1080";
    std::string out;
    std::string state;
    std::string safeArea;   // "left,top,right,bottom" in pixels; empty: none
    int frames = 3;
    float uiScale = 1.0f;
    int frameCap = 60;
    bool vsync = true;
    bool fullscreen = false;
};

void AddGalleryOptions(CLI::App& cli, GalleryOptions& options);
bool GalleryRequested(const GalleryOptions& options);
int RunGalleryCommand(const GalleryOptions& options);

}  // namespace app
