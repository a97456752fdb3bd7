// A full name from one column ("Ruth Abbott", "Abbott, Ruth", "Dr. Jim O'Neil Jr.") taken apart
// into the list's first and last name, as a card prints them one after the other.
#pragma once

#include <string>
#include <string_view>

namespace lists {

struct NameParts {
  std::string first;
  std::string last;
};

// "Last, First": the last name before the comma, the first name after it. Otherwise the last
// word is the last name and the words before it the first name; a suffix at the end (Jr., III,
// MD, ...) stays with the last name, as do the particles before it ("van Beethoven", "de la
// Cruz"), and a title (Dr., Mrs.) stays at the front of the first name. A single word (a shop, a
// parish) is the last name. Words are separated by one blank; the letters keep their case.
NameParts split_full_name(std::string_view name);

}  // namespace lists
