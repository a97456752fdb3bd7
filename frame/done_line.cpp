/*
 * Keeps the text of the last load or save until show writes it, once, on the next screen; the
 * first key after that blanks it through key_came.
 */
#include "frame/done_line.h"

#include "frame/screen_text.h"
#include "machine/dos_names.h"

namespace frame {

void DoneLine::loaded(const machine::DosPath& file) {
  text_ = "LOADED FROM " + machine::dos_upper(file.text());
}

void DoneLine::saved(const machine::DosPath& file) {
  text_ = "SAVED TO " + machine::dos_upper(file.text());
}

void DoneLine::write(machine::Console& console, machine::Colour colour,
                     const std::string& text) const {
  // Always exactly the line's width, so an empty text blanks all of it.
  std::string line = text.substr(0, static_cast<std::size_t>(place_.width));
  line.resize(static_cast<std::size_t>(place_.width), ' ');
  write_at(console, place_.row, place_.column, colour, line);
}

void DoneLine::show(machine::Console& console) {
  on_screen_ = !text_.empty();
  if (on_screen_) write(console, place_.shown, text_);
  text_.clear();
}

void DoneLine::key_came(machine::Console& console) {
  if (!on_screen_) return;
  on_screen_ = false;
  write(console, place_.cleared, {});
}

}  // namespace frame
