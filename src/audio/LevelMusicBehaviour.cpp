/*
 * While enabled, listens for the end of each music play-through, reads the player's purchased
 * perks and market share, and asks NextMusic what follows. A chosen piece starts after a fade-out;
 * without one the current piece keeps looping.
 */
#include "audio/LevelMusicBehaviour.h"

#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "engine/core/Random.h"
#include "state/GameState.h"

#include <algorithm>
#include <random>

namespace audio {

std::optional<std::string> LevelMusicBehaviour::NextMusic(const std::string& current, int purchasedPerks,
                                                          float globalMarketShare, engine::Random& random) {
    using N = AudioClipNames;
    if (current == N::MUSIC_BEGINNING) {
        if (purchasedPerks >= 3) return N::MUSIC_EMERGENCE;
        return std::nullopt;
    }
    if (current == N::MUSIC_EMERGENCE) return N::MUSIC_CONCURRENCE;
    if (current == N::MUSIC_CONCURRENCE) {
        // A share of exactly 0.6 does not pass and goes to the draw below, where 40 of the values
        // 0 to 99 succeed.
        if (globalMarketShare > 0.6f) return N::MUSIC_VICTORY_IS_SOON;
        if (globalMarketShare >= 0.1f && random.Range(0, 100) < 40) return N::MUSIC_EMERGENCE;
    }
    // Other pieces, such as the menu theme, also end here and keep looping.
    return std::nullopt;
}

void LevelMusicBehaviour::OnEnable() {
    auto* manager = AudioManager::Instance();
    // With no manager at this moment there is no subscription until the next enable.
    if (!manager) return;
    _musicEnd = engine::Subscription(manager->OnMusicEnd, [this](engine::AudioClipPtr clip) { OnMusicEnd(clip); });
}

void LevelMusicBehaviour::OnDisable() { _musicEnd.Reset(); }

void LevelMusicBehaviour::OnMusicEnd(const engine::AudioClipPtr& /*clip*/) {
    auto* manager = AudioManager::Instance();
    if (!manager) return;
    const core::PlayerState* player = nullptr;
    if (PlayerSource) {
        player = PlayerSource();
    } else if (auto* game = core::GameManager::Instance()) {
        auto& level = game->GameState().Level;
        if (level) player = level->Player.get();
    }
    // Without a running level there is no progress to judge, so the music stays.
    if (!player) return;
    const int perks = static_cast<int>(std::count_if(
        player->Perks.begin(), player->Perks.end(), [](auto& p) { return p.State == core::PerkStateType::Purchased; }));
    // Created at the first need, then kept for later draws.
    if (!RandomSource && !_ownRandom) {
        _ownRandom = std::make_unique<engine::Random>(std::random_device{}());
    }
    auto next = NextMusic(manager->CurrentMusicClip(), perks, player->GlobalMarketShare,
                          RandomSource ? *RandomSource : *_ownRandom);
    if (next) manager->PlayMusic(*next, true, 0.0f, true, false, true);
}

}  // namespace audio
