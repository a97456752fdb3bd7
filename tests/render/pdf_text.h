// Reading a rendered PDF back as a person's eye would: poppler's pdfinfo and pdftotext.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace render_test {

// A word of the PDF where it prints: its page (from 1), its line (from 1, six to the inch
// from the top of its card) and the left edge of its first character in points.
struct PlacedWord {
  int page = 0;
  std::string text;
  int line = 0;
  double x_points = 0;
  double y_points = 0;  // the top of the word's box
};

// pdfinfo's "Key: value" lines as one text.
std::string pdf_info(const std::filesystem::path& pdf);
// pdftotext -layout of one page.
std::string pdf_layout_text(const std::filesystem::path& pdf, int page);
// Every word of the PDF with its place, from pdftotext -bbox; lines counted on a page of
// cards from its top.
std::vector<PlacedWord> placed_words(const std::filesystem::path& pdf);

// The column (from 1) of a left edge, at 10 or 17.1 characters to the inch.
int normal_column(double x_points);
int condensed_column(double x_points);

}  // namespace render_test
