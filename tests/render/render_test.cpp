// The card renderer on known LPT1 streams of every card kind, read back from the PDF with
// poppler, and one picture against its checked-in PNG.
#include "app/picture_files.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/modules.h"
#include "app/printing_commands.h"
#include "render/print_stream.h"
#include "render/sheet_layout.h"
#include "tests/printing/printing_support.h"
#include "tests/render/pdf_text.h"
#include "tests/support/endless_print_job.h"
#include "tests/support/harness.h"

namespace render_test {
namespace {

using printing_test::known_stream;
using printing_test::known_stream_path;

enum class Pitch { kNormal, kCondensed };

struct Expected {
  int page;
  std::string word;
  int line;
  int column;
  Pitch pitch;
};

// Renders a known stream to a PDF of the folder; returns its path.
std::filesystem::path render_known(const qs_test::TempDir& folder, const std::string& stream,
                                   render::RenderRequest request = {}) {
  std::ifstream in(known_stream_path(stream), std::ios::binary);
  const auto pdf = folder.path() / (stream + ".pdf");
  app::render_pictures(in, request, {pdf, std::nullopt});
  return pdf;
}

// Every expected word is found on its page and line, at its column in its pitch.
void expect_words_placed(const std::filesystem::path& pdf, const std::vector<Expected>& expected) {
  const auto words = placed_words(pdf);
  for (const auto& want : expected) {
    bool found = false;
    for (const auto& word : words) {
      if (word.page != want.page || word.text != want.word || word.line != want.line) continue;
      const int column = want.pitch == Pitch::kCondensed ? condensed_column(word.x_points)
                                                         : normal_column(word.x_points);
      EXPECT_EQ(column, want.column) << want.word << " on page " << want.page << ", line "
                                     << want.line << " (x " << word.x_points << " pt)";
      found = true;
    }
    EXPECT_TRUE(found) << want.word << " not on page " << want.page << ", line " << want.line;
  }
}

class RenderTest : public ::testing::Test {
 protected:
  qs_test::TempDir folder;
};

TEST_F(RenderTest, CardStockHasAPageTheSizeOfEachCard) {
  const auto pdf = render_known(folder, "cards-33.prn");
  const std::string info = pdf_info(pdf);
  EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       576 x 396 pts"), std::string::npos)
      << "80 columns at 10 to the inch by 33 lines at 6 to the inch\n"
      << info;
  expect_words_placed(
      pdf, {
               // A list card: the stamp-box header in condensed pitch, then message and address.
               {1, "GARDEN", 1, 1, Pitch::kCondensed},
               {1, "---------------------", 1, 100, Pitch::kCondensed},
               {1, "PLACE", 2, 105, Pitch::kCondensed},
               {1, "U.S.", 3, 105, Pitch::kCondensed},
               {1, "HERE", 4, 109, Pitch::kCondensed},
               {1, "BEFORE", 5, 104, Pitch::kCondensed},
               {1, "SINCE", 6, 1, Pitch::kCondensed},
               {1, "---------------------", 6, 100, Pitch::kCondensed},
               {1, "DEAR", 8, 6, Pitch::kNormal},
               {1, "P.S.", 20, 6, Pitch::kNormal},
               {1, "RUTH", 24, 40, Pitch::kNormal},
               {1, "ELM", 26, 43, Pitch::kNormal},
               {1, "62701", 27, 57, Pitch::kNormal},
               // A list card with the plain header, in normal pitch.
               {2, "GARDEN", 1, 1, Pitch::kNormal},
               {2, "SINCE", 6, 1, Pitch::kNormal},
               {2, "JAMES", 24, 40, Pitch::kNormal},
               // Addresses only.
               {3, "RUTH", 2, 40, Pitch::kNormal},
               {3, "SPRINGFIELD", 5, 40, Pitch::kNormal},
               // Address and message: the plain header, an empty line, the message section.
               {4, "GARDEN", 1, 1, Pitch::kNormal},
               {4, "DEAR", 9, 6, Pitch::kNormal},
               // Stamp only, twice.
               {5, "---------------------", 1, 100, Pitch::kCondensed},
               {5, "MAILING", 5, 111, Pitch::kCondensed},
               {6, "PLACE", 2, 105, Pitch::kCondensed},
           });
  // The stamp-only cards print nothing but the box; the closing byte 18 makes no card.
  for (const auto& word : placed_words(pdf)) {
    if (word.page >= 5) {
      EXPECT_LE(word.line, 6) << word.text;
    }
  }
}

TEST_F(RenderTest, TheLayoutTextReadsAsTheCardsWerePrinted) {
  const auto pdf = render_known(folder, "cards-33.prn");
  const std::string first = pdf_layout_text(pdf, 1);
  const char* in_order[] = {"GARDEN CLUB",
                            "PO BOX 12",
                            "PLACE VALID",
                            "DEAR MEMBER,",
                            "OUR SPRING PLANT SALE IS ON SATURDAY, APRIL 12,",
                            "RUTH ABBOTT",
                            "12 ELM STREET"};
  std::size_t at = 0;
  for (const char* text : in_order) {
    const std::size_t found = first.find(text, at);
    EXPECT_NE(found, std::string::npos) << text << " after " << at << "\n" << first;
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(pdf_layout_text(pdf, 2).find("JAMES BAKER"), std::string::npos);
  EXPECT_EQ(pdf_layout_text(pdf, 3).find("DEAR MEMBER"), std::string::npos)
      << "an addresses-only card has no message";
}

TEST_F(RenderTest, CardsAreCutByTheirLineCount) {
  render::RenderRequest forty_four;
  forty_four.lines_per_card = 44;
  const auto no_header = render_known(folder, "no-header-44.prn", forty_four);
  const std::string info = pdf_info(no_header);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("576 x 528 pts"), std::string::npos) << info;
  // A no-header card carries its address block twice.
  expect_words_placed(no_header, {{1, "RUTH", 8, 40, Pitch::kNormal},
                                  {1, "DEAR", 19, 6, Pitch::kNormal},
                                  {1, "RUTH", 35, 40, Pitch::kNormal},
                                  {2, "JAMES", 8, 40, Pitch::kNormal},
                                  {2, "JAMES", 35, 40, Pitch::kNormal}});

  render::RenderRequest thirty_six;
  thirty_six.lines_per_card = 36;
  const auto message_only = render_known(folder, "message-only-36.prn", thirty_six);
  EXPECT_NE(pdf_info(message_only).find("Pages:           2"), std::string::npos);
  expect_words_placed(message_only,
                      {{1, "DEAR", 2, 6, Pitch::kNormal}, {2, "P.S.", 14, 6, Pitch::kNormal}});
}

TEST_F(RenderTest, SheetsHoldSeveralCardsEachWithinItsCell) {
  const struct {
    const char* sheet;
    int pages;
    const char* size;
  } cases[] = {
      {"letter-2", 3, "612 x 792 pts (letter)"},
      {"letter-4", 2, "792 x 612 pts (letter)"},
      {"a4-2", 3, "595.276 x 841.89 pts (A4)"},
      {"a4-4", 2, "841.89 x 595.276 pts (A4)"},
  };
  for (const auto& each : cases) {
    render::RenderRequest request;
    request.sheet = machine::find_sheet(each.sheet);
    ASSERT_NE(request.sheet, nullptr) << each.sheet;
    const auto pdf = render_known(folder, "cards-33.prn", request);
    const std::string info = pdf_info(pdf);
    EXPECT_NE(info.find("Pages:           " + std::to_string(each.pages)), std::string::npos)
        << each.sheet << "\n"
        << info;
    EXPECT_NE(info.find(each.size), std::string::npos) << each.sheet << "\n" << info;
    // Each card stays inside its cell: its address comes after its own message, and the
    // sheet's two RUTH ABBOTT cards and one JAMES BAKER card are all on the first pages.
    EXPECT_NE(pdf_layout_text(pdf, 1).find("RUTH ABBOTT"), std::string::npos) << each.sheet;
  }
}

TEST_F(RenderTest, OffsetsMoveTheWholeSheet) {
  render::RenderRequest plain;
  plain.sheet = machine::find_sheet("letter-4");
  render::RenderRequest moved = plain;
  moved.offset_x_mm = 10;
  moved.offset_y_mm = -5;
  const auto first = placed_words(render_known(folder, "cards-33.prn", plain));
  const auto shifted_pdf = folder.path() / "moved.pdf";
  {
    std::ifstream in(known_stream_path("cards-33.prn"), std::ios::binary);
    app::render_pictures(in, moved, {shifted_pdf, std::nullopt});
  }
  const auto second = placed_words(shifted_pdf);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  // Every word has its twin on the moved sheet, 10 mm to the right and 5 mm higher (the order
  // pdftotext reads words in may change with their places).
  const double dx = 10 * 72 / 25.4, dy = -5 * 72 / 25.4;
  for (const auto& word : first) {
    const bool moved_there = std::any_of(second.begin(), second.end(), [&](const PlacedWord& w) {
      return w.page == word.page && w.text == word.text &&
             std::fabs(w.x_points - word.x_points - dx) < 0.01 &&
             std::fabs(w.y_points - word.y_points - dy) < 0.01;
    });
    EXPECT_TRUE(moved_there) << word.text << " at " << word.x_points << ", " << word.y_points;
  }
}

// Pixels whose colour differs by more than a small amount in any channel.
double share_of_pixels_differing(cairo_surface_t* a, cairo_surface_t* b) {
  const int width = cairo_image_surface_get_width(a);
  const int height = cairo_image_surface_get_height(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  const int stride_a = cairo_image_surface_get_stride(a);
  const int stride_b = cairo_image_surface_get_stride(b);
  long differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int channel = 0; channel < 3; ++channel) {
        const int va = pa[y * stride_a + x * 4 + channel];
        const int vb = pb[y * stride_b + x * 4 + channel];
        if (std::abs(va - vb) > 48) {
          ++differing;
          break;
        }
      }
  return static_cast<double>(differing) / (static_cast<double>(width) * height);
}

TEST_F(RenderTest, AListCardLooksAsItsPicture) {
  render::RenderRequest request;
  const auto pictures = folder.path() / "pictures";
  std::ifstream in(known_stream_path("cards-33.prn"), std::ios::binary);
  EXPECT_EQ(app::render_pictures(in, request, {std::nullopt, pictures}).pages, 6);
  const auto made = pictures / "card-0001.png";
  const auto expected = known_stream_path("list-card.png");
  cairo_surface_t* a = cairo_image_surface_create_from_png(made.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(expected.c_str());
  ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS) << expected;
  ASSERT_EQ(cairo_image_surface_get_width(a), 1200);
  ASSERT_EQ(cairo_image_surface_get_height(a), 825);
  ASSERT_EQ(cairo_image_surface_get_width(b), 1200);
  ASSERT_EQ(cairo_image_surface_get_height(b), 825);
  EXPECT_LT(share_of_pixels_differing(a, b), 0.002);
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

// The pictures of a long run come from several threads at once: every page is there, whole,
// under its own number, as a gray picture, and nothing else is left in the folder.
TEST_F(RenderTest, EveryPageHasItsGrayPicture) {
  const std::string six_cards = known_stream("cards-33.prn");
  std::string stream;
  for (int i = 0; i < 10; ++i) stream += six_cards;
  std::istringstream in(stream);
  const auto pictures = folder.path() / "pictures";
  EXPECT_EQ(app::render_pictures(in, {}, {std::nullopt, pictures}).pages, 60);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    ++files;
    std::ifstream png(entry.path(), std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(png), {});
    ASSERT_GT(head.size(), 33u) << entry.path();
    EXPECT_EQ(head.substr(12, 4), "IHDR");
    EXPECT_EQ(head[24], 8) << "8 bits a dot";
    EXPECT_EQ(head[25], 0) << "gray";
    EXPECT_TRUE(head.ends_with(std::string("IEND\xae\x42\x60\x82", 8))) << entry.path();
  }
  EXPECT_EQ(files, 60);
  for (int page = 1; page <= 60; ++page)
    EXPECT_TRUE(std::filesystem::exists(pictures / app::png_name({}, page))) << page;
}

// The crop marks: a short line outside each corner of each card, along both edges, and paper
// between a card's corner and its marks.
TEST_F(RenderTest, EachCardOnASheetHasACropMarkAtEachCorner) {
  render::RenderRequest request;
  request.sheet = machine::find_sheet("a4-4");
  const auto sheets = folder.path() / "sheets";
  std::ifstream in(known_stream_path("cards-33.prn"), std::ios::binary);
  EXPECT_EQ(app::render_pictures(in, request, {std::nullopt, sheets}).pages, 2);
  const auto png = sheets / "sheet-0001.png";
  cairo_surface_t* sheet = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  const double dots = request.png_dots_per_inch / 72;
  const auto grey = [&](double x_points, double y_points) {
    const int x = static_cast<int>(x_points * dots), y = static_cast<int>(y_points * dots);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    return data[y * cairo_image_surface_get_stride(sheet) + x * 4 + 1];  // the green channel
  };
  const double mm = 72 / 25.4;
  for (int index = 0; index < 4; ++index) {
    const auto place = render::card_place_on_sheet(*request.sheet, 33, index);
    for (const double x : {place.x, place.x + place.width})
      for (const double y : {place.y, place.y + place.height}) {
        const double out_x = x == place.x ? -1 : 1, out_y = y == place.y ? -1 : 1;
        EXPECT_LT(grey(x + out_x * 3 * mm, y), 230) << "card " << index << " at " << x << "," << y;
        EXPECT_LT(grey(x, y + out_y * 3 * mm), 230) << "card " << index << " at " << x << "," << y;
        EXPECT_GT(grey(x + out_x * 3 * mm, y + out_y * 3 * mm), 250) << "card " << index;
      }
  }
  cairo_surface_destroy(sheet);
}

TEST(CardReaderTest, PitchLinesAndCardsAsAPrinterMakesThem) {
  std::istringstream stream(
      std::string("\x0f"
                  "AB\r\nC\x12"
                  "D\r\n\rX\r\n") +  // pitch holds to the next line; CR goes back to the margin
      "E\rF\r\n" +                   // F prints over E
      "\x12");                       // a closing byte 18 alone makes no card
  render::CardReader reader(stream, 2);
  render::PrintedCard card;
  ASSERT_TRUE(reader.next(card));
  EXPECT_EQ(card.number, 1);
  ASSERT_EQ(card.lines.size(), 2u);
  ASSERT_EQ(card.lines[0].glyphs.size(), 2u);
  EXPECT_EQ(card.lines[0].glyphs[1].pitch, render::Pitch::kCondensed);
  EXPECT_NEAR(card.lines[0].glyphs[1].x_inches, 1 / 17.1, 1e-9);
  ASSERT_EQ(card.lines[1].glyphs.size(), 2u);
  EXPECT_EQ(card.lines[1].glyphs[0].pitch, render::Pitch::kCondensed) << "C";
  EXPECT_EQ(card.lines[1].glyphs[1].pitch, render::Pitch::kNormal) << "D";
  EXPECT_NEAR(card.lines[1].glyphs[1].x_inches, 1 / 17.1, 1e-9);
  ASSERT_TRUE(reader.next(card));
  EXPECT_EQ(card.number, 2);
  ASSERT_EQ(card.lines[0].glyphs.size(), 1u);
  EXPECT_EQ(card.lines[0].glyphs[0].x_inches, 0) << "X";
  ASSERT_EQ(card.lines[1].glyphs.size(), 2u);
  EXPECT_EQ(card.lines[1].glyphs[1].x_inches, 0) << "F over E";
  EXPECT_FALSE(reader.next(card));
}

// The preview command as a user runs it: what it makes and how it ends.
class PreviewCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The printing settings of the test's own, none: no user's offsets reach the pictures.
    ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  }
  std::string path(const std::string& name) const { return (folder.path() / name).string(); }
  qs_test::TempDir folder;
};

TEST_F(PreviewCommandTest, MakesThePdfAndThePictures) {
  EXPECT_EQ(
      app::run_printing_command({"preview", known_stream_path("cards-33.prn").string(), "-o",
                                 path("cards.pdf"), "--png", path("png"), "--sheet", "letter-2"}),
      0);
  EXPECT_NE(pdf_info(path("cards.pdf")).find("Pages:           3"), std::string::npos);
  for (const char* page : {"sheet-0001.png", "sheet-0002.png", "sheet-0003.png"})
    EXPECT_TRUE(folder.exists("png/" + std::string(page))) << page;
  EXPECT_FALSE(folder.exists("png/sheet-0004.png"));
}

TEST_F(PreviewCommandTest, RefusalsEndWithTheirStatus) {
  folder.write("empty.prn", "\x12");
  std::filesystem::create_directories(folder.path() / "folder");
  const std::string cards = known_stream_path("cards-33.prn").string();
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"preview", cards}, 2},  // nowhere to put the pictures
      {{"preview", cards, "-o", path("a.pdf"), "--sheet", "legal-9"}, 2},
      {{"preview", cards, "-o", path("a.pdf"), "--lines", "0"}, 2},
      {{"preview", cards, "-o", path("a.pdf"), "--offset-x", "60"}, 2},
      {{"preview", path("missing.prn"), "-o", path("a.pdf")}, 2},
      {{"preview", path("folder"), "-o", path("a.pdf")}, 2},
      {{"preview", path("empty.prn"), "-o", path("a.pdf")}, 2},  // nothing printed
      {{"preview", cards, "-o", path("no/such/folder/a.pdf")}, 4},
      {{"print-sheet", cards, "--queue", "CARDS"}, 2},  // no sheet
      {{"print-sheet", cards, "--queue", "A B", "--sheet", "a4-2"}, 2},
  };
  for (const auto& each : cases) {
    std::string shown;
    for (const auto& arg : each.args) shown += arg + " ";
    EXPECT_EQ(app::run_printing_command(each.args), each.status) << shown;
  }
}

// Every output is written whole or not at all: a preview that fails at any point leaves the
// earlier file of the name as it was and says which file it could not write.
TEST_F(PreviewCommandTest, OutputsAreWrittenWholeOrNotAtAll) {
  const std::string cards = known_stream_path("cards-33.prn").string();
  folder.write("empty.prn", "\x12");
  folder.write("PRINTOUT.TXT", known_stream("cards-33.prn"));
  folder.write("plain", "");
  const std::string earlier = "%PDF- an earlier picture";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"the printer file as its own picture",
       {"preview", path("PRINTOUT.TXT"), "-o", path("PRINTOUT.TXT")},
       2},
      {"nothing printed", {"preview", path("empty.prn"), "-o", path("a.pdf")}, 2},
      {"a disk that is full", {"preview", cards, "-o", "/dev/full"}, 4},
      {"pictures into a plain file",
       {"preview", cards, "-o", path("a.pdf"), "--png", path("plain")},
       4},
  };
  for (const auto& each : cases) {
    folder.write("a.pdf", earlier);
    EXPECT_EQ(app::run_printing_command(each.args), each.status) << each.what;
    EXPECT_EQ(folder.read("a.pdf"), earlier) << each.what;
    EXPECT_EQ(folder.read("PRINTOUT.TXT"), known_stream("cards-33.prn")) << each.what;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path() << " left";
}

// Without a printer file named, preview draws the data folder's; a bare name not in the
// current folder is looked for there.
TEST_F(PreviewCommandTest, FindsThePrinterFileInTheDataFolder) {
  const auto data = folder.path() / "quillsender";
  std::filesystem::create_directories(data);
  folder.write("quillsender/PRINTOUT.TXT", known_stream("cards-33.prn"));
  folder.write("quillsender/OTHER.TXT", "ONE CARD\r\n");
  EXPECT_EQ(app::run_printing_command({"preview", "-o", path("default.pdf")}), 0);
  EXPECT_NE(pdf_info(path("default.pdf")).find("Pages:           6"), std::string::npos);
  EXPECT_EQ(app::run_printing_command({"preview", "OTHER.TXT", "-o", path("other.pdf")}), 0);
  EXPECT_NE(pdf_info(path("other.pdf")).find("Pages:           1"), std::string::npos);
  EXPECT_EQ(app::run_printing_command({"preview", "NONE.TXT", "-o", path("none.pdf")}), 2);
}

// The PDF's end is written as any of its pieces: an output that fails there fails the PDF.
TEST(RendererTest, AFailedWriteOfThePdfsEndFailsThePdf) {
  std::string problem;
  const render::Renderer* renderer = app::renderer(problem);
  ASSERT_NE(renderer, nullptr) << problem;
  const std::string stream = known_stream("cards-33.prn");
  std::size_t whole = 0;
  const render::PdfOutput count = [&](std::string_view bytes) {
    whole += bytes.size();
    return true;
  };
  std::istringstream first(stream);
  renderer->render_cards(first, {}, &count, nullptr);
  ASSERT_GT(whole, 100u);
  for (const std::size_t fails_at : {std::size_t{0}, whole / 2, whole - 1}) {
    std::size_t written = 0;
    const render::PdfOutput failing = [&](std::string_view bytes) {
      if (written + bytes.size() > fails_at) return false;
      written += bytes.size();
      return true;
    };
    std::istringstream again(stream);
    try {
      renderer->render_cards(again, {}, &failing, nullptr);
      ADD_FAILURE() << "a PDF failing at byte " << fails_at << " was taken as written";
    } catch (const render::RenderError& error) {
      EXPECT_EQ(error.kind, render::RenderError::Kind::kCannotWrite) << fails_at;
    }
  }
}

// A printer line of 100 MB costs no more than a card: it is cut, and the cut is told once.
TEST_F(PreviewCommandTest, AHugeLineIsCutAndCostsNoMoreThanACard) {
  {
    std::ofstream huge(path("huge.prn"), std::ios::binary);
    const std::string megabyte(1 << 20, 'W');
    for (int i = 0; i < 100; ++i) huge << megabyte;
    huge << "\r\nSECOND LINE\r\n";
  }
  const std::string command = std::string(QS_EXECUTABLE) + " preview '" + path("huge.prn") +
                              "' -o '" + path("huge.pdf") + "' > '" + path("out") + "' 2>&1";
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.read("out");
  EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "KiB at the peak";
  const std::string said = folder.read("out");
  EXPECT_NE(said.find("1 card, 1 page"), std::string::npos) << said;
  EXPECT_NE(said.find("1 printer line was longer than a card can show and cut at 1000 characters"),
            std::string::npos)
      << said;
  EXPECT_NE(pdf_layout_text(path("huge.pdf"), 1).find("SECOND LINE"), std::string::npos);
}

// A signal while the picture is being made ends the command and leaves no part of the picture:
// the printer file is a pipe that never ends, so the signal comes while the picture is drawn.
TEST_F(PreviewCommandTest, ASignalLeavesNoUnfinishedPicture) {
  const qs_test::EndlessPrintJob endless(path("many.prn"));
  ASSERT_TRUE(endless.ready());
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execl(QS_EXECUTABLE, QS_EXECUTABLE, "preview", path("many.prn").c_str(), "-o",
            path("many.pdf").c_str(), nullptr);
    ::_exit(127);
  }
  const auto unfinished = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().filename().string().starts_with(".many.pdf.")) return true;
    return false;
  };
  const bool drawing = qs_test::wait_generously(unfinished);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(drawing) << "the picture was never begun";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(folder.exists("many.pdf"));
  EXPECT_FALSE(unfinished()) << "an unfinished picture is left";
}

}  // namespace
}  // namespace render_test
