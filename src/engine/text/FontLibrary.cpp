/*
 * Turns code points into glyph images in a shared atlas, rasterising each on its first request and
 * answering repeats from a cache. Faces are loaded by name, then fonts are defined as ordered
 * chains of pointers to them, so loading has to come first. Glyph() walks the chain, renders with
 * FreeType, reserves an atlas cell and caches the placement. When the atlas is full, cache and
 * atlas are emptied together and the generation count rises, which tells holders of old
 * coordinates to look them up again.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace engine {

// Owns a FreeType face and the file bytes behind it. The destructor body runs before the members
// are destroyed, so the face is released while its bytes still exist.
struct FontLibrary::Face {
    std::string name;
    std::vector<std::uint8_t> bytes;  // FreeType reads from this memory for the face's life
    FT_Face face = nullptr;
    int id = 0;
    int sizeSet = -1;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // Glyph() and Metrics() share the face and its one current size, so both call this before
    // reading from it; the last size is remembered to skip repeated calls.
    void SetSize(int px) {
        if (sizeSet != px) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            sizeSet = px;
        }
    }
};

FontLibrary::FontLibrary() : _atlas(2048) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) Log::Error("FreeType did not start");
    // After a failed start this stays null, and LoadFace() then refuses every face.
    _ft = lib;
}

FontLibrary::~FontLibrary() {
    // Faces go before the library: FT_Done_FreeType frees the faces still open, and their
    // destructors would then release them twice.
    _faces.clear();
    if (_ft) FT_Done_FreeType(static_cast<FT_Library>(_ft));
}

FontLibrary& FontLibrary::Main() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::LoadFace(const std::string& name, const std::string& path) {
    if (!_ft) return false;
    auto f = std::make_unique<Face>();
    f->name = name;
    if (!ReadAssetFile(path, f->bytes)) {
        Log::Warning("Font {} not found at {}", name, path);
        return false;
    }
    if (FT_New_Memory_Face(static_cast<FT_Library>(_ft), f->bytes.data(), static_cast<FT_Long>(f->bytes.size()), 0,
                           &f->face) != 0) {
        Log::Warning("Font {} at {} is not a font FreeType reads", name, path);
        return false;
    }
    f->id = static_cast<int>(_faces.size()) + 1;
    // The map holds pointers, so the Face objects in font chains keep their addresses when the map
    // grows.
    _faces[name] = std::move(f);
    return true;
}

bool FontLibrary::HasFace(const std::string& name) const { return _faces.count(name) > 0; }

FontId FontLibrary::DefineFont(const std::string& name, const std::vector<std::string>& faces) {
    Font font{name, {}};
    for (auto& n : faces) {
        auto it = _faces.find(n);
        if (it != _faces.end()) font.chain.push_back(it->second.get());
    }
    for (size_t i = 0; i < _fonts.size(); ++i) {
        if (_fonts[i].name == name) {
            // Redefining a font keeps its index, so a FontId handed out earlier stays valid. The
            // cache is cleared because its glyphs may come from the old chain.
            _fonts[i] = font;
            _cache.clear();
            return static_cast<FontId>(i);
        }
    }
    _fonts.push_back(font);
    return static_cast<FontId>(_fonts.size() - 1);
}

FontId FontLibrary::Find(const std::string& name) const {
    for (size_t i = 0; i < _fonts.size(); ++i) {
        if (_fonts[i].name == name) return static_cast<FontId>(i);
    }
    return -1;
}

FontLibrary::Face* FontLibrary::FaceFor(const Font& f, char32_t cp, unsigned& glyphIndex) const {
    for (Face* face : f.chain) {
        // FreeType returns index 0 when a face lacks the code point. If the whole chain lacks it,
        // the first face is returned with index 0, which renders its .notdef; an empty chain gives
        // null.
        glyphIndex = FT_Get_Char_Index(face->face, cp);
        if (glyphIndex != 0) return face;
    }
    glyphIndex = 0;
    return f.chain.empty() ? nullptr : f.chain.front();
}

bool FontLibrary::Covers(FontId font, char32_t cp) const {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size())) return false;
    unsigned gi = 0;
    FaceFor(_fonts[font], cp, gi);
    return gi != 0;
}

const GlyphInfo& FontLibrary::Glyph(FontId font, char32_t cp, int px) {
    static const GlyphInfo kNone{};
    if (font < 0 || font >= static_cast<FontId>(_fonts.size()) || px <= 0) return kNone;
    // Font, size and code point get separate bits: font 1, 16 pixels and 'A' (0x41) make
    // 0x0001001000000041.
    std::uint64_t key = (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(px & 0xFFFF) << 32) | cp;
    auto it = _cache.find(key);
    if (it != _cache.end()) return it->second;
    GlyphInfo info;
    unsigned gi = 0;
    Face* face = FaceFor(_fonts[font], cp, gi);
    if (face) {
        face->SetSize(px);
        if (FT_Load_Glyph(face->face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            // The slot belongs to the face and is overwritten by its next load, so everything
            // needed is copied out now.
            FT_GlyphSlot g = face->face->glyph;
            info.found = gi != 0;
            info.width = static_cast<int>(g->bitmap.width);
            info.height = static_cast<int>(g->bitmap.rows);
            info.bearingX = g->bitmap_left;
            info.bearingY = g->bitmap_top;
            // The linear advance is 16.16 fixed point and unhinted: 589824 / 65536 = 9 pixels.
            info.advance = static_cast<float>(g->linearHoriAdvance) / 65536.0f;
            // A space has an advance but no bitmap, so it is cached without taking an atlas cell.
            if (info.width > 0 && info.height > 0) {
                auto at = _atlas.Reserve(info.width, info.height);
                if (!at) {
                    Log::Warning("The glyph atlas is full; starting it again");
                    ClearCache();
                    return Glyph(font, cp, px);
                }
                _atlas.Write(*at, info.width, info.height, g->bitmap.buffer, g->bitmap.pitch);
                info.uv = _atlas.Uv(*at, info.width, info.height);
            }
        }
    }
    // Failed loads are cached too and are not tried again. The reference survives later insertions
    // but not a cleared cache.
    return _cache.emplace(key, info).first->second;
}

LineMetrics FontLibrary::Metrics(FontId font, int px) {
    LineMetrics m;
    if (font < 0 || font >= static_cast<FontId>(_fonts.size()) || _fonts[font].chain.empty()) return m;
    // Line metrics come from the first face alone, so a fallback glyph does not change the line
    // height.
    Face* f = _fonts[font].chain.front();
    f->SetSize(px);
    // Size metrics are in 1/64 pixel: 992 gives 15.5. FreeType's descender is normally negative,
    // so its sign is flipped: -256 becomes 4.
    m.ascender = static_cast<float>(f->face->size->metrics.ascender) / 64.0f;
    m.descender = -static_cast<float>(f->face->size->metrics.descender) / 64.0f;
    m.lineHeight = static_cast<float>(f->face->size->metrics.height) / 64.0f;
    return m;
}

void FontLibrary::ClearCache() {
    // Cached coordinates point into the atlas, so neither can be emptied alone here.
    _cache.clear();
    _atlas.Clear();
    ++_atlasGeneration;
}

bool FontLibrary::LoadStandardFonts() {
    // Only this face decides the result; if another is missing, DefineFont() leaves it out of the
    // chains.
    bool ok = LoadFace("Inter-Regular", "fonts/Inter-Regular.otf");
    LoadFace("Inter-Medium", "fonts/Inter-Medium.otf");
    LoadFace("Inter-Bold", "fonts/Inter-Bold.otf");
    LoadFace("NotoSans-Regular", "fonts/NotoSans-Regular.ttf");
    LoadFace("NotoSans-Bold", "fonts/NotoSans-Bold.ttf");
    LoadFace("NotoSansSymbols", "fonts/NotoSansSymbols-Regular.ttf");
    LoadFace("NotoSansSymbols2", "fonts/NotoSansSymbols2-Regular.ttf");
    LoadFace("MaterialIcons", "fonts/MaterialIcons-Regular.ttf");
    DefineFont("regular", {"Inter-Regular", "NotoSans-Regular", "NotoSansSymbols", "NotoSansSymbols2"});
    // Inter-Regular comes second, so text falls back to the same family before NotoSans.
    DefineFont("medium", {"Inter-Medium", "Inter-Regular", "NotoSans-Regular", "NotoSansSymbols", "NotoSansSymbols2"});
    DefineFont("bold", {"Inter-Bold", "NotoSans-Bold", "NotoSansSymbols", "NotoSansSymbols2"});
    DefineFont("icons", {"MaterialIcons"});
    return ok;
}

}  // namespace engine
