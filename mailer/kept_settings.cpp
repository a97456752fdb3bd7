/*
 * Turns the outcome of reading or writing the kept settings block into notices for the menu.
 * take_or_keep_block() does two jobs by turns: while take_once() still has a result it loads the
 * block and reports how that went, and on later calls it saves the machine's block instead.
 * Notices flagged true tell of a problem; the welcome is flagged false. A machine without a kept
 * block gets no notices and saves nothing.
 */
#include "mailer/kept_settings.h"

#include <string_view>
#include <utility>

namespace mailer {

namespace {

using Found = machine::KeptBlock::Found;

// Begins with a full stop because it is joined onto the end of a sentence.
constexpr std::string_view kDefaults = ". STARTING FROM THE DEFAULTS";

// "WELCOME ..." and the folder on rows of their own; then the samples the first start made:
// "TO TRY: THE LIST MEMBERS, MEMBERS.CSV, SAMPLE.RPL, SAMPLE.MSS".
std::string welcome(const machine::KeptBlock& kept, const machine::HostNotes& notes) {
  std::string text =
      "WELCOME TO QUILLSENDER. DRIVE C IS THE FOLDER\n" + kept.file().parent_path().string();
  std::string samples;
  for (const std::string& name : notes.samples_made) {
    if (!samples.empty()) samples += ", ";
    // A mailing list has no extension; the others say what they are by theirs.
    samples += name.find('.') == std::string::npos ? "THE LIST " + name : name;
  }
  if (!samples.empty()) text += "\nTO TRY: " + samples;
  return text;
}

std::string what_became_of(const machine::KeptBlock& kept,
                           const machine::KeptBlock::Taking& taking) {
  switch (taking.found) {
    case Found::kFolder:
    case Found::kNotAFile:
      return "THE KEPT SETTINGS CANNOT BE READ OR KEPT: " + kept.file().string() + " IS " +
             (taking.found == Found::kFolder ? "A FOLDER" : "NO FILE") + std::string(kDefaults);
    case Found::kDamaged:
    case Found::kUnreadable:
      // A new name means the file was moved aside; without one it still stands in its place, so
      // the text gives the cause and says that nothing will be kept.
      if (!taking.moved_to.empty())
        return "THE KEPT SETTINGS COULD NOT BE READ: THE FILE IS NOW " + taking.moved_to.string() +
               std::string(kDefaults);
      return "THE KEPT SETTINGS COULD NOT BE READ (" + taking.why + "): " + kept.file().string() +
             " IS LEFT AS IT IS AND NOTHING IS KEPT" + std::string(kDefaults);
    // Neither case is a problem, so the text is empty; the caller leaves both out before asking.
    case Found::kRead:
    case Found::kMissing:
      break;
  }
  return {};
}

std::string unkept(const machine::KeptBlock& kept, const std::string& why) {
  return "THE SETTINGS COULD NOT BE KEPT IN " + kept.file().string() + ": " + why;
}

}  // namespace

std::vector<MenuNotice> take_or_keep_block(machine::Machine& machine) {
  machine::KeptBlock* kept = machine.kept_block();
  if (kept == nullptr) return {};
  std::vector<MenuNotice> notices;
  machine::CommonBlock block;
  // Read into a block of its own, so the machine's block is replaced only when the file was really
  // read and otherwise keeps its defaults.
  if (const auto taking = kept->take_once(block)) {
    // What went wrong comes first; the welcome last.
    if (taking->found == Found::kRead) machine.block() = block;
    if (taking->found != Found::kRead && taking->found != Found::kMissing)
      notices.push_back({what_became_of(*kept, *taking), true});
    for (std::string& problem : machine.host_notes().problems)
      notices.push_back({std::move(problem), true});
    // The texts were moved out above, so the emptied strings are dropped too.
    machine.host_notes().problems.clear();
    if (taking->found == Found::kMissing)
      notices.push_back({welcome(*kept, machine.host_notes()), false});
    return notices;
  }
  // keep() gives a reason only when it failed, so a save that works adds no notice.
  if (const auto why = kept->keep(machine.block())) notices.push_back({unkept(*kept, *why), true});
  return notices;
}

void keep_block(machine::Machine& machine) {
  // The reason for a failure is dropped here, as there is no notice list to put it in.
  if (machine::KeptBlock* kept = machine.kept_block()) kept->keep(machine.block());
}

}  // namespace mailer
