#include "frame/rules.h"

#include <cmath>
#include <cstdlib>

#include "frame/slots.h"

namespace frame {

std::string directory_prefix(const machine::CommonBlock& block) {
  const std::string& directory = block[slot::kDataDirectory];
  return directory.empty() ? std::string() : directory + "\\";
}

std::string drive_text(const machine::CommonBlock& block) {
  return block[slot::kDriveLetter] + ":";
}

std::string data_path_text(std::string_view drive_text, std::string_view directory_prefix) {
  return std::string(drive_text) + "\\" + std::string(directory_prefix);
}

std::string data_path_text(const machine::CommonBlock& block) {
  return data_path_text(drive_text(block), directory_prefix(block));
}

machine::DosPath data_file(const machine::CommonBlock& block, std::string_view name) {
  // The drive slot is not checked here: a slot that is not one letter names no drive, and the
  // first file step on it fails and goes to error recovery.
  const std::string& letter = block[slot::kDriveLetter];
  const char drive = letter.size() == 1 ? letter[0] : '\0';
  return machine::DosPath{drive, block[slot::kDataDirectory], std::string(name)};
}

int round_half_up(double value) {
  return static_cast<int>(std::round(value));
}

int centring_offset(int area_width, int line_length) {
  return round_half_up((area_width - line_length) / 2.0);
}

int centring_lead(int area_width, int line_length) {
  return std::abs(centring_offset(area_width, line_length));
}

void sound(machine::Machine& machine, Tone tone) {
  machine.speaker().tone(tone.frequency_hz, tone.ticks);
}

void default_flag(machine::CommonBlock& block, int slot) {
  if (block[slot].empty()) block[slot] = slot::kNo;
}

}  // namespace frame
