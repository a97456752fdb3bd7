/*
 * Carries out printing services on the host: draws the last job as a picture, sends it to a queue
 * as sheets, opens files in a viewer and changes the printing settings. The actions answer with a
 * DeskOutcome whose text gives the result or the reason for a refusal. The last job's bytes come
 * from the PrinterConnection and settings_ decides their layout, so pictures and sheets share
 * last_job_request. New settings are checked, then written to the settings file, and only then
 * taken into settings_ and the connection. load_print_settings reads such a file back, apart from
 * the class.
 */
#include "app/host_print_desk.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/modules.h"
#include "app/picture_files.h"
#include "app/printer_choice.h"
#include "app/sheets_to_queue.h"
#include "frame/counted.h"
#include "machine/failure.h"
#include "machine/number_form.h"
#include "machine/sheets.h"
#include "machine/whole_file.h"
#include "mailrun/alignment_card.h"
#include "mailrun/card_layout.h"

// Passed to posix_spawnp so that the viewer inherits DISPLAY and the rest of the environment;
// POSIX leaves the declaration to the program.
extern char** environ;

namespace app {
namespace {

// A variable set to nothing counts as not set, so DISPLAY= does not pass for a graphical session.
bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

machine::DeskOutcome refused(std::string why) {
  return {false, std::move(why), {}};
}

// The last print job could not be drawn: why, as the user knows the job.
machine::DeskOutcome refused_drawing(const render::RenderError& error) {
  return refused(error.kind == render::RenderError::Kind::kNothingPrinted
                     ? "the last print job printed no line"
                     : error.what());
}

// The moment a viewer has to say it cannot show a file: a second, in ticks of 20 ms.
constexpr int kViewerMomentTicks = 50;
constexpr useconds_t kViewerTickMicroseconds = 20000;

}  // namespace

// The connection is kept by reference and has to outlive the desk; places and settings are the
// desk's own copies.
HostPrintDesk::HostPrintDesk(PrinterConnection& connection, DeskPlaces places,
                             machine::PrintSettings settings, PrinterFixed printer_fixed,
                             Viewer viewer, double timeout_seconds)
    : connection_(connection),
      places_(std::move(places)),
      settings_(std::move(settings)),
      printer_fixed_(printer_fixed),
      viewer_(viewer),
      timeout_seconds_(timeout_seconds) {}

// The sheet is a null pointer when the settings name none, which sheets_problem reports as card
// stock. The offsets are read at each call, so changed settings apply to a job printed before the
// change.
render::RenderRequest HostPrintDesk::last_job_request(int lines_per_card) const {
  render::RenderRequest request;
  request.lines_per_card = lines_per_card;
  request.sheet = machine::find_sheet(settings_.sheet);
  request.offset_x_mm = settings_.offset_x_mm;
  request.offset_y_mm = settings_.offset_y_mm;
  request.title = "QUILLSENDER last print job";
  return request;
}

machine::DeskOutcome HostPrintDesk::render_last_job(int lines_per_card) {
  const auto job = connection_.last_job();
  if (!job) return refused("nothing has been printed yet");
  std::ifstream stream(*job, std::ios::binary);
  if (!stream) return refused("the last print job cannot be read");
  const render::RenderRequest request = last_job_request(lines_per_card);
  const auto picture = places_.pictures_folder / kLastJobPicture;
  try {
    // An empty session_ending_ is allowed and means the drawing is not interrupted.
    const auto result = render_pictures(stream, request, {picture, std::nullopt}, session_ending_);
    return {true, frame::counted(result.cards, "card") + " in " + picture.string(), picture,
            result.cards};
  } catch (const render::RenderError& error) {
    return refused_drawing(error);
  }
}

// Returns the first obstacle to sending sheets, or an empty string when there is none.
// print_last_job_on_sheets relies on it for the last job being there.
std::string HostPrintDesk::sheets_problem() {
  std::string problem;
  // The second module is asked for only when the first is there, so problem holds the reason of
  // the one that failed.
  if (app::renderer(problem) == nullptr || app::cups(problem) == nullptr) return problem;
  // Checked before anything is sent, so a headless run without CUPS_SERVER, or with an empty one,
  // ends here.
  if (named_scheduler_only_ && !set_in_environment("CUPS_SERVER"))
    return "a headless run sends sheets only to the print scheduler CUPS_SERVER names";
  if (machine::find_sheet(settings_.sheet) == nullptr)
    return "the sheet layout is card stock: choose a sheet layout first";
  if (!connection_.last_job()) return "nothing has been printed yet";
  return {};
}

machine::DeskOutcome HostPrintDesk::print_last_job_on_sheets(const std::string& queue,
                                                             int lines_per_card) {
  if (const std::string problem = sheets_problem(); !problem.empty()) return refused(problem);
  if (!machine::valid_queue_name(queue)) return refused("\"" + queue + "\" is no queue name");
  // last_job() is dereferenced without a test of its own because sheets_problem has just refused
  // the case of no job.
  std::ifstream stream(*connection_.last_job(), std::ios::binary);
  if (!stream) return refused("the last print job cannot be read");
  SheetsSent sent;
  try {
    sent = send_sheets(stream, last_job_request(lines_per_card), queue, timeout_seconds_);
  } catch (const SheetsRefused& refusal) {
    return refused(refusal.message);
  } catch (const render::RenderError& error) {
    return refused_drawing(error);
  }
  // A job number of 0 means none is known, and the JOB part is left out; 12 adds ", JOB 12".
  std::string text = "SENT " + frame::counted(sent.result.cards, "CARD") + " ON " +
                     frame::counted(sent.result.pages, "SHEET") + " TO THE QUEUE " + queue +
                     (sent.job_number > 0 ? ", JOB " + std::to_string(sent.job_number) : "");
  // The queue is offered first the next time.
  if (settings_.sheet_queue != queue) {
    // The change is made on a copy, and settings_ takes it only once the file is written, so
    // memory and file stay alike. The sheets are already sent by then: a failed write adds a note
    // to the text but the outcome remains a success.
    machine::PrintSettings kept = settings_;
    kept.sheet_queue = queue;
    if (const std::string problem = keep_settings_file(kept); problem.empty())
      settings_ = kept;
    else
      text += " (THE QUEUE IS NOT KEPT: " + problem + ")";
  }
  return {true, text, {}, sent.result.cards};
}

// Needs both the permission given at construction and a display to open a window on, either X11 or
// Wayland.
bool HostPrintDesk::can_show_files() const {
  return viewer_ == Viewer::kSession &&
         (set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY"));
}

// Starts the viewer without blocking on it for long: it is watched for about a second to catch an
// early failure, and one that is still running after that counts as having opened the file.
machine::DeskOutcome HostPrintDesk::show_file(const std::filesystem::path& file) {
  if (!can_show_files()) return refused("no graphical session to show the file in");
  // A full path: the viewer starts in a folder of its own, and a name beginning with "-" would
  // be taken for an option.
  std::error_code ignored;
  const auto shown = std::filesystem::absolute(file, ignored).lexically_normal();
  // The viewer gets the file's name as its one argument (no shell reads it), its own session
  // so the terminal's signals do not reach it, and nothing of the terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 0 is opened for reading, 1 and 2 for writing, all on /dev/null; a viewer that wrote
  // to the terminal would spoil the screen.
  for (const int descriptor : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null",
                                     descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  const std::string name = shown.string();
  // A copy that can be changed, since the argument array takes char* and not const char*.
  std::string program = places_.viewer;
  char* const arguments[] = {program.data(), const_cast<char*>(name.c_str()), nullptr};
  pid_t viewer = 0;
  // posix_spawnp looks the program up in PATH and returns the error number itself, which is why
  // the message uses failed and not errno.
  const int failed =
      posix_spawnp(&viewer, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return refused(program + ": " + std::strerror(failed));
  // A viewer that cannot show the file says so by ending at once with a status: give it a
  // moment to do that.
  int status = 0;
  for (int waited = 0; waited < kViewerMomentTicks; ++waited) {
    // With WNOHANG the call returns 0 at once while the viewer runs, its process id once it has
    // ended, and -1 on an error.
    const pid_t ended = ::waitpid(viewer, &status, WNOHANG);
    if (ended == viewer) {
      // An early end with status 0 is a success: an opener such as xdg-open may hand the file to
      // another program and leave.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, "opened " + name, shown};
      return refused(program + " could not open it (" +
                     (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                        : "ended by a signal") +
                     ")");
    }
    // An interrupted call is tried again at the next tick; after another error there is nothing
    // left to watch.
    if (ended < 0 && errno != EINTR) break;
    ::usleep(kViewerTickMicroseconds);
  }
  // Still showing it: nobody waits for the viewer in the package, a thread of its own takes its
  // exit.
  std::thread([viewer] {
    // The thread holds its own copy of the process id, because it outlives this function. Without
    // this wait the ended viewer would stay a zombie for as long as the program runs.
    int exit_status = 0;
    while (::waitpid(viewer, &exit_status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {true, "opened " + name, shown};
}

machine::DeskOutcome HostPrintDesk::print_alignment_card() {
  // A card printed now would land in the middle of the open job.
  if (connection_.job_open()) return refused("a print job is still going on");
  try {
    connection_.print_job("MAILER", mailrun::alignment_card());
  } catch (const machine::PrinterSinkFailure& failure) {
    // The sink's own message is preferred; without one, the text comes from the failure code.
    return refused(failure.message.empty()
                       ? std::string(machine::failure_meaning(failure.failure_code))
                       : failure.message);
  }
  return {true, "THE ALIGNMENT CARD IS PRINTED", {}};
}

std::vector<machine::SheetChoice> HostPrintDesk::sheets() const {
  std::vector<machine::SheetChoice> choices;
  for (const auto& sheet : machine::kSheets)
    choices.push_back({std::string(sheet.name), std::string(sheet.description)});
  return choices;
}

// The queues are fetched in one call before the first is added, so a CupsFailure leaves the list
// empty and its reason in problem. Callers need problem to tell a scheduler that failed from one
// without queues.
std::vector<machine::QueueChoice> HostPrintDesk::queues(std::string& problem) {
  const printers::Cups* cups = app::cups(problem);
  if (cups == nullptr) return {};
  std::vector<machine::QueueChoice> choices;
  try {
    for (const auto& queue : cups->queues(timeout_seconds_))
      choices.push_back({queue.name, queue.state, queue.raw, queue.accepting});
  } catch (const printers::CupsFailure& failure) {
    problem = failure.message;
  }
  return choices;
}

std::filesystem::path HostPrintDesk::printer_file() const {
  return settings_.target.empty() ? places_.default_printer_file
                                  : std::filesystem::path(settings_.target);
}

// Sums up the printer file by reading it through, without changing it. A file that has not been
// made yet is reported as empty, with 0 cards, and not as a refusal.
machine::DeskOutcome HostPrintDesk::printer_file_summary() {
  if (settings_.sink != machine::SinkKind::kFile) return refused("the printer is not a file");
  const auto file = printer_file();
  std::ifstream in(file, std::ios::binary);
  if (!in) return {true, machine::upper_case(file.filename().string()) + " IS EMPTY", file, 0};
  std::uintmax_t bytes = 0;
  // Counts line feeds for the card estimate, which rounds up: with 33 lines to a card, 66 lines
  // give (66 + 32) / 33 = 2 cards and 67 lines give 3.
  long lines = 0;
  char block[65536];
  // The last, short read fails but still delivers bytes, hence the test of gcount. A file of 70000
  // bytes comes as 65536, then 4464, then 0, which ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    bytes += got;
    lines += std::count(block, block + got, '\n');
  }
  // Cards follow one another by line count alone: a list card has 33 lines.
  const int cards =
      static_cast<int>((lines + mailrun::kListCardLines - 1) / mailrun::kListCardLines);
  // No blanks are written around the numbers here: the text relies on number_form to bring them.
  return {true,
          machine::upper_case(file.filename().string()) + " HOLDS" +
              machine::number_form(static_cast<double>(bytes)) + "BYTES, ABOUT" +
              machine::number_form(cards) + (cards == 1 ? "CARD" : "CARDS"),
          file, cards};
}

// Refused during a job, whose lines already in the file would be lost. A file that does not exist
// (ENOENT) counts as emptied, since there is nothing to cut.
machine::DeskOutcome HostPrintDesk::start_new_printer_file() {
  if (settings_.sink != machine::SinkKind::kFile) return refused("the printer is not a file");
  if (connection_.job_open()) return refused("a print job is still going on");
  const auto file = printer_file();
  // Emptied where it is: the printer keeps appending to the same file.
  if (::truncate(file.c_str(), 0) != 0 && errno != ENOENT)
    return refused("cannot empty " + file.string() + ": " + std::strerror(errno));
  return {true,
          "A NEW PRINTER FILE IS STARTED: " + machine::upper_case(file.filename().string()) +
              " IS EMPTY",
          file};
}

namespace {

// Why the printer of the settings cannot be used on this host; empty when it can. A device must
// be a character device the user can write; a printer file's folder must be there to write in.
std::string host_printer_problem(const machine::PrintSettings& settings) {
  const std::filesystem::path target = settings.target;
  struct stat found {};
  switch (settings.sink) {
    case machine::SinkKind::kDevice:
      // stat follows symbolic links, so a link that leads to a character device is accepted too.
      if (::stat(target.c_str(), &found) != 0) return target.string() + ": " + std::strerror(errno);
      if (!S_ISCHR(found.st_mode))
        return target.string() + " is not a device: use the printer file";
      if (::access(target.c_str(), W_OK) != 0) return target.string() + ": " + std::strerror(errno);
      return {};
    case machine::SinkKind::kFile: {
      // An empty target stands for the default printer file, which is not checked here.
      if (target.empty()) return {};
      // The file itself need not exist; only a folder of that name is in the way.
      if (::stat(target.c_str(), &found) == 0 && S_ISDIR(found.st_mode))
        return target.string() + " is a folder";
      const auto folder = target.parent_path();
      if (::stat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode))
        return "the folder " + folder.string() + " does not exist";
      if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write in " + folder.string() + ": " + std::strerror(errno);
      return {};
    }
    // A queue has no path to look at; change_settings compares it with the scheduler's list
    // instead.
    case machine::SinkKind::kQueue:
      break;
  }
  return {};
}

}  // namespace

// An empty result means success, also when the desk has no settings file and keeps the settings in
// memory only.
std::string HostPrintDesk::keep_settings_file(const machine::PrintSettings& settings) const {
  if (!places_.settings_file) return {};
  std::error_code ignored;
  // A failure here is not reported on its own, because the write that follows then fails and gives
  // the reason.
  std::filesystem::create_directories(places_.settings_file->parent_path(), ignored);
  // Cleared so that an error left over from an earlier call is not given as the reason; if it is
  // still 0 after a failed write, the general text is used.
  errno = 0;
  if (machine::write_whole_file(*places_.settings_file, machine::write_print_settings(settings)))
    return {};
  return "cannot write " + places_.settings_file->string() + ": " +
         (errno != 0 ? std::strerror(errno) : "it could not be written whole");
}

// Goes through every step that can refuse before it touches the running state: the checks,
// building the printer, then writing the file. A refusal therefore leaves settings_ and the
// connection as they were.
machine::DeskOutcome HostPrintDesk::change_settings(const machine::PrintSettings& settings) {
  if (const std::string problem = machine::settings_problem(settings); !problem.empty())
    return refused(problem);
  // The host and queue checks below run only for another sink or target, so a change of sheet or
  // offset skips them.
  const bool printer_changed =
      settings.sink != settings_.sink || settings.target != settings_.target;
  if (printer_changed) {
    if (const std::string problem = host_printer_problem(settings); !problem.empty())
      return refused(problem);
    if (settings.sink == machine::SinkKind::kQueue) {
      std::string problem;
      const auto known = queues(problem);
      const bool listed = std::any_of(known.begin(), known.end(), [&](const auto& queue) {
        return queue.name == settings.target;
      });
      // Only a list that was fetched can rule a queue out. When the scheduler could not be asked,
      // problem is set and the name is accepted unchecked.
      if (problem.empty() && !listed)
        return refused("the print scheduler has no queue " + settings.target);
    }
  }
  if (!settings.sheet.empty() && machine::find_sheet(settings.sheet) == nullptr)
    return refused("no sheet is called " + settings.sheet + " (" + machine::sheet_names() + ")");
  // Remains null when the command line fixed the printer, and the connection is then left alone
  // further down.
  std::unique_ptr<machine::PrinterSink> printer;
  if (printer_fixed_ == PrinterFixed::kNo) {
    try {
      // Built before the settings are written, so that a printer that cannot be made leaves the
      // old file in place.
      printer = make_printer(settings, places_.default_printer_file, timeout_seconds_);
    } catch (const std::exception& failure) {
      return refused(failure.what());
    }
  }
  if (const std::string problem = keep_settings_file(settings); !problem.empty())
    return refused(problem);
  settings_ = settings;
  // Ownership of the new printer passes to the connection; this comes last, after the settings
  // have been kept.
  if (printer) connection_.switch_to(std::move(printer));
  if (printer_fixed_ == PrinterFixed::kYes && printer_changed)
    return {true, "KEPT FOR THE NEXT START: THIS RUN PRINTS WHERE ITS COMMAND LINE SAYS", {}};
  return {true, "THE PRINTING SETTINGS ARE KEPT", {}};
}

// A missing file is the normal first start and gives the defaults with problem untouched.
machine::PrintSettings load_print_settings(const std::filesystem::path& file, std::string& problem,
                                           bool* unusable) {
  machine::PrintSettings settings;
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return settings;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  machine::InputError error;
  if (!in || !machine::read_print_settings(text.str(), settings, error)) {
    problem = file.string() + (error.line > 0 ? ":" + std::to_string(error.line) : "") + ": " +
              (error.message.empty() ? "cannot be read" : error.message);
    // Set only to true, never to false, so the caller has to start it at false.
    if (unusable != nullptr) *unusable = true;
    // Fresh defaults and not settings, which a reader that stopped halfway may have partly filled.
    return {};
  }
  // An unknown sheet costs only the sheet: the name is cleared, which means card stock, while the
  // other settings stand and unusable is not set. The message is built first, as it needs the
  // name.
  if (!settings.sheet.empty() && machine::find_sheet(settings.sheet) == nullptr) {
    problem = file.string() + ": no sheet is called " + settings.sheet;
    settings.sheet.clear();
  }
  return settings;
}

}  // namespace app
