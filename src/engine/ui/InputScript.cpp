/*
 * Turns a text script into numbered lines with a frame each, then plays them against a canvas.
 * Parse checks the shape of every command once, so Run can read its words and numbers without
 * testing them again. Frame is called with a rising frame number: it hands out gesture steps that
 * have come due, then runs the lines whose turn it is. Gestures put their later steps in _pending,
 * and waiting on a node pushes all later lines back through _delay. The first failure ends the
 * script.
 */
#include "engine/ui/InputScript.h"

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::ui {

namespace {
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::optional<float> Number(const std::string& s) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The whole word must be a number: "12px" stops early and is refused, as are an empty word and
    // the "nan" and "inf" that strtof accepts.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Shown: active up the tree and not faded out.
bool Shown(const Node* n) {
    for (const Node* p = n; p; p = p->Parent()) {
        // Each node's alpha is tested by itself, not the product down the tree, so two parents at
        // 0.01 still count as shown.
        if (!p->ActiveSelf() || p->alpha <= 0.001f || !p->Shown()) return false;
    }
    return true;
}

// The text a node shows: a label's own, or the first label inside it.
const Label* TextOf(const Node* n) {
    if (auto* l = dynamic_cast<const Label*>(n)) return l;
    // Depth first in child order, so a label deep inside the first child wins over one directly in
    // the second.
    for (auto& c : n->Children()) {
        if (const Label* l = TextOf(c.get())) return l;
    }
    return nullptr;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    long long frame = 0;
    bool first = true;
    auto fail = [&](const std::string& what) {
        if (error) *error = fmt::format("{}: {}", number, what);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++number;
        std::string s = Trim(raw);
        if (s.empty() || s[0] == '#') continue;
        Line line;
        line.number = number;
        // Kept before this line moves the frame on, because wait counts from the line before it.
        const long long before = frame;
        if (s.rfind("at ", 0) == 0) {
            std::size_t colon = s.find(':');
            auto at = colon == std::string::npos ? std::nullopt : Number(Trim(s.substr(3, colon - 3)));
            if (!at || *at < 0) return fail("'at N:' wants a frame number");
            // A fraction is cut off: "at 12.9:" means frame 12.
            frame = static_cast<long long>(*at);
            s = Trim(s.substr(colon + 1));
        } else if (!first) {
            ++frame;
        }
        first = false;
        // A quoted text is one word of its own (expect text).
        std::size_t q = s.find('"');
        // Takes the first and the last quote, so quotes inside the text survive; whatever follows
        // the last one is dropped.
        if (q != std::string::npos) {
            std::size_t q2 = s.rfind('"');
            if (q2 == q) return fail("a quoted text has no closing quote");
            line.quoted = s.substr(q + 1, q2 - q - 1);
            s = Trim(s.substr(0, q));
        }
        std::istringstream words(s);
        for (std::string w; words >> w;) line.words.push_back(w);
        // Three words at least, so a command is left once the two are cut off. Only tap looks at
        // the flag later.
        if (line.words.size() >= 3 && line.words[line.words.size() - 2] == "if" && line.words.back() == "shown") {
            line.ifShown = true;
            line.words.resize(line.words.size() - 2);
        }
        if (line.words.empty()) return fail("nothing to do");
        const std::string& verb = line.words[0];
        const std::size_t n = line.words.size();
        if (verb == "wait") {
            auto k = n == 2 ? Number(line.words[1]) : std::nullopt;
            if (!k || *k < 0) return fail("'wait N' wants a number of frames");
            // The next line runs N frames after the one before the wait.
            frame = before + static_cast<long long>(*k) - 1;
            continue;
        }
        bool ok = (verb == "tap" && (n == 2 || n == 3)) || (verb == "drag" && (n == 5 || n == 6)) ||
                  (verb == "pinch" && (n == 4 || n == 5)) || (verb == "key" && n == 2) || (verb == "shot" && n == 2) ||
                  (verb == "expect" && n >= 2) || (verb == "await" && (n == 3 || n == 4) && line.words[2] == "shown");
        if (!ok) return fail("unknown command or wrong arguments: " + s);
        if (verb == "await") {
            auto k = n == 4 ? Number(line.words[3]) : std::optional<float>(600.0f);
            if (!k || *k < 1) return fail("'await PATH shown FRAMES' wants a number of frames");
            line.limit = static_cast<long long>(*k);
        }
        // Run dereferences these numbers unchecked, so a word that is no number has to be refused
        // here. A tap with one argument is skipped because that argument is a path.
        for (std::size_t i = 1; i < n && verb != "expect" && verb != "key" && verb != "shot" && verb != "await"; ++i) {
            if (verb == "tap" && n == 2) break;
            if (!Number(line.words[i])) return fail("'" + line.words[i] + "' is no number");
        }
        if (verb == "expect") {
            bool text = line.words[1] == "text" && n == 3 && q != std::string::npos;
            // With too few words this falls back to the verb, which matches no state, so the line
            // is refused without reading past the end.
            const std::string& w2 = n >= 3 ? line.words[2] : line.words[0];
            bool state = (n == 3 && (w2 == "selected" || w2 == "shown" || w2 == "hidden" || w2 == "enabled" ||
                                     w2 == "disabled")) ||
                         (n == 4 && w2 == "not" && line.words[3] == "selected");
            if (!text && !state)
                return fail(
                    "expect PATH selected|not selected|shown|hidden|enabled|disabled, or expect text PATH \"...\"");
        }
        line.frame = frame;
        script._lines.push_back(std::move(line));
    }
    return script;
}

// The last frame known so far: it grows while an await holds the script up, and when a gesture
// that has started ends after the last line. A drag of 10 frames begun on frame 20 releases on 31.
long long InputScript::LastFrame() const {
    long long last = _lines.empty() ? 0 : _lines.back().frame + _delay;
    if (!_pending.empty()) last = std::max(last, _pending.rbegin()->first);
    return last;
}

// Returns false so that Run can record the failure and leave in one statement. Failed() tests for
// a non-empty message, which the line number guarantees.
bool InputScript::Fail(const Line& line, const std::string& what) {
    _failure = fmt::format("{}: {}", line.number, what);
    return false;
}

std::vector<ScriptEvent> InputScript::Frame(long long frame, Canvas& canvas) {
    std::vector<ScriptEvent> out;
    if (Failed()) return out;
    if (auto it = _pending.find(frame); it != _pending.end()) {
        out = std::move(it->second);
        _pending.erase(it);
    }
    // Gestures left over from frames that have passed (a frame was skipped) still end.
    while (!_pending.empty() && _pending.begin()->first < frame) {
        for (auto& e : _pending.begin()->second) out.push_back(e);
        _pending.erase(_pending.begin());
    }
    // Taps read node rectangles below, so the layout has to be brought up to date before any line
    // runs.
    canvas.LayoutNow();
    // Lines run strictly in script order, and several can run in one call when frames were
    // skipped. One that is not due holds back those after it, even if they carry a smaller frame.
    while (_next < _lines.size() && _lines[_next].frame + _delay <= frame) {
        const Line& line = _lines[_next];
        if (line.words[0] == "await") {
            Node* n = canvas.FindPath(line.words[1]);
            if (!n || !Shown(n)) {
                // With a limit of 3, three calls that miss the node wait and the fourth fails.
                if (++_waited > line.limit) {
                    Fail(line, fmt::format("{} was not shown within {} frames", line.words[1], line.limit));
                    return {};
                }
                // This line and every later one a frame later.
                ++_delay;
                // _next stays on the await, so the next frame tests it again.
                break;
            }
            _waited = 0;
            ++_next;
            continue;
        }
        // A failure discards the events gathered for this frame and leaves _next in place, so
        // NextLine names the line that failed.
        if (!Run(line, canvas, frame, out)) return {};
        ++_next;
    }
    return out;
}

// Carries out one line that Parse has accepted. Events for this frame go to out, later ones to
// _pending under their absolute frame. Returns false only after Fail has stored the reason.
bool InputScript::Run(const Line& line, Canvas& canvas, long long frame, std::vector<ScriptEvent>& out) {
    const auto& w = line.words;
    const std::string& verb = w[0];
    const glm::vec2 screen = glm::vec2(canvas.ScreenPixels());
    // Reads two neighbouring words as fractions of the window: 0.5 0.25 on 1280 by 720 is pixel
    // 640, 180.
    auto at = [&](std::size_t i) { return glm::vec2(*Number(w[i]), *Number(w[i + 1])) * screen; };
    auto find = [&](const std::string& path) -> Node* { return canvas.FindPath(path); };
    using K = ScriptEvent::Kind;
    if (verb == "tap") {
        glm::vec2 p;
        if (w.size() == 3) {
            p = at(1);
        } else {
            Node* n = find(w[1]);
            if (!n || !Shown(n)) {
                // Covers a missing node as well as a hidden one; either way the line counts as
                // done.
                if (line.ifShown) return true;
                return Fail(line, n ? w[1] + " is not shown" : "no node " + w[1]);
            }
            // The rectangle is in canvas units while events carry framebuffer pixels, hence the
            // scale.
            p = n->CanvasRect().Center() * canvas.PixelScale();
        }
        out.push_back({K::MouseDown, p, 0, "", line.number});
        out.push_back({K::MouseUp, p, 0, "", line.number});
        return true;
    }
    if (verb == "drag") {
        glm::vec2 a = at(1), b = at(3);
        // At least one frame, so the steps never divide by zero. From x 0.5 to 0.3 over 4 frames,
        // begun on frame 20: press on 20, moves to 0.45, 0.4, 0.35 and 0.3 on 21 to 24, release on
        // 25.
        int frames = w.size() == 6 ? std::max(1, static_cast<int>(*Number(w[5]))) : 10;
        out.push_back({K::MouseDown, a, 0, "", line.number});
        for (int i = 1; i <= frames; ++i)
            _pending[frame + i].push_back(
                {K::MouseMove, a + (b - a) * (static_cast<float>(i) / frames), 0, "", line.number});
        _pending[frame + frames + 1].push_back({K::MouseUp, b, 0, "", line.number});
        return true;
    }
    if (verb == "pinch") {
        glm::vec2 c = at(1);
        float factor = *Number(w[3]);
        int frames = w.size() == 5 ? std::max(1, static_cast<int>(*Number(w[4]))) : 10;
        // Each finger starts a tenth of the window's height from the centre, level with it. With a
        // factor of 1.5 that distance grows evenly to 0.15 of the height.
        float d0 = 0.1f * screen.y;
        glm::vec2 dir{1, 0};
        out.push_back({K::FingerDown, c - dir * d0, 1, "", line.number});
        out.push_back({K::FingerDown, c + dir * d0, 2, "", line.number});
        for (int i = 1; i <= frames; ++i) {
            float d = d0 * (1.0f + (factor - 1.0f) * static_cast<float>(i) / frames);
            _pending[frame + i].push_back({K::FingerMove, c - dir * d, 1, "", line.number});
            _pending[frame + i].push_back({K::FingerMove, c + dir * d, 2, "", line.number});
        }
        // The release repeats the position of the last move, so lifting the fingers adds no
        // motion. The ids 1 and 2 keep the two apart.
        _pending[frame + frames + 1].push_back({K::FingerUp, c - dir * d0 * factor, 1, "", line.number});
        _pending[frame + frames + 1].push_back({K::FingerUp, c + dir * d0 * factor, 2, "", line.number});
        return true;
    }
    if (verb == "key") {
        out.push_back({K::Key, {0, 0}, 0, w[1], line.number});
        return true;
    }
    if (verb == "shot") {
        out.push_back({K::Shot, {0, 0}, 0, w[1], line.number});
        return true;
    }
    // expect
    const bool text = w[1] == "text";
    const std::string& path = text ? w[2] : w[1];
    Node* n = find(path);
    // Every expectation needs the node to exist: "hidden" fails too when the path finds nothing.
    if (!n) return Fail(line, "no node " + path);
    if (text) {
        const Label* l = TextOf(n);
        std::string shown;
        if (l) {
            // Any colour name is a tag here: only the words count.
            auto anyName = [](std::string_view) { return std::optional<Color>(Color{1, 1, 1, 1}); };
            for (auto& run : ParseRichText(l->Text(), l->markup, anyName)) shown += EncodeUtf8(run.text);
        }
        // A node without a label fails even if the expected text is empty.
        if (!l) return Fail(line, path + " shows no text");
        if (shown != line.quoted)
            return Fail(line, fmt::format("{} shows \"{}\", not \"{}\"", path, shown, line.quoted));
        return true;
    }
    const std::string& what = w[2];
    if (what == "shown" && !Shown(n)) return Fail(line, path + " is not shown");
    if (what == "hidden" && Shown(n)) return Fail(line, path + " is shown");
    if (what == "selected" && !n->IsSelected()) return Fail(line, path + " is not selected");
    // Parse lets "not" through only in front of "selected", so the word after it needs no look.
    if (what == "not" && n->IsSelected()) return Fail(line, path + " is selected");
    if (what == "enabled" && !n->IsEnabled()) return Fail(line, path + " is disabled");
    if (what == "disabled" && n->IsEnabled()) return Fail(line, path + " is enabled");
    return true;
}

}  // namespace engine::ui
