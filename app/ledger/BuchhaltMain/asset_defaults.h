#pragma once
// What the fixed assets need in every new company before the first asset
// can be depreciated and posted: the asset accounts of the ledger constants
// (accrual, special depreciation, loss and gain on disposal), the memo value
// and low-value limit of the country, and the asset groups with their asset
// and depreciation accounts, all taken from the company's chart.
#include <string>

#include "win/types.h"

namespace ktutils {
struct NewCompany;
}

namespace buchhaltmain {

// Writes the asset defaults of the company's chart into the company file
// (the step every new company runs): the settings go into the ledger
// constants record (made when missing, its other values kept), a group is
// stored unless its number is taken. An account the file's chart lacks or
// holds with another kind is left out. A company without a shipped chart
// gets only the values of its country. False when the file cannot be
// written.
bool WriteAssetDefaults(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company);

}  // namespace buchhaltmain
