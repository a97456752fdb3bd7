/*
 * Runs a CUPS scheduler of the tests' own out of a temporary folder, with queues whose print data
 * lands in files there. The constructor makes the folder, writes the configuration, points the
 * CUPS tools and library at the scheduler's socket, starts cupsd and waits for an answer; a step
 * that fails leaves its reason in problem_. After that, queues are set up by running the CUPS
 * command-line tools, while results are read from the capture files or asked of the scheduler
 * through the library. Printing happens in other processes, so the methods that wait poll every
 * 100 ms up to a common time limit. The destructor ends the scheduler before it removes the
 * folder.
 */
#include "tests/printing/cups_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

// POSIX leaves this declaration to the program. It is handed to each child, which is how the PATH
// and CUPS_SERVER set by the constructor reach cupsd and the tools.
extern char** environ;

namespace printing_test {
namespace {

using namespace std::chrono_literals;

// What must happen is awaited this long: it comes within a second on a quiet machine, and far
// later on a loaded one.
constexpr auto kGenerously = 60s;

// The capture printer: with no arguments it names its device; else it appends the job file (its
// sixth argument) or its standard input to the file after "capture:" in its device URI.
constexpr const char* kCaptureBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture to a file\"'; exit 0; fi\n"
    "out=\"${DEVICE_URI#capture:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";

// A printer out of paper: it says so and stops its queue, as a printer's backend does.
constexpr const char* kPaperOutBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct paperout \"Unknown\" \"Out of paper\"'; exit 0; fi\n"
    "echo 'STATE: +media-empty-error' >&2\n"
    "exit 4\n";

// Starts a program found on PATH without waiting for it, its input empty and its output and errors
// added to one file. The caller owns the returned process and must wait for it; -1 means that none
// was started.
pid_t spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  std::vector<char*> argv;
  // The pointers borrow the strings in arguments, which outlive the call. The cast only satisfies
  // the argv type.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Appending lets several runs share one log, as the lpadmin calls do. The file may be new, but
  // its folder must exist.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  // This must follow the opening of descriptor 1, since it copies what 1 is at that moment; the
  // other way round, errors would go to the test's own output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  // posix_spawnp returns an error number, not -1, and may leave child undefined when it fails, so
  // child is set again.
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Waits without a time limit and returns the exit status, 0 to 255. A program that was not started
// or was ended by a signal gives -1, so comparing with 0 covers every kind of failure.
int run_program(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  const pid_t child = spawn(arguments, output);
  if (child < 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PrivateCupsScheduler::PrivateCupsScheduler() {
  // mkdtemp replaces the six X's in place, hence the writable string. It makes the folder for its
  // owner only, which is why the mode is widened below.
  std::string folder = (std::filesystem::temp_directory_path() / "qs-cups-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    problem_ = "cannot make a folder";
    return;
  }
  // Set only once the folder exists, because the destructor removes whatever folder_ names.
  folder_ = folder;
  // cupsd, lpadmin and cupsdisable live in /usr/sbin, which a user's PATH may not have.
  const char* path = std::getenv("PATH");
  ::setenv("PATH",
           ("/usr/sbin:/sbin:" + std::string(path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
  // The scheduler's printers run as the user lp: they must reach the folder and write its out/.
  ::chmod(folder_.c_str(), 0755);
  // This must come before the start of cupsd, which needs the configuration files and whose output
  // goes to the log folder made here.
  if (!write_configuration()) return;
  // The same path as in the Listen line of cupsd.conf; a server name that begins with a slash
  // means a local socket to CUPS.
  const std::string socket = (folder_ / "run" / "cups.sock").string();
  ::setenv("CUPS_SERVER", socket.c_str(), 1);
  // The variable above serves the tools started as children; this call sets the server for the
  // library used here.
  cupsSetServer(socket.c_str());
  // With -f cupsd stays in the foreground, so this process number is the scheduler's own.
  // Otherwise the started process would end at once, and the wait below would take the scheduler
  // for stopped.
  scheduler_ = spawn({"cupsd", "-f", "-c", (folder_ / "etc" / "cupsd.conf").string(), "-s",
                      (folder_ / "etc" / "cups-files.conf").string()},
                     folder_ / "log" / "cupsd.out");
  if (scheduler_ < 0) {
    problem_ = "cannot start cupsd (is the Debian package cups installed?)";
    return;
  }
  // The result can be dropped, as a failure has already filled problem_.
  wait_until_it_answers();
}

PrivateCupsScheduler::~PrivateCupsScheduler() {
  // The test matters: kill with -1 would signal every process the user may signal. Waiting after
  // the signal makes sure that cupsd no longer writes into the folder when it is removed.
  if (scheduler_ > 0) {
    ::kill(scheduler_, SIGTERM);
    int status = 0;
    ::waitpid(scheduler_, &status, 0);
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    // remove_all deletes symbolic links without following them, so the installed CUPS files linked
    // under lib stay. The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(folder_, ignored);
  }
}

// Builds the folder tree, both configuration files and the two backends, then links in the
// installed CUPS programs. The only Listen line names the socket in the folder, so no network port
// is taken.
bool PrivateCupsScheduler::write_configuration() {
  for (const char* part : {"etc", "spool", "cache", "log", "run", "lib/backend", "out"})
    std::filesystem::create_directories(folder_ / part);
  ::chmod((folder_ / "spool").c_str(), 0777);
  ::chmod((folder_ / "out").c_str(), 0777);
  const std::string root = folder_.string();
  // The && chain stops at the first file that cannot be written.
  const bool written =
      write_text(folder_ / "etc" / "cupsd.conf",
                 "Listen " + root +
                     "/run/cups.sock\n"
                     "DefaultAuthType None\n"
                     "WebInterface No\n"
                     "LogLevel warn\n"
                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                     "</Policy>\n") &&
      write_text(folder_ / "etc" / "cups-files.conf",
                 "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nCacheDir " + root +
                     "/cache\nStateDir " + root + "/run\nTempDir " + root + "/spool\nServerBin " +
                     root + "/lib\nDataDir /usr/share/cups\nErrorLog " + root +
                     "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                     "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\nFileDevice Yes\n") &&
      write_text(folder_ / "lib" / "backend" / "capture", kCaptureBackend) &&
      write_text(folder_ / "lib" / "backend" / "paperout", kPaperOutBackend);
  if (!written) {
    problem_ = "cannot write the scheduler's configuration";
    return false;
  }
  ::chmod((folder_ / "lib" / "backend" / "capture").c_str(), 0755);
  ::chmod((folder_ / "lib" / "backend" / "paperout").c_str(), 0755);
  std::error_code missing;
  // ServerBin points at the folder's own lib, so the installed parts must be reachable from there.
  // A listing that fails yields no entries, and the loop is simply skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/cups", missing)) {
    const auto name = entry.path().filename();
    // lib/backend is already a real folder, as it has to hold the two scripts next to the links to
    // the installed backends.
    if (name == "backend") continue;
    std::filesystem::create_symlink(entry.path(), folder_ / "lib" / name);
  }
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/cups/backend", missing))
    std::filesystem::create_symlink(entry.path(),
                                    folder_ / "lib" / "backend" / entry.path().filename());
  // The second listing overwrites the error of the first. That loses nothing: its folder lies
  // inside the first one, so it fails too when /usr/lib/cups is absent.
  if (missing) {
    problem_ = "no /usr/lib/cups: the Debian package cups is not installed";
    return false;
  }
  return true;
}

bool PrivateCupsScheduler::wait_until_it_answers() {
  const auto give_up = std::chrono::steady_clock::now() + kGenerously;
  while (std::chrono::steady_clock::now() < give_up) {
    int status = 0;
    // WNOHANG only looks whether cupsd has ended. If so, this call has also collected it and its
    // number may be used again, so scheduler_ becomes -1 and the destructor leaves it alone.
    if (::waitpid(scheduler_, &status, WNOHANG) == scheduler_) {
      scheduler_ = -1;
      problem_ = "cupsd stopped at once; see " + (folder_ / "log").string();
      return false;
    }
    // Each attempt may take 1000 ms. A connection is proof enough that the scheduler listens, so
    // it is closed at once.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
    if (http != nullptr) {
      httpClose(http);
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  problem_ = "cupsd did not answer within 60 s";
  return false;
}

// Raw jobs reach the backend unfiltered. The part of the URI before the colon picks the capture
// script, which writes to the path after it. The -E must follow -p to enable the queue and accept
// jobs; before it, it would ask for encryption.
bool PrivateCupsScheduler::add_raw_queue(const std::string& name) {
  return run_program(
             {"lpadmin", "-p", name, "-E", "-v", "capture:" + capture(name).string(), "-m", "raw"},
             folder_ / "log" / "lpadmin.out") == 0;
}

// Unlike the raw queue this one has a printer description, with A4 and Letter as page sizes. Its
// cupsFilter2 line names "-", no filter program, for PDF.
bool PrivateCupsScheduler::add_sheet_queue(const std::string& name) {
  const auto ppd = folder_ / "sheet-printer.ppd";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before lpadmin reads it.
  std::ofstream(ppd)
      << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"SHEET.PPD\"\n*Manufacturer: \"QUILLSENDER\"\n"
         "*Product: \"(Sheet Printer)\"\n*ModelName: \"QUILLSENDER Sheet Printer\"\n"
         "*ShortNickName: \"Sheet Printer\"\n*NickName: \"QUILLSENDER Sheet Printer\"\n"
         "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
         "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
         "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n"
         "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n"
         "*PageSize Letter: \"\"\n*CloseUI: *PageSize\n*DefaultImageableArea: A4\n"
         "*ImageableArea A4: \"0 0 595 842\"\n*ImageableArea Letter: \"0 0 612 792\"\n"
         "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n"
         "*PaperDimension Letter: \"612 792\"\n";
  return run_program({"lpadmin", "-p", name, "-E", "-v", "capture:" + capture(name).string(), "-P",
                      ppd.string()},
                     folder_ / "log" / "lpadmin.out") == 0;
}

// The queue starts out enabled; it stops only when a job has run its backend, which
// wait_until_stopped can then await.
bool PrivateCupsScheduler::add_paper_out_queue(const std::string& name) {
  return run_program({"lpadmin", "-p", name, "-E", "-v", "paperout:/", "-m", "raw"},
                     folder_ / "log" / "lpadmin.out") == 0;
}

bool PrivateCupsScheduler::wait_until_stopped(const std::string& name) const {
  const auto give_up = std::chrono::steady_clock::now() + kGenerously;
  while (std::chrono::steady_clock::now() < give_up) {
    // A destination is a snapshot, so it is fetched anew in each round.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    const char* state = dest != nullptr
                            ? cupsGetOption("printer-state", dest->num_options, dest->options)
                            : nullptr;
    // The state comes as text holding the IPP number, where 5 is stopped. It belongs to dest and
    // must be compared before dest is freed.
    const bool stopped = state != nullptr && std::string(state) == "5";
    cupsFreeDests(1, dest);
    if (stopped) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

bool PrivateCupsScheduler::stop_queue(const std::string& name, const std::string& reason) {
  std::vector<std::string> command = {"cupsdisable"};
  // Gives "cupsdisable -r reason name". No shell is involved, so a reason with blanks stays one
  // argument.
  if (!reason.empty()) command.insert(command.end(), {"-r", reason});
  command.push_back(name);
  return run_program(command, folder_ / "log" / "cupsdisable.out") == 0;
}

// A rejecting queue refuses new jobs, whereas one stopped by stop_queue still accepts them and
// holds them back.
bool PrivateCupsScheduler::reject_jobs(const std::string& name) {
  return run_program({"cupsreject", name}, folder_ / "log" / "cupsreject.out") == 0;
}

// Both the device URIs and captured() take the path from here, so writer and reader agree. The
// file is absent until the backend first writes to it.
std::filesystem::path PrivateCupsScheduler::capture(const std::string& name) const {
  return folder_ / "out" / (name + ".prn");
}

// Returns the whole capture file once it holds at_least bytes, or whatever is there when the time
// is up, so callers must check the length. The backend appends, so the count covers all jobs of
// the queue so far.
std::string PrivateCupsScheduler::captured(const std::string& name, std::size_t at_least) const {
  const auto give_up = std::chrono::steady_clock::now() + kGenerously;
  std::string bytes;
  do {
    std::ifstream in(capture(name), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() >= at_least) break;
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < give_up);
  return bytes;
}

// Returns one text for each attribute asked for, in the same order, and an empty one where no job
// gave a value.
std::vector<std::string> PrivateCupsScheduler::last_job_attributes(
    const std::string& name, const std::vector<std::string>& attributes) const {
  // This URI only tells the scheduler which queue is meant; the request itself travels over the
  // default connection, to the server set in the constructor.
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "completed");
  std::vector<const char*> wanted;
  for (const auto& attribute : attributes) wanted.push_back(attribute.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  // cupsDoRequest frees the request, so only the response is deleted below.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::vector<std::string> values(attributes.size());
  // Jobs come one after the other, each a group of attributes: the last one found is kept.
  for (ipp_attribute_t* at = ippFirstAttribute(response); at != nullptr;
       at = ippNextAttribute(response)) {
    const char* attribute_name = ippGetName(at);
    // The separators between the groups of two jobs have no name and are passed over.
    for (std::size_t i = 0; attribute_name != nullptr && i < attributes.size(); ++i) {
      if (attributes[i] != attribute_name) continue;
      // A value longer than 255 characters is cut to fit.
      char text[256];
      ippAttributeString(at, text, sizeof text);
      values[i] = text;
    }
  }
  ippDelete(response);
  return values;
}

std::vector<std::string> PrivateCupsScheduler::completed_job_names(const std::string& name,
                                                                   std::size_t at_least) const {
  const auto give_up = std::chrono::steady_clock::now() + kGenerously;
  std::vector<std::string> names;
  for (;;) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, not just the caller's own.
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    names.clear();
    for (int i = 0; i < count; ++i) names.emplace_back(jobs[i].title);
    cupsFreeJobs(count, jobs);
    // The check comes after a query, so the scheduler is asked at least once. When the time is up
    // the list may be shorter than at_least.
    if (names.size() >= at_least || std::chrono::steady_clock::now() >= give_up) return names;
    std::this_thread::sleep_for(100ms);
  }
}

// Asks once and does not wait. Unfinished jobs count too, so one held in a stopped queue is listed
// here but not by completed_job_names.
std::vector<std::string> PrivateCupsScheduler::job_names(const std::string& name) const {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<std::string> names;
  // The titles belong to the job array and are copied before it is freed.
  for (int i = 0; i < count; ++i) names.emplace_back(jobs[i].title);
  cupsFreeJobs(count, jobs);
  return names;
}

}  // namespace printing_test
