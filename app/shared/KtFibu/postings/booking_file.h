#pragma once
// The booking exchange file: complete ledger postings carried from one
// company to another as text.
//
// The file is Windows-1252 text with CR LF line ends. It starts with the
// version line "#§V;3.5" and the date line "#§D;<date>"; then every posting
// is an H line (header), its N lines (the lines the user keyed; automatic
// tax, discount, rounding and statistics lines are left out), its O lines
// (open-item movements) and an E line. Every field is preceded by ';'.
//
// Field forms shared by writer and reader: periods "PP/YYYY", dates
// "DD.MM.YYYY", yes/no "J" or "N", amounts with two decimals and a comma
// ("-1234,50"; the reader also takes a point), numbers in decimal. A ';'
// inside a text field is written as "\;", a backslash as "\\".
//
// The import replays every posting through the posting engine, which makes
// the automatic lines, open items and balances of the receiving company
// itself. The whole file is one transaction: a damaged line (the message
// names the line and the field) or a failing posting leaves the books as
// they were. Each imported file is recorded by its content (SHA-256) in
// $bBuchImport with the postings; the same content again is posted only
// when the user confirms it.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Bits of the open-item kind mask of the export.
inline constexpr int kExportOpRE = 0x01;     // kind 1, purchase invoices
inline constexpr int kExportOpRA = 0x02;     // kind 3, sales invoices
inline constexpr int kExportOpZE = 0x04;     // kind 4, incoming payments
inline constexpr int kExportOpZA = 0x08;     // kind 2, outgoing payments
inline constexpr int kExportOpOther = 0x10;  // every other kind, 0 included
inline constexpr int kExportOpAll = 0x1F;

}  // namespace ktfibu

// Writes the postings of the periods von..bis whose open-item kind the mask
// selects (and, when buchFlag is nonzero, whose posting flag equals it) to
// the file, replacing it. belegWaehrung: postings in a foreign voucher
// currency are written in that currency. Shows the count or the failure;
// 1 on success.
int FibuExportBuchungenEx(HWND window, PERIODE von, PERIODE bis, int opArtMaske, const char* path, DWORD buchFlag,
                          int belegWaehrung);
int FibuExportBuchungen(HWND window, PERIODE von, PERIODE bis, int opArtMaske, const char* path);

// Reads the file's bytes as the import does, without a company and without
// posting: true when every line and field would be taken; else reason and
// lineNumber name the first line or field refused.
bool CheckBookingFile(const std::string& bytes, std::string& reason, int& lineNumber);

// Posts the file; 1 when every posting was posted and committed. Shows the
// failure with its line, or the count with the offer to delete the file.
int FibuImportBuchungen(HWND window, const char* path);
