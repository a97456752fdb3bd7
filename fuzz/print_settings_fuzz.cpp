// The printing settings file: any text is read or refused with a reason, and settings read are
// written back as a file that is read again to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/print_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  machine::PrintSettings settings;
  machine::InputError error;
  if (!machine::read_print_settings(text, settings, error)) {
    if (error.message.empty() || error.line < 0) std::abort();
    return 0;
  }
  if (!machine::settings_problem(settings).empty()) std::abort();
  machine::PrintSettings again;
  if (!machine::read_print_settings(machine::write_print_settings(settings), again, error))
    std::abort();
  if (!(again == settings)) std::abort();
  return 0;
}
