/*
 * Turns the print settings into KEY=VALUE lines and back, and checks that a set of them holds
 * together. Reading fills a fresh PrintSettings, runs settings_problem on the result and only then
 * copies it out, so a failed read leaves the caller's settings untouched. Writing checks nothing
 * itself.
 */
#include "machine/print_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace machine {
namespace {

// Both directions use this table, and the writer uses the row it finds without testing for the
// end, so every SinkKind needs a row here.
constexpr auto kSinkNames = std::to_array<std::pair<SinkKind, std::string_view>>({
    {SinkKind::kFile, "file"},
    {SinkKind::kQueue, "queue"},
    {SinkKind::kDevice, "device"},
});

// The shortest text that reads back as the same number: an offset typed as 1.2345678 stays it.
std::string offset_text(double mm) {
  // The shortest form of a double takes at most 24 characters; to_chars adds no terminating zero,
  // so the length comes from `end`.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, mm);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

bool parse_offset(std::string_view text, double& mm) {
  if (text.empty()) return false;
  // The whole value must be used up, so "1.5mm" fails, as do "+1.5" and " 1.5"; from_chars accepts
  // "inf" and "nan", which isfinite turns away.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mm);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(mm);
}

}  // namespace

std::string write_print_settings(const PrintSettings& settings) {
  const auto* sink = std::find_if(kSinkNames.begin(), kSinkNames.end(),
                                  [&](const auto& entry) { return entry.first == settings.sink; });
  return "sink=" + std::string(sink->second) + "\n" + "target=" + settings.target + "\n" +
         "sheet=" + settings.sheet + "\n" + "offset-x-mm=" + offset_text(settings.offset_x_mm) +
         "\n" + "offset-y-mm=" + offset_text(settings.offset_y_mm) + "\n" +
         // Written only once chosen: a file without one reads as it always did.
         (settings.sheet_queue.empty() ? "" : "sheet-queue=" + settings.sheet_queue + "\n");
}

bool read_print_settings(std::string_view text, PrintSettings& settings, InputError& error) {
  PrintSettings read;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline still counts: `end` is npos, the line takes all that is left,
    // and the loop stops.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    // Only the first '=' splits, so "target=/tmp/a=b" keeps "/tmp/a=b" as its value. Blanks are
    // not trimmed.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = {line_number, "expects KEY=VALUE"};
      return false;
    }
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    // An unknown key is passed over without an error, and of a repeated key the last value stands.
    if (key == "sink") {
      const auto* sink = std::find_if(kSinkNames.begin(), kSinkNames.end(),
                                      [&](const auto& entry) { return entry.second == value; });
      if (sink == kSinkNames.end()) {
        error = {line_number, "sink must be file, queue or device"};
        return false;
      }
      read.sink = sink->first;
    } else if (key == "target") {
      read.target = value;
    } else if (key == "sheet") {
      read.sheet = value;
    } else if (key == "sheet-queue") {
      read.sheet_queue = value;
    } else if (key == "offset-x-mm" || key == "offset-y-mm") {
      double mm = 0;
      if (!parse_offset(value, mm)) {
        error = {line_number, std::string(key) + " must be a number of millimetres"};
        return false;
      }
      (key == "offset-x-mm" ? read.offset_x_mm : read.offset_y_mm) = mm;
    }
  }
  if (const std::string problem = settings_problem(read); !problem.empty()) {
    error = {0, problem};
    return false;
  }
  settings = read;
  return true;
}

bool valid_queue_name(std::string_view name) {
  if (name.empty() || name.size() > 127) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast keeps bytes above 127 from turning negative where char is signed; codes 33 to 126
    // pass, less the listed marks.
    return byte > 32 && byte < 127 &&
           std::string_view("/\\#?'\"").find(c) == std::string_view::npos;
  });
}

std::string settings_problem(const PrintSettings& settings) {
  if (std::fabs(settings.offset_x_mm) > kMaxOffsetMm ||
      std::fabs(settings.offset_y_mm) > kMaxOffsetMm)
    return "an offset is more than 50 mm";
  // A newline inside a name would split its line in the written text and be read back as another
  // setting.
  for (const std::string* text : {&settings.target, &settings.sheet})
    if (std::any_of(text->begin(), text->end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32; }))
      return "a name holds a control character";
  // Empty means no sheet queue is chosen, which is allowed; an empty target for kQueue below is
  // refused.
  if (!settings.sheet_queue.empty() && !valid_queue_name(settings.sheet_queue))
    return "\"" + settings.sheet_queue + "\" is no queue name";
  switch (settings.sink) {
    case SinkKind::kFile:
      // A relative name would lead somewhere else from every folder the package starts in.
      return settings.target.empty() || settings.target.starts_with('/')
                 ? std::string{}
                 : "the printer file must be an absolute path";
    case SinkKind::kQueue:
      return valid_queue_name(settings.target) ? std::string{}
                                               : "\"" + settings.target + "\" is no queue name";
    case SinkKind::kDevice:
      return settings.target.starts_with('/') ? std::string{}
                                              : "the device must be an absolute path";
  }
  return {};
}

}  // namespace machine
