/*
 * Runs poppler's command-line tools on a PDF and hands back what they print, either as plain text
 * or as words with their places. Each run goes through one helper, which keeps the output in a
 * file beside the PDF. The column functions then turn a word's left edge into a print column.
 */
#include "tests/render/pdf_text.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/printing/cups_scheduler.h"

namespace render_test {
namespace {

std::string output_of(const std::vector<std::string>& arguments, const std::filesystem::path& pdf) {
  // Runs on the same PDF share this file, so it is removed first: a failed run can't pass off
  // earlier output as its own.
  const auto out = std::filesystem::path(pdf).replace_extension(".out.txt");
  std::filesystem::remove(out);
  if (printing_test::run_program(arguments, out) != 0) return "(" + arguments[0] + " failed)";
  std::ifstream in(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string pdf_info(const std::filesystem::path& pdf) {
  return output_of({"pdfinfo", pdf.string()}, pdf);
}

std::string pdf_layout_text(const std::filesystem::path& pdf, int page) {
  return output_of({"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                    pdf.string(), "-"},
                   pdf);
}

std::vector<PlacedWord> placed_words(const std::filesystem::path& pdf) {
  const std::string html = output_of({"pdftotext", "-bbox", pdf.string(), "-"}, pdf);
  static const std::regex kPage("<page ");
  static const std::regex kWord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<PlacedWord> words;
  int page = 0;
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t next_page = html.find("<page ", at);
    const std::size_t next_word = html.find("<word ", at);
    if (next_word == std::string::npos) break;
    if (next_page != std::string::npos && next_page < next_word) {
      ++page;
      // Stepping one past the tag's start keeps the same page from being counted twice.
      at = next_page + 1;
      continue;
    }
    const std::size_t end = html.find("</word>", next_word);
    std::smatch match;
    const std::string element = html.substr(next_word, end + 7 - next_word);
    if (std::regex_match(element, match, kWord)) {
      const double top = std::stod(match[2]);
      const double bottom = std::stod(match[3]);
      words.push_back({page, match[4], static_cast<int>(std::floor((top + bottom) / 2 / 12)) + 1,
                       std::stod(match[1]), top});
    }
    at = end + 1;
  }
  return words;
}

int normal_column(double x_points) {
  // Rounding absorbs small drift in the edge: 280.8 / 7.2 = 39, column 40.
  return static_cast<int>(std::lround(x_points / 7.2)) + 1;
}

int condensed_column(double x_points) {
  return static_cast<int>(std::lround(x_points * 17.1 / 72)) + 1;
}

}  // namespace render_test
