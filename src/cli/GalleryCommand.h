#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

// `marketglobe --gallery` (a window with every widget),
// `marketglobe shot --scene NAME --size WxH --out FILE.png [--frames N] [--state FILE]
//  [--screen NAME] [--lang CODE] [--select ID]` and `marketglobe shot --list-screens`
// (draws a scene offscreen and writes a PNG; the scenes are the gallery and the level, whose
// globe shows the markets of the saved game given with --state).
struct GalleryOptions {
    bool gallery = false;
    bool shot = false;
    std::string scene = "gallery";
    std::string size = "1920x1080";
    std::string out;
    std::string state;
    std::string safeArea;  // "left,top,right,bottom" in pixels; empty: none
    int frames = 3;
    float uiScale = 1.0f;
    // The level scene's globe: the camera's orthographic size (0.5 near to 1.5 far), the market
    // the view faces and the market shown selected (CountryId names; the player's home and none
    // by default).
    float zoom = 1.0f;
    std::string lookAt;
    std::string select;
    // The level scene: a registered screen drawn over the globe, in this language.
    std::string screen;
    std::string lang;
    bool listScreens = false;
    int frameCap = 60;
    bool vsync = true;
    bool fullscreen = false;
};

void AddGalleryOptions(CLI::App& cli, GalleryOptions& options);
bool GalleryRequested(const GalleryOptions& options);
int RunGalleryCommand(const GalleryOptions& options);

}  // namespace app
