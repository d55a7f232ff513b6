#pragma once

#include "services/LocalPlayServicesClient.h"

#include <vector>

namespace engine::ui {
class Button;
class Label;
class Screen;
class ScreenStack;
class Table;
}  // namespace engine::ui

namespace app {

// The local leaderboard: a window over a dimmed screen with the best scores first (rank, player,
// total income, date) in one table, the player's own rows marked, and a close button. Each
// showing opens a fresh window on the overlay stack; back, the close button or a tap beside the
// window closes it.
class LeaderboardScreen : public services::ILeaderboardPresenter {
public:
    explicit LeaderboardScreen(engine::ui::ScreenStack* overlays);
    ~LeaderboardScreen() override;

    void ShowLeaderboard(const services::LeaderboardView& view) override;
    void Hide();
    bool IsShown() const;

    // The open window's parts (nothing while it is closed).
    engine::ui::Screen* Root() const { return _window; }
    engine::ui::Button* CloseButton() const { return _close; }
    // Cells row by row, four to a row, the header row first.
    engine::ui::Table* Rows() const { return _rows; }
    engine::ui::Label* EmptyText() const { return _empty; }
    bool IsPlayerRow(std::size_t entry) const { return entry < _mine.size() && _mine[entry]; }

    // Builds the window (used by ShowLeaderboard, and by the screen registry with a sample).
    engine::ui::Screen* Open(const services::LeaderboardView& view);

private:
    engine::ui::ScreenStack* _overlays;
    engine::ui::Screen* _window = nullptr;
    engine::ui::Table* _rows = nullptr;
    engine::ui::Label* _empty = nullptr;
    engine::ui::Button* _close = nullptr;
    std::vector<bool> _mine;
};

}  // namespace app
