// LPT1 on a CUPS queue, against a scheduler the test starts itself: the bytes arrive exactly as
// printed, one job per print job named after the program, and a queue that cannot print is 25.
#include <gtest/gtest.h>

#include <memory>

#include "app/host_print_desk.h"
#include "app/modules.h"
#include "app/printing_commands.h"
#include "machine/alignment_card.h"
#include "machine/failure.h"
#include "tests/printing/cups_scheduler.h"
#include "tests/printing/printing_support.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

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
    return std::make_unique<app::PrinterConnection>(cups->raw_printer(name, 10),
                                                    folder.path() / "last-job.prn");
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
  EXPECT_TRUE(scheduler->completed_job_names(name).empty());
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

TEST_F(CupsSinkTest, TheAlignmentCardGoesToTheChosenQueue) {
  const auto name = queue("ALIGN");
  auto connection = connection_to(name);
  app::HostPrintDesk desk(*connection, {folder.path(), std::nullopt, folder.path() / "P.TXT"}, {},
                          app::PrinterFixed::kNo, app::Viewer::kNone, 10);
  const auto outcome = desk.print_alignment_card();
  EXPECT_TRUE(outcome.done) << outcome.text;
  const std::string card = machine::alignment_card();
  EXPECT_EQ(scheduler->captured(name, card.size()), card);
  const auto jobs = scheduler->completed_job_names(name, 1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].starts_with("MAILER ")) << jobs[0];

  ASSERT_TRUE(scheduler->stop_queue(name));
  const auto refused = desk.print_alignment_card();
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.text, "ALIGN: the printer is stopped (Paused)");
}

TEST_F(CupsSinkTest, PrintSheetSendsThePdfOfTheSheets) {
  const auto name = queue("SHEETS");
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
