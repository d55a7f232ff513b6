#pragma once

#include "state/GameState.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace core {

// The saved game as one JSON document: the records' fields in their declared order, the declared
// type deciding what is written, empty record fields written as records of defaults, floats in
// the shortest text that reads back to the same single-precision value.
class SaveDocument {
public:
    static constexpr const char* SETTINGS_KEY = "GameState";
    // The largest text read as a document: a long game writes a few hundred KB, and a bigger
    // text is no saved game, only a way to eat memory.
    static constexpr size_t MAX_BYTES = 8u << 20;

    // A NaN or infinity has no JSON form and is written as 0; nonFinite (when given) counts them.
    static std::string Write(const GameState& state, int* nonFinite = nullptr);
    // Nothing, with the reason in *error, when the text is not a sound document (not JSON, not
    // an object, or a field of the wrong type or out of range). Keys the records do not have
    // are ignored; missing keys keep their defaults.
    static std::shared_ptr<GameState> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace core
