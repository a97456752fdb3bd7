// What a load or save did, said in one line on the screen the program goes back to, until the
// next key: "LOADED FROM C:\SPRING.MSS", "SAVED TO C:\GARDEN.RPL". The screen library leaves the
// line's row free.
#pragma once

#include <string>

#include "machine/colour.h"
#include "machine/console.h"
#include "machine/dos.h"

namespace frame {

struct DoneLinePlace {
  int row;
  int column;
  int width;
  machine::Colour shown;    // the line's colours
  machine::Colour cleared;  // the blanks that take its place
};

class DoneLine {
 public:
  explicit DoneLine(const DoneLinePlace& place) : place_(place) {}

  // The file is named as DOS stores it, in capitals, whatever case the name was typed in.
  void loaded(const machine::DosPath& file);
  void saved(const machine::DosPath& file);

  // On the screen just drawn afresh: the line, when a load or save is to be told.
  void show(machine::Console& console);
  // At every key the screen takes: the first one after the line was shown clears it.
  void key_came(machine::Console& console);

 private:
  void write(machine::Console& console, machine::Colour colour, const std::string& text) const;

  DoneLinePlace place_;
  std::string text_;  // to be told on the next screen
  bool on_screen_ = false;
};

}  // namespace frame
