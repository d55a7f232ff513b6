#pragma once

#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using FontId = int;

// A rasterised glyph at one pixel size: where it sits in the atlas and how to place it.
struct GlyphInfo {
    glm::vec4 uv{0};
    int width = 0, height = 0;
    int bearingX = 0;    // left edge from the pen
    int bearingY = 0;    // top edge above the baseline
    float advance = 0;   // pen step in pixels
    bool found = false;  // false: no face in the chain has it (drawn as the primary's .notdef)
};

struct LineMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0;
};

// The fonts of the program, rasterised by FreeType into one shared glyph atlas. A font is a
// chain of faces: a code point is taken from the first face that has it, so Latin comes from
// the interface font, Cyrillic from it too, and rarer symbols from fallbacks. Font files are read
// through SDL's file layer.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library the interface draws with.
    static FontLibrary& Main();

    // Loads a face under a name; false when the file is missing or unreadable.
    bool LoadFace(const std::string& name, const std::string& path);
    bool HasFace(const std::string& name) const;
    // Defines (or redefines) a font as a chain of loaded faces; missing names are skipped.
    FontId DefineFont(const std::string& name, const std::vector<std::string>& faces);
    // -1 when unknown.
    FontId Find(const std::string& name) const;

    const GlyphInfo& Glyph(FontId font, char32_t codepoint, int pixelSize);
    LineMetrics Metrics(FontId font, int pixelSize);
    // True when some face of the chain has the code point.
    bool Covers(FontId font, char32_t codepoint) const;

    GlyphAtlas& Atlas() { return _atlas; }
    // Empties the glyph cache and the atlas (when the atlas fills, or in tests).
    void ClearCache();
    // Counts ClearCache() calls: glyphs placed before another count are gone from the atlas.
    unsigned AtlasGeneration() const { return _atlasGeneration; }
    // Loads the program's standard set from the asset folder's fonts/: "regular", "bold",
    // "medium", "icons". Returns false when the interface font itself is missing.
    bool LoadStandardFonts();

private:
    struct Face;
    struct Font {
        std::string name;
        std::vector<Face*> chain;
    };
    Face* FaceFor(const Font& f, char32_t cp, unsigned& glyphIndex) const;

    void* _ft = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Face>> _faces;
    std::vector<Font> _fonts;
    std::unordered_map<std::uint64_t, GlyphInfo> _cache;
    GlyphAtlas _atlas;
    unsigned _atlasGeneration = 0;
};

}  // namespace engine
