#pragma once
// The last-posting memory: per company and participant the last posting
// keyed in a posting mask (header and lines), so that the standard mask can
// propose its lines again, and the place and visibility of the list of the
// last postings (posting_list.h).
//
// One memory for the library, opened with the module and closed with it;
// every call answers 0 while it is closed. The memory is a convenience: a
// write that fails loses only the proposal, and a missing header or line
// means nothing is proposed. The posting masks write it after the posting
// committed, so that a posting that failed is never proposed.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace buchhalt {

// The remembered header as the masks write and read it.
struct LastHeader {
    LONG lines = 0;  // main line plus contra lines; 0 = nothing remembered
    LONG bookingType = 0;
    char taxMode = '-';  // 'E', 'I' or '-'
    std::string voucherNumber;
    tagKDATE voucherDate{};
    std::string text;  // at most 80 characters are kept
};

// One remembered line: 0 the main line, k the k-th contra line.
struct LastLine {
    tagKDATE voucherDate{};
    std::string account;
    Currency debit, credit;
    LONG taxKey = 0;
    Currency tax;
};

// Longest posting text the memory keeps.
inline constexpr std::size_t kLastTextLength = 80;

}  // namespace buchhalt

// Opens the memory for the company and participant of the main window and
// places the list of the last postings where it was left (shown when it was
// visible). 0, nothing open, when the tables, the company constants or the
// participant cannot be read.
int LastBuchOpen(HWND mainWindow);
// Records the list's place and visibility, removes lines past the
// remembered posting and closes the memory. 1.
int LastBuchClose();
// The header of a new posting; its lines follow with LastBuchSetZeile.
int LastBuchSetKopf(LONG lines, LONG bookingType, char taxMode, const char* voucherNumber, tagKDATE voucherDate,
                    const char* text);
int LastBuchSetZeile(tagKDATE voucherDate, LONG line, const char* account, const Currency& debit,
                     const Currency& credit, LONG taxKey, const Currency& tax);
// The remembered header; 0 when nothing is remembered. Null outputs are
// skipped.
int LastBuchGetKopf(LONG* bookingType, char* taxMode, std::string* voucherNumber, tagKDATE* voucherDate,
                    std::string* text);
// A remembered line; 0 when the line number is not below the remembered
// line count or the line is missing.
int LastBuchGetZeile(tagKDATE* voucherDate, LONG line, std::string* account, Currency* debit, Currency* credit,
                     LONG* taxKey, Currency* tax);
