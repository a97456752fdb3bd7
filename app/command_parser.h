// One command of the command line, read with CLI11. Each option is checked as it comes, and
// every other word (a positional argument, or an option the command does not know) is handed
// on in its place in the line, so that the problem told is always the first one of the line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// The options of a command: each with its names as typed ({"-o", "--output"}, {"--lines"}).
using OptionTable = std::vector<std::vector<std::string>>;

// A refusal of the command line: its message names what and why.
class CommandLineRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandParser {
 public:
  // Takes a positional argument or an option the command does not know, or refuses it by
  // throwing CommandLineRefusal.
  using Word = std::function<void(const std::string& word)>;
  // Takes the value of an option, or refuses it by throwing CommandLineRefusal.
  using Take = std::function<void(const std::string& value)>;

  explicit CommandParser(Word word);
  ~CommandParser();
  CommandParser(const CommandParser&) = delete;
  CommandParser& operator=(const CommandParser&) = delete;

  // An option that takes a value, given after it or after "=": names as CLI11 writes them
  // ("--lines", "-o,--output"), the value's name and the words of the help.
  void value(const std::string& names, const std::string& value_name,
             const std::string& description, Take take);
  // An option without a value. Given one ("--help=x") it is an option the command does not
  // know, handed to the word taker as typed.
  void flag(const std::string& name, const std::string& description, std::function<void()> take);

  // Reads the arguments (those after the command's own words); false with the message of the
  // first problem of the line.
  bool parse(const std::vector<std::string>& args, std::string& error);

  // The options in the order they were added.
  OptionTable option_table() const;
  // The options as the help lists them: each with its value's name, its words from column 25;
  // options without words of their own share one line ("--help, --version").
  std::string option_lines() const;

 private:
  void hand_on_words();

  std::unique_ptr<CLI::App> app_;
  Word word_;
  std::string flag_value_;  // where CLI11 puts a flag's value: each flag takes it as it comes
  std::size_t words_handed_on_ = 0;
};

}  // namespace app
