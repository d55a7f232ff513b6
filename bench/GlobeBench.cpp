// Time per frame of the level's globe at 1920x1080 offscreen (with glFinish), next to a bare
// textured sphere of the same size drawn in the same run. Compare the two medians as a ratio.
// Wall time: Mesa's renderer draws on threads of its own, which a CPU column of the calling
// thread does not see; run it pinned to one core (taskset -c N) so wall time is all the work.
#include "engine/core/Scene.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "globe/GlobeScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Gl {
    engine::Window window;
    bool ok = false;
    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        engine::WindowOptions o;
        o.hidden = true;
        ok = window.Open(o);
    }
};
Gl& Context() {
    static Gl gl;
    return gl;
}

const char* BARE_VS = R"(
in vec3 a_Position; in vec3 a_Normal; in vec2 a_Uv;
uniform mat4 u_Model; uniform mat4 u_View; uniform mat4 u_Projection;
out vec2 v_Uv; out vec3 v_Normal;
void main() { v_Uv = a_Uv; v_Normal = a_Normal; gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0); })";
const char* BARE_FS = R"(
precision highp float;
in vec2 v_Uv; in vec3 v_Normal; uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, v_Uv).rgb * (0.3 + 0.8 * max(dot(normalize(v_Normal), vec3(0.0, 0.0, -1.0)), 0.0)), 1.0); })";

void BM_BareTexturedSphere(benchmark::State& state) {
    if (!Context().ok) return state.SkipWithError("no GL context");
    engine::RenderTarget target;
    target.Create(1920, 1080);
    globe::GlobeRig rig;
    rig.viewport = {1920, 1080};
    auto tex = std::make_shared<engine::Texture>();
    tex->LoadFile(std::string(MG_SOURCE_DIR) + "/data/globe/basemap.png");
    tex->SetMipmaps(true);
    tex->Upload();
    auto shader = std::make_shared<engine::Shader>();
    shader->Build(BARE_VS, BARE_FS, {"a_Position", "a_Normal", "a_Uv", "a_Color"});
    engine::MeshRenderer r;
    r.mesh = engine::Mesh::Sphere(1.0f, 128, 64);
    r.mesh->Upload();
    r.material = std::make_shared<engine::Material>(shader);
    r.material->SetTexture("_MainTex", tex);
    r.model = rig.PlanetModel();
    for (auto _ : state) {
        target.Bind();
        engine::DrawMeshes(rig.camera, {&r}, rig.viewport);
        glFinish();
    }
}
BENCHMARK(BM_BareTexturedSphere)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LevelGlobe(benchmark::State& state) {
    if (!Context().ok) return state.SkipWithError("no GL context");
    engine::RenderTarget target;
    target.Create(1920, 1080);
    engine::Scene scene("Level");
    globe::GlobeOptions o;
    o.globeFolder = std::string(MG_SOURCE_DIR) + "/data/globe";
    o.viewport = {1920, 1080};
    auto* world = globe::AddGlobe(scene, o);
    if (!world) return state.SkipWithError("globe maps missing");
    // A level with every market led by someone, a selection and a few highlights, airplanes.
    struct Link : globe::LevelLink {
        int n = 0;
        int CountriesCount() const override { return n; }
        engine::Color PlayerColor() const override { return {1, 0, 1, 1}; }
        int DaysFromStart() const override { return 10; }
    } link;
    core::LevelState level;
    level.Player = std::make_shared<core::PlayerState>();
    level.Player->CountryId = core::CountryId::US;
    level.Player->CountryColor = {0.9f, 0.6f, 0.0f, 1};
    for (auto& c : world->countries->Countries) {
        core::CountryState s;
        s.CountryId = c.countryId;
        s.MarketShare.emplace_back(core::CountryId::US, 0.5f);
        level.Countries.push_back(s);
    }
    link.n = static_cast<int>(level.Countries.size());
    world->InitForLevel(link, level);
    world->selector->Select(world->countries->Find(core::CountryId::BR)->Color);
    for (auto id : {core::CountryId::US, core::CountryId::CA, core::CountryId::ME})
        world->highlights.Set(id, true, {0.3f, 0.8f, 1.0f, 1.0f});
    for (int i = 0; i < 10; ++i) world->airplanes->SpawnOnce();
    world->planet->LookAtNow(world->countries->Find(core::CountryId::US)->FocusPoint);
    for (auto _ : state) {
        world->planet->Tick(1.0f / 60);
        world->filler->PaintStep();
        world->airplanes->StepPhysics(1.0f / 60);
        world->sun->Tick(1.0f / 60);
        target.Bind();
        world->Render();
        glFinish();
    }
}
BENCHMARK(BM_LevelGlobe)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
