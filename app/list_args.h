// The arguments of `quillsender list TOOL ...`: each tool's options in one table, read wherever
// they stand on the line, and the help of the tools.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_parser.h"

namespace app {

enum class ListTool { kImport, kExport, kCheck, kSort, kDuplicates, kZips };

struct ListArgs {
  ListTool tool = ListTool::kImport;
  std::string tool_name;
  std::vector<std::string> names;  // the positional arguments after the tool
  std::optional<std::filesystem::path> drive;
  std::optional<std::filesystem::path> output;
  std::vector<std::pair<std::string, std::string>> maps;
  bool split = false;
  bool replace = false;
  char separator = 0;  // 0: found from the header row
  std::string encoding;
  bool keep_case = false;
  std::string sort_key;  // list sort --by
  std::optional<std::string> into;
  bool households = false;
  bool remove = false;
  std::optional<int> min_pieces;  // list zips --min
  bool help = false;
};

// The arguments, "list" first. False with the reason for arguments no tool takes: the first
// problem of the line.
bool parse_list_args(const std::vector<std::string>& args, ListArgs& parsed, std::string& error);

// The tools' names, in the order the help lists them.
std::vector<std::string> list_tool_names();
// The options the tool of that name takes, as its parser knows them.
OptionTable list_option_table(const std::string& tool_name);

// The usage of every tool, with what each does.
std::string list_usage();
// The tool's own usage and words; every tool's for a name that is no tool's.
std::string list_help(const std::string& tool_name);

}  // namespace app
