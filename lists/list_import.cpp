/*
 * Plans an import completely in memory before anything reaches the disk. plan_import drops empty
 * rows, settles the columns and list names, makes the records and fills the result with each
 * list's bytes, the notes and the summary. The caller can then ask lists_already_there which names
 * are taken, have write_lists write the files, and have check_written read them back through the
 * list check. Refused input comes back as false with an InputError, while write_lists returns
 * false for a stop and lets failures through as exceptions.
 */
#include "lists/list_import.h"

#include <algorithm>

#include "frame/counted.h"
#include "lists/list_check.h"
#include "lists/list_file.h"
#include "lists/list_names.h"

namespace lists {
namespace {

using mailrun::kListRoom;

// The empty rows' lines the summary lists before it gives the rest as a count.
constexpr std::size_t kLinesListed = 10;

// The names of the lists the records go into, or why there are none.
bool list_names(const ImportRequest& request, std::size_t records, std::vector<std::string>& names,
                machine::InputError& error) {
  const std::string name = list_file_name(request.list_name);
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
  // Rounds up, so one record more than kListRoom makes two parts. No records still make one part,
  // and so one list with a count of 0.
  const std::size_t parts = std::max<std::size_t>(1, (records + kListRoom - 1) / kListRoom);
  if (numbered_list_names(name, parts, names, error)) return true;
  error.message = "--split: " + error.message;
  return false;
}

// How the file was read and how the text was written.
std::vector<std::string> reading_summary(const CsvTable& table, const ImportRequest& request) {
  std::string reading = "read as " +
                        (table.encoding.empty() ? std::string("UTF-8") : table.encoding) +
                        " text, fields separated by " + separator_name(table.separator) +
                        (table.separator_found ? " (found in the header row)" : "");
  std::string letters = request.letter_case == Case::kCapitals
                            ? "names, streets, cities, state and class codes written in capitals, "
                              "as cards print them and MAILRUN's selection compares them"
                            : "letters kept in the case the file has them (--keep-case): "
                              "MAILRUN's selection compares them as typed, in capitals";
  if (request.letter_case == Case::kCapitals && request.hints == HintFor::kCommandLine)
    letters += " (--keep-case keeps them as the file has them)";
  return {std::move(reading), std::move(letters)};
}

// "2 empty rows left out: lines 3 and 7", "... lines 3, 4, ..., 12 and 5 more".
std::string empty_rows_line(const std::vector<int>& lines) {
  const std::size_t listed = std::min(lines.size(), kLinesListed);
  std::string text = frame::counted(lines.size(), "empty row") +
                     " left out: " + (lines.size() == 1 ? "line " : "lines ");
  for (std::size_t n = 0; n < listed; ++n) {
    // The "and" goes before the last line only when every line is listed; otherwise it is kept for
    // the count of the rest. Two lines give "3 and 7".
    const bool last = n + 1 == listed && listed == lines.size();
    text += (n == 0 ? "" : last ? " and " : ", ") + std::to_string(lines[n]);
  }
  if (listed < lines.size()) text += " and " + std::to_string(lines.size() - listed) + " more";
  return text;
}

}  // namespace

// A row without fields is empty too, as std::all_of is true of nothing.
bool is_empty_row(const CsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& field) {
    return field.find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

// Uses the same test as plan_import, so both agree on the number of records.
std::size_t record_count(const CsvTable& table) {
  return static_cast<std::size_t>(std::count_if(
      table.rows.begin(), table.rows.end(), [](const CsvRow& row) { return !is_empty_row(row); }));
}

bool plan_import(const CsvTable& table, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error) {
  // Clears what an earlier call left. After a failure the result may hold the lists and notes of
  // earlier rows and is not a usable plan.
  result = {};
  if (!is_list_name(request.list_name)) {
    error = {0, list_name_refusal(request.list_name)};
    return false;
  }
  ColumnChoice choice;
  // Columns given in the request are taken as they are, and request.maps is then not consulted.
  if (request.columns) {
    choice = *request.columns;
  } else if (!choose_columns(table.header, request.maps, choice, error)) {
    return false;
  }
  // Points into table.rows, which must stay unchanged while the records are made.
  std::vector<const CsvRow*> rows;
  std::vector<int> empty_lines;
  for (const CsvRow& row : table.rows) {
    if (is_empty_row(row))
      empty_lines.push_back(row.line);
    else
      rows.push_back(&row);
  }
  std::vector<std::string> names;
  // Settled before the first record is made, so a file with too many rows is refused without
  // converting any.
  if (!list_names(request, rows.size(), names, error)) return false;

  RecordMaker maker(table.header, choice, request.letter_case);
  // Runs on across the lists, so each one starts where the last one ended. It counts the rows
  // kept, not lines of the file: kListRoom + 5 rows fill one list and put 5 in the next.
  std::size_t next_row = 0;
  for (const std::string& name : names) {
    std::vector<Record> records;
    for (int n = 1; n <= kListRoom && next_row < rows.size(); ++n, ++next_row) {
      Record& record = records.emplace_back();
      if (!maker.make(*rows[next_row], next_row, record, result.notes, error)) return false;
    }
    result.lists.push_back({name, list_file_text(records), static_cast<int>(records.size())});
  }

  for (const ListPart& list : result.lists)
    result.summary.push_back(frame::counted(list.records, "record") + " written to " + list.name);
  if (!empty_lines.empty()) result.summary.push_back(empty_rows_line(empty_lines));
  for (std::string& line : column_summary(table.header, choice, request.hints))
    result.summary.push_back(std::move(line));
  for (std::string& line : reading_summary(table, request))
    result.summary.push_back(std::move(line));
  return true;
}

std::vector<std::string> note_lines(const ImportResult& result) {
  std::vector<std::string> lines;
  for (const ChangeNote& note : result.notes) lines.push_back(note_line(note));
  return lines;
}

bool plan_import(std::string_view csv_bytes, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error) {
  CsvTable table;
  return read_csv(csv_bytes, table, error, request.csv) &&
         plan_import(table, request, result, error);
}

std::vector<std::string> lists_already_there(machine::Dos& dos, char drive,
                                             const std::string& directory,
                                             const std::vector<ListPart>& lists) {
  std::vector<std::string> there;
  for (const ListPart& list : lists)
    if (!dos.list(drive, directory, list.name).empty()) there.push_back(list.name);
  return there;
}

// Keeps the name of the list at hand in writing, so that the caller can name it after a stop or an
// exception. An empty go_on means that nothing stops the writing.
bool write_lists(machine::Dos& dos, char drive, const std::string& directory,
                 const std::vector<ListPart>& lists, std::string& writing,
                 const std::function<bool()>& go_on) {
  const auto going_on = [&] { return !go_on || go_on(); };
  // Every file beside its place first: a file left open is abandoned, and leaves nothing, when
  // a failure or a stop ends the writing.
  std::vector<machine::DosFile> files;
  for (const ListPart& list : lists) {
    if (!going_on()) return false;
    writing = list.name;
    files.push_back(dos.open({drive, directory, list.name}, machine::OpenMode::kOutput));
    files.back().write(list.bytes);
  }
  // The last chance to stop: from here on the files take their names together, and go_on is not
  // asked again.
  if (!going_on()) return false;
  std::size_t failing = 0;
  // A failure while the names are taken is the failure of the list at hand.
  try {
    dos.close_together(files, failing);
  } catch (...) {
    // The exception passes on unchanged; only the name is set first. The bound keeps the index
    // valid, also when there are no lists.
    if (failing < lists.size()) writing = lists[failing].name;
    throw;
  }
  return true;
}

WrittenCheck check_written(machine::Dos& dos, machine::Failures& failures, char drive,
                           const std::string& directory, const std::vector<ListPart>& lists) {
  WrittenCheck check;
  for (const ListPart& list : lists) {
    const CheckReport report = check_list(dos, failures, {drive, directory, list.name});
    // The heading line is not a finding, so a report of 3 lines adds 2. A list that did not load
    // adds its lines below but nothing to the count.
    if (report.loaded) check.findings += static_cast<int>(report.lines.size()) - 1;
    check.lines.insert(check.lines.end(), report.lines.begin(), report.lines.end());
  }
  return check;
}

}  // namespace lists
