/*
 * Turns marked-up UTF-8 text into a flat list of styled runs. The parser walks the bytes once,
 * gathers plain text in a buffer and keeps the open styles in two stacks and a bold counter. A
 * style tag first closes the buffered text as a run under the old style and then changes the
 * stacks, so a run carries the style that held while its text was read. Stripping is the same
 * parse with the styles thrown away.
 */
#include "engine/text/RichText.h"

#include "engine/text/FontLibrary.h"

#include <cstdlib>

namespace engine {

namespace {
std::optional<Color> BasicColor(std::string_view n) {
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    static const Named kNames[] = {{"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF0000},
                                   {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                                   {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    for (auto& c : kNames) {
        if (c.name == n) return Rgb(c.rgb);
    }
    return std::nullopt;
}

// Spaces and both kinds of quote go from either end in any mix, so a quoted or padded tag value
// still matches its bare name.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}
}  // namespace

// An empty text gives one empty run with markup off but no run at all with markup on, so callers
// must accept an empty vector.
std::vector<RichRun> ParseRichText(std::string_view text, bool markup, const ColorResolver& resolve) {
    std::vector<RichRun> runs;
    if (!markup) {
        runs.push_back({DecodeUtf8(text), std::nullopt, false, 0, 1});
        return runs;
    }
    std::vector<std::optional<Color>> colors;
    std::vector<std::pair<float, float>> sizes;  // absolute, scale
    int bold = 0;
    // Raw bytes, decoded only in flush. Tags begin and end with ASCII characters, so cutting at
    // them does not split a UTF-8 sequence.
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun r;
        r.text = DecodeUtf8(pending);
        r.color = colors.empty() ? std::nullopt : colors.back();
        r.bold = bold > 0;
        if (!sizes.empty()) {
            r.size = sizes.back().first;
            r.sizeScale = sizes.back().second;
        }
        runs.push_back(std::move(r));
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "br" || tag == "br/" || tag == "br /") {
                    // A line break inside the current run.
                    pending.push_back('\n');
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    if (bold > 0) --bold;
                } else if (tag.starts_with("color=")) {
                    std::string_view value = Trim(tag.substr(6));
                    // A value with # reaches the resolver only if it fails to parse as hex.
                    std::optional<Color> c = value.starts_with("#") ? ParseHexColor(value) : std::nullopt;
                    if (!c && resolve) c = resolve(value);
                    if (!c) c = BasicColor(value);
                    if (!c) c = ParseHexColor(value);
                    if (c) {
                        flush();
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.starts_with("size=")) {
                    std::string value(Trim(tag.substr(5)));
                    char* end = nullptr;
                    float v = std::strtof(value.c_str(), &end);
                    if (end == value.c_str() || v <= 0) {
                        known = false;
                    } else {
                        flush();
                        // A percentage multiplies the enclosing scale and keeps the enclosing
                        // absolute size: 150% inside size 40 gives {40, 1.5}, and 50% inside that
                        // gives {40, 0.75}. An absolute size starts again at scale 1.
                        auto prev = sizes.empty() ? std::pair<float, float>{0, 1} : sizes.back();
                        if (*end == '%')
                            sizes.push_back({prev.first, prev.second * v / 100.0f});
                        else
                            sizes.push_back({v, 1.0f});
                    }
                } else if (tag == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the '<' is taken as text and scanning goes on right behind it,
        // so in "<a <b>" the inner tag still works.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::u32string StripRichText(std::string_view text) {
    std::u32string out;
    for (auto& r : ParseRichText(text, true)) out += r.text;
    return out;
}

}  // namespace engine
