#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace noughts::engine {

// Text from outside the game (a file's name, a name in a record) made fit to draw: what is not
// well-formed UTF-8 and every control character becomes U+FFFD, and a text of more than
// `maxChars` characters is cut to that many, its last one an ellipsis.
std::string ShownText(std::string_view text, size_t maxChars);

}  // namespace noughts::engine
