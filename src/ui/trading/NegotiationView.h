#pragma once

#include <string>

namespace gameui {

// The states of a negotiation window; their names are the last part of its terms.
enum class TradingStateType { Processing = 0, Success = 1, Failure = 2 };
const char* TradingStateName(TradingStateType type);

// What a negotiation window shows, on real time: while processing the icon turns and the
// description gains a dot every 0.3 s, three at most, then starts again (one loop 1.2 s); the
// answer switches to success or failure, and only then may the window close.
class NegotiationView {
public:
    // How the icon turns while processing: one full turn over the negotiation (trading), or a
    // turn every two seconds for as long as it lasts (lifting restrictions).
    enum class Turn { OncePerNegotiation, EveryTwoSeconds };

    static constexpr float DOT_SECONDS = 0.3f;

    explicit NegotiationView(Turn turn = Turn::OncePerNegotiation) : _turn(turn) {}

    void Start(float seconds);
    void Advance(float realSeconds);
    void Finish(bool granted);

    TradingStateType State() const { return _state; }
    bool CanClose() const { return _state != TradingStateType::Processing; }
    std::string TitleTerm() const;
    std::string DescTerm() const;
    // Dots after the description: 0 to 3 while processing, none after.
    int Dots() const;
    // The icon's turn in degrees (0 once answered).
    float IconDegrees() const;
    // A code point of the icon font for the state.
    char32_t Icon() const;

private:
    Turn _turn;
    TradingStateType _state = TradingStateType::Processing;
    float _seconds = 0.0f;
    float _elapsed = 0.0f;
};

}  // namespace gameui
