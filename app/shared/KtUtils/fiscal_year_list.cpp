#include "KtUtils/fiscal_years.h"
#include "dlg/dlg.h"

namespace ktutils {

FiscalYearList::FiscalYearList(HWND mainWindow, HWND page, WORD list)
    : mainWindow_(mainWindow), page_(page), list_(list)
{
}

bool FiscalYearList::fill() { return FillBuchJahrListFromAbschlWiz(mainWindow_, page_, list_, expanded_) != 0; }

LONG FiscalYearList::yearAt(int index) const
{
    return index >= 0 ? FiscalYearOfRow(DlgListGetItemData(page_, list_, index)) : 0;
}

void FiscalYearList::toggle(int index)
{
    const LONG year = yearAt(index);
    if (!year) return;
    expanded_ = expanded_ == year ? 0 : year;
    fill();
    DlgListSetCurIndex(page_, list_, DlgListFindIndex(page_, list_, FiscalYearRowData(year)));
}

bool FiscalYearList::createNext()
{
    if (!CreateNeuesBuchJahr(mainWindow_)) return false;
    const int size = DlgListGetSize(page_, list_);
    const int selected = DlgListGetCurIndex(page_, list_);
    // The new year follows the selected one, else the last one listed.
    const LONG year = (selected >= 0 ? yearAt(selected) : yearAt(size - 1)) + 1;
    expanded_ = year;
    fill();
    DlgListSetCurIndex(page_, list_, DlgListFindIndex(page_, list_, FiscalYearRowData(year)));
    return true;
}

}  // namespace ktutils
