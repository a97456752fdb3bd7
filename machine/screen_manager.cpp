// The resident screen manager: parses screen commands and carries them out on the display.
#include "machine/screen_manager.h"

#include <optional>
#include <string>

#include "machine/screen_library.h"

namespace machine {
namespace {

// Reads a command left to right; every step either takes what it expects or fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // A mismatch leaves the position where it was, so parse can try one form and then another at the
  // same place. The position never passes the end of the text, which substr requires.
  bool take(std::string_view expected) {
    if (text_.substr(pos_, expected.size()) != expected) return false;
    pos_ += expected.size();
    return true;
  }
  bool take_one_of(std::string_view choices) {
    if (pos_ >= text_.size() || choices.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }
  // A decimal number without sign or blanks (at most four digits: nothing larger is meaningful).
  std::optional<int> number() {
    std::size_t end = pos_;
    int value = 0;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9' && end - pos_ < 4) {
      value = value * 10 + (text_[end] - '0');
      ++end;
    }
    // A fifth digit fails the whole number instead of splitting it: "1234" gives 1234, "12345"
    // gives nothing, and the position stays put either way until a number is accepted.
    if (end == pos_ || (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')) {
      return std::nullopt;
    }
    pos_ = end;
    return value;
  }
  // "(" row "," column ")"
  bool pair(int& row, int& column) {
    if (!take("(")) return false;
    auto r = number();
    if (!r || !take(",")) return false;
    auto c = number();
    if (!c || !take(")")) return false;
    row = *r;
    column = *c;
    return true;
  }
  // Everything up to (not including) the first of the stop characters, or to the end.
  std::string_view until(std::string_view stops) {
    // The stop character is left unread for the next take, which tells a full screen ("/") from a
    // region (",").
    std::size_t end = text_.find_first_of(stops, pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view taken = text_.substr(pos_, end - pos_);
    pos_ = end;
    return taken;
  }
  bool at_end() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// What a well-formed command asks for.
struct Command {
  enum class Kind { kFull, kRegion, kSave, kRestore } kind{};
  // A view into the command text, not a copy: it is valid only while that text lives.
  std::string_view name;
  int buffer = 0;
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0, r3 = 0, c3 = 0;
};

// Accepts a command only when its closing "/" is also the end of the text. Numbers are checked for
// form alone here; execute checks buffers and regions.
std::optional<Command> parse(std::string_view text) {
  Command command;
  Reader in(text);
  if (!in.take("~X:")) return std::nullopt;
  if (in.take("B")) {
    if (!in.take_one_of("=+") || !in.take("#")) return std::nullopt;
    auto n = in.number();
    if (!n || !in.take("/") || !in.at_end()) return std::nullopt;
    command.kind = Command::Kind::kSave;
    command.buffer = *n;
    return command;
  }
  if (!in.take("S=")) return std::nullopt;
  // Tried before the name, so a library screen whose name begins with "#" cannot be reached.
  if (in.take("#")) {
    auto n = in.number();
    if (!n || !in.take("/") || !in.at_end()) return std::nullopt;
    command.kind = Command::Kind::kRestore;
    command.buffer = *n;
    return command;
  }
  command.name = in.until(",/");
  if (command.name.empty()) return std::nullopt;
  if (in.take("/")) {
    if (!in.at_end()) return std::nullopt;
    command.kind = Command::Kind::kFull;
    return command;
  }
  if (!in.take(",") || !in.pair(command.r1, command.c1) || !in.take(",") ||
      !in.pair(command.r2, command.c2) || !in.take_one_of(",.") ||
      !in.pair(command.r3, command.c3) || !in.take("/") || !in.at_end()) {
    return std::nullopt;
  }
  command.kind = Command::Kind::kRegion;
  return command;
}

// The source must lie on the screen with its corners in order, and the copy must fit as well:
// source rows 1 to 5 placed at row 21 end at 25 and fit, at row 22 they would end at 26.
// Four-digit numbers keep the sums far from overflow.
bool region_fits(const Command& c) {
  return c.r1 >= 1 && c.r1 <= c.r2 && c.r2 <= kRows && c.c1 >= 1 && c.c1 <= c.c2 &&
         c.c2 <= kColumns && c.r3 >= 1 && c.r3 + (c.r2 - c.r1) <= kRows && c.c3 >= 1 &&
         c.c3 + (c.c2 - c.c1) <= kColumns;
}

}  // namespace

ScreenManager::ScreenManager(Display& display, EventLog& log) : display_(display), log_(log) {}

bool ScreenManager::execute(std::string_view text) {
  const auto command = parse(text);
  bool done = false;
  if (command) {
    switch (command->kind) {
      case Command::Kind::kSave:
        // The reader lets through 0 to 9999, so the number is checked before it becomes an array
        // index.
        if (command->buffer == 1 || command->buffer == 2) {
          buffers_[command->buffer - 1] = display_.grid();
          done = true;
        }
        break;
      case Command::Kind::kRestore:
        if (command->buffer == 1 || command->buffer == 2) {
          // A buffer never saved to still holds its initial cells, and restoring it counts as
          // carried out.
          display_.set_grid(buffers_[command->buffer - 1]);
          done = true;
        }
        break;
      case Command::Kind::kFull:
        if (const LibraryScreen* screen = find_library_screen(command->name)) {
          display_.set_grid(*screen->cells);
          done = true;
        }
        break;
      case Command::Kind::kRegion:
        if (const LibraryScreen* screen = find_library_screen(command->name);
            screen != nullptr && region_fits(*command)) {
          // The region is laid over a copy of the display, so cells outside it keep their contents
          // and the display is set once, with the finished grid.
          Grid grid = display_.grid();
          for (int row = command->r1; row <= command->r2; ++row) {
            for (int column = command->c1; column <= command->c2; ++column) {
              // Coordinates count from 1, indexes from 0: with r1 = 2 and r3 = 10, source row 3 is
              // read at index 2 and written at index 10.
              grid[command->r3 + (row - command->r1) - 1]
                  [command->c3 + (column - command->c1) - 1] =
                      (*screen->cells)[row - 1][column - 1];
            }
          }
          display_.set_grid(grid);
          done = true;
        }
        break;
    }
  }
  log_.add((done ? "cmd " : "cmd-ignored ") + escape_bytes(text));
  return done;
}

}  // namespace machine
