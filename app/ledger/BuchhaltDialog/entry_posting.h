#pragma once
// What a posting mask needs when it writes a posting with open items: the
// posting text with its macros (mask_rules.h), the %O macro from the
// open-item rows of the assignment dialog, and those rows put onto the
// posting handle.
#include <string>

#include "BuchhaltDialog/mask_rules.h"
#include "KtFibu/open_items/op_assignment.h"
#include "KtFibu/postings/flat_posting.h"
#include "win/types.h"

namespace buchhalt {

// The text expanded with the rows' numbers joined for %O, or, when that
// passes kLongestPostingText characters, with the short form ("Kein OP",
// one number, or the first "..." the last).
std::string PostingTextWithItems(const std::string& text, TextMacros values, const ktfibu::OpZeilen& rows);

// One open-item row onto the open posting: a new item for a row marked new,
// else a movement of the existing item. What BuchungAddOp answers.
bool AddOpZeile(BUCHHANDLE handle, const ktfibu::OpZeile& row, DWORD opFlags);

}  // namespace buchhalt
