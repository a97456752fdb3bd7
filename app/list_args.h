// The arguments of `quillsender list TOOL ...`: each tool's options in one table, parsed in the
// style of the machine's own options.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// False with the reason for arguments no tool takes.
bool parse_list_args(const std::vector<std::string>& args, ListArgs& parsed, std::string& error);

extern const char* const kListUsage;

}  // namespace app
