// Field entry, typed as a user would, in each program's settings: what the field shows, what it
// returns, which keys are refused with the tone and where the cursor is left.
#include "frame/field_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/frame/frame_program.h"

namespace {

using frame::EndAllowed;
using frame::FieldOutcome;
using frame::FieldSettings;
using frame_test::colour;
namespace k = machine::keys;

constexpr int kRow = 5;
constexpr int kColumn = 10;
constexpr int kLength = 8;
const std::string kOldText = "OLDVALUE";

struct Typed {
  FieldOutcome outcome;
  qs_test::RunResult result;
  int refusals() const { return result.count_logged("tone 37 10"); }
  std::string field() const { return result.text(kRow, kColumn, kLength); }
};

// The field at row 5, column 10, 8 long, showing an old text in white on blue before the entry.
Typed type_into_field(const FieldSettings& settings, const std::string& keys,
                      EndAllowed end_allowed = EndAllowed::kYes) {
  Typed typed;
  qs_test::RunRequest request;
  request.program = "FIELDTST";
  request.keys = keys;
  request.extra_programs.push_back({"FIELDTST", [&](machine::Machine& machine) {
                                      machine.console().set_colour(7, 1);
                                      machine.console().locate(kRow, kColumn);
                                      machine.console().print(kOldText);
                                      machine.console().show_cursor(false);
                                      typed.outcome = frame::field_entry(
                                          machine, settings, kRow, kColumn, kLength, end_allowed);
                                      return std::string("MAILER");
                                    }});
  typed.result = qs_test::run(request);
  return typed;
}

struct TextCase {
  const char* program;
  const FieldSettings* settings;
  std::string keys;
  std::string text;   // returned
  std::string field;  // shown afterwards
  int refusals;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.program << " " << c.keys;
}

class FieldText : public testing::TestWithParam<TextCase> {};

TEST_P(FieldText, ReturnsTextShowsFieldRefusesWithTone) {
  const TextCase& c = GetParam();
  const Typed typed = type_into_field(*c.settings, c.keys);
  ASSERT_EQ(typed.result.exit_status, 0) << "the entry did not end";
  EXPECT_FALSE(typed.outcome.is_command());
  EXPECT_EQ(typed.outcome.text, c.text);
  EXPECT_EQ(typed.field(), c.field);
  EXPECT_EQ(typed.refusals(), c.refusals);
  // The cursor stands at the start of the next row, visible.
  EXPECT_EQ(typed.result.cursor_row, kRow + 1);
  EXPECT_EQ(typed.result.cursor_column, 1);
  EXPECT_TRUE(typed.result.cursor_visible);
}

const std::string kDots(kLength, '.');

INSTANTIATE_TEST_SUITE_P(
    AllPrograms, FieldText,
    testing::Values(
        // Nothing typed: the old text stays on the screen and the text is empty.
        TextCase{"MAILRUN", &frame::kMailrunFields, "<Enter>", "", kOldText, 0},
        TextCase{"HEADEDIT", &frame::kHeadeditFields, "<Enter>", "", kOldText, 0},
        // The first character blanks the field to dots.
        TextCase{"MAILRUN", &frame::kMailrunFields, "AB<Enter>", "AB", "AB......", 0},
        // Trailing blanks go; leading and inner blanks stay.
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, " A B  <Enter>", " A B", " A B  ..", 0},
        TextCase{"MAILRUN", &frame::kMailrunFields, "   <Enter>", "", "   .....", 0},
        // "." is refused first, taken later.
        TextCase{"MAILRUN", &frame::kMailrunFields, ".A.B<Enter>", "A.B", "A.B.....", 1},
        TextCase{"HEADEDIT", &frame::kHeadeditFields, ".<Enter>", "", kOldText, 1},
        // A full field refuses more; Backspace still works.
        TextCase{"MAILRUN", &frame::kMailrunFields, "ABCDEFGHIJ<Enter>", "ABCDEFGH", "ABCDEFGH", 2},
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, "ABCDEFGHI<BS>Z<Enter>", "ABCDEFGZ",
                 "ABCDEFGZ", 1},
        // Backspace at position 0 is refused; elsewhere it leaves a dot.
        TextCase{"MAILRUN", &frame::kMailrunFields, "<BS>A<Enter>", "A", "A.......", 1},
        TextCase{"MAILRUN", &frame::kMailrunFields, "ABC<BS><BS>X<Enter>", "AX", "AX......", 0},
        TextCase{"HEADEDIT", &frame::kHeadeditFields, "AB<BS><BS><BS>C<Enter>", "C", "C.......", 1},
        // MAILRUN's End: an empty text, the typed letters stay on the screen.
        TextCase{"MAILRUN", &frame::kMailrunFields, "ABC<End>", "", "ABC.....", 0},
        // Esc is a control character in MAILRUN; so are Tab and the like everywhere.
        TextCase{"MAILRUN", &frame::kMailrunFields, "A<Esc>B<Enter>", "AB", "AB......", 1},
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, "A<Tab><0>B<Enter>", "AB", "AB......", 2},
        // Quote and comma: refused in HEADEDIT only.
        TextCase{"HEADEDIT", &frame::kHeadeditFields, "A<34>B,C<Enter>", "ABC", "ABC.....", 2},
        TextCase{"HEADEDIT", &frame::kHeadeditFields, "<34>,<Enter>", "", kOldText, 2},
        TextCase{"MAILRUN", &frame::kMailrunFields, "A<34>B,<Enter>", "A\"B,", "A\"B,....", 0},
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, "<34>,<Enter>", "\",", "\",......", 0},
        // Arrow and function keys are refused in every program.
        TextCase{"MAILRUN", &frame::kMailrunFields, "<Up><Left>A<F1><Right><Enter>", "A",
                 "A.......", 4},
        TextCase{"HEADEDIT", &frame::kHeadeditFields, "<Down><PgUp>A<Enter>", "A", "A.......", 2},
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, "A<F10><Up><Enter>", "A", "A.......", 2},
        // Characters above 127 are taken as they come, nothing changed to capitals.
        TextCase{"NOTEEDIT", &frame::kNoteeditFields, "<130>ab<Enter>",
                 "\x82"
                 "ab",
                 "\xC3\xA9"
                 "ab.....",
                 0}));

TEST(FieldEntry, TextIsWrittenAgainInFieldColourOverTheFieldStart) {
  const Typed typed = type_into_field(frame::kMailrunFields, "AB  <Enter>");
  const std::vector<std::string> texts = typed.result.logged_starting("text ");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "text 5 10 F0 AB");
  for (int column = kColumn; column < kColumn + kLength; ++column) {
    EXPECT_EQ(typed.result.colour(kRow, column), colour(15, 0)) << "column " << column;
  }
  // Outside the field nothing was written.
  EXPECT_EQ(typed.result.text(kRow, kColumn + kLength, 1), " ");
}

TEST(FieldEntry, OldTextKeepsItsColourUntilTheFirstCharacter) {
  const Typed typed = type_into_field(frame::kMailrunFields, "<Up><Enter>");
  EXPECT_EQ(typed.field(), kOldText);
  EXPECT_EQ(typed.result.colour(kRow, kColumn), colour(7, 1));
}

struct CommandCase {
  const char* program;
  const FieldSettings* settings;
  std::string keys;
  machine::Key key;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.program << " " << c.keys;
}

class FieldCommand : public testing::TestWithParam<CommandCase> {};

// A command key ends the entry at once: nothing is written again, the cursor stays where typing
// left it, and keys after it are not read.
TEST_P(FieldCommand, EndsTheEntryAtOnce) {
  const CommandCase& c = GetParam();
  const Typed typed = type_into_field(*c.settings, "AB" + c.keys + "CD<Enter>");
  ASSERT_TRUE(typed.outcome.is_command());
  EXPECT_TRUE(typed.outcome.is_command(c.key));
  EXPECT_EQ(typed.outcome.text, "");
  EXPECT_EQ(typed.field(), "AB......");
  EXPECT_EQ(typed.refusals(), 0);
  EXPECT_EQ(typed.result.cursor_row, kRow);
  EXPECT_EQ(typed.result.cursor_column, kColumn + 2);
  EXPECT_EQ(typed.result.logged_starting("text ").back(), "text 5 11 F0 B");
}

INSTANTIATE_TEST_SUITE_P(
    EditorKeys, FieldCommand,
    testing::Values(CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<Esc>", k::kEsc},
                    CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<End>", k::kEnd},
                    CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<Del>", k::kDel},
                    CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<Alt-H>", k::kAltH},
                    CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<Home>", k::kHome},
                    CommandCase{"HEADEDIT", &frame::kHeadeditFields, "<Ins>", k::kIns},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<Esc>", k::kEsc},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<Del>", k::kDel},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<End>", k::kEnd},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<Alt-H>", k::kAltH},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<Home>", k::kHome},
                    CommandCase{"NOTEEDIT", &frame::kNoteeditFields, "<Ins>", k::kIns}));

TEST(FieldEntry, MailrunHasNoCommandKeys) {
  const Typed typed = type_into_field(frame::kMailrunFields, "A<Del><Home><Ins><Alt-H>B<Enter>");
  EXPECT_FALSE(typed.outcome.is_command());
  EXPECT_EQ(typed.outcome.text, "AB");
  EXPECT_EQ(typed.refusals(), 4);
}

TEST(FieldEntry, EndIsRefusedWhenEndIsNotAllowed) {
  const Typed typed = type_into_field(frame::kMailrunFields, "AB<End>C<Enter>", EndAllowed::kNo);
  EXPECT_EQ(typed.outcome.text, "ABC");
  EXPECT_EQ(typed.refusals(), 1);
}

TEST(FieldEntry, TheRefusalToneIs37HzFor10Ticks) {
  const Typed typed = type_into_field(frame::kMailrunFields, "<BS><Enter>");
  EXPECT_EQ(typed.result.logged_starting("tone "), std::vector<std::string>{"tone 37 10"});
}

}  // namespace
