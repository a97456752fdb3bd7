// LPT1 on a CUPS queue, against a scheduler the test starts itself: the bytes arrive exactly as
// printed, one job per print job named after the program, and a queue that cannot print is 25.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "app/headless.h"
#include "app/host_print_desk.h"
#include "app/key_script.h"
#include "app/modules.h"
#include "app/printer_choice.h"
#include "app/printing_commands.h"
#include "app/programs.h"
#include "app/session.h"
#include "frame/slots.h"
#include "machine/failure.h"
#include "mailrun/alignment_card.h"
#include "tests/mailrun/mailrun_run.h"
#include "tests/printing/cups_scheduler.h"
#include "tests/printing/printing_support.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

// A printer write that must go through may take this long on a loaded machine.
constexpr double kGenerousTimeoutSeconds = 60;

class CupsSinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { scheduler = new PrivateCupsScheduler(); }
  static void TearDownTestSuite() {
    delete scheduler;
    scheduler = nullptr;
  }
  void SetUp() override { ASSERT_EQ(scheduler->problem(), ""); }

  // A fresh raw queue for the test, so that no two tests share a printer.
  std::string queue(const std::string& name) {
    EXPECT_TRUE(scheduler->add_raw_queue(name)) << "lpadmin could not add " << name;
    return name;
  }
  std::unique_ptr<app::PrinterConnection> connection_to(const std::string& name) {
    std::string problem;
    const printers::Cups* cups = app::cups(problem);
    EXPECT_NE(cups, nullptr) << problem;
    return std::make_unique<app::PrinterConnection>(
        cups->raw_printer(name, kGenerousTimeoutSeconds), folder.path() / "last-job.prn");
  }

  static PrivateCupsScheduler* scheduler;
  qs_test::TempDir folder;
};

PrivateCupsScheduler* CupsSinkTest::scheduler = nullptr;

TEST_F(CupsSinkTest, ARunArrivesByteForByteAsOneJobNamedAfterTheProgram) {
  const std::string cards = known_stream("cards-33.prn");
  const auto name = queue("RUN");
  auto connection = connection_to(name);
  const PrintRun run = print_through_machine(*connection, cards);
  EXPECT_TRUE(run.failure_codes.empty());
  // The same run's printer file: the copy the connection kept of the job.
  ASSERT_TRUE(connection->last_job());
  EXPECT_EQ(folder.read("last-job.prn"), cards);
  EXPECT_EQ(scheduler->captured(name, cards.size()), cards)
      << "bytes 15 and 18 and the closing byte 18 without a line end included";
  const auto jobs = scheduler->completed_job_names(name, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].starts_with("CARDPRINT 20")) << jobs[0];
}

TEST_F(CupsSinkTest, AStoppedQueueIsAPrinterFaultWithTheQueuesWords) {
  const auto name = queue("STOPPED");
  ASSERT_TRUE(scheduler->stop_queue(name));
  auto connection = connection_to(name);
  const PrintRun run = print_through_machine(*connection, "CARD\r\n");
  EXPECT_EQ(run.failure_codes, std::vector<int>{machine::code::kDeviceFault});
  EXPECT_NE(
      std::find(run.log.begin(), run.log.end(), "printer STOPPED: the printer is stopped (Paused)"),
      run.log.end());
  EXPECT_TRUE(scheduler->job_names(name).empty()) << "no job was made";
}

TEST_F(CupsSinkTest, APrinterOutOfPaperIs27) {
  const std::string name = "PAPEROUT";
  ASSERT_TRUE(scheduler->add_paper_out_queue(name));
  auto connection = connection_to(name);
  // The first job finds the printer out of paper; it stops its queue.
  EXPECT_TRUE(print_through_machine(*connection, "CARD\r\n").failure_codes.empty());
  ASSERT_TRUE(scheduler->wait_until_stopped(name));
  const PrintRun run = print_through_machine(*connection, "CARD\r\n");
  EXPECT_EQ(run.failure_codes, std::vector<int>{machine::code::kOutOfPaper});
  EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(), [](const std::string& line) {
    return line.starts_with("printer PAPEROUT: the printer is out of paper");
  })) << ::testing::PrintToString(run.log);
}

TEST_F(CupsSinkTest, AMissingQueueIsAPrinterFaultWithTheSchedulersWords) {
  auto connection = connection_to("NO-SUCH-QUEUE");
  const PrintRun run = print_through_machine(*connection, "CARD\r\n");
  EXPECT_EQ(run.failure_codes, std::vector<int>{machine::code::kDeviceFault});
  EXPECT_NE(std::find(run.log.begin(), run.log.end(),
                      "printer NO-SUCH-QUEUE: The printer or class does not exist."),
            run.log.end());
}

// A queue that cannot print shows MAILRUN's printer-fault box with the queue's own words on its
// blank line; the failure code stays a printer fault.
TEST_F(CupsSinkTest, TheFaultBoxGivesTheQueuesOwnWords) {
  const auto stopped = queue("CARDS");
  ASSERT_TRUE(scheduler->stop_queue(stopped, "Out of card stock"));
  const auto rejecting = queue("REJECT");
  ASSERT_TRUE(scheduler->reject_jobs(rejecting));
  const struct {
    std::string queue;
    std::string words;
  } cases[] = {
      {"OFFICE", "QUEUE OFFICE: NO SUCH QUEUE"},
      {stopped, "QUEUE CARDS IS STOPPED: OUT OF CARD STOCK"},
      {rejecting, "QUEUE REJECT IS NOT ACCEPTING JOBS"},
  };
  for (const auto& each : cases) {
    machine::PrintSettings settings;
    settings.sink = machine::SinkKind::kQueue;
    settings.target = each.queue;
    const auto printer =
        app::make_printer(settings, folder.path() / "P.TXT", kGenerousTimeoutSeconds);
    qs_test::RunRequest request;
    request.program = "MAILRUN";
    request.block[frame::slot::kJobSelector] = "5";  // the stamp-only cards
    request.keys = "1<Enter>1";  // the stamp kept, one copy; the fault box then waits
    request.printer = printer.get();
    const auto run = qs_test::run(request);
    EXPECT_EQ(run.end, machine::RunEnd::kKeysExhausted) << each.queue;
    EXPECT_NE(run.row(12).find("THE PRINTER REPORTS A FAULT"), std::string::npos) << run.dump;
    EXPECT_EQ(run.text(14, 17, 47), std::string((47 - each.words.size()) / 2, ' ') + each.words +
                                        std::string((48 - each.words.size()) / 2, ' '))
        << run.dump;
    EXPECT_EQ(run.colour(14, 17), (machine::Colour{15, 4}));
  }
}

// Keys of a script; when they are used up, the test looks at the printer while the program
// still waits for the next key.
class WatchedKeys : public machine::KeySource {
 public:
  WatchedKeys(const std::string& script, std::function<void()> when_used_up)
      : when_used_up_(std::move(when_used_up)), keys_([&] {
          std::vector<app::ScriptKey> keys;
          machine::InputError error;
          EXPECT_TRUE(app::parse_key_script(script, keys, error)) << error.message;
          return keys;
        }()) {}
  machine::Key wait() override {
    if (keys_.exhausted() && when_used_up_) std::exchange(when_used_up_, nullptr)();
    return keys_.wait();
  }
  std::optional<machine::Key> check() override { return keys_.check(); }

 private:
  std::function<void()> when_used_up_;
  app::ScriptKeys keys_;
};

// Each list run is a job of its own, closed when its last card is printed: the cards reach the
// printer before the end-of-run prompt asks anything, and the next run opens a new job.
TEST_F(CupsSinkTest, EachListRunIsOneJobClosedBeforeTheEndOfRunPrompt) {
  const auto name = queue("RUNS");
  machine::PrintSettings settings;
  settings.sink = machine::SinkKind::kQueue;
  settings.target = name;
  const auto printer =
      app::make_printer(settings, folder.path() / "P.TXT", kGenerousTimeoutSeconds);
  mailrun_test::Disk disk;
  disk.write_list("MEMBERS", {mailrun_test::member(1), mailrun_test::member(2)});

  // All records; at the end-of-run prompt, MAILRUN still waiting, the job is done.
  std::vector<std::string> jobs_while_asking;
  std::string bytes_while_asking;
  WatchedKeys keys(mailrun_test::kLoadMembers + "1", [&] {
    jobs_while_asking = scheduler->completed_job_names(name, 1);
    bytes_while_asking = scheduler->captured(name, 1);
  });
  app::VirtualClock clock;
  app::SilentBell bell;
  app::Options options;
  options.program = "MAILRUN";
  options.drives = {{'C', disk.folder().path()}};
  options.log = folder.path() / "log";
  app::Session session(options, {keys, clock, bell, *printer, nullptr},
                       mailrun_test::block_for("4"));
  EXPECT_EQ(session.run(app::linked_programs()), 3);
  const auto& log = session.machine().log().lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "cmd ~X:S=30,(1,51),(7,80),(9,25)/"), log.end());
  EXPECT_EQ(jobs_while_asking.size(), 1u);
  EXPECT_EQ(mailrun_test::streets_printed(bytes_while_asking),
            (std::vector<std::string>{"1 ELM ST", "2 ELM ST"}));
  const std::string one_run = bytes_while_asking;

  qs_test::RunRequest request;
  request.program = "MAILRUN";
  request.block = mailrun_test::block_for("4");
  request.drives = {{'C', disk.folder().path()}};
  request.printer = printer.get();
  // Two runs, then N: two jobs, each with its run's cards.
  request.keys = mailrun_test::kLoadMembers + "1y72<Enter>2<Enter>n";
  const auto two = qs_test::run(request);
  EXPECT_EQ(two.exit_status, 0) << two.dump;
  EXPECT_EQ(scheduler->completed_job_names(name, 3).size(), 3u);
  const auto all = scheduler->captured(name, 2 * one_run.size() + 1);
  EXPECT_EQ(mailrun_test::streets_printed(all),
            (std::vector<std::string>{"1 ELM ST", "2 ELM ST", "1 ELM ST", "2 ELM ST", "2 ELM ST"}));
}

// The printer screen lists the scheduler's queues to pick one by its number, and refuses a name
// the scheduler does not have.
TEST_F(CupsSinkTest, ThePrinterScreenListsTheQueues) {
  const auto first = queue("AAA");
  ASSERT_TRUE(scheduler->add_sheet_queue("AAB"));
  app::PrinterConnection connection(std::make_unique<machine::DiscardSink>(), std::nullopt);
  app::HostPrintDesk desk(connection, {folder.path(), std::nullopt, folder.path() / "P.TXT"}, {},
                          app::PrinterFixed::kNo, app::Viewer::kNone, kGenerousTimeoutSeconds);
  qs_test::RunRequest request;
  request.printer = &connection;
  request.print_desk = &desk;
  request.keys = "<Up><Up><Enter><Enter>2";  // the printing screen, its printer item, a queue
  const auto listed = qs_test::run(request);
  EXPECT_EQ(listed.text(18, 4, 42), "1 AAA (IDLE, RAW)   2 AAB (IDLE, WITH A DR") << listed.dump;
  EXPECT_EQ(listed.text(22, 4, 32), "CUPS QUEUE, ITS NAME OR NUMBER ?");
  request.keys += "1<Enter>";
  const auto picked = qs_test::run(request);
  EXPECT_EQ(picked.text(5, 50, 4), "AAA ") << picked.dump;
  EXPECT_EQ(desk.settings().target, first);
  request.keys = "<Up><Up><Enter><Enter>2NOWHERE<Enter>";
  const auto refused = qs_test::run(request);
  EXPECT_EQ(refused.text(18, 4, 12), "NOT CHANGED:");
  EXPECT_EQ(refused.text(19, 4, 40), "the print scheduler has no queue NOWHERE");
  EXPECT_EQ(desk.settings().target, first);
}

TEST_F(CupsSinkTest, TheAlignmentCardGoesToTheChosenQueue) {
  const auto name = queue("ALIGN");
  auto connection = connection_to(name);
  app::HostPrintDesk desk(*connection, {folder.path(), std::nullopt, folder.path() / "P.TXT"}, {},
                          app::PrinterFixed::kNo, app::Viewer::kNone, kGenerousTimeoutSeconds);
  const auto outcome = desk.print_alignment_card();
  EXPECT_TRUE(outcome.done) << outcome.text;
  const std::string card = mailrun::alignment_card();
  EXPECT_EQ(scheduler->captured(name, card.size()), card);
  const auto jobs = scheduler->completed_job_names(name, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].starts_with("MAILER ")) << jobs[0];

  ASSERT_TRUE(scheduler->stop_queue(name));
  const auto refused = desk.print_alignment_card();
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.text, "ALIGN: the printer is stopped (Paused)");
}

// print-sheet takes a queue with a driver: a raw queue (the card printer's) is refused with the
// queues that would do, and a queue the scheduler does not have is named.
TEST_F(CupsSinkTest, PrintSheetRefusesARawQueue) {
  ASSERT_TRUE(scheduler->add_sheet_queue("OFFICE"));
  const auto raw = queue("DOTMATRIX");
  const std::string cards = known_stream_path("cards-33.prn").string();
  const auto sheets_on = [&](const std::string& name) {
    const auto out = folder.path() / "said";
    const int status =
        run_program({QS_EXECUTABLE, "print-sheet", cards, "--queue", name, "--sheet", "a4-4"}, out);
    return std::make_pair(status, folder.read("said"));
  };
  const auto [raw_status, raw_said] = sheets_on(raw);
  EXPECT_EQ(raw_status, 2);
  EXPECT_NE(raw_said.find("DOTMATRIX is a raw queue"), std::string::npos) << raw_said;
  const auto driver_queues = raw_said.find("Print the sheets on a queue with a driver: ");
  ASSERT_NE(driver_queues, std::string::npos) << raw_said;
  EXPECT_NE(raw_said.find("OFFICE", driver_queues), std::string::npos) << raw_said;
  EXPECT_EQ(raw_said.find("DOTMATRIX", driver_queues), std::string::npos) << raw_said;
  // Nothing reached the card printer: the next job it gets is the first it prints.
  const std::string next_job = "THE NEXT JOB\r\n";
  EXPECT_TRUE(print_through_machine(*connection_to(raw), next_job).failure_codes.empty());
  EXPECT_EQ(scheduler->captured(raw, next_job.size()), next_job);
  const auto [missing_status, missing_said] = sheets_on("NOWHERE");
  EXPECT_EQ(missing_status, 5);
  EXPECT_NE(missing_said.find("the print scheduler has no queue NOWHERE"), std::string::npos)
      << missing_said;
}

TEST_F(CupsSinkTest, PrintSheetSendsThePdfOfTheSheets) {
  const std::string name = "SHEETS";
  ASSERT_TRUE(scheduler->add_sheet_queue(name));
  const int status =
      app::run_printing_command({"print-sheet", known_stream_path("cards-33.prn").string(),
                                 "--queue", name, "--sheet", "a4-4"});
  EXPECT_EQ(status, 0);
  const std::string pdf = scheduler->captured(name, 1000);
  ASSERT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 40);
  folder.write("sheets.pdf", pdf);
  const auto info = folder.path() / "info.txt";
  ASSERT_EQ(run_program({"pdfinfo", (folder.path() / "sheets.pdf").string()}, info), 0);
  const std::string text = folder.read("info.txt");
  EXPECT_NE(text.find("Pages:           2"), std::string::npos) << "6 cards, 4 to a sheet\n"
                                                                << text;
  EXPECT_NE(text.find("841.89 x 595.276 pts (A4)"), std::string::npos) << "A4 across\n" << text;
  // The sheet's paper, and the pages printed as they are, not scaled to fit.
  ASSERT_EQ(scheduler->completed_job_names(name, 1).size(), 1u);
  EXPECT_EQ(scheduler->last_job_attributes(name, {"media", "print-scaling"}),
            (std::vector<std::string>{"iso_a4_210x297mm", "none"}));

  ASSERT_TRUE(scheduler->stop_queue(name));
  EXPECT_EQ(app::run_printing_command({"print-sheet", known_stream_path("cards-33.prn").string(),
                                       "--queue", name, "--sheet", "a4-4"}),
            5);
}

}  // namespace
}  // namespace printing_test
