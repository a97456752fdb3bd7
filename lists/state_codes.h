// The two-letter state codes, as MAILRUN's STATES screen shows them.
#pragma once

#include <set>
#include <string>

namespace lists {

// Every code of the STATES library screen: a pair of capital letters standing alone, followed
// by one blank and its name in another colour.
const std::set<std::string>& state_codes();

}  // namespace lists
