// The places of HEADEDIT that its routines and error recovery continue at.
#pragma once

namespace headedit {

enum class Place {
  kMainScreen,        // the main screen, drawn afresh with the bar on main item 1
  kReturnSection,     // the return-address section from its first step, line 1 on
  kReturnLine,        // the entry of return-address line `line_to_enter`
  kReturnSectionEnd,  // the return-address flag set, then what the edit selection says
  kPermitSection,     // the permit section from its first step, line 1 on
  kPermitLine,        // the entry of permit stamp line `line_to_enter`
  kPermitSectionEnd,  // the permit flag set, then the question
  kQuestion,          // whether the header is correct
  kLoad,              // the header load, from its first step
  kSave,              // the header save, from its first step
  kLeave,             // the exit box, then the chain to MAILER
  kDone,
};

}  // namespace headedit
