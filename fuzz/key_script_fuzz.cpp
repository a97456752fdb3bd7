// Key scripts: any text is parsed or refused with a line, and what parses is written back as a
// script that parses to the same keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  if (!app::parse_key_script(text, keys, error)) {
    // A refusal names a line of the script, and a short message.
    if (error.line < 1 || error.message.empty() || error.message.size() > 200) std::abort();
    return 0;
  }
  std::vector<app::ScriptKey> again;
  if (!app::parse_key_script(app::format_key_script(keys), again, error)) std::abort();
  if (again.size() != keys.size()) std::abort();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!(again[i].key == keys[i].key) || again[i].ahead != keys[i].ahead) std::abort();
  return 0;
}
