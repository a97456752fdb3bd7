// The printing screen's items (where LPT1 leads, lining up, the picture of the last print job and
// its cards on a sheet printer) and where they and their values stand.
#pragma once

#include <array>
#include <string_view>

namespace mailer {

enum class PrintingAction {
  kPrinterKind,     // the printer file, a CUPS queue or a device node, picked by its number
  kPrinterName,     // the printer file, the queue's name or the device node
  kNewPrinterFile,  // empties the printer file for a new start
  kAlignmentCard,   // prints the alignment card where LPT1 leads
  kSheet,           // card stock or one of the sheets, in turn
  kOffsetAcross,    // the sheet layout's offsets, in millimetres
  kOffsetDown,
  kPicture,        // the last print job as a PDF, offered to the viewer
  kSheetsToQueue,  // the last print job on the sheet layout, to a CUPS queue with a driver
  kBack,
};

struct PrintingItem {
  int row;
  std::string_view text;  // padded to the bar's width
  PrintingAction action;
};

inline constexpr std::array<PrintingItem, 10> kPrintingItems = {{
    {4, "  PRINTER                            ", PrintingAction::kPrinterKind},
    {5, "  PRINTER FILE, QUEUE OR DEVICE      ", PrintingAction::kPrinterName},
    {6, "  START A NEW PRINTER FILE           ", PrintingAction::kNewPrinterFile},
    {8, "  PRINT THE ALIGNMENT CARD           ", PrintingAction::kAlignmentCard},
    {9, "  SHEET LAYOUT                       ", PrintingAction::kSheet},
    {10, "  SHEET OFFSET ACROSS (MM)           ", PrintingAction::kOffsetAcross},
    {11, "  SHEET OFFSET DOWN (MM)             ", PrintingAction::kOffsetDown},
    {14, "  PICTURE OF THE LAST PRINT JOB      ", PrintingAction::kPicture},
    {15, "  PRINT THE LAST JOB ON SHEETS       ", PrintingAction::kSheetsToQueue},
    {16, "  BACK TO THE MENU                   ", PrintingAction::kBack},
}};

inline constexpr int kPrintingValueColumn = 50;
inline constexpr int kPrintingValueWidth = 28;  // columns 50 to 77
// The notices and questions: rows 18 to 23, columns 4 to 77.
inline constexpr int kPrintingNoticeTop = 18;
inline constexpr int kPrintingNoticeBottom = 23;
inline constexpr int kPrintingNoticeColumn = 4;
inline constexpr int kPrintingNoticeWidth = 74;

}  // namespace mailer
