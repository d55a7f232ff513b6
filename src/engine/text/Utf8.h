#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
// Encodes one code point; a surrogate or a value past U+10FFFF becomes U+FFFD.
std::string EncodeUtf8(char32_t codePoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
