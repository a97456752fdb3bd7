// MAILRUN's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include <string_view>

#include "frame/screen_text.h"
#include "machine/colour.h"
#include "machine/console.h"

namespace mailrun {

namespace colour {
inline constexpr machine::Colour kYellow{14, 0};
inline constexpr machine::Colour kBrightWhite{15, 0};
inline constexpr machine::Colour kBlackOnWhite{0, 15};
inline constexpr machine::Colour kBlack{0, 0};
inline constexpr machine::Colour kListName{0, 3};      // black on cyan
inline constexpr machine::Colour kFreeMemory{0, 2};    // black on green
inline constexpr machine::Colour kRecordCount{0, 6};   // black on brown
inline constexpr machine::Colour kDrive{0, 4};         // black on red
inline constexpr machine::Colour kWarning{26, 0};      // blinking light green
inline constexpr machine::Colour kWarningLines{9, 0};  // light blue
}  // namespace colour

// Display buffer 2 holds the printing display from the copies prompt to the end of the job.
inline constexpr std::string_view kSavePrintingDisplay = "~X:B=#2/";
inline constexpr std::string_view kRestorePrintingDisplay = "~X:S=#2/";

using frame::set_colour;
using frame::write_at;

}  // namespace mailrun
