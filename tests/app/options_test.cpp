#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, EveryOptionIsTaken) {
  app::Options o;
  std::string error;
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
    const bool known = code == 61 || code >= 70;
    EXPECT_EQ(app::parse_options({"--drive-fault", "C=" + std::to_string(code)}, o, error), known)
        << code;
    if (known) {
      EXPECT_EQ(o.drive_faults.at(0), std::make_pair('C', code));
    }
  }
}

TEST(Options, UnusableOptionsAreRefusedWithAReason) {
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
