/*
 * Assembles the globe in the scene and runs its level start, picking and drawing. AddGlobe creates
 * the view first, because the picker and the mask painter take textures from it, then loads the
 * markets from which coasts, highlights, airports and effects are made. InitForLevel must follow
 * it to paint the opening state. ShowsChange compares Current with the snapshot left by the last
 * Render.
 */
#include "globe/GlobeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace globe {

namespace {
// Stands in for the level until InitForLevel hands the real one over.
class NoLevel : public LevelLink {
public:
    int CountriesCount() const override { return 0; }
    engine::Color PlayerColor() const override { return {1, 1, 1, 1}; }
    int DaysFromStart() const override { return 0; }
};
NoLevel& NoLevelLink() {
    static NoLevel none;
    return none;
}
}  // namespace

GlobeWorld* AddGlobe(engine::Scene& scene, const GlobeOptions& options) {
    auto* object = scene.CreateObject("Globe");
    auto* world = object->AddComponent<GlobeWorld>();
    world->rig.viewport = options.viewport;
    const bool made = options.maps ? world->view.Create(world->rig, *options.maps, options.laterMipmaps)
                                   : world->view.Create(world->rig, options.globeFolder);
    if (!made) return nullptr;

    world->input = object->AddComponent<GlobeInput>();
    if (options.pointer) world->input->Listen(*options.pointer);
    world->countries = scene.CreateObject("CountriesList")->AddComponent<CountriesList>();
    if (!world->countries->Load(options.globeFolder)) return nullptr;
    world->selector = object->AddComponent<CountrySelector>(world->rig, *world->input, world->view.PickMap());
    world->planet = object->AddComponent<Planet>(world->rig, *world->input);
    world->planet->Init();
    world->sun = scene.CreateObject("Sun")->AddComponent<Sun>();
    world->filler = object->AddComponent<GlobeTextureFiller>(world->view.Mask(), nullptr);
    world->view.PrepareCoasts(*world->countries);
    // Replaces the plain texture upload: SendMask first spreads market colours into the coastal
    // sea texels, then hands the mask to the market layer and counts the send. The lambda holds a
    // raw pointer, so the view must outlive the filler's uploads.
    world->filler->Uploader = [view = &world->view](engine::Texture& mask) { view->SendMask(mask); };

    std::vector<glm::vec3> airports;
    for (auto& c : world->countries->Countries) {
        for (auto& city : c.Cities) airports.push_back(city.Point() * 1.005f);
        // Every market gets a highlight; its key colour tells the shader where to draw it.
        CountryHighlight::Part part;
        // A key colour of (40, 80, 240) / 255 has the levels 0, 1 and 5, so KeyIndex gives 0 * 36
        // + 1 * 6 + 5 = 11, this market's slot in the highlight table.
        part.material->SetColor("_KeyColor", c.Color);
        world->highlights.AddNewMesh(c.countryId, part);
    }
    world->airplanes = scene.CreateObject("Airplanes")->AddComponent<AirplanesController>(*world->planet, airports);
    auto* effects = scene.CreateObject("ConquerEffects");
    world->conquests =
        effects->AddComponent<ConquerEffectsMainController>(options.level ? *options.level : NoLevelLink());
    for (auto& c : world->countries->Countries) world->conquests->Effects().emplace_back(c.countryId, c.FocusPoint);
    return world;
}

void GlobeWorld::InitForLevel(LevelLink& level, core::LevelState& state) {
    highlights.Init();
    selector->Init();
    filler->Init(level, state, *countries);
    // Needs the filler's Init first: without a level state PaintAll returns at once.
    filler->PaintAll();
    if (state.Player) LookAtCountry(state.Player->CountryId);
}

void GlobeWorld::LookAtCountry(core::CountryId id) {
    if (auto* c = countries->Find(id)) planet->LookTo(c->FocusPoint);
}

std::optional<core::CountryId> GlobeWorld::HandlePick(bool selected, engine::Color color) {
    // The colour is looked up among the market keys; one that matches no market clears the
    // selection just as a miss does.
    CountriesList::country* entry = selected ? countries->FindByColor(color) : nullptr;
    if (!entry) {
        selector->Unselect();
        return std::nullopt;
    }
    selector->Select(color);
    return entry->countryId;
}

GlobeWorld::Shown GlobeWorld::Current() const {
    Shown s;
    s.view = rig.camera.View();
    s.planet = rig.PlanetModel();
    s.zoom = rig.camera.orthographicSize;
    s.fov = rig.camera.fieldOfViewDegrees;
    s.viewport = rig.viewport;
    s.sun = sun ? sun->Direction() : glm::vec3(0);
    if (const auto& m = view.GlobeMaterial()) {
        s.selectedKey = m->GetColor("_SelectedColorMask");
        s.selectedColor = m->GetColor("_SelectedColor");
        s.selectedAlpha = m->GetFloat("_SelectedAlphaValue");
        s.selectingMask = m->GetTexture("_SelectingMaskTex").get();
    }
    // The count stands for the mask's content, so a repaint is noticed without comparing pixels.
    s.maskUploads = view.MaskSends();
    return s;
}

void GlobeWorld::Render() {
    view.Draw(rig, sun, &highlights, airplanes, conquests);
    _shown = Current();
    _drawn = true;
}

void GlobeWorld::RenderHidden() {
    GlobeRig pixel = rig;
    pixel.viewport = {1, 1};
    view.Draw(pixel, sun, &highlights, airplanes, conquests);
    // Makes ShowsChange report true until Render has drawn a real frame.
    _drawn = false;
}

bool GlobeWorld::ShowsChange() {
    // Kept ahead of the other tests so that it runs on each call: it stores the new table as well
    // as comparing it, so a given table change is reported once.
    const bool tableChanged = view.UpdateHighlightTable(&highlights);
    return tableChanged || !_drawn || !(Current() == _shown);
}

bool GlobeWorld::IsAnimating() const {
    return (planet && planet->IsMoving()) || (filler && filler->IsPainting()) || view.IsBaking();
}

}  // namespace globe
