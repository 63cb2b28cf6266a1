#pragma once
// Reading and setting the items of a wizard's pages by page index, for the
// closing and the consistency-check wizards.
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "utils/values.h"

namespace ktfibu3 {

inline LONG PageLong(CMultiDlg& wizard, int page, WORD item)
{
    LONG value = 0;
    wizard.GetItemValue(item, QVT_LONG, &value, page);
    return value;
}

inline void SetPageLong(CMultiDlg& wizard, int page, WORD item, LONG value)
{
    wizard.SetItemValue(item, QVT_LONG, &value, page);
}

inline void EnablePageItem(CMultiDlg& wizard, int page, WORD item, bool on)
{
    DlgItemEnable(wizard.GetPage(page), item, on);
}

}  // namespace ktfibu3
