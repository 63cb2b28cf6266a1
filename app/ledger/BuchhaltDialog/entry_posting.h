#pragma once
// What both posting masks need beside their rows: the posting memo with
// the toolbar's memo button, the posting text with its macros
// (mask_rules.h) and the %O macro from the open-item rows of the assignment
// dialog, and those rows put onto the posting handle.
#include <string>
#include <vector>

#include "BuchhaltDialog/mask_rules.h"
#include "KtFibu/open_items/op_assignment.h"
#include "KtFibu/postings/flat_posting.h"
#include "win/types.h"

namespace buchhalt {

// Bitmaps of the toolbar's memo button: a memo exists, none.
inline constexpr int kMemoBitmap = 85;
inline constexpr int kMemoEmptyBitmap = 88;

// The memo in the run time's text editor (caption "Buchungsmemo"); the memo
// button follows. True when the user took the text over.
bool EditPostingMemo(HWND mainWindow, std::string* memo);
// The toolbar's memo button shows whether a memo exists.
void ShowMemoButton(HWND mainWindow, bool hasMemo);

// The text expanded with the open-item numbers joined for %O, or, when that
// passes kLongestPostingText characters, with the short form ("Kein OP",
// one number, or the first "..." the last).
std::string PostingTextWithItems(const std::string& text, TextMacros values, const std::vector<std::string>& numbers);
// The numbers of the open-item rows.
std::vector<std::string> OpNumbers(const ktfibu::OpZeilen& rows);

// True when a posting can go to the period (one of the open periods), else
// false after saying why with words: the period is closed, or no fiscal
// year holds it.
bool PeriodBookable(HWND owner, HWND mainWindow, PERIODE periode);
// The period as the masks name it ("Januar 2026").
std::string PeriodText(HWND mainWindow, PERIODE periode);

// One open-item row onto the open posting: a new item for a row marked new,
// else a movement of the existing item. What BuchungAddOp answers.
bool AddOpZeile(BUCHHANDLE handle, const ktfibu::OpZeile& row, DWORD opFlags);

}  // namespace buchhalt
