/*
 * Moves values between page controls and C++ types by item id, with numbers and check states
 * passed as LONG and texts as characters. ReadNumber builds on ItemText and is the one that can
 * refuse input and tell the user why.
 */
#include "FormDesigner/doc/page_items.h"

#include <algorithm>

#include "ids/FormDesigner.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace qvx::designer::pages {
namespace ids = ::ids::FormDesigner;

bool Checked(HWND page, WORD item)
{
    LONG on = 0;
    DlgGetItemValue(page, item, QVT_LONG, &on);
    return on != 0;
}

void SetChecked(HWND page, WORD item, bool on)
{
    const LONG value = on;
    DlgSetItemValue(page, item, QVT_LONG, &value);
}

void SetNumber(HWND page, WORD item, int value)
{
    const LONG v = value;
    DlgSetItemValue(page, item, QVT_LONG, &v);
}

std::string ItemText(HWND page, WORD item)
{
    char text[1024] = "";
    DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    return text;
}

void SetText(HWND page, WORD item, const std::string& text) { DlgSetItemValue(page, item, QVT_TEXT, text.c_str()); }

void FillList(HWND page, WORD item, std::initializer_list<unsigned> texts)
{
    // Clearing first lets a page refill the list without doubling its lines; three ids then get
    // the item data 0, 1 and 2.
    DlgListClear(page, item);
    LONG index = 0;
    for (unsigned id : texts) DlgListAddString(page, item, DesignerString(id).c_str(), index++);
}

bool ReadNumber(HWND owner, HWND page, WORD item, WORD label, ValueRange range, int& value)
{
    LONG v = 0;
    // An empty item is refused before any conversion. On refusal `value` keeps what the caller had
    // in it.
    if (!ItemText(page, item).empty() && DlgGetItemValue(page, item, QVT_LONG, &v) && range.holds(v)) {
        value = static_cast<int>(v);
        return true;
    }
    std::string name = ItemText(page, label);
    // Drops the label's accelerator mark, so "&Breite" appears as "Breite" in the message.
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    DesignerMessage(owner, ids::sFehler, MB_OK | MB_ICONWARNING, ids::sWertBereich, name.c_str(), range.low,
                    range.high);
    return false;
}

}  // namespace qvx::designer::pages
