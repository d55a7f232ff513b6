#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core {
class PlayerState;
}
namespace engine {
class Random;
}

namespace audio {

// Moves the level's soundtrack on as the player's game advances, at the end of a play-through
// of the current piece: from the beginning to the emergence once three perks are bought, then
// to the concurrence, and from there to "victory is soon" above 60 % of the world market, or
// back to the emergence now and then (40 %) from 10 % on.
class LevelMusicBehaviour : public engine::Component {
public:
    // The piece that follows `current`, or none to keep it looping.
    static std::optional<std::string> NextMusic(const std::string& current, int purchasedPerks, float globalMarketShare,
                                                engine::Random& random);

    // Where the player's perks and share come from: the game manager's running level unless set.
    std::function<const core::PlayerState*()> PlayerSource;
    // The random source of the 40 % branch: the behaviour's own unless set (the game's shared
    // source stays untouched, so the music never changes a seeded game).
    engine::Random* RandomSource = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMusicEnd(const engine::AudioClipPtr& clip);
    engine::Subscription _musicEnd;
    std::unique_ptr<engine::Random> _ownRandom;
};

}  // namespace audio
