// The key script of a headless run: each character one key press, <Name> tokens for the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/block.h"
#include "machine/key.h"

namespace app {

struct ScriptKey {
  machine::Key key;
  bool ahead = false;  // typed ahead: waiting already at the next read of any kind
};

// Parses the script; on a problem fills error with its line and returns false.
bool parse_key_script(std::string_view text, std::vector<ScriptKey>& keys,
                      machine::InputError& error);
// The keys written back as a script that parses to the same keys.
std::string format_key_script(const std::vector<ScriptKey>& keys);

}  // namespace app
