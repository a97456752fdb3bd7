#include "app/command_parser.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace app {
namespace {

// The value CLI11 gives a flag typed without one: no one types it after a "=".
const std::string kBare = "\x01";

// The option as typed, without a value given after "=".
std::string typed_name(const std::string& arg) {
  return arg.substr(0, arg.find('='));
}

// Where an option's words begin on its line of the help.
constexpr std::size_t kDescriptionAt = 25;

}  // namespace

CommandParser::CommandParser(Word word)
    : app_(std::make_unique<CLI::App>()), word_(std::move(word)) {
  // The command's own help, and every problem, are the command's: CLI11 only reads the line.
  app_->set_help_flag();
  // Words CLI11 does not place are kept in their order, for the word taker.
  app_->allow_extras();
}

CommandParser::~CommandParser() = default;

void CommandParser::hand_on_words() {
  const std::vector<std::string> words = app_->remaining();
  while (words_handed_on_ < words.size()) word_(words[words_handed_on_++]);
}

void CommandParser::value(const std::string& names, const std::string& value_name,
                          const std::string& description, Take take) {
  app_->add_option(
          names,
          [this, take = std::move(take)](const CLI::results_t& results) {
            hand_on_words();  // the words before the option come first
            take(results.empty() ? std::string() : results.front());
            return true;
          },
          description)
      ->type_name(value_name)
      ->trigger_on_parse();  // checked where it stands, each time it is given
}

void CommandParser::flag(const std::string& name, const std::string& description,
                         std::function<void()> take) {
  app_->add_flag(name + "{" + kBare + "}", flag_value_, description)
      ->each([this, name, take = std::move(take)](const std::string& value) {
        hand_on_words();
        if (value != kBare) return word_(name + "=" + value);
        take();
      })
      ->trigger_on_parse();
}

bool CommandParser::parse(const std::vector<std::string>& args, std::string& error) {
  // CLI11 reads the arguments from the back of the vector. An option typed with "=" and nothing
  // after it ("--log=") is given the empty value, as typed: CLI11 alone would take the next word.
  std::vector<std::string> unread;
  for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
    const CLI::Option* option =
        arg->ends_with("=") ? app_->get_option_no_throw(arg->substr(0, arg->size() - 1)) : nullptr;
    if (option != nullptr && arg->starts_with("--") && option->get_expected_min() > 0 &&
        arg->find('=') + 1 == arg->size()) {
      unread.emplace_back();
      unread.push_back(arg->substr(0, arg->size() - 1));
    } else {
      unread.push_back(*arg);
    }
  }
  try {
    try {
      app_->parse(unread);
    } catch (const CLI::ArgumentMismatch&) {
      if (args.empty()) throw;
      // Only an option that ends the line goes without its value, after every other word.
      hand_on_words();
      error = typed_name(args.back()) + " needs a value";
      return false;
    }
    hand_on_words();
    return true;
  } catch (const CommandLineRefusal& refusal) {
    error = refusal.what();
  } catch (const CLI::ParseError& other) {
    error = other.what();
  }
  return false;
}

OptionTable CommandParser::option_table() const {
  OptionTable table;
  for (const CLI::Option* option : app_->get_options()) {
    std::vector<std::string>& names = table.emplace_back();
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return table;
}

std::string CommandParser::option_lines() const {
  std::string lines;
  std::string bare_flags;
  for (const CLI::Option* option : app_->get_options()) {
    std::string text;
    for (const std::string& name : option->get_snames())
      text += (text.empty() ? "-" : ", -") + name;
    for (const std::string& name : option->get_lnames())
      text += (text.empty() ? "--" : ", --") + name;
    if (option->get_description().empty()) {
      bare_flags += (bare_flags.empty() ? "" : ", ") + text;
      continue;
    }
    if (!option->get_type_name().empty()) text += " " + option->get_type_name();
    text = "  " + text;
    text.resize(std::max(text.size() + 1, kDescriptionAt), ' ');
    lines += text + option->get_description() + "\n";
  }
  if (!bare_flags.empty()) lines += "  " + bare_flags + "\n";
  return lines;
}

}  // namespace app
