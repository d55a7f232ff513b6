/*
 * Failures become return values here: parsing and reading give an empty optional, and number
 * formatting falls back to "0".
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file still gives an empty string; only a stream marked bad counts as a failed read.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, end);
}

}  // namespace engine
