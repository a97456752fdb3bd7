// The slots of the common block, by name.
#pragma once

namespace frame::slot {

inline constexpr int kDriveLetter = 1;
inline constexpr int kDataDirectory = 2;
inline constexpr int kReturnAddressFirst = 3;  // return-address lines 1 to 6: slots 3 to 8
inline constexpr int kReturnAddressLines = 6;
inline constexpr int kPermitFirst = 9;  // permit stamp lines 1 to 4: slots 9 to 12
inline constexpr int kPermitLines = 4;
inline constexpr int kReturnAddressFlag = 13;
inline constexpr int kPermitFlag = 14;
inline constexpr int kMessageFlag = 16;
inline constexpr int kSecondMessageFlag = 17;
inline constexpr int kMessageFirst = 18;  // message lines 1 to 13: slots 18 to 30
inline constexpr int kMessageLines = 13;
inline constexpr int kCountDisplay = 45;
inline constexpr int kThirdHeaderFlag = 46;
inline constexpr int kJobSelector = 48;

inline constexpr const char* kYes = "YES";
inline constexpr const char* kNo = "NO";

}  // namespace frame::slot
