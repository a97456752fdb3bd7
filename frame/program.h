// The program skeleton: a program is a set of routines over program-wide state and the common
// block. A routine returns to its caller or continues at a named place of the program,
// abandoning every step on the way; the places run in one flat loop, so going round never grows
// the stack.
#pragma once

#include <string>
#include <string_view>

namespace frame {

// Thrown to continue at a place, abandoning every step on the way to it. Holds the place as a
// number; each program's places are an enum class.
struct ContinueAt {
  int place;
};

template <typename Place>
[[noreturn]] void continue_at(Place place) {
  throw ContinueAt{static_cast<int>(place)};
}

// Runs the program from its first place. step(place) carries out a place and returns the next;
// a ContinueAt thrown from anywhere below it also names the next. The loop ends at the place
// `done`.
template <typename Place, typename Step>
void run_places(Place first, Place done, Step&& step) {
  Place place = first;
  while (place != done) {
    try {
      place = step(place);
    } catch (const ContinueAt& next) {
      place = static_cast<Place>(next.place);
    }
  }
}

}  // namespace frame
