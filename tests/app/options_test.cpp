/*
 * Checks how the words of a command line become an app::Options, and which words are refused with
 * what message. parse_options returns whether the line is usable and fills in the options or the
 * error text, so each call gets a fresh pair of both and the tests look at one or the other. The
 * tests create none of the files and folders they name.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, EveryOptionIsTaken) {
  app::Options o;
  std::string error;
  // The lower-case c, a and noteedit have to come back as capitals. A value may follow as the next
  // word or after an equals sign, and --drive may be repeated, its entries kept in the order
  // given.
  ASSERT_TRUE(app::parse_options({"--drive",         "c=/tmp/x",    "--drive=A=/tmp/y",
                                  "--drive-fault",   "a=71",        "--block",
                                  "b.txt",           "--block-out", "o.txt",
                                  "--keys",          "-",           "--screen",
                                  "s.txt",           "--printer",   "p.txt",
                                  "--printer-fault", "3=27",        "--log",
                                  "l.txt",           "noteedit"},
                                 o, error))
      << error;
  EXPECT_EQ(o.program, "NOTEEDIT");
  // ASSERT, not EXPECT: with fewer entries the indexing below would read past the end.
  ASSERT_EQ(o.drives.size(), 2u);
  EXPECT_EQ(o.drives[0].first, 'C');
  EXPECT_EQ(o.drives[1].first, 'A');
  EXPECT_EQ(o.drives[1].second, "/tmp/y");
  ASSERT_EQ(o.drive_faults.size(), 1u);
  EXPECT_EQ(o.drive_faults[0], std::make_pair('A', 71));
  ASSERT_EQ(o.printer_faults.size(), 1u);
  EXPECT_EQ(o.printer_faults[0], std::make_pair(3, 27));
  EXPECT_EQ(*o.keys, "-");
  EXPECT_EQ(*o.block, "b.txt");
  EXPECT_EQ(*o.block_out, "o.txt");
  EXPECT_EQ(*o.screen, "s.txt");
  EXPECT_EQ(*o.printer, "p.txt");
  EXPECT_EQ(*o.log, "l.txt");
}

TEST(Options, DriveFaultsAreTheFourOfTheDescription) {
  for (const int code : {61, 70, 71, 72, 60, 62, 17}) {
    app::Options o;
    std::string error;
    // This shortcut holds only for the seven codes tried here. A 73 added to the list would count
    // as known.
    const bool known = code == 61 || code >= 70;
    EXPECT_EQ(app::parse_options({"--drive-fault", "C=" + std::to_string(code)}, o, error), known)
        << code;
    if (known) {
      EXPECT_EQ(o.drive_faults.at(0), std::make_pair('C', code));
    }
  }
}

TEST(Options, UnusableOptionsAreRefusedWithAReason) {
  // 70 is refused here as a printer fault although it is valid as a drive fault: the two options
  // have separate sets of codes. The wording of a refusal is left to the table further down.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--drive", "CC=/x"},
      {"--drive", "1=/x"},
      {"--drive-fault", "C=99"},
      {"--printer-fault", "0=27"},
      {"--printer-fault", "2=70"},
      {"--keys"},
      {"WORDPROC"},
      {"MAILER", "NOTEEDIT"},
  };
  for (const auto& args : cases) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::parse_options(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace

namespace {

// A std::string rather than a bare literal, so that the cases can join it to a message with +.
const std::string kPrograms = " (MAILER, MAILRUN, HEADEDIT or NOTEEDIT)";

// The problem told is the first one of the line, in the same words wherever the option stands:
// a misspelt option is not taken for the program its value would name, and the value of an
// option comes after it even when it looks like an option.
TEST(Options, TheFirstProblemOfTheLineIsTheOneTold) {
  // Two dashes make a word an option; with one, as in -x, it is taken for a program name. C=12 is
  // reported when it stands before --bogus and passed over when it stands after. Even --help does
  // not excuse a second printer.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus", "x"}, "unknown option --bogus"},
      {{"--bogus=x", "MAILER"}, "unknown option --bogus"},
      {{"WORDPROC", "--bogus"}, "unknown program WORDPROC" + kPrograms},
      {{"--bogus", "WORDPROC"}, "unknown option --bogus"},
      {{"--bogus", "--drive-fault", "C=12"}, "unknown option --bogus"},
      {{"--drive-fault", "C=12", "--bogus"}, "--drive-fault C=12: CODE must be 61, 70, 71 or 72"},
      {{"WORDPROC", "--drive-fault", "C=12"}, "unknown program WORDPROC" + kPrograms},
      {{"MAILER", "NOTEEDIT"}, "unknown program NOTEEDIT" + kPrograms},
      {{"-x"}, "unknown program -x" + kPrograms},
      {{"--"}, "unknown option --"},
      {{"--", "--keys", "k"}, "unknown option --"},
      {{"--help=x"}, "unknown option --help"},
      {{"--bogus", "--keys"}, "unknown option --bogus"},
      {{"MAILER", "--log"}, "--log needs a value"},
      {{"--drive="}, "--drive : expects L=DIR"},
      {{"--printer-timeout=0"}, "--printer-timeout 0: expects whole seconds from 1 to 3600"},
      {{"--help", "--printer", "p", "--printer-queue", "q"},
       "--printer, --printer-queue and --printer-device: choose one printer"},
  };
  for (const auto& c : cases) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::parse_options(c.args, o, error)) << c.args[0];
    EXPECT_EQ(error, c.error) << c.args[0];
  }
}

TEST(Options, AValueIsTheWordAfterItsOptionOrAfterItsEqualsSign) {
  app::Options o;
  std::string error;
  // --log takes the next word whatever it looks like, so --keys becomes its value and the option
  // --keys stays unset. In --drive=c=/a=b the first equals sign ends the option, the second the
  // drive letter, and the third belongs to the path.
  ASSERT_TRUE(app::parse_options({"--log", "--keys", "--printer=", "mailrun", "--block", "-",
                                  "--drive=c=/a=b", "--help", "--version"},
                                 o, error))
      << error;
  EXPECT_EQ(*o.log, "--keys");
  EXPECT_EQ(*o.printer, "");  // given empty: the program after it is not taken for its value
  EXPECT_EQ(o.program, "MAILRUN");
  EXPECT_EQ(*o.block, "-");
  EXPECT_EQ(o.drives.at(0), std::make_pair('C', std::filesystem::path("/a=b")));
  EXPECT_FALSE(o.keys);
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
}

}  // namespace
