#pragma once
// What the asset lists share: the module's texts, the opening of a list
// form with its header, and the preset of an asset-number range.
#include <functional>
#include <string>

#include "BuchhaltMain/module_instance.h"
#include "forms/qvxform.h"
#include "utils/strings.h"
#include "win/types.h"

namespace buchhaltmain {

std::string ModuleText(UINT id);
// The module's string with printf-style arguments.
template <typename... Args>
std::string ModuleTextF(UINT id, Args... args)
{
    char* s = StringLoadf(nullptr, Instance(), id, FALSE, args...);
    std::string out = s ? s : "";
    StringFree(&s);
    return out;
}

// Opens the form of the module's form file as a print job titled `title`
// with the ledger and print currencies, binds `headerBand` without record
// as first and further header, sets page 1 and the ledger's header fields,
// lets `beforeHeader` bind what else the header needs and prints it. Null
// when the job or the form cannot be opened.
HFORM OpenListForm(HWND mainWindow, const std::string& title, const char* form, int printCurrency, int headerBand,
                   const std::function<void(HFORM)>& beforeHeader = {});
// Finishes an opened list: closes the form, hands the pages to the output
// and ends the job.
void FinishListForm(HFORM form);

// The numbers of the first and the last asset into the two items.
void PresetAssetNumberRange(HWND mainWindow, HWND dialog, WORD from, WORD to);

}  // namespace buchhaltmain
