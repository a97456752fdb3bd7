// Sessions of the package that start from any kept block file, as a run in the terminal does:
// MAILER takes the file or moves it aside whole, and the keys the fuzzer picks go through the
// menu and the programs on a disk that may be full, write-protected, not ready or bad. The run
// never ends by an internal error; a file that is no block is never lost, nor written over; the
// file kept at the end is a whole block.
// Input: byte 0 picks the drive fault and whether a folder stands in the file's place; byte 1 is
// the length of the kept file (the next bytes); every other byte is one key (below 128 that
// character, from 128 the extended key of scan code byte - 128).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "fuzz/scratch_folder.h"
#include "machine/block.h"
#include "machine/printer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array kDriveFaults = {0, 61, 70, 71, 72};
constexpr const char* kKept = "quillsender.block";

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder whose bytes are the text.
int files_holding(const fs::path& folder, const std::string& text) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && read(entry.path()) == text) ++found;
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int fault = kDriveFaults[data[0] % kDriveFaults.size()];
  const bool folder_in_place = (data[0] / kDriveFaults.size()) % 8 == 1;
  const std::size_t length = std::min<std::size_t>(data[1], size - 2);
  const std::string kept(reinterpret_cast<const char*>(data) + 2, length);

  std::vector<app::ScriptKey> keys;
  for (std::size_t i = 2 + length; i < size; ++i)
    keys.push_back({data[i] < 128
                        ? machine::Key::character(data[i])
                        : machine::Key::extended(static_cast<std::uint8_t>(data[i] - 128)),
                    false});

  static const qs_fuzz::ScratchFolder drive("kept-block");
  const fs::path& folder = drive.empty();
  if (folder_in_place)
    fs::create_directories(folder / kKept);
  else
    std::ofstream(folder / kKept, std::ios::binary) << kept;
  machine::CommonBlock as_kept;
  machine::InputError error;
  const bool a_block = !folder_in_place && machine::read_block_file(kept, as_kept, error);

  app::Options options;
  options.drives = {{'C', folder}};
  if (fault != 0) options.drive_faults = {{'C', fault}};
  options.keep_block = true;
  app::ScriptKeys script(std::move(keys));
  app::VirtualClock clock;
  app::SilentBell bell;
  machine::DiscardSink printer;
  app::Session session(options, {script, clock, bell, printer}, machine::CommonBlock{});
  const int status = session.run(app::linked_programs());
  if (status != 0 && status != 3 && status != 4) std::abort();
  if (status == 4 && !session.unkept()) std::abort();

  // A folder in the place stays; a file that is no block is still somewhere, byte for byte.
  if (folder_in_place) {
    if (!fs::is_directory(folder / kKept)) std::abort();
    return 0;
  }
  if (!a_block && files_holding(folder, kept) < 1) std::abort();
  // What stands in the file's place at the end is a whole block, or what was there, untouched.
  if (fs::exists(folder / kKept)) {
    const std::string now = read(folder / kKept);
    machine::CommonBlock block;
    if (!machine::read_block_file(now, block, error) && now != kept) std::abort();
  }
  return 0;
}
