// MAILER's "PRINT THE LAST JOB ON SHEETS", driven with keys against a scheduler the test starts
// itself: the last print job's cards go as one PDF job, on the sheet layout's paper, to a queue
// with a driver, which is kept and offered the next time; a raw queue, a queue the scheduler
// does not have, a stopped queue, card stock and an empty last job are refused with why.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/host_print_desk.h"
#include "app/printer_connection.h"
#include "machine/printer.h"
#include "tests/printing/cups_scheduler.h"
#include "tests/printing/printing_support.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

// From the top of MAILER's menu, the printing item; there, from its top, Up wraps to BACK TO
// THE MENU and Up again is the sheets item.
constexpr const char* kToSheets = "<Up><Up><Enter><Up><Up><Enter>";
constexpr double kGenerousTimeoutSeconds = 60;
// Six list cards of 33 lines: two sheets of four cards.
const std::string kSixCards = "cards-33.prn";

class SheetsFromMailerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scheduler = new PrivateCupsScheduler();
    if (scheduler->problem().empty()) {
      scheduler->add_sheet_queue("OFFICE");
      scheduler->add_raw_queue("DOTMATRIX");
    }
  }
  static void TearDownTestSuite() {
    delete scheduler;
    scheduler = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(scheduler->problem(), "");
    machine::PrintSettings settings;
    settings.sheet = "a4-4";
    make_desk(settings);
  }

  // A desk over a printer file of the test's own, the settings kept in the test's folder.
  void make_desk(const machine::PrintSettings& settings) {
    connection = std::make_unique<app::PrinterConnection>(
        std::make_unique<machine::FileSink>(folder.path() / "PRINTOUT.TXT"),
        folder.path() / "last-job.prn");
    desk = std::make_unique<app::HostPrintDesk>(
        *connection,
        app::DeskPlaces{folder.path(), folder.path() / "PRINTING.CFG",
                        folder.path() / "PRINTOUT.TXT"},
        settings, app::PrinterFixed::kNo, app::Viewer::kNone, kGenerousTimeoutSeconds);
  }

  qs_test::RunResult run(const std::string& keys) {
    qs_test::RunRequest request;
    request.keys = std::string(kToSheets) + keys;
    request.printer = connection.get();
    request.print_desk = desk.get();
    return qs_test::run(request);
  }

  static PrivateCupsScheduler* scheduler;
  qs_test::TempDir folder;
  std::unique_ptr<app::PrinterConnection> connection;
  std::unique_ptr<app::HostPrintDesk> desk;
};

PrivateCupsScheduler* SheetsFromMailerTest::scheduler = nullptr;

TEST_F(SheetsFromMailerTest, TheLastJobGoesToAQueueWithADriverOnTheSheetsPaper) {
  const std::string name = "SHEETS";
  ASSERT_TRUE(scheduler->add_sheet_queue(name));
  connection->print_job("MAILRUN", known_stream(kSixCards));
  const auto asked = run("");
  // Only the queues with a driver are offered: the card printer's raw queue is not.
  EXPECT_NE(asked.row(18).find("(IDLE)"), std::string::npos) << asked.dump;
  EXPECT_EQ(asked.row(18).find("DOTMATRIX"), std::string::npos) << asked.dump;
  EXPECT_EQ(asked.text(22, 4, 48), "CUPS QUEUE FOR THE SHEETS, ITS NAME OR NUMBER ? ");

  const auto sent = run(name + "<Enter>");
  const std::string said = sent.text(18, 4, 74);
  EXPECT_TRUE(said.starts_with("SENT 6 CARDS ON 2 SHEETS TO THE QUEUE SHEETS, JOB ")) << sent.dump;
  EXPECT_GT(std::stoi(said.substr(said.find("JOB ") + 4)), 0) << said;
  EXPECT_TRUE(scheduler->captured(name, 1000).starts_with("%PDF-"));
  const auto jobs = scheduler->completed_job_names(name, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].starts_with("QUILLSENDER last print job 20")) << jobs[0];
  EXPECT_EQ(scheduler->last_job_attributes(name, {"media", "print-scaling"}),
            (std::vector<std::string>{"iso_a4_210x297mm", "none"}));
  EXPECT_EQ(folder.read("PRINTING.CFG"),
            "sink=file\ntarget=\nsheet=a4-4\noffset-x-mm=0\noffset-y-mm=0\nsheet-queue=SHEETS\n");
}

// The queue kept in the settings is offered first at the next start, and Enter alone takes it;
// a number picks from the list.
TEST_F(SheetsFromMailerTest, TheKeptQueueIsOfferedTheNextTime) {
  const std::string name = "KEPT";
  ASSERT_TRUE(scheduler->add_sheet_queue(name));
  connection->print_job("MAILER", "ONE CARD\r\n");
  EXPECT_EQ(run(name + "<Enter>").text(18, 4, 42), "SENT 1 CARD ON 1 SHEET TO THE QUEUE KEPT, ");
  std::string problem;
  make_desk(app::load_print_settings(folder.path() / "PRINTING.CFG", problem));
  ASSERT_EQ(problem, "");
  connection->print_job("MAILER", "ANOTHER CARD\r\n");
  const auto again = run("<Enter>");
  EXPECT_FALSE(again
                   .logged_starting("text 22 4 F1 CUPS QUEUE FOR THE SHEETS, ITS NAME OR NUMBER "
                                    "(ENTER ALONE: KEPT) ?")
                   .empty())
      << again.dump;
  EXPECT_EQ(again.text(18, 4, 42), "SENT 1 CARD ON 1 SHEET TO THE QUEUE KEPT, ") << again.dump;
  EXPECT_EQ(scheduler->completed_job_names(name, 2).size(), 2u);
  // A number picks from the list of the queues with a driver, in the scheduler's order.
  auto queues = desk->queues(problem);
  std::erase_if(queues, [](const machine::QueueChoice& queue) { return queue.raw; });
  const auto office = std::find_if(queues.begin(), queues.end(),
                                   [](const auto& queue) { return queue.name == "OFFICE"; });
  ASSERT_NE(office, queues.end());
  const auto picked = run(std::to_string(office - queues.begin() + 1) + "<Enter>");
  EXPECT_EQ(picked.text(18, 4, 43), "SENT 1 CARD ON 1 SHEET TO THE QUEUE OFFICE,") << picked.dump;
  EXPECT_EQ(desk->settings().sheet_queue, "OFFICE");
}

// Each refusal is said on the page with why, and sends nothing anywhere.
TEST_F(SheetsFromMailerTest, WhatCannotBeSentIsRefusedWithWhy) {
  ASSERT_TRUE(scheduler->add_sheet_queue("PAUSED"));
  ASSERT_TRUE(scheduler->stop_queue("PAUSED", "Out of sheets"));
  struct Case {
    const char* what;
    std::string sheet;
    std::string keys;
    std::string says;  // on the row after "THE SHEETS WERE NOT SENT:"
  };
  const Case cases[] = {
      {"nothing printed yet", "a4-4", "", "nothing has been printed yet"},
      {"card stock", "", "", "the sheet layout is card stock: choose a sheet layout first"},
      {"a raw queue", "a4-4", "DOTMATRIX<Enter>",
       "DOTMATRIX is a raw queue, for the card printer: it would print the PDF's"},
      {"a queue the scheduler does not have", "a4-4", "NOWHERE<Enter>",
       "the print scheduler has no queue NOWHERE (queues for sheets: "},
      {"a stopped queue", "a4-4", "PAUSED<Enter>",
       "PAUSED: the printer is stopped (Out of sheets)"},
      {"no queue", "a4-4", "<Enter>", "the sheets need a queue's name"},
  };
  for (const Case& c : cases) {
    machine::PrintSettings settings;
    settings.sheet = c.sheet;
    make_desk(settings);
    const auto result = run(c.keys);
    EXPECT_EQ(result.text(18, 4, 26), "THE SHEETS WERE NOT SENT: ") << c.what << result.dump;
    EXPECT_EQ(result.text(19, 4, static_cast<int>(c.says.size())), c.says) << c.what;
    EXPECT_EQ(result.logged_starting("tone ").back(), "tone 40 10") << c.what;
    EXPECT_EQ(desk->settings().sheet_queue, "") << c.what;
    // From the second case on there is a last job: the card stock is then what is refused.
    connection->print_job("MAILRUN", known_stream(kSixCards));
  }
  // Nothing reached the card printer, nor the stopped queue's printer.
  EXPECT_TRUE(scheduler->job_names("DOTMATRIX").empty());
  EXPECT_FALSE(std::filesystem::exists(scheduler->capture("PAUSED")));
}

// A headless run of the executable sends no sheets to the system's scheduler: only to one that
// CUPS_SERVER names, as this test's own.
TEST_F(SheetsFromMailerTest, AHeadlessRunSendsSheetsOnlyToANamedScheduler) {
  // The alignment card as the last job, the sheet layout US Letter, then the sheets item.
  folder.write("keys",
               "<Up><Up><Enter><Down><Down><Down><Enter><Down><Enter><Down><Down><Down><Down>"
               "<Enter>OFFICE<Enter>");
  const auto run_with = [&](std::vector<std::string> environment) {
    environment.insert(
        environment.end(),
        {QS_EXECUTABLE, "--keys", (folder.path() / "keys").string(), "--screen",
         (folder.path() / "screen.txt").string(), "--drive", "C=" + folder.path().string()});
    run_program(environment);
    return folder.read("screen.txt");
  };
  const std::string refused = run_with({"env", "-u", "CUPS_SERVER"});
  EXPECT_NE(refused.find("a headless run sends sheets only to the print scheduler CUPS_SERVER"),
            std::string::npos)
      << refused;
  const std::string sent = run_with({"env"});
  EXPECT_NE(sent.find("SENT 1 CARD ON 1 SHEET TO THE QUEUE OFFICE, JOB "), std::string::npos)
      << sent;
}

}  // namespace
}  // namespace printing_test
