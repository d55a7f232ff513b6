/*
 * Passes window events to a Dear ImGui context and draws a developer window over the game's frame,
 * with timings, service buttons, speed buttons and a table of competitors. ProcessEvent and Draw
 * do nothing until Init has succeeded. ProcessEvent runs while events are polled and its result
 * tells the caller whether to keep an event from the game; Draw comes later in the frame, once the
 * game's picture is drawn. Level data is looked up again at each draw, so no pointer into a level
 * outlives it here.
 */
#include "app/dev/DevOverlay.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "services/AdsManager.h"
#include "services/GameServicesManager.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <fmt/format.h>

namespace app {

DevOverlay::DevOverlay() = default;

DevOverlay::~DevOverlay() {
    if (!_ready) return;
    // The backend shuts down first, while the context it is attached to still exists.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::Init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the player's files
    io.FontGlobalScale = 1.25f;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        // The destructor skips its clean-up while _ready is false, so a failed start has to
        // destroy the context here.
        ImGui::DestroyContext();
        return false;
    }
    _ready = true;
    return true;
}

bool DevOverlay::ProcessEvent(const SDL_Event& e) {
    if (!_ready) return false;
    // Tested before visibility, so the key also opens a hidden overlay. Ignoring repeats makes a
    // held key toggle once.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && e.key.repeat == 0) {
        Toggle();
        return true;
    }
    if (!_visible) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL ||
                       e.type == SDL_MOUSEMOTION;
    const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    // ImGui has seen the event by now; it is withheld from the game only if ImGui wants that kind
    // of input. Window and finger events always go on to the game.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::Draw(float frameSeconds, int gameDrawCalls) {
    if (!_ready) return;
    // Smoothed over about half a second, so the number can be read.
    _smoothedFrame = _smoothedFrame <= 0 ? frameSeconds : _smoothedFrame + (frameSeconds - _smoothedFrame) * 0.05f;
    // The average is kept up while hidden. At a factor of 0.05, a jump from 16 ms to 36 ms shows
    // as 17 ms after one frame.
    if (!_visible) return;
    // The renderer is set up at the first visible draw. A failure hides the overlay, which also
    // stops the warning repeating each frame; showing it again retries.
    if (!_drawable && !(_drawable = _renderer.Init())) {
        engine::Log::Warning("The developer overlay cannot draw (its shader or font)");
        _visible = false;
        return;
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    BuildWindow(_smoothedFrame, gameDrawCalls);
    ImGui::Render();
    _renderer.Render(ImGui::GetDrawData());
}

void DevOverlay::BuildWindow(float frame, int gameDrawCalls) {
    ImGui::SetNextWindowPos(ImVec2(16, 140), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("Frame %.2f ms (%.0f fps)", frame * 1000.0f, frame > 0 ? 1.0f / frame : 0.0f);
    // The overlay's own count comes from its previous drawing, because this text is built before
    // the window is rendered.
    ImGui::Text("Draw calls: %d game + %d overlay", gameDrawCalls, _renderer.LastDrawCalls());
    std::string scenes;
    for (auto* s : engine::SceneManager::Main().LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->Name();
    ImGui::Text("Scenes: %s", scenes.c_str());
    if (auto* ads = services::AdsManager::Instance()) {
        ImGui::BeginDisabled(!ads->RewardedAdsIsReady());
        if (ImGui::Button("Rewarded ad"))
            ads->ShowRewardedAds([](bool earned) {
                engine::Log::Info("Developer overlay: rewarded ad {}", earned ? "earned" : "not earned");
            });
        ImGui::EndDisabled();
        ImGui::SameLine();
    }
    if (auto* play = services::GameServicesManager::Instance()) {
        if (ImGui::Button("Leaderboard")) play->ShowLeaderboard();
    }

    auto* level = engine::SceneManager::Main().FindObjectOfType<core::LevelController>();
    auto* calendar = core::TimeManager::Instance();
    auto* manager = core::GameManager::Instance();
    // The manager is tested before its state is read, and both pointers are used freely below. The
    // calendar may be missing; then just the date is left out.
    if (!level || !level->IsCreated() || !manager || !manager->GameState().Level) {
        ImGui::TextDisabled("No level is running");
        // Begin needs its End on this early way out too.
        ImGui::End();
        return;
    }
    if (calendar && calendar->CurrentDate()) {
        const auto& d = *calendar->CurrentDate();
        ImGui::Text("Date: %d %s %d (day %d)", d.Day, calendar->GetMonthNameByNumber(d.Month).c_str(), d.Year,
                    calendar->DaysFromStart());
    }
    ImGui::Text("Time scale %.1f", engine::Clock::Main().TimeScale());
    const auto speed = level->CurrentGameSpeed();
    auto speedButton = [&](const char* label, core::GameSpeedState s) {
        // Held in a constant so that the colour push and pop stay paired even when the click
        // changes the speed.
        const bool on = speed == s;
        if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.18f, 0.77f, 0.71f, 1.0f));
        if (ImGui::Button(label)) {
            level->SelectedGameSpeed = s;
            level->SetGameSpeed(s);
        }
        if (on) ImGui::PopStyleColor();
    };
    speedButton("Pause", core::GameSpeedState::Paused);
    ImGui::SameLine();
    speedButton("Play", core::GameSpeedState::Played);
    ImGui::SameLine();
    speedButton("Fast", core::GameSpeedState::Fast);

    const auto& users = manager->GameState().Level->AllUsers();
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit;
    // The column count must match the headings and the cells filled per row. EndTable is called
    // only if BeginTable returned true.
    if (ImGui::BeginTable("competitors", 9, flags)) {
        for (const char* h :
             {"Country", "Alive", "Budget", "Income", "World share", "Quality", "Price", "Inflation", "Key rate"})
            ImGui::TableSetupColumn(h);
        ImGui::TableHeadersRow();
        const auto* player = manager->GameState().Level->Player.get();
        for (const core::UserState* u : users) {
            // Skipped before a row is started, so a null entry leaves no blank line.
            if (!u) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            std::string name = core::EnumName(u->CountryId);
            if (u == player) name += " (you)";
            ImGui::TextUnformatted(name.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(u->IsAlive ? "yes" : "no");
            ImGui::TableNextColumn();
            ImGui::Text("%.0f", u->Budjet);
            ImGui::TableNextColumn();
            ImGui::Text("%.1f", u->Income());
            ImGui::TableNextColumn();
            // Shares and rates are stored as fractions: 0.25 shows as 25.00 %.
            ImGui::Text("%.2f %%", u->GlobalMarketShare * 100.0f);
            ImGui::TableNextColumn();
            ImGui::Text("%.2f", u->QC);
            ImGui::TableNextColumn();
            ImGui::Text("%.2f", u->Price);
            ImGui::TableNextColumn();
            ImGui::Text("%.2f %%", u->CurrentInflation() * 100.0f);
            ImGui::TableNextColumn();
            ImGui::Text("%.2f %%", u->KeyRate * 100.0f);
        }
        ImGui::EndTable();
    }
    ImGui::End();
}

}  // namespace app
