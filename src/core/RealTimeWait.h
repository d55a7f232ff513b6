#pragma once

#include "content/ContentEnums.h"
#include "state/LevelTypes.h"

#include <functional>
#include <memory>

namespace core {

// What a real-time wait of the level is for. A key waits at most once at a time, so two fast
// taps on a button start one negotiation or one sanction's answer.
struct WaitKey {
    enum class Kind { TradeAgreement, LiftRestrictions, SanctionAnswer };
    Kind What = Kind::TradeAgreement;
    CountryId Country = CountryId::US;
    SanctionsType Sanction = SanctionsType::ImportRestrictions;

    static WaitKey Trade(CountryId c) { return {Kind::TradeAgreement, c, SanctionsType::ImportRestrictions}; }
    static WaitKey Lift(CountryId c) { return {Kind::LiftRestrictions, c, SanctionsType::ImportRestrictions}; }
    static WaitKey Answer(CountryId c, SanctionsType s) { return {Kind::SanctionAnswer, c, s}; }
    bool operator==(const WaitKey& o) const {
        return What == o.What && Country == o.Country && (What != Kind::SanctionAnswer || Sanction == o.Sanction);
    }
};

// A negotiation the player has asked for and whose answer is still to come. The answer is
// decided when it starts (the request costs nothing and depends only on quality); the window
// shows it, and the game takes it, once `Seconds` of real time have passed. Whoever asked holds
// the ticket: dropping it before the answer ends the wait silently and changes nothing.
struct Negotiation {
    WaitKey Key;
    bool Granted = false;
    float Seconds = 0.0f;
};
using NegotiationTicket = std::shared_ptr<const Negotiation>;

// How long a negotiation lasts in real seconds: 4 when the quality is right at the requirement,
// shorter the further it is from it either way, never under 0.5 (also when the requirement is 0).
float NegotiationSeconds(float quality, float required);

}  // namespace core
