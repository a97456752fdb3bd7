/*
 * Gathers the option tables of the parsers into one list: the machine's own under an empty name,
 * preview and print-sheet, then one for each list tool.
 */
#include "app/command_tables.h"

#include "app/list_args.h"
#include "app/options.h"
#include "app/printing_args.h"

namespace app {

std::vector<CommandOptions> command_options() {
  std::vector<CommandOptions> commands = {
      {"", machine_option_table()},
      {"preview", printing_option_table("preview")},
      {"print-sheet", printing_option_table("print-sheet")},
  };
  for (const std::string& tool : list_tool_names())
    commands.push_back({"list " + tool, list_option_table(tool)});
  return commands;
}

}  // namespace app
