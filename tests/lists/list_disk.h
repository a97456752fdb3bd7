// A drive C folder for the list tools' tests: CSV imported into it, lists read back from it with
// MAILRUN's reader.
#pragma once

#include <memory>
#include <string>

#include "lists/list_import.h"
#include "lists/list_reading.h"
#include "machine/dos.h"
#include "mailrun/mailing_list.h"
#include "tests/support/harness.h"

namespace lists_test {

class ListDisk {
 public:
  ListDisk() { dos.map_drive('C', folder.path()); }

  // Plans the import of the CSV text and writes its lists; false with the error otherwise.
  bool import(const std::string& csv, const lists::ImportRequest& request,
              lists::ImportResult& result, machine::InputError& error) {
    if (!lists::plan_import(csv, request, result, error)) return false;
    std::string writing;
    lists::write_lists(dos, 'C', {}, result.lists, writing);
    return true;
  }
  lists::ImportResult import(const std::string& csv, const std::string& name = "MEMBERS",
                             lists::Case letter_case = lists::Case::kCapitals) {
    lists::ImportResult result;
    machine::InputError error;
    lists::ImportRequest request{name, {}, false};
    request.letter_case = letter_case;
    EXPECT_TRUE(import(csv, request, result, error)) << error.line << ": " << error.message;
    return result;
  }

  // The list as MAILRUN's load reads it; fails the test when it does not load.
  std::unique_ptr<mailrun::MailingList> read(const std::string& name) {
    auto list = std::make_unique<mailrun::MailingList>();
    const auto outcome = lists::read_list_file(dos, failures, {'C', {}, name}, *list);
    EXPECT_TRUE(outcome.loaded) << name << " failure " << outcome.failure_code;
    return list;
  }

  qs_test::TempDir folder;
  machine::Failures failures;
  machine::Dos dos{failures};
};

}  // namespace lists_test
