// The number display form and the byte escaping of the event log and the block file.
#include "machine/number_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machine/event_log.h"

namespace {

TEST(NumberForm, Table) {
  const std::vector<std::pair<double, std::string>> table = {
      {1, " 1 "},
      {-3, "-3 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {13, " 13 "},
      {100, " 100 "},
      {123456789, " 123456789 "},
      {-123456789012.0, "-123456789012 "},
      {1e15, " 1000000000000000 "},
      {0.1234567891, " .1234568 "},
      {12.5, " 12.5 "},
      {100.5, " 100.5 "},
      {3.14159265, " 3.141593 "},
      {-2.75, "-2.75 "},
      {0.001, " .001 "},
      {0.000012345678, " .00001234568 "},
      {1.1, " 1.1 "},
      {0.99999999, " 1 "},  // rounds to seven digits, and so to a whole number
      {999999.96, " 1000000 "},
      {1234567.89, " 1234568 "},    // seven whole digits leave no room for the fraction
      {12345678.25, " 12345678 "},  // the whole part is never cut
  };
  for (const auto& [value, form] : table) EXPECT_EQ(machine::number_form(value), form) << value;
}

TEST(EscapeBytes, PrintableBytesStandForThemselves) {
  EXPECT_EQ(machine::escape_bytes("Hello, World ~!"), "Hello, World ~!");
  EXPECT_EQ(machine::escape_bytes(""), "");
  EXPECT_EQ(machine::escape_bytes(" "), " ");
}

TEST(EscapeBytes, BackslashIsDoubled) {
  EXPECT_EQ(machine::escape_bytes("C:\\DATA\\"), "C:\\\\DATA\\\\");
}

TEST(EscapeBytes, EveryOtherByteIsTwoUpperCaseHexDigits) {
  EXPECT_EQ(machine::escape_bytes(std::string("\0\x1F\x7F\x80\xC9\xFF\r\n", 8)),
            "\\x00\\x1F\\x7F\\x80\\xC9\\xFF\\x0D\\x0A");
  EXPECT_EQ(machine::escape_bytes("A\tB"), "A\\x09B");
}

TEST(EscapeBytes, AllBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string escaped = machine::escape_bytes(std::string(1, static_cast<char>(byte)));
    if (byte == '\\') {
      EXPECT_EQ(escaped, "\\\\");
    } else if (byte >= 32 && byte <= 126) {
      EXPECT_EQ(escaped, std::string(1, static_cast<char>(byte)));
    } else {
      char expected[8];
      std::snprintf(expected, sizeof expected, "\\x%02X", byte);
      EXPECT_EQ(escaped, expected) << byte;
    }
  }
}

}  // namespace
