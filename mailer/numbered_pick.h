// A numbered list of names on a list page, a window of twelve at a time with a bar: Up, Down,
// PgUp and PgDn move the bar, the bar takes its window with it. One name is picked by its number
// or by the bar and Enter; or, to pick several, Space or a number and Enter mark and unmark names
// and Enter alone goes on with the marked ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mailer/list_page.h"

namespace mailer {

enum class Picking { kOne, kSeveral };

// The indices picked, in the order of the names (the bar's alone when Enter comes with none
// marked); nothing when the user went back with Esc. `what` names the things in the messages
// ("FILE", "LIST").
std::optional<std::vector<std::size_t>> pick_numbered(ListPage& page,
                                                      const std::vector<std::string>& names,
                                                      Picking picking, const std::string& what);

}  // namespace mailer
