// `quillsender list sort`, `list duplicates` and `list zips`: the lists of one mailing sorted for
// the post office, rid of duplicate cards, and counted into ZIP bundles.
#pragma once

#include "app/list_args.h"

namespace app {

// Each returns the exit status: 0 done; 1 a list cannot be loaded; 2 unusable arguments, a
// limit passed, lists there already without --replace, or lists that cannot be written.
int sort_mailing(const ListArgs& args);
int find_duplicates(const ListArgs& args);
int count_zips(const ListArgs& args);

}  // namespace app
