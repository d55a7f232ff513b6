#pragma once

#include "services/LocalPlayServicesClient.h"

#include <functional>

namespace engine::ui {
class Button;
class Label;
class LayoutGroup;
class Node;
}  // namespace engine::ui

namespace app {

// The local leaderboard: a window over a dimmed screen with the best scores first (rank, player,
// total income, date), the player's own rows marked, and a close button.
class LeaderboardScreen : public services::ILeaderboardPresenter {
public:
    explicit LeaderboardScreen(engine::ui::Node* parent);
    ~LeaderboardScreen() override;

    void ShowLeaderboard(const services::LeaderboardView& view) override;
    void Hide();
    bool IsShown() const;

    engine::ui::Node* Root() const { return _root; }
    engine::ui::Button* CloseButton() const { return _close; }
    engine::ui::LayoutGroup* Rows() const { return _rows; }
    engine::ui::Label* EmptyText() const { return _empty; }

private:
    engine::ui::Node* _root = nullptr;
    engine::ui::Node* _window = nullptr;
    engine::ui::LayoutGroup* _rows = nullptr;
    engine::ui::Label* _empty = nullptr;
    engine::ui::Button* _close = nullptr;
};

}  // namespace app
