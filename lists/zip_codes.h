// ZIP codes as the list tools judge them: the check's rule of 5 or 9 digits, the leading zero a
// spreadsheet drops, and the parts a bulk mailing is sorted and bundled by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lists {

// Five digits, or nine, with or without the hyphen after the fifth.
bool is_zip_code(std::string_view zip);

// The ZIP code with the leading zero given back that a spreadsheet keeping ZIP codes as numbers
// dropped: 4 digits, or 8 (with or without the hyphen after the fourth), in a state whose ZIP
// codes all begin with one zero (New England, New Jersey, the armed forces in Europe). Nothing
// for any other ZIP code or state: a 4-digit code elsewhere lost no zero and is the check's to
// report.
std::optional<std::string> zip_with_its_zero(std::string_view zip, std::string_view state_code);

// The first five digits of a ZIP code, and the four after them (ZIP+4), each nothing when the
// code has none.
std::optional<std::string> zip5_of(std::string_view zip);
std::optional<std::string> plus4_of(std::string_view zip);

}  // namespace lists
