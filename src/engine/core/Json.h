#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses a JSON text without throwing; on failure returns nothing and puts the reason into
// *error (when given).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// Reads a whole file as text; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// The shortest decimal text that reads back to exactly this single-precision value
// ("0.1", not "0.10000000149011612"). Non-finite values come out as "0".
std::string FormatFloat(float value);

}  // namespace engine
