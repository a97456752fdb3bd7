#include "mailer/data_path.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "frame/field_entry.h"
#include "frame/program.h"
#include "frame/rules.h"
#include "frame/screen_text.h"
#include "frame/slots.h"
#include "machine/failure.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

constexpr machine::Colour kQuestion{15, 1};
constexpr machine::Colour kHelp{7, 1};
constexpr machine::Colour kRefusal{15, 4};
constexpr machine::Colour kField{15, 0};
constexpr int kColumn = 8;
constexpr std::size_t kRowWidth = 64;
// The data path, the directory with the drive text and "\" around it, fits its 20 columns on
// the menu.
constexpr int kDirectoryLength = 16;

constexpr std::string_view kDriveQuestion = "DATA DRIVE LETTER (A TO Z) ?";
constexpr std::string_view kDirectoryQuestion = "DATA DIRECTORY (\\ FOR THE ROOT) ?";
constexpr std::string_view kNotALetter = "A DRIVE IS ONE LETTER, A TO Z";
constexpr std::string_view kNotADirectory =
    "EACH LEVEL IS A NAME OF UP TO 8 LETTERS, \\ BETWEEN LEVELS";
constexpr std::string_view kRoot = "\\";

// Esc is the one key that ends an answer without a text.
const frame::FieldSettings kAnswerFields{"", {keys::kEsc}};

enum class Step { kDrive, kDirectory, kMake, kDone };

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// "A C": the drive letters set up, one blank apart.
std::string spaced(std::string_view letters) {
  std::string text;
  for (const char letter : letters) {
    if (!text.empty()) text += ' ';
    text += letter;
  }
  return text;
}

// Why a directory cannot be used or made, in one line: the file that stands where a level
// should be, or the cause the failure code stands for.
std::string cause_of(int code, const std::string& in_the_way) {
  if (!in_the_way.empty()) return "A FILE NAMED " + in_the_way + " IS IN THE WAY";
  return machine::failure_cause(code);
}

struct DataPathQuestion {
  machine::Machine& machine;
  int row;
  std::string drive;      // the drive letter taken so far
  std::string directory;  // the directory an empty answer keeps; "" the root
  std::string wanted;     // the directory answered, until it is found or made
  std::string below;      // a refusal for the row below the question; empty: the help
  std::string outcome;

  machine::CommonBlock& block() { return machine.block(); }

  void write_row(int at, machine::Colour colour, std::string_view text) {
    std::string line(text.substr(0, kRowWidth));
    line.resize(kRowWidth, ' ');
    frame::write_at(machine.console(), at, kColumn, colour, line);
  }

  std::string path_text() const {
    return frame::data_path_text(drive + ":", wanted.empty() ? "" : wanted + "\\");
  }

  void refuse(std::string text) {
    below = std::move(text);
    frame::sound(machine, frame::tone::kRefusedKey);
  }

  // "C:\CLUB\2027\ CANNOT BE MADE: A FILE NAMED CLUB IS IN THE WAY"; without the data path
  // (which the question shows) where the whole would not fit the row.
  void refuse_directory(std::string_view what, int code, const std::string& in_the_way) {
    const std::string why = std::string(what) + ": " + cause_of(code, in_the_way);
    const std::string whole = path_text() + " " + why;
    refuse(whole.size() <= kRowWidth ? whole : why);
  }

  // The question, its field showing the value an empty answer keeps, and below it the help or
  // the last refusal; returns the answer.
  frame::FieldOutcome ask(std::string_view question, std::string_view kept, int length,
                          const std::string& help) {
    write_row(row, kQuestion, question);
    if (below.empty())
      write_row(row + 1, kHelp, help);
    else
      write_row(row + 1, kRefusal, below);
    below.clear();
    const int column = kColumn + static_cast<int>(question.size()) + 1;
    std::string shown(kept);
    shown.resize(static_cast<std::size_t>(length), ' ');
    frame::write_at(machine.console(), row, column, kField, shown);
    return frame::field_entry(machine, kAnswerFields, row, column, length);
  }

  Step ask_drive() {
    const std::string letters = machine.dos().drive_letters();
    const auto answer =
        ask(kDriveQuestion, drive, 1,
            "ENTER KEEPS " + drive + ", ESC CANCELS.  DRIVES SET UP: " + spaced(letters));
    if (answer.is_command()) return cancel();
    if (answer.text.empty()) return Step::kDirectory;
    const std::string letter = upper(answer.text);
    if (!std::isalpha(static_cast<unsigned char>(letter[0]))) {
      refuse(std::string(kNotALetter));
    } else if (letters.find(letter[0]) == std::string::npos) {
      refuse("DRIVE " + letter + " IS NOT SET UP.  DRIVES SET UP: " + spaced(letters));
    } else {
      drive = letter;
      return Step::kDirectory;
    }
    return Step::kDrive;
  }

  Step ask_directory() {
    const std::string kept = directory.empty() ? std::string(kRoot) : directory;
    const auto answer =
        ask(kDirectoryQuestion, kept, kDirectoryLength,
            "ENTER KEEPS " + (directory.empty() ? std::string("THE ROOT") : directory) +
                ", ESC CANCELS.  LEVELS AS CLUB\\2027");
    if (answer.is_command()) return cancel();
    wanted = directory;
    if (!answer.text.empty()) {
      std::string typed = upper(answer.text);
      // "\CLUB\" and "CLUB" name the same directory; "\" alone is the root.
      while (!typed.empty() && typed.front() == '\\') typed.erase(typed.begin());
      while (!typed.empty() && typed.back() == '\\') typed.pop_back();
      if (!machine::is_valid_dos_directory(typed)) {
        refuse(std::string(kNotADirectory));
        return Step::kDirectory;
      }
      wanted = typed;
    }
    std::string in_the_way;
    const int state =
        machine.dos().directory_state(drive.empty() ? '\0' : drive[0], wanted, &in_the_way);
    if (state == machine::code::kPathNotFound && in_the_way.empty()) return Step::kMake;
    if (state != 0) {
      refuse_directory("CANNOT BE USED", state, in_the_way);
      return Step::kDirectory;
    }
    return take();
  }

  Step ask_make() {
    write_row(row, kQuestion, path_text() + " IS NOT THERE.  MAKE IT (Y/N) ?");
    write_row(row + 1, kHelp, "Y MAKES IT, N ASKS AGAIN, ESC CANCELS");
    machine.console().show_cursor(false);
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
      if (key == keys::kEsc) return cancel();
      const std::string text = key.text();
      if (text == "N" || text == "n") return Step::kDirectory;
      if (text == "Y" || text == "y") break;
      frame::sound(machine, frame::tone::kWrongKeyQuestion);
    }
    std::string in_the_way;
    if (const int failure = machine.dos().make_directory(drive[0], wanted, &in_the_way)) {
      refuse_directory("CANNOT BE MADE", failure, in_the_way);
      return Step::kDirectory;
    }
    return take();
  }

  Step take() {
    const bool same = drive == block()[frame::slot::kDriveLetter] &&
                      wanted == block()[frame::slot::kDataDirectory];
    block()[frame::slot::kDriveLetter] = drive;
    block()[frame::slot::kDataDirectory] = wanted;
    outcome = (same ? "DATA PATH KEPT: " : "DATA PATH NOW ") + path_text();
    return Step::kDone;
  }

  Step cancel() {
    outcome = "CANCELLED.  DATA PATH KEPT: " + frame::data_path_text(block());
    return Step::kDone;
  }
};

}  // namespace

void ask_data_path(machine::Machine& machine, int row) {
  const machine::CommonBlock& block = machine.block();
  DataPathQuestion question{
      machine, row, block[frame::slot::kDriveLetter], block[frame::slot::kDataDirectory], {},
      {},      {}};
  frame::run_places(Step::kDrive, Step::kDone, [&](Step step) {
    switch (step) {
      case Step::kDrive:
        return question.ask_drive();
      case Step::kDirectory:
        return question.ask_directory();
      case Step::kMake:
        return question.ask_make();
      case Step::kDone:
        break;
    }
    return Step::kDone;
  });
  question.write_row(row, kQuestion, question.outcome);
  question.write_row(row + 1, kQuestion, {});
  machine.console().show_cursor(false);
}

}  // namespace mailer
