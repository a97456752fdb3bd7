#include "lists/list_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "lists/code_page.h"
#include "lists/list_fields.h"
#include "lists/list_file.h"
#include "machine/dos_names.h"

namespace lists {
namespace {

using mailrun::Field;
using mailrun::kFields;
using mailrun::kListRoom;

// What a list's name must be: what MAILRUN's load lists and its name field takes.
constexpr std::string_view kNameRule = "a DOS file name of 1 to 8 characters without an extension";

// For each field, the column (from 0) it comes from, if any.
using ColumnOf = std::array<std::optional<std::size_t>, kFields>;

std::string heading_list() {
  std::string text;
  for (int n = 0; n < kFields; ++n) {
    if (n > 0) text += ", ";
    text += matching_form(field_heading(static_cast<Field>(n)));
  }
  return text;
}

std::optional<std::size_t> column_number(std::string_view text, std::size_t columns) {
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 1 || number > columns)
    return std::nullopt;
  return number - 1;
}

// The column a --map names: by its heading first, then by its number.
std::optional<std::size_t> mapped_column(const CsvRow& header, std::string_view column) {
  const std::string wanted = matching_form(column);
  for (std::size_t n = 0; n < header.fields.size(); ++n)
    if (matching_form(header.fields[n]) == wanted) return n;
  return column_number(column, header.fields.size());
}

bool match_columns(const CsvRow& header, const ImportRequest& request, ColumnOf& column_of,
                   machine::InputError& error) {
  std::vector<bool> taken(header.fields.size(), false);
  for (const auto& [field_text, column_text] : request.maps) {
    const std::string map = "--map " + field_text + "=" + column_text;
    const auto field = field_named(field_text);
    if (!field) {
      error = {0, map + ": " + field_text + " is not a field of the list (" + heading_list() + ")"};
      return false;
    }
    const auto column = mapped_column(header, column_text);
    if (!column) {
      error = {0, map + ": the file has no column " + column_text};
      return false;
    }
    column_of[static_cast<std::size_t>(*field)] = column;
    taken[*column] = true;
  }
  for (std::size_t n = 0; n < header.fields.size(); ++n) {
    const auto field = field_named(header.fields[n]);
    if (!field || taken[n] || column_of[static_cast<std::size_t>(*field)]) continue;
    column_of[static_cast<std::size_t>(*field)] = n;
    taken[n] = true;
  }
  if (std::none_of(column_of.begin(), column_of.end(),
                   [](const auto& c) { return c.has_value(); })) {
    error = {header.line, "no header row: no column heading names a field of the list (" +
                              heading_list() + "); name the columns or use --map FIELD=COLUMN"};
    return false;
  }
  return true;
}

std::string column_text(const CsvRow& header, std::size_t column) {
  return "column " + std::to_string(column + 1) + " \"" + header.fields[column] + "\"";
}

std::vector<std::string> column_summary(const CsvRow& header, const ColumnOf& column_of) {
  std::vector<std::string> lines;
  std::vector<bool> used(header.fields.size(), false);
  for (int n = 0; n < kFields; ++n) {
    const auto& column = column_of[static_cast<std::size_t>(n)];
    std::string line(field_heading(static_cast<Field>(n)));
    line.resize(14, ' ');
    if (column) {
      line += "from " + column_text(header, *column);
      used[*column] = true;
    } else {
      line += "empty (no column)";
    }
    lines.push_back(std::move(line));
  }
  for (std::size_t n = 0; n < header.fields.size(); ++n)
    if (!used[n]) lines.push_back("not used: " + column_text(header, n));
  return lines;
}

bool valid_list_name(const std::string& name) {
  return machine::is_valid_dos_name(name) && name.find('.') == std::string::npos;
}

// The names of the lists the records go into, or why there are none.
bool list_names(const ImportRequest& request, std::size_t records, std::vector<std::string>& names,
                machine::InputError& error) {
  const std::string name = machine::dos_upper(request.list_name);
  if (!valid_list_name(name)) {
    error = {0, "the list name " + request.list_name + " is not " + std::string(kNameRule)};
    return false;
  }
  if (!request.split) {
    if (records > static_cast<std::size_t>(kListRoom)) {
      error = {0, "the file has " + std::to_string(records) + " records and a list holds " +
                      std::to_string(kListRoom) + " at most: add --split to write " + name + "1, " +
                      name + "2, ... of " + std::to_string(kListRoom) +
                      " records each, or split the CSV file into files of " +
                      std::to_string(kListRoom) + " rows"};
      return false;
    }
    names.push_back(name);
    return true;
  }
  const std::size_t parts = std::max<std::size_t>(1, (records + kListRoom - 1) / kListRoom);
  const std::string last = name + std::to_string(parts);
  if (!valid_list_name(last)) {
    error = {0, "--split: the last list would be " + last + ", which is not " +
                    std::string(kNameRule) + "; choose a shorter name"};
    return false;
  }
  for (std::size_t n = 1; n <= parts; ++n) names.push_back(name + std::to_string(n));
  return true;
}

std::string change_note(Change change, const std::string& written_utf8) {
  switch (change) {
    case Change::kBlanksTrimmed:
      return "leading or trailing blanks trimmed";
    case Change::kLineBreaksJoined:
      return "line breaks replaced by blanks, written as \"" + written_utf8 + "\"";
    case Change::kQuotesReplaced:
      return "double quotes replaced by apostrophes, written as \"" + written_utf8 + "\"";
    case Change::kEndOfFileDropped:
      return "byte 26, which ends a DOS file, dropped";
  }
  return {};
}

class RecordMaker {
 public:
  RecordMaker(const ColumnOf& column_of, std::vector<std::string>& notes)
      : column_of_(column_of), notes_(notes) {}

  bool make(const CsvRow& row, std::size_t number, Record& record, machine::InputError& error) {
    for (std::size_t n = 0; n < record.size(); ++n) {
      const auto& column = column_of_[n];
      if (!column) {
        record[n] = carry_field({}).written;
        continue;
      }
      const std::string& utf8 = row.fields[*column];
      auto converted = to_cp437_.convert(utf8);
      if (!converted) {
        error = {row.line, "not UTF-8 text"};
        return false;
      }
      CarriedField field = carry_field(std::move(converted->text));
      if (converted->transliterated || !field.changes.empty()) {
        const std::string where =
            "line " + std::to_string(row.line) + ", record " + std::to_string(number) + ", " +
            std::string(field_heading(static_cast<Field>(n))) + " \"" + utf8 + "\": ";
        const auto back = to_utf8_.convert(field.value);
        const std::string shown = back ? back->text : field.value;
        if (converted->transliterated)
          notes_.push_back(where + "no code page 437 form, written as \"" + shown + "\"");
        for (const Change change : field.changes)
          notes_.push_back(where + change_note(change, shown));
      }
      record[n] = std::move(field.written);
    }
    return true;
  }

 private:
  const ColumnOf& column_of_;
  std::vector<std::string>& notes_;
  CodePageConverter to_cp437_{CodePageConverter::Direction::kUtf8ToCp437};
  CodePageConverter to_utf8_{CodePageConverter::Direction::kCp437ToUtf8};
};

}  // namespace

bool plan_import(const CsvTable& table, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error) {
  result = {};
  ColumnOf column_of;
  if (!match_columns(table.header, request, column_of, error)) return false;
  std::vector<std::string> names;
  if (!list_names(request, table.rows.size(), names, error)) return false;

  RecordMaker maker(column_of, result.notes);
  std::size_t next_row = 0;
  for (const std::string& name : names) {
    std::vector<Record> records;
    for (int n = 1; n <= kListRoom && next_row < table.rows.size(); ++n, ++next_row) {
      Record& record = records.emplace_back();
      if (!maker.make(table.rows[next_row], next_row + 1, record, error)) return false;
    }
    result.lists.push_back({name, list_file_text(records), static_cast<int>(records.size())});
  }

  for (const ListPart& list : result.lists)
    result.summary.push_back(std::to_string(list.records) + " records written to " + list.name);
  const auto columns = column_summary(table.header, column_of);
  result.summary.insert(result.summary.end(), columns.begin(), columns.end());
  return true;
}

bool plan_import(std::string_view csv_bytes, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error) {
  CsvTable table;
  return read_csv(csv_bytes, table, error) && plan_import(table, request, result, error);
}

std::vector<std::string> lists_already_there(machine::Dos& dos, char drive,
                                             const std::string& directory,
                                             const ImportResult& result) {
  std::vector<std::string> there;
  for (const ListPart& list : result.lists)
    if (!dos.list(drive, directory, list.name).empty()) there.push_back(list.name);
  return there;
}

void write_lists(machine::Dos& dos, char drive, const std::string& directory,
                 const ImportResult& result) {
  for (const ListPart& list : result.lists) {
    machine::DosFile file = dos.open({drive, directory, list.name}, machine::OpenMode::kOutput);
    file.write(list.bytes);
    file.close();
  }
}

}  // namespace lists
