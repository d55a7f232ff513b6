#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngRows.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "globe/CountriesList.h"
#include "globe/CountryHighlightController.h"
#include "globe/GlobeRig.h"
#include "globe/MarketLayer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace globe {

class Sun;
class AirplanesController;
class ConquerEffectsMainController;

// The globe's maps as read from its data folder: the base map and the key map as key indices.
// Reading them takes a good part of a second, so the level starts it on another thread while its
// loading screen shows (no GL is needed for it).
struct GlobeMaps {
    // keyIndex: the key map as one byte a texel (KeyIndex, 255 for no key); the RGBA key map
    // itself is let go once that is made.
    engine::TexturePtr baseMap, keyMap, borders, keyIndex;
    // The base map's file, when it is read by rows on the main thread instead (baseMap empty):
    // a band a frame goes to the device, so its pixels are never held whole.
    std::shared_ptr<const std::vector<std::uint8_t>> baseMapFile;
    std::string error;  // empty when the maps are there
};
std::shared_ptr<GlobeMaps> ReadGlobeMaps(const std::string& globeFolder, bool baseMapByRows = false);

// The edges of the markets and the coasts in a key map: 255 where the key two texels to the
// left, right, above or below differs from the texel's own.
engine::TexturePtr BorderMap(const engine::Texture& key);
// The key map as key indices, one byte a texel (255 where there is no key).
engine::TexturePtr KeyIndexMap(const engine::Texture& key);
// The key index a selection colour selects, -1 for none.
int SelectedKeyIndex(engine::Color selected);
// The key colour of a key index (the inverse of KeyIndex); opaque black for no key.
engine::Color KeyColorOfIndex(int index);

// Draws the world view: the planet (base map, the market mask over the land, the highlights and
// the selected market with its glowing edges, lit by the sun, with an atmosphere rim), a soft
// halo around it, the stars far behind, the trade airplanes and the conquest effects. Needs a
// GL context; the textures are loaded from the globe's data folder.
class GlobeView {
public:
    static constexpr int PLANES_LAYER = 8;
    // The planet mesh's columns and rows (its cells are what the glow is drawn over).
    static constexpr int SPHERE_SEGMENTS = 128, SPHERE_RINGS = 64;

    // False, with a log line, when a map or a shader cannot be made.
    bool Create(GlobeRig& rig, const std::string& globeFolder);
    // From maps read before (ReadGlobeMaps). With `laterMipmaps` the base map's smaller levels
    // wait for FinishBaseMap(), so the work can go into another frame.
    bool Create(GlobeRig& rig, const GlobeMaps& maps, bool laterMipmaps = false);
    // The same maps without files (tests): flat ocean and land from a key map. The market edges
    // are found from the key map when no border map is given.
    // The device gets the key map as key indices (KeyIndexMap, made from keyMap unless given).
    bool CreateFromTextures(GlobeRig& rig, engine::TexturePtr baseMap, engine::TexturePtr keyMap,
                            engine::TexturePtr mask, engine::TexturePtr borders = nullptr, bool laterMipmaps = false,
                            engine::TexturePtr keyIndex = nullptr);
    // Gives the base map its smaller levels, made by the device: all at once, or with `rows`
    // the next band of that many rows of the full-size map, so the work can go into several
    // frames. A base map read by rows is read first, `rows` rows a call. True when all are made.
    bool FinishBaseMap(int rows = 0);

    void Draw(const GlobeRig& rig, const Sun* sun, CountryHighlightController* highlights,
              const AirplanesController* planes, const ConquerEffectsMainController* effects);

    // The smoothed mask would mix a coastal market with the empty sea next to it and pale it
    // towards its shore, and the coast of the key map is finer than the mask's: the sea texels
    // within two texels of a market (found once from the markets' pixel lists) take the colour
    // of their nearest market texel, fading in the outer ring, whenever the mask is uploaded.
    // The shader lays the mask over key-map land only, so the sea itself stays clear.
    void PrepareCoasts(const CountriesList& markets);
    void SpreadCoasts(engine::Texture& mask) const;
    // The painting's upload of the mask: the coasts are spread, and the market layer takes the
    // mask's new state (the mask itself never goes to the device).
    void SendMask(engine::Texture& mask);
    // Masks sent so far (a frame drawn after a send shows something new).
    unsigned MaskSends() const { return _maskSends; }
    const MarketLayer& Layer() const { return _layer; }
    size_t CoastTexelCount() const { return _coast.size(); }

    // Brings the highlight table up to date with the highlights; true when it changed. Draw
    // calls it too.
    bool UpdateHighlightTable(CountryHighlightController* highlights);

    // Draw calls of the last Draw (the developer overlay adds them to the interface's).
    int LastDrawCalls() const { return _drawCalls; }

    bool showPlanes = true;
    // Off: the halo and the stars are drawn whole, hidden parts and all, and the glow over every
    // cell of a glowing market (tests compare).
    bool leaveOutHidden = true;
    // Triangles of the halo and the stars left out of the last Draw as hidden by the planet.
    size_t LeftOutTriangles() const;
    // Market texels baked at most per frame (0: all at once). The game spreads a big change, such
    // as the level's first painting, over a few frames; pictures and tests bake it whole.
    size_t bakeBudget = 0;
    bool IsBaking() const { return _layer.Pending(); }
    // The key map as one byte a texel: what the shader and picking read.
    const engine::TexturePtr& KeyIndices() const { return _keyIndex; }
    const engine::TexturePtr& PickMap() const { return _keyIndex; }
    const engine::TexturePtr& Mask() const { return _mask; }
    const engine::MaterialPtr& GlobeMaterial() const { return _globeMaterial; }

private:
    bool BuildShaders();
    // Reads, sends and gives the market layer the next rows of a base map read by rows (0: all
    // that are left). True when the whole map is in.
    bool ReadBaseMap(int rows);

    engine::TexturePtr _baseMap, _keyMap, _mask, _stripes, _borders, _keyIndex;
    MarketLayer _layer;
    unsigned _maskSends = 0;
    engine::MaterialPtr _globeMaterial;
    std::shared_ptr<engine::Shader> _globeShader, _glowShader, _haloShader, _starShader, _batchShader;
    engine::MeshPtr _sphere, _glowCells, _halo, _stars, _plane, _plus, _spark, _batch;
    unsigned _glowCellsVersion = 0;
    // The halo's far side behind the planet's disc and the stars on it show nothing, yet the
    // renderer sets up every triangle it is given: only the rest is drawn, chosen again when
    // the view changes.
    void LeaveOutHidden(const GlobeRig& rig, const glm::mat4& view, const glm::mat4& proj);
    // Whether a planet cell shows a glowing edge: its pixels can sample one.
    bool CellGlows(int cell) const;
    bool _glowLeftOut = true;  // leaveOutHidden when the glowing cells were listed
    std::vector<std::uint32_t> _haloAll, _starsAll;
    glm::vec3 _haloFor{0};         // the view direction the halo's list was chosen for
    glm::vec4 _starsFor{0};        // the planet's disc (centre, radii) the stars' list was chosen for
    glm::ivec2 _starsViewport{0};  // and the viewport (a star's size is in pixels)
    bool _hiddenChosen = false;
    bool _leftOut = true;  // leaveOutHidden when the lists were chosen
    std::vector<std::uint8_t> _tableCpu, _tableNext;
    int _drawCalls = 0;
    // Sea texels of the mask next to a market: the market texel they copy and their coverage
    // (the first ring full, the second a fading edge).
    struct CoastTexel {
        std::uint32_t sea, land;
        std::uint8_t alpha;
    };
    std::vector<CoastTexel> _coast;
    // A base map being read by rows.
    std::shared_ptr<const std::vector<std::uint8_t>> _baseFile;
    std::unique_ptr<engine::PngRows> _baseRows;
    int _baseRowsRead = 0;
};

// Index of a key colour in the highlight table (keys use the levels 40, 80, ..., 240 per
// channel); -1 for the ocean and anything that is no key.
int KeyIndex(engine::Color key);

}  // namespace globe
