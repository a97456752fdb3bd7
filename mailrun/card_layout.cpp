#include "mailrun/card_layout.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/rules.h"
#include "frame/slots.h"

namespace mailrun {
namespace {

namespace slot = frame::slot;

constexpr char kCondensed = static_cast<char>(machine::kCondensedPitch);
constexpr char kNormal = static_cast<char>(machine::kNormalPitch);
constexpr std::string_view kRule = "---------------------";  // columns 100 to 120
constexpr std::string_view kSide = "|";

constexpr int kWideWidth = 132;
constexpr int kStampStart = kBoxLeft + 1;  // the first column between the box sides

// Texts come from the block and the list as they were stored; a byte below 32 among them would
// act on the printer (a line end, a form feed, a pitch byte), so it prints as a blank.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return out;
}

// A stamp line prints in the 19 columns between the box sides; a longer one (a header file may
// hold such permit lines) gives up its end there, so that the box keeps its closing side on its
// line and the card its length.
std::string_view printed_stamp_line(std::string_view line) {
  return line.substr(0, std::min<std::size_t>(line.size(), frame::kStampWidth));
}

class CardWriter {
 public:
  explicit CardWriter(Mailrun& program)
      : program_(program), printer_(program.machine.printer()), block_(program.machine.block()) {}

  void text(std::string_view data) { printer_.print(printable(data)); }
  void control(char byte) { printer_.print(std::string(1, byte)); }
  void to_column(int column) { printer_.spaces_to(column); }
  void end_line() { printer_.end_line(); }
  void empty_lines(int count) {
    for (int i = 0; i < count; ++i) end_line();
  }
  void width(int columns) { printer_.set_width(columns); }

  std::string return_line(int n) const { return block_[slot::kReturnAddressFirst + n - 1]; }
  std::string message_line(int n) const { return block_[slot::kMessageFirst + n - 1]; }
  std::string_view stamp_line(int n) const {
    return printed_stamp_line(program_.stamp_lines[static_cast<std::size_t>(n - 1)]);
  }
  int stamp_column(int n) const { return program_.stamp_columns[static_cast<std::size_t>(n - 1)]; }

  // "|", the stamp line centred, "|" at column 120: lines 2 to 5 of a stamp box.
  void stamp_row(int n) {
    to_column(kBoxLeft);
    text(kSide);
    to_column(stamp_column(n));
    text(stamp_line(n));
    to_column(kBoxRight);
    text(kSide);
  }

  // The list card's header with the stamp box, in condensed pitch; byte 18 is already sent.
  void stamp_box_header() {
    control(kCondensed);
    text(return_line(1));
    to_column(kBoxLeft);
    text(kRule);
    end_line();
    for (int n = 2; n <= 5; ++n) {
      text(return_line(n));
      stamp_row(n - 1);
      end_line();
    }
    text(return_line(6));
    to_column(kBoxLeft);
    text(kRule);
    end_line();
  }

  void plain_header() {
    control(kNormal);
    for (int n = 1; n <= 6; ++n) {
      text(return_line(n));
      end_line();
    }
  }

  void blank_header() { empty_lines(6); }

  void message_section() {
    end_line();
    if (program_.omit_message_marker == marker::kOmitMessage) {
      control(kNormal);
      end_line();
      empty_lines(kMessageLines - 1);
      return;
    }
    control(kNormal);
    for (int n = 1; n <= kMessageLines; ++n) {
      to_column(kMessageColumn);
      text(message_line(n));
      end_line();
    }
    empty_lines(kMessageSectionLines - 1 - kMessageLines);
  }

  void address_block(int record, const AddressCounted& counted) {
    if (program_.blank_address_switch == marker::kSwitchOn) {
      control(kNormal);
      end_line();
      empty_lines(4);
      control(kNormal);
      end_line();
      return;
    }
    control(kNormal);
    end_line();
    const AddressLines lines = address_lines(program_.list, record);
    to_column(kAddressColumn);
    text(lines.name);
    end_line();
    end_line();
    to_column(kAddressColumn);
    text(lines.street);
    end_line();
    to_column(kAddressColumn);
    text(lines.place);
    end_line();
    if (counted) counted();
    empty_lines(6);
  }

  void stamp_box() {
    control(kNormal);
    control(kCondensed);
    to_column(kBoxLeft);
    text(kRule);
    end_line();
    for (int n = 1; n <= 4; ++n) {
      stamp_row(n);
      end_line();
    }
    to_column(kBoxLeft);
    text(kRule);
    end_line();
  }

 private:
  Mailrun& program_;
  machine::Printer& printer_;
  const machine::CommonBlock& block_;
};

}  // namespace

AddressLines address_lines(const MailingList& list, int record) {
  return {
      list.field(Field::kFirstName, record) + " " + list.field(Field::kLastName, record) + "   ",
      list.field(Field::kStreet, record),
      list.field(Field::kCity, record) + "  " + list.field(Field::kStateCode, record) + "  " +
          list.field(Field::kZipCode, record)};
}

void work_out_stamp_columns(Mailrun& program) {
  for (std::size_t n = 0; n < program.stamp_lines.size(); ++n) {
    const int length = static_cast<int>(printed_stamp_line(program.stamp_lines[n]).size());
    program.stamp_columns[n] = kStampStart + frame::centring_offset(frame::kStampWidth, length);
  }
}

void print_list_card(Mailrun& program, int record, const AddressCounted& counted) {
  CardWriter card(program);
  if (program.addresses_only_marker == marker::kAddressesOnly) {
    card.address_block(record, counted);
    card.empty_lines(22);
    return;
  }
  card.width(kWideWidth);
  card.control(kNormal);
  if (program.no_header_switch == marker::kSwitchOn) {
    card.blank_header();
    card.address_block(record, counted);
  } else if (program.no_stamp_marker == marker::kNoStamp) {
    card.plain_header();
  } else {
    card.stamp_box_header();
  }
  card.message_section();
  card.address_block(record, counted);
}

void print_address_and_message_card(Mailrun& program) {
  CardWriter card(program);
  card.plain_header();
  card.end_line();
  card.message_section();
  card.empty_lines(10);
}

void print_stamp_only_card(Mailrun& program) {
  CardWriter card(program);
  card.width(kWideWidth);
  card.stamp_box();
  card.empty_lines(27);
}

void print_message_only_card(Mailrun& program) {
  CardWriter card(program);
  card.message_section();
  card.empty_lines(20);
}

void end_stamp_only_job(Mailrun& program) {
  CardWriter card(program);
  card.control(kNormal);
  program.machine.printer().flush();
}

}  // namespace mailrun
