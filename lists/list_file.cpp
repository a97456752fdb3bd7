/*
 * Writes field texts as items of a list file, each form being tried on MAILRUN's own reader before
 * it is chosen. carry_field changes a text step by step until an item reads back, recording each
 * kind of change; item_of only picks the form for a value that needs no change. list_file_text
 * joins finished items and does no quoting, so they must come from one of these two.
 */
#include "lists/list_file.h"

#include <algorithm>

#include "machine/number_form.h"
#include "machine/text_reader.h"

namespace lists {
namespace {

constexpr char kEndOfFile = 26;

// Whether MAILRUN's reader, meeting the item before a comma, gives back exactly the text.
bool reads_back(const std::string& item, const std::string& text) {
  // The comma ends the item as it would inside a record; at_end then rules out an item that
  // stopped early and left text behind.
  machine::TextReader reader(item + ",");
  const auto read = reader.item();
  return read && *read == text && reader.at_end();
}

std::string in_quotes(const std::string& text) {
  return '"' + text + '"';
}

// The quoted form, or the bare one; nothing when the reader gives neither back.
std::optional<std::string> item_for(const std::string& text) {
  if (reads_back(in_quotes(text), text)) return in_quotes(text);
  if (reads_back(text, text)) return text;
  return std::nullopt;
}

void trim_blanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Each line end (CR LF, CR or LF) made one blank.
std::string joined_lines(const std::string& text) {
  std::string joined;
  for (std::size_t n = 0; n < text.size(); ++n) {
    // The CR of a CR LF pair is skipped and its LF makes the one blank.
    if (text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n') continue;
    joined += text[n] == '\r' || text[n] == '\n' ? ' ' : text[n];
  }
  return joined;
}

}  // namespace

CarriedField carry_field(std::string text) {
  CarriedField field;
  if (text.find(kEndOfFile) != std::string::npos) {
    std::erase(text, kEndOfFile);
    field.changes.push_back(Change::kEndOfFileDropped);
  }
  // Runs again after line breaks are joined, since a break at the end of the text becomes a blank
  // there. The change is still noted once.
  auto trim = [&] {
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return;
    trim_blanks(text);
    if (std::find(field.changes.begin(), field.changes.end(), Change::kBlanksTrimmed) ==
        field.changes.end())
      field.changes.push_back(Change::kBlanksTrimmed);
  };
  trim();
  std::optional<std::string> item = item_for(text);
  if (!item && text.find_first_of("\r\n") != std::string::npos) {
    text = joined_lines(text);
    field.changes.push_back(Change::kLineBreaksJoined);
    trim();
    item = item_for(text);
  }
  if (!item) {
    // Comes last because it alters visible characters.
    std::replace(text.begin(), text.end(), '"', '\'');
    field.changes.push_back(Change::kQuotesReplaced);
    item = item_for(text);
  }
  field.value = std::move(text);
  field.written = item.value_or(in_quotes(field.value));
  return field;
}

std::string item_of(const std::string& value) {
  return item_for(value).value_or(in_quotes(value));
}

std::string list_file_text(const std::vector<Record>& records) {
  std::string text = machine::number_form(static_cast<double>(records.size())) + "\r\n";
  for (const Record& record : records) {
    for (std::size_t n = 0; n < record.size(); ++n) {
      if (n > 0) text += ',';
      text += record[n];
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace lists
