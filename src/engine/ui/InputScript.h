#pragma once

#include <glm/vec2.hpp>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Canvas;
class Node;

// What a script asks the program to do on a frame, in framebuffer pixels.
struct ScriptEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Key, Shot };
    Kind kind;
    glm::vec2 pixel{0};
    int finger = 0;
    std::string text;  // the key's name, the shot's file
    int line = 0;
};

// A script of input for a running program, one command a line:
//   at 120: tap Footer/Government      a node by its name path, at its centre
//   at 130: tap 0.52 0.40              a point in fractions of the window
//   tap Stats/Details if shown         only when that node is shown (else nothing)
//   drag 0.5 0.5 0.3 0.5 [FRAMES]      press, move over FRAMES frames (10), release
//   pinch 0.5 0.5 1.5 [FRAMES]         two fingers about a point, apart by the factor
//   key Escape                         Escape, Back, Space, F1 ... (SDL key names)
//   shot FILE.png                      the frame as drawn
//   wait 30                            the next line runs 30 frames after the one before
//   await Game/Stats shown [FRAMES]    waits until the node is shown (at most FRAMES, 600);
//                                      every later line runs as many frames later as it waited
//   expect Footer/Government selected  (or: not selected, shown, hidden, enabled, disabled)
//   expect text Stats/Budget "3 190"   the label's text without its markup
// A line without "at N:" runs on the frame after the line before it; # starts a comment. A
// line that names no node, or an expectation that fails, stops the script with its line number.
class InputScript {
public:
    // Nothing, with *error "LINE: what", when a line cannot be read.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error);

    // The events of this frame (call once a frame, in order, before the frame runs); nodes are
    // looked up and expectations checked on the canvas as it stands. A failure stops the script:
    // Failed() then holds "LINE: what".
    std::vector<ScriptEvent> Frame(long long frame, Canvas& canvas);
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }
    // Every line has run (and every gesture ended).
    bool Done() const { return _next >= _lines.size() && _pending.empty(); }
    // The number of the first line that has not run (0 when every line has).
    int NextLine() const { return _next < _lines.size() ? _lines[_next].number : 0; }
    long long LastFrame() const;

private:
    struct Line {
        int number = 0;
        long long frame = 0;
        std::vector<std::string> words;
        std::string quoted;
        bool ifShown = false;
        long long limit = 0;  // await: the frames it may wait
    };
    bool Run(const Line& line, Canvas& canvas, long long frame, std::vector<ScriptEvent>& out);
    bool Fail(const Line& line, const std::string& what);
    std::vector<Line> _lines;
    std::size_t _next = 0;
    std::map<long long, std::vector<ScriptEvent>> _pending;  // later frames of gestures
    std::string _failure;
    long long _delay = 0;   // frames the awaits have waited so far
    long long _waited = 0;  // frames the current await has waited
};

}  // namespace engine::ui
