/*
 * Keeps the table of programs linked into the executable, each name with the function that runs
 * it. The menu program gets a test that looks names up in this same table.
 */
#include "app/programs.h"

#include "headedit/headedit.h"
#include "mailer/mailer.h"
#include "mailrun/mailrun.h"
#include "noteedit/noteedit.h"

namespace app {

const std::vector<machine::ProgramEntry>& linked_programs() {
  static const std::vector<machine::ProgramEntry> programs = {
      {machine::kMenuProgram,
       [](machine::Machine& machine) {
         // Calls linked_programs again, which works because it runs after the table has been
         // built.
         return mailer::run(machine, [](std::string_view name) {
           return machine::find_program(linked_programs(), name) != nullptr;
         });
       }},
      {"MAILRUN", mailrun::run},
      {"HEADEDIT", headedit::run},
      {"NOTEEDIT", noteedit::run},
  };
  return programs;
}

}  // namespace app
