#include "globe/GlobeView.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Gl.h"
#include "engine/render/PngRows.h"
#include "globe/Airplanes.h"
#include "globe/ConquerEffects.h"
#include "globe/Planet.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace globe {

namespace {

constexpr float HALO_SCALE = 1.07f;  // the halo's radius in planet radii

// One list serves all the programs, and each shader declares just the attributes it reads. The
// order is that of the vertex fields filled in by the mesh builders below.
const std::vector<std::string> ATTRIBUTES = {"a_Position", "a_Normal", "a_Uv", "a_Color"};

// The planet: the base map with the baked market layer over it (MarketLayer), lit by the sun,
// with an atmosphere rim. The light's two dot products are taken per vertex: over a sphere this
// fine they interpolate to what a per-pixel normal gives, and the pixel is left with two reads.
const char* PLANET_VS = R"(
in vec3 a_Position; in vec3 a_Normal; in vec2 a_Uv;
uniform mat4 u_Model; uniform mat4 u_View; uniform mat4 u_Projection;
uniform vec4 _SunDir; uniform vec4 _ViewDir;
out vec2 v_Uv; out vec2 v_Light;
void main() {
    v_Uv = a_Uv;
    vec3 n = normalize(mat3(u_Model) * a_Normal);
    v_Light = vec2(dot(n, _SunDir.xyz), dot(n, _ViewDir.xyz));
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
})";

// The planet's map has the market layer baked in (MarketLayer): a textured sphere, lit.
const char* GLOBE_FS = R"(
precision highp float;
in vec2 v_Uv; in vec2 v_Light;
uniform sampler2D _MainTex;
uniform vec4 _AtmosphereColor;
out vec4 fragColor;
void main() {
    vec3 col = texture(_MainTex, v_Uv).rgb;
    float diffuse = max(v_Light.x, 0.0);
    vec3 lit = col * (0.28 + 0.85 * diffuse);
    // Clamped: where the surface faces the camera the dot product can round above 1.
    float r = clamp(1.0 - v_Light.y, 0.0, 1.0);
    lit += _AtmosphereColor.rgb * (r * r * r) * (0.35 + 0.65 * diffuse);
    fragColor = vec4(lit, 1.0);
})";

// The glowing edges of highlighted and selected markets, added over the planet's cells that hold
// them: not lit, so they glow on the night side too.
const char* GLOW_FS = R"(
precision highp float;
in vec2 v_Uv; in vec2 v_Light;
uniform sampler2D _GlowTex;
uniform vec3 _Glow[33];  // MarketLayer::GLOWS + 1
out vec4 fragColor;
void main() {
    fragColor = vec4(_Glow[int(texture(_GlowTex, v_Uv).r * 255.0 + 0.5)], 0.0);
})";

// The halo's vertex stage: world normals for its own light.
const char* GLOBE_VS = R"(
in vec3 a_Position; in vec3 a_Normal; in vec2 a_Uv;
uniform mat4 u_Model; uniform mat4 u_View; uniform mat4 u_Projection;
out vec2 v_Uv; out vec3 v_Normal;
void main() {
    v_Uv = a_Uv;
    v_Normal = mat3(u_Model) * a_Normal;
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
})";

// At the halo's outline the normal is perpendicular to the view and ndv is 0, so the glow vanishes
// there. Where a halo of 1.07 radii passes behind the planet's limb, ndv is about 0.356, close to
// the 0.37 at which smoothstep reaches 1. The absolute value is needed because normals on the far
// side point away from the camera.
const char* HALO_FS = R"(
precision highp float;
in vec2 v_Uv; in vec3 v_Normal;
uniform vec4 _ViewDir; uniform vec4 _AtmosphereColor; uniform vec4 _SunDir;
out vec4 fragColor;
void main() {
    vec3 n = normalize(v_Normal);
    // Only the far half of the halo is drawn (around the planet, behind it).
    float ndv = abs(dot(n, _ViewDir.xyz));
    // Strongest where the halo meets the planet's limb, fading outwards.
    float a = smoothstep(0.0, 0.37, ndv);
    a = a * a * (0.45 + 0.55 * max(dot(n, _SunDir.xyz) + 0.3, 0.0));
    fragColor = vec4(_AtmosphereColor.rgb * a, 1.0);
})";

// Positions are already in clip space, so the stars stay fixed on the screen while the camera
// orbits. The normal carries no direction here: xy is the quad's corner and z the star's half
// width in pixels. A depth of 0.999 puts the stars behind the planet but still in front of the
// cleared depth.
const char* STAR_VS = R"(
in vec3 a_Position; in vec3 a_Normal; in vec4 a_Color;
uniform vec4 _PixelSize;
out vec4 v_Color; out vec2 v_Corner;
void main() {
    v_Color = a_Color; v_Corner = a_Normal.xy;
    gl_Position = vec4(a_Position.xy + a_Normal.xy * _PixelSize.xy * a_Normal.z, 0.999, 1.0);
})";
// Brightness falls from 1 at the centre to 0 at distance 1, and the clamp keeps the quad's corners
// dark, so each star is a round dot.
const char* STAR_FS = R"(
precision highp float;
in vec4 v_Color; in vec2 v_Corner;
out vec4 fragColor;
void main() {
    float a = max(0.0, 1.0 - dot(v_Corner, v_Corner));
    fragColor = vec4(v_Color.rgb * a, 1.0);
})";

// The airplanes and the conquest effects, put together on the CPU each frame (world positions
// and a colour per vertex) and drawn in one call.
const char* BATCH_VS = R"(
in vec3 a_Position; in vec4 a_Color;
uniform mat4 u_View; uniform mat4 u_Projection;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = u_Projection * u_View * vec4(a_Position, 1.0);
})";
const char* BATCH_FS = R"(
precision highp float;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = v_Color; })";

std::shared_ptr<engine::Shader> Build(const char* vs, const char* fs, const char* name) {
    auto s = std::make_shared<engine::Shader>();
    if (!s->Build(vs, fs, ATTRIBUTES)) {
        engine::Log::Error("globe shader {}: {}", name, s->Error());
        return nullptr;
    }
    return s;
}

engine::MeshPtr StarField(int count) {
    auto m = std::make_shared<engine::Mesh>();
    // The fixed seed gives the same sky on every run.
    std::uint32_t seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        glm::vec3 p{rnd() * 2 - 1, rnd() * 2 - 1, 0};
        // Multiplying two random numbers favours small values, so most stars are small and dim
        // with a few large, bright ones. Sizes run from 0.8 to 2.6 and brightness from 0.25 to
        // 0.85.
        float size = 0.8f + 1.8f * rnd() * rnd();
        float b = 0.25f + 0.6f * rnd() * rnd();
        glm::vec4 c{b * (0.85f + 0.15f * rnd()), b * 0.9f, b, 1};
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            m->vertices.push_back({p, glm::vec3(corner, size), {0, 0}, c});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->Upload();
    return m;
}

// A small arrow-like airplane lying in the xz plane, nose along +z, a little above y = 0.
engine::MeshPtr AirplaneMesh() {
    auto m = std::make_shared<engine::Mesh>();
    auto v = [&](float x, float z) { m->vertices.push_back({{x, 0.02f, z}, {0, 1, 0}, {0, 0}, glm::vec4(1)}); };
    v(0, 1);
    v(-0.9f, -0.3f);
    v(0, 0);
    v(0.9f, -0.3f);
    v(-0.35f, -0.9f);
    v(0.35f, -0.9f);
    v(0, -0.5f);
    m->indices = {0, 1, 2, 0, 2, 3, 2, 4, 6, 2, 6, 5};
    m->Upload();
    return m;
}

// A plus sign in the xy plane, one unit across.
engine::MeshPtr PlusMesh() {
    auto m = std::make_shared<engine::Mesh>();
    auto quad = [&](float x0, float y0, float x1, float y1) {
        auto b = static_cast<std::uint32_t>(m->vertices.size());
        for (glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)})
            m->vertices.push_back({{p.x, p.y, 0}, {0, 0, 1}, {0, 0}, glm::vec4(1)});
        m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    // One full-width bar and two stubs above and below it, so the rectangles touch without
    // overlapping.
    quad(-0.5f, -0.15f, 0.5f, 0.15f);
    quad(-0.15f, -0.5f, 0.15f, -0.15f);
    quad(-0.15f, 0.15f, 0.15f, 0.5f);
    m->Upload();
    return m;
}

}  // namespace

// An RGBA key map's keys differ by more than 0.02 in colour distance, an index map's by value;
// the edges of the map are clamped.
engine::TexturePtr BorderMap(const engine::Texture& key) {
    const int w = key.Width(), h = key.Height();
    auto border = std::make_shared<engine::Texture>();
    border->Create(w, h, engine::TextureFormat::R8, {0, 0, 0, 0});
    const auto& k = key.Pixels();
    auto& out = border->Pixels();
    if (w <= 0 || h <= 0) return border;
    const int channels = static_cast<int>(k.size() / (static_cast<size_t>(w) * h));
    if (channels != 1 && channels < 3) return border;
    auto at = [&](int x, int y) { return &k[(static_cast<size_t>(y) * w + x) * channels]; };
    auto differs = [channels](const std::uint8_t* a, const std::uint8_t* b) {
        if (channels == 1) return *a != *b;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
        return d > 26;  // (0.02 * 255)^2
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* self = at(x, y);
            bool edge = differs(at(std::max(x - 2, 0), y), self) || differs(at(std::min(x + 2, w - 1), y), self) ||
                        differs(at(x, std::max(y - 2, 0)), self) || differs(at(x, std::min(y + 2, h - 1)), self);
            out[static_cast<size_t>(y) * w + x] = edge ? 255 : 0;
        }
    return border;
}

namespace {
// The key indices of `count` RGBA texels (255 where there is no key).
void KeyIndices(const std::uint8_t* rgba, size_t count, std::uint8_t* out) {
    for (size_t i = 0; i < count; ++i) {
        int l[3];
        bool isKey = true;
        for (int c = 0; c < 3; ++c) {
            // As KeyIndex rounds: the nearest of the levels 40, 80, ..., 240.
            l[c] = static_cast<int>(std::floor(rgba[i * 4 + c] / 255.0f * (255.0f / 40.0f) + 0.5f)) - 1;
            isKey = isKey && l[c] >= 0 && l[c] <= 5;
        }
        out[i] = isKey ? static_cast<std::uint8_t>(l[0] * 36 + l[1] * 6 + l[2]) : 255;
    }
}

// The key map file read row by row into key indices, so its RGBA form is never held whole;
// nothing when the file is not a PNG that can be read by rows.
engine::TexturePtr ReadKeyIndexMap(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadAssetFile(path, bytes)) return nullptr;
    engine::PngRows png;
    if (!png.Open(bytes.data(), bytes.size())) return nullptr;
    auto out = std::make_shared<engine::Texture>();
    out->Create(png.Width(), png.Height(), engine::TextureFormat::R8, {0, 0, 0, 1});
    std::vector<std::uint8_t> row(static_cast<size_t>(png.Width()) * 4);
    for (int y = 0; y < png.Height(); ++y) {
        if (!png.NextRow(row.data())) {
            engine::Log::Error("{}: {}", path, png.Error());
            return nullptr;
        }
        KeyIndices(row.data(), png.Width(), &out->Pixels()[static_cast<size_t>(y) * png.Width()]);
    }
    return out;
}
}  // namespace

engine::TexturePtr KeyIndexMap(const engine::Texture& key) {
    auto out = std::make_shared<engine::Texture>();
    out->Create(key.Width(), key.Height(), engine::TextureFormat::R8, {0, 0, 0, 1});
    const auto& k = key.Pixels();
    auto& px = out->Pixels();
    if (key.Format() != engine::TextureFormat::Rgba8 || k.size() != px.size() * 4) return out;
    KeyIndices(k.data(), px.size(), px.data());
    return out;
}

int SelectedKeyIndex(engine::Color selected) {
    // The key whose colour is within 0.03 of the selection in every channel (keys lie 40/255
    // apart, so there is at most one); -1 for none (the white of no selection).
    int index = KeyIndex(selected);
    if (index < 0) return -1;
    const engine::Color key = KeyColorOfIndex(index);
    for (int c = 0; c < 3; ++c)
        if (!(std::fabs(key[c] - selected[c]) < 0.03f)) return -1;
    return index;
}

engine::Color KeyColorOfIndex(int index) {
    if (index < 0 || index >= 216) return {0, 0, 0, 1};
    auto level = [](int l) { return (l + 1) * 40 / 255.0f; };
    return {level(index / 36), level(index / 6 % 6), level(index % 6), 1};
}

std::shared_ptr<GlobeMaps> ReadGlobeMaps(const std::string& folder, bool baseMapByRows) {
    auto maps = std::make_shared<GlobeMaps>();
    // One map after the other, the key map first, read by rows into its indices, so only one
    // full-size map is held at any time. The exact key colours map one to one onto indices: the
    // index map is the key map, at a quarter of the size, for the market layer and picking alike
    // (the edges are found from it where the layer needs them).
    maps->keyIndex = ReadKeyIndexMap(folder + "/keymap.png");
    if (!maps->keyIndex) {
        auto key = std::make_shared<engine::Texture>();
        if (!key->LoadFile(folder + "/keymap.png")) {
            maps->error = folder + ": the globe's key map (keymap.png) cannot be read";
            return maps;
        }
        maps->keyIndex = KeyIndexMap(*key);
    }
    if (baseMapByRows) {
        auto file = std::make_shared<std::vector<std::uint8_t>>();
        if (!engine::ReadAssetFile(folder + "/basemap.png", *file) || file->empty())
            maps->error = folder + ": the globe's base map (basemap.png) cannot be read";
        maps->baseMapFile = std::move(file);
        return maps;
    }
    maps->baseMap = std::make_shared<engine::Texture>();
    if (!maps->baseMap->LoadFile(folder + "/basemap.png")) {
        maps->error = folder + ": the globe's base map (basemap.png) cannot be read";
        return maps;
    }
    return maps;
}

// Turns a key colour into a column of the highlight table, or -1 if it is no market key. Each
// channel is rounded to a step of 40, where 40 is level 0 and 240 is level 5, and the levels are
// read as base 6 digits. The key (40, 80, 240) has levels 0, 1 and 5 and gives 0 * 36 + 1 * 6 + 5
// = 11. The keyIndex function in the globe's fragment shader must stay the same as this, since it
// reads the columns written through this one.
int KeyIndex(engine::Color key) {
    int l[3];
    for (int i = 0; i < 3; ++i) {
        l[i] = static_cast<int>(std::floor(key[i] * (255.0f / 40.0f) + 0.5f)) - 1;
        if (l[i] < 0 || l[i] > 5) return -1;
    }
    return l[0] * 36 + l[1] * 6 + l[2];
}

bool GlobeView::BuildShaders() {
    _globeShader = Build(PLANET_VS, GLOBE_FS, "globe");
    _glowShader = Build(PLANET_VS, GLOW_FS, "glow");
    _haloShader = Build(GLOBE_VS, HALO_FS, "halo");
    _starShader = Build(STAR_VS, STAR_FS, "stars");
    _batchShader = Build(BATCH_VS, BATCH_FS, "batch");
    return _globeShader && _glowShader && _haloShader && _starShader && _batchShader;
}

bool GlobeView::Create(GlobeRig& rig, const std::string& folder) { return Create(rig, *ReadGlobeMaps(folder)); }

bool GlobeView::Create(GlobeRig& rig, const GlobeMaps& maps, bool laterMipmaps) {
    if (!maps.error.empty() || !(maps.baseMap || maps.baseMapFile) || !(maps.keyMap || maps.keyIndex)) {
        engine::Log::Error("{}", maps.error.empty() ? "the globe maps are missing" : maps.error);
        return false;
    }
    engine::TexturePtr base = maps.baseMap;
    _baseRows.reset();
    _baseFile.reset();
    if (!base) {
        // Read by rows: the device gets the map's storage now and its rows a band at a time.
        base = std::make_shared<engine::Texture>();
        auto rows = std::make_unique<engine::PngRows>();
        if (rows->Open(maps.baseMapFile->data(), maps.baseMapFile->size())) {
            base->ReserveMipLevels(true);
            base->CreateOnDevice(rows->Width(), rows->Height());
            _baseRows = std::move(rows);
            _baseFile = maps.baseMapFile;
            _baseRowsRead = 0;
        } else if (!base->LoadMemory(maps.baseMapFile->data(), maps.baseMapFile->size())) {
            engine::Log::Error("the globe's base map (basemap.png) cannot be read");
            return false;
        }
    }
    auto mask = std::make_shared<engine::Texture>();
    mask->Create(1024, 512, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
    if (!CreateFromTextures(rig, base, maps.keyMap, mask, maps.borders, true, maps.keyIndex)) return false;
    if (!laterMipmaps) FinishBaseMap();
    return true;
}

bool GlobeView::CreateFromTextures(GlobeRig& rig, engine::TexturePtr baseMap, engine::TexturePtr keyMap,
                                   engine::TexturePtr mask, engine::TexturePtr borders, bool laterMipmaps,
                                   engine::TexturePtr keyIndex) {
    if (!BuildShaders()) return false;
    _baseMap = std::move(baseMap);
    _keyMap = std::move(keyMap);
    _keyIndex = keyIndex ? std::move(keyIndex) : KeyIndexMap(*_keyMap);
    _mask = std::move(mask);
    // The smaller levels are made by FinishBaseMap, which the market layer keeps up to date.
    _baseMap->SetMipmaps(false);
    _baseMap->ReserveMipLevels(true);
    _baseMap->SetSmooth(true);
    _baseMap->Upload();
    // The key indices, the mask and the edges stay on the CPU: the market layer is baked from
    // them into the base map, and only the glow map goes to the device besides.
    _borders = std::move(borders);
    _layer.Create(_keyIndex, _borders, *_mask, _baseMap, {SPHERE_SEGMENTS, SPHERE_RINGS});
    _maskSends = 0;
    _stripes = std::make_shared<engine::Texture>();
    _stripes->Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            _stripes->SetPixel(x, y, ((x + y) / 2) % 2 ? engine::Color(1) : engine::Color(0.35f));
    _stripes->SetRepeat(true);
    _stripes->Upload();

    _globeMaterial = std::make_shared<engine::Material>(_globeShader);
    auto& m = *_globeMaterial;
    m.SetTexture("_MainTex", _baseMap);
    m.SetTexture("_SelectingMaskTex", _stripes);
    m.SetColor("_SelectedColorMask", {1, 1, 1, 1});
    m.SetColor("_SelectedColor", {0.55f, 0.85f, 1.0f, 1});
    m.SetFloat("_SelectedAlphaValue", 0.5f);
    m.SetFloat("_MaskStrength", 0.6f);
    m.SetColor("_AtmosphereColor", {0.35f, 0.6f, 1.0f, 1});
    rig.globeMaterial = _globeMaterial;

    _sphere = engine::Mesh::Sphere(1.0f, SPHERE_SEGMENTS, SPHERE_RINGS);
    _sphere->Upload();
    _glowCells = std::make_shared<engine::Mesh>();
    _glowCells->vertices = _sphere->vertices;
    _glowCellsVersion = ~0u;
    // The halo fades to nothing at its outline and the planet hides its middle: a coarse sphere
    // looks the same and costs a fraction of the vertex work.
    _halo = engine::Mesh::Sphere(1.0f, 32, 16);
    _halo->Upload();
    _haloAll = _halo->indices;
    _stars = StarField(700);
    _starsAll = _stars->indices;
    _hiddenChosen = false;
    _plane = AirplaneMesh();
    _plus = PlusMesh();
    _batch = std::make_shared<engine::Mesh>();
    _tableCpu.assign(216 * 2 * 4, 0);
    if (!laterMipmaps) FinishBaseMap();
    return true;
}

bool GlobeView::ReadBaseMap(int rows) {
    if (!_baseRows) return true;
    const int w = _baseMap->Width(), h = _baseMap->Height();
    const int y1 = rows > 0 ? std::min(h, _baseRowsRead + rows) : h;
    std::vector<std::uint8_t> band;
    while (_baseRowsRead < y1) {
        // In bands of whole blocks of the market layer, as it takes its ground by blocks.
        const int n = std::min(y1 - _baseRowsRead, 16 * MarketLayer::BLOCK);
        band.resize(static_cast<size_t>(w) * n * 4);
        for (int i = 0; i < n; ++i)
            if (!_baseRows->NextRow(&band[static_cast<size_t>(i) * w * 4])) {
                // What was read stays; the rest of the map is left dark.
                engine::Log::Error("globe: the base map (basemap.png) is damaged from row {}: {}", _baseRowsRead + i,
                                   _baseRows->Error());
                std::fill(band.begin() + static_cast<std::ptrdiff_t>(i) * w * 4, band.end(), 0);
                _baseMap->UploadRows(_baseRowsRead, n, band.data());
                _layer.TakeGround(_baseRowsRead, _baseRowsRead + n, band.data());
                _baseRows.reset();
                _baseFile.reset();
                return true;
            }
        _baseMap->UploadRows(_baseRowsRead, n, band.data());
        _layer.TakeGround(_baseRowsRead, _baseRowsRead + n, band.data());
        _baseRowsRead += n;
    }
    if (_baseRowsRead >= h) {
        _baseRows.reset();
        _baseFile.reset();
    }
    return !_baseRows;
}

bool GlobeView::FinishBaseMap(int rows) {
    if (!_baseMap) return true;
    // A base map read by rows comes first, in frames of its own.
    if (rows > 0 && _baseRows) {
        ReadBaseMap(rows);
        return false;
    }
    ReadBaseMap(0);
    if (rows > 0 && _layer.Map() && _baseMap->HasReservedLevels()) {
        // Band by band, blitted down the levels the first upload set aside.
        if (!_layer.MakeLevels(rows)) return false;
        _baseMap->UseMipLevels();
        return true;
    }
    // The device makes the smaller levels from the map as baked so far; the market layer keeps
    // them up to date on the device, so no copy of them is held here.
    _baseMap->GenerateMipmaps();
    _layer.LevelsMade();
    return true;
}

// Lists the sea texels within two steps of a market, each with the market texel it copies. It
// reads the markets' pixel lists as they are now, so it has to run after they are loaded and again
// if they change.
void GlobeView::PrepareCoasts(const CountriesList& markets) {
    _coast.clear();
    if (!_mask) return;
    const int w = _mask->Width(), h = _mask->Height();
    constexpr std::uint32_t NONE = 0xffffffffu;
    // The nearest market texel of every texel, grown outwards from the markets ring by ring.
    std::vector<std::uint32_t> source(static_cast<size_t>(w) * h, NONE);
    std::vector<std::uint32_t> ring;
    for (auto& c : markets.Countries)
        for (auto& p : c.PixelCoords) {
            if (p.X < 0 || p.Y < 0 || p.X >= w || p.Y >= h) continue;
            auto i = static_cast<std::uint32_t>(p.Y * w + p.X);
            // A texel listed twice enters the ring once.
            if (source[i] == NONE) ring.push_back(i);
            source[i] = i;
        }
    // The first ring gets full alpha and the second 96 of 255, so the colour reaches past the
    // coastline and then fades out.
    for (int step = 0; step < 2; ++step) {
        std::vector<std::uint32_t> next;
        for (std::uint32_t i : ring) {
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int ny = y + dy;
                    // Rows above the north edge or below the south edge don't exist and are
                    // skipped, unlike columns, where x = -1 becomes the last one.
                    if (ny < 0 || ny >= h) continue;
                    const int nx = (x + dx + w) % w;  // the map wraps at the antimeridian
                    auto n = static_cast<std::uint32_t>(ny * w + nx);
                    if (source[n] != NONE) continue;
                    // The source is passed on from ring to ring, so the second ring also copies
                    // from a market texel and not from the first ring. As a result no coast texel
                    // is ever a source, and SpreadCoasts may go through them in any order.
                    source[n] = source[i];
                    next.push_back(n);
                    _coast.push_back({n, source[i], static_cast<std::uint8_t>(step == 0 ? 255 : 96)});
                }
        }
        ring = std::move(next);
    }
}

void GlobeView::SpreadCoasts(engine::Texture& mask) const {
    auto& px = mask.Pixels();
    const int w = mask.Width();
    // The byte offsets below assume four channels. The recorded indices also assume that the mask
    // has the size it had in PrepareCoasts.
    if (px.size() != static_cast<size_t>(w) * mask.Height() * 4) return;
    for (auto& c : _coast) {
        std::uint8_t* d = &px[static_cast<size_t>(c.sea) * 4];
        const std::uint8_t* s = &px[static_cast<size_t>(c.land) * 4];
        // Premultiplied, as the smoothing of the mask mixes it with the empty sea.
        std::uint8_t v[4];
        // Adding 127 rounds to the nearest value: a channel of 200 at alpha 96 becomes 75. The
        // shader divides by the alpha again, and 75 / 96 is close to the original 200 / 255.
        for (int k = 0; k < 3; ++k) v[k] = static_cast<std::uint8_t>((s[k] * c.alpha + 127) / 255);
        v[3] = static_cast<std::uint8_t>(s[3] * c.alpha / 255);
        // Unchanged texels are not marked, which keeps the dirty area down to coasts whose market
        // was repainted.
        if (std::memcmp(d, v, 4) == 0) continue;
        std::memcpy(d, v, 4);
        mask.MarkDirty(static_cast<int>(c.sea % w), static_cast<int>(c.sea / w), 1, 1);
    }
}

void GlobeView::SendMask(engine::Texture& mask) {
    SpreadCoasts(mask);
    if (&mask == _mask.get()) _layer.MaskSent(mask);
    mask.MarkSent();
    ++_maskSends;
}

bool GlobeView::UpdateHighlightTable(CountryHighlightController* highlights) {
    if (!highlights || !_keyIndex) return false;
    std::vector<std::uint8_t>& next = _tableNext;
    next.assign(_tableCpu.size(), 0);
    for (auto& h : highlights->Highlights()) {
        // The first highlight of a market is the one that counts (as Set addresses it).
        if (highlights->Find(h.CountryId()) != &h || !h.Visible()) continue;
        for (auto& part : h.Parts()) {
            if (!part.active || !part.material) continue;
            int idx = KeyIndex(part.material->GetColor("_KeyColor", {0, 0, 0, 0}));
            if (idx < 0) continue;
            std::uint32_t c = engine::PackRgba8(part.material->GetColor("_Color"));
            std::uint32_t e = engine::PackRgba8(part.material->GetColor("_EmissionColor"));
            std::memcpy(&next[idx * 4], &c, 4);
            std::memcpy(&next[(216 + idx) * 4], &e, 4);
        }
    }
    if (next == _tableCpu) return false;
    _tableCpu.swap(next);
    return true;
}

bool GlobeView::CellGlows(int cell) const {
    if (!_keyIndex) return true;
    const int w = _keyIndex->Width(), h = _keyIndex->Height();
    const int s = cell % SPHERE_SEGMENTS, r = cell / SPHERE_SEGMENTS;
    // The texels the cell's pixels can sample (nearest), with one more all round; the map wraps
    // at the antimeridian.
    const int x0 = s * w / SPHERE_SEGMENTS - 1, x1 = (s + 1) * w / SPHERE_SEGMENTS + 1;
    const int y0 = std::max(0, r * h / SPHERE_RINGS - 1), y1 = std::min(h - 1, (r + 1) * h / SPHERE_RINGS + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (_layer.GlowSlotAt((x + w) % w, y) > 0) return true;
    return false;
}

size_t GlobeView::LeftOutTriangles() const {
    if (!_halo || !_stars) return 0;
    return (_haloAll.size() - _halo->indices.size() + _starsAll.size() - _stars->indices.size()) / 3;
}

void GlobeView::LeaveOutHidden(const GlobeRig& rig, const glm::mat4& view, const glm::mat4& proj) {
    const auto& cam = rig.camera;
    const bool ortho = cam.projection == engine::Camera::ProjectionKind::Orthographic;
    const glm::vec3 toCamera = glm::normalize(cam.position - cam.target);
    const glm::vec4 centre = proj * view * glm::vec4(rig.planetPosition, 1.0f);
    const glm::vec4 disc{centre.x, centre.y, rig.planetRadius * proj[0][0], rig.planetRadius * proj[1][1]};
    if (_hiddenChosen && toCamera == _haloFor && disc == _starsFor && rig.viewport == _starsViewport &&
        _leftOut == leaveOutHidden)
        return;
    _hiddenChosen = true;
    _leftOut = leaveOutHidden;
    _starsViewport = rig.viewport;
    const bool leaveOut = ortho && leaveOutHidden;
    _haloFor = toCamera;
    _starsFor = disc;
    // Inside this share of the planet's outline the planet surely covers every pixel (its mesh
    // is a polygon a little inside the round outline).
    constexpr float INSIDE = 0.98f;
    // With an orthographic camera a point is behind the disc when its distance from the axis
    // through the planet's centre along the view is under the planet's radius.
    auto haloHidden = [&](std::uint32_t i) {
        const glm::vec3 v = _halo->vertices[i].position;
        return glm::length(v - glm::dot(v, toCamera) * toCamera) * HALO_SCALE < INSIDE;
    };
    auto& halo = _halo->indices;
    halo.clear();
    for (size_t t = 0; t + 2 < _haloAll.size(); t += 3)
        if (!leaveOut || !(haloHidden(_haloAll[t]) && haloHidden(_haloAll[t + 1]) && haloHidden(_haloAll[t + 2])))
            halo.insert(halo.end(), {_haloAll[t], _haloAll[t + 1], _haloAll[t + 2]});
    _halo->UploadIndices();
    // The stars lie at the far end of the depth range, behind the planet where it is drawn.
    const glm::vec2 pixel(2.0f / std::max(rig.viewport.x, 1), 2.0f / std::max(rig.viewport.y, 1));
    auto starHidden = [&](std::uint32_t i) {
        const auto& v = _stars->vertices[i];
        const glm::vec2 p = glm::vec2(v.position) + glm::vec2(v.normal) * pixel * v.normal.z;
        const glm::vec2 d = (p - glm::vec2(disc)) / glm::vec2(disc.z, disc.w);
        return glm::dot(d, d) < INSIDE * INSIDE;
    };
    auto& stars = _stars->indices;
    stars.clear();
    for (size_t q = 0; q + 5 < _starsAll.size(); q += 6) {
        const std::uint32_t* s = &_starsAll[q];
        // A star's quad: the four corners are its first three indices and the last.
        if (leaveOut && starHidden(s[0]) && starHidden(s[1]) && starHidden(s[2]) && starHidden(s[5])) continue;
        stars.insert(stars.end(), s, s + 6);
    }
    _stars->UploadIndices();
}

void GlobeView::Draw(const GlobeRig& rig, const Sun* sun, CountryHighlightController* highlights,
                     const AirplanesController* planes, const ConquerEffectsMainController* effects) {
    if (!_globeShader) return;
    UpdateHighlightTable(highlights);
    // The market layer bakes and sends what changed before the frame's first drawing: sent
    // into a frame already begun, the software renderer pays for it again in the planet's draw.
    auto& m = *_globeMaterial;
    MarketLook look;
    look.table = &_tableCpu;
    look.maskStrength = m.GetFloat("_MaskStrength", 0.6f);
    look.selectedIndex = SelectedKeyIndex(m.GetColor("_SelectedColorMask"));
    look.selectedColor = glm::vec3(m.GetColor("_SelectedColor"));
    look.selectedAlpha = m.GetFloat("_SelectedAlphaValue", 0.0f);
    look.pattern = m.GetTexture("_SelectingMaskTex").get();
    _layer.Update(look, bakeBudget);
    const auto& cam = rig.camera;
    glViewport(0, 0, rig.viewport.x, rig.viewport.y);
    if (cam.clear) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    float aspect = rig.viewport.y > 0 ? static_cast<float>(rig.viewport.x) / rig.viewport.y : 1.0f;
    glm::mat4 view = cam.View(), proj = cam.ProjectionMatrix(aspect);
    glm::vec3 viewDir = glm::normalize(cam.position - cam.target);
    glm::vec3 sunDir = sun ? sun->Direction() : viewDir;
    auto common = [&](const engine::Shader& s, const glm::mat4& model) {
        s.Set("u_Model", model);
        s.Set("u_View", view);
        s.Set("u_Projection", proj);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // The planet first, so the halo and the stars behind it fail the depth test early.
    m.SetColor("_SunDir", glm::vec4(sunDir, 0));
    m.SetColor("_ViewDir", glm::vec4(viewDir, 0));
    m.Apply();
    common(*_globeShader, rig.PlanetModel());
    _sphere->Draw();
    _drawCalls = 1;

    // The glowing edges over the cells that hold them, added to the lit planet: the same vertices,
    // so the same depths pass.
    if (_layer.GlowMap() && !_layer.GlowingCells().empty()) {
        if (_glowCellsVersion != _layer.GlowingCellsVersion() || _glowLeftOut != leaveOutHidden) {
            _glowCellsVersion = _layer.GlowingCellsVersion();
            _glowLeftOut = leaveOutHidden;
            auto& idx = _glowCells->indices;
            idx.clear();
            for (int c : _layer.GlowingCells()) {
                // A cell of a glowing market with none of its edges adds nothing.
                if (leaveOutHidden && !CellGlows(c)) continue;
                const int s = c % SPHERE_SEGMENTS, r = c / SPHERE_SEGMENTS;
                const auto a = static_cast<std::uint32_t>(r * (SPHERE_SEGMENTS + 1) + s), b = a + SPHERE_SEGMENTS + 1;
                idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
            _glowCells->Upload();
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        _glowShader->Use();
        common(*_glowShader, rig.PlanetModel());
        _layer.GlowMap()->Bind(0);
        _glowShader->Set("_GlowTex", 0);
        if (const int at = _glowShader->Location("_Glow[0]"); at >= 0)
            glUniform3fv(at, MarketLayer::GLOWS + 1, &_layer.Glows()[0].x);
        _glowCells->Draw();
        ++_drawCalls;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // The halo's far side only: its near side would veil the planet.
    glCullFace(GL_FRONT);
    _haloShader->Use();
    LeaveOutHidden(rig, view, proj);
    common(*_haloShader,
           glm::scale(glm::translate(glm::mat4(1), rig.planetPosition), glm::vec3(rig.planetRadius * HALO_SCALE)));
    _haloShader->Set("_ViewDir", glm::vec4(viewDir, 0));
    _haloShader->Set("_SunDir", glm::vec4(sunDir, 0));
    _haloShader->Set("_AtmosphereColor", m.GetColor("_AtmosphereColor"));
    _halo->Draw();
    ++_drawCalls;
    glCullFace(GL_BACK);

    glDisable(GL_CULL_FACE);
    _starShader->Use();
    _starShader->Set("_PixelSize", glm::vec4(2.0f / rig.viewport.x, 2.0f / rig.viewport.y, 0, 0));
    _stars->Draw();
    ++_drawCalls;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const glm::mat4 planet = rig.PlanetModel();
    // However many airplanes and effects there are, one draw: their shapes go into one list in
    // world space, in the order they were drawn one by one before.
    auto& vertices = _batch->vertices;
    auto& indices = _batch->indices;
    vertices.clear();
    indices.clear();
    auto add = [&](const engine::Mesh& shape, const glm::mat4& model, glm::vec4 color) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const auto& v : shape.vertices)
            vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), v.normal, v.uv, color});
        for (std::uint32_t i : shape.indices) indices.push_back(base + i);
    };
    if (planes && showPlanes && cam.DrawsLayer(PLANES_LAYER)) {
        const glm::vec4 white(0.95f, 0.97f, 1.0f, 1.0f);
        for (auto& p : planes->Pool().All()) {
            if (!p->active || p->scale <= 0.0f) continue;
            glm::mat4 model = planet * glm::translate(glm::mat4(1), p->_rb.position) * glm::mat4_cast(p->_rb.rotation) *
                              glm::scale(glm::mat4(1), glm::vec3(p->scale));
            add(*_plane, model, white);
        }
    }
    if (effects) {
        for (auto& e : const_cast<ConquerEffectsMainController*>(effects)->Effects()) {
            if (!e.FireworksActive() && !(e.PlusActive() && e.Pop().Scale() > 0.0f)) continue;
            glm::vec3 up = glm::normalize(e.Point());
            glm::quat facing = LookRotation(up, glm::vec3(0, 1, 0));
            glm::mat4 at = planet * glm::translate(glm::mat4(1), up * 1.03f) * glm::mat4_cast(facing);
            if (e.FireworksActive()) {
                // Sparks flying out in a ring and fading.
                float t = std::fmod(e.FireworksTime(), 1.4f) / 1.4f;
                for (int i = 0; i < 12; ++i) {
                    float a = i * 0.5236f;
                    glm::vec3 off{std::cos(a) * t * 0.12f, std::sin(a) * t * 0.12f, 0.01f};
                    glm::vec3 c =
                        glm::mix(glm::vec3(1, 0.9f, 0.5f), glm::vec3(1, 0.4f, 0.2f), float(i % 3) / 2.0f) * (1.0f - t);
                    add(*_plus, glm::scale(glm::translate(at, off), glm::vec3(0.012f)), glm::vec4(c, 1));
                }
            }
            if (e.PlusActive() && e.Pop().Scale() > 0.0f)
                add(*_plus, glm::scale(glm::translate(at, glm::vec3(0, 0, 0.02f)), glm::vec3(0.008f * e.Pop().Scale())),
                    e.PlusColor());
        }
    }
    if (!indices.empty()) {
        _batch->Upload();
        _batchShader->Use();
        _batchShader->Set("u_View", view);
        _batchShader->Set("u_Projection", proj);
        _batch->Draw();
        ++_drawCalls;
    }
    glDisable(GL_DEPTH_TEST);
}

}  // namespace globe
