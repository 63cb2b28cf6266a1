/*
 * Fills choice lists from the bracketed part of a field mask and reads or presets their selection.
 * Each entry carries its zero-based position as data, which ChosenData later returns.
 */
#include "KtFibu/dialog_choices.h"

#include <string>
#include <string_view>

#include "dlg/dlg.h"
#include "utils/strings.h"
#include "wux/record.h"

namespace ktfibu {

void FillChoiceList(HWND dialog, const tagWUXRECORD* record, WORD field)
{
    FillChoiceList(dialog, field, qvx::RecordFieldFormat(record, field));
}

void FillChoiceList(HWND dialog, WORD field, const std::string& mask)
{
    const std::size_t open = mask.find("$[");
    const std::size_t close = mask.find(']', open);
    // Checked before clearing, so a mask without entries leaves the list as it was. For "$[a;b]"
    // open is 0 and close 5, so three characters from position 2 give "a;b": a gets 0, b gets 1.
    if (open == std::string::npos || close == std::string::npos) return;
    DlgListClear(dialog, field);
    LONG index = 0;
    for (const std::string& entry : qvx::split(std::string_view(mask).substr(open + 2, close - open - 2), ';'))
        DlgListAddString(dialog, field, entry.c_str(), index++);
}

LONG ChosenData(HWND dialog, WORD item, LONG fallback)
{
    const int index = DlgListGetCurIndex(dialog, item);
    return index >= 0 ? DlgListGetItemData(dialog, item, index) : fallback;
}

void SelectWholeRange(HWND dialog, WORD from, WORD to)
{
    DlgListSetCurIndex(dialog, from, 0);
    DlgListSetCurIndex(dialog, to, DlgListGetSize(dialog, to) - 1);
}

}  // namespace ktfibu
