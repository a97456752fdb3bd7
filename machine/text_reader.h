// Reading a DOS text file held in memory: whole lines, items and number items.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// A line end is CR, CR LF or a bare LF; a byte 26 ends the file. Every read gives nothing when
// nothing is left, which the file turns into failure 62.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string bytes);

  bool at_end() const { return position_ >= text_.size(); }
  // The line the next read starts on, from 1: one more than the line ends before it.
  int line_number() const;
  // The lines of the whole text; a last line without a line end counts.
  int line_count() const;

  // Everything up to the line end, kept as it is; the line end is passed over.
  std::optional<std::string> line();
  // Everything left, line ends included, as it is; empty at the end.
  std::string rest();
  // Blanks before the item are passed over. A quoted item runs to its closing double quote,
  // or to the end of its line when the quote is not closed there; any other item runs up to the
  // next comma or line end and loses its trailing blanks, unless they are to be kept. One comma or
  // line end after the item is its separator.
  std::optional<std::string> item(bool keep_trailing_blanks = false);
  // As an item, but an unquoted one also ends at a blank: the text of a number item.
  std::optional<std::string> number_item();
  // The value of the number the number item begins with, 0 when it begins with none.
  std::optional<double> number();

 private:
  void pass_line_end();
  void pass_blanks();
  // Takes one comma or line end when one is next.
  void take_separator();
  std::string quoted_item();
  std::string text_up_to(std::string_view ends);

  std::string text_;
  std::size_t position_ = 0;
  // The line ends counted so far, up to counted_to_: reads only move forward, so each byte is
  // looked at once however often the line is asked for.
  mutable std::size_t counted_to_ = 0;
  mutable int line_ends_ = 0;
};

}  // namespace machine
