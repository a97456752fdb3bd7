// The reading rules of DOS text files: line ends, items, quoted items and number items.
#include "machine/text_reader.h"

#include "machine/number_reading.h"

namespace machine {
namespace {

constexpr char kEndOfFile = 26;
constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

}  // namespace

TextReader::TextReader(std::string bytes) : text_(std::move(bytes)) {
  if (const std::size_t end = text_.find(kEndOfFile); end != std::string::npos) text_.resize(end);
}

int TextReader::line_number() const {
  // A line end is a LF, or a CR that no LF follows.
  for (; counted_to_ < position_ && counted_to_ < text_.size(); ++counted_to_) {
    const char c = text_[counted_to_];
    if (c == kLineFeed || (c == kCarriageReturn && (counted_to_ + 1 >= text_.size() ||
                                                    text_[counted_to_ + 1] != kLineFeed)))
      ++line_ends_;
  }
  return line_ends_ + 1;
}

int TextReader::line_count() const {
  if (text_.empty()) return 0;
  TextReader whole;
  whole.text_ = text_;
  whole.position_ = text_.size();
  const char last = text_.back();
  return whole.line_number() - (last == kLineFeed || last == kCarriageReturn ? 1 : 0);
}

void TextReader::pass_line_end() {
  if (at_end()) return;
  if (text_[position_] == kCarriageReturn) {
    ++position_;
    if (!at_end() && text_[position_] == kLineFeed) ++position_;
  } else if (text_[position_] == kLineFeed) {
    ++position_;
  }
}

void TextReader::pass_blanks() {
  while (!at_end() && text_[position_] == kBlank) ++position_;
}

void TextReader::take_separator() {
  if (at_end()) return;
  if (text_[position_] == kComma) {
    ++position_;
  } else {
    pass_line_end();
  }
}

std::string TextReader::text_up_to(std::string_view ends) {
  std::size_t end = text_.find_first_of(ends, position_);
  if (end == std::string::npos) end = text_.size();
  std::string text = text_.substr(position_, end - position_);
  position_ = end;
  return text;
}

// A quoted item ends at its closing quote or, when the quote is never closed on its line, at
// the line end, which then separates it from the next item: an unclosed quote never takes in
// the lines after it.
std::string TextReader::quoted_item() {
  ++position_;  // the opening quote
  std::string item = text_up_to("\"\r\n");
  if (!at_end() && text_[position_] == kQuote) ++position_;  // the closing quote
  pass_blanks();
  return item;
}

std::optional<std::string> TextReader::line() {
  if (at_end()) return std::nullopt;
  std::string line = text_up_to("\r\n");
  pass_line_end();
  return line;
}

std::string TextReader::rest() {
  if (at_end()) return {};
  std::string rest = text_.substr(position_);
  position_ = text_.size();
  return rest;
}

std::optional<std::string> TextReader::item(bool keep_trailing_blanks) {
  pass_blanks();
  if (at_end()) return std::nullopt;
  std::string item;
  if (text_[position_] == kQuote) {
    item = quoted_item();
  } else {
    item = text_up_to(",\r\n");
    if (!keep_trailing_blanks) item.erase(item.find_last_not_of(kBlank) + 1);
  }
  take_separator();
  return item;
}

std::optional<std::string> TextReader::number_item() {
  pass_blanks();
  if (at_end()) return std::nullopt;
  std::string item;
  if (text_[position_] == kQuote) {
    item = quoted_item();
  } else {
    item = text_up_to(" ,\r\n");
    pass_blanks();
  }
  take_separator();
  return item;
}

std::optional<double> TextReader::number() {
  auto item = number_item();
  if (!item) return std::nullopt;
  return leading_number(*item);
}

}  // namespace machine
