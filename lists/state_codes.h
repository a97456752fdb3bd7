// The two-letter state codes, as MAILRUN's STATES screen shows them, and the names it gives them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace lists {

// Every code of the STATES library screen: a pair of capital letters standing alone, followed
// by one blank and its name in another colour.
const std::set<std::string>& state_codes();

// The code of a state written out as the STATES screen names it ("Massachusetts", "new  york",
// "N. Mariana Islands"), or in full where the screen shortens it ("Northern Mariana Islands"):
// capitals, full stops and blanks alike. Nothing for a code or any other text.
std::optional<std::string> state_code_named(std::string_view name);

}  // namespace lists
