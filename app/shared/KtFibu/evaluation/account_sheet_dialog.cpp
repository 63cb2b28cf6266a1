// The dialog of the information print of the account sheets: year, period
// range, order and print currency, and a range of accounts per kind, each
// with a check box. It prints on "Druck" and stays open with its settings
// until the user closes it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/account_sheet.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/reversal.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// A kind's row: its check box, its two range cells and its full range.
struct KindRow {
    int kind;
    WORD check, first, last;
    const char *lowest, *highest;
    // OnLookup hands this letter to BrowseKto to limit the list to one kind; the 'S' of the
    // general-ledger row is not passed on, because that row browses with 0.
    char hint;
};

// OnOk pairs these rows by index with job.sach, job.kunden and job.lieferanten, so a change of
// their order has to be made in its ranges array too.
constexpr KindRow kRows[3] = {
    {kSheetSachkonten, f::itKtoBlSachkonten, f::itKtoBlSachVon, f::itKtoBlSachBis, "S000000", "S999999", 'S'},
    {kSheetKunden, f::itKtoBlKunden, f::itKtoBlKundeVon, f::itKtoBlKundeBis, "D000000", "D999999", 'D'},
    {kSheetLieferanten, f::itKtoBlLieferanten, f::itKtoBlLieferantVon, f::itKtoBlLieferantBis, "K000000", "K999999",
     'K'},
};

// The dialog keeps no copy of the settings: the cells are the only state, and OnOk reads them anew
// for each print.
class AccountSheetDialog : public CDlg {
public:
    AccountSheetDialog(HWND mainWindow, bool withCustomers, bool withSuppliers)
        : main_(mainWindow), showCustomers_(withCustomers), showSuppliers_(withSuppliers)
    {
    }

    int OnInitDialog() override
    {
        LONG firstYear = 0, lastYear = 0;
        FibuGetFirstLastJahr(main_, &firstYear, &lastYear);
        PERIODE firstOpen = 0, last = 0;
        FibuGetFirstLastBuchPeriode(main_, &firstOpen, &last);
        // The year proposed is that of the first open period, or the last year when no period is
        // open (0). It is capped at the last year, so an open period in 2025 with 2024 as last
        // year proposes 2024.
        LONG year = firstOpen ? static_cast<LONG>(PeriodeGetJahr(firstOpen)) : lastYear;
        year = std::min(year, lastYear);
        SetItemFormat(f::itKtoBlJahr,
                      ("$L[4]$SS$F%$W[" + std::to_string(firstYear) + ";" + std::to_string(lastYear) + "]").c_str());
        SetItemValue(f::itKtoBlJahr, QVT_LONG, &year);
        const LONG periods = static_cast<LONG>(PeriodsOfYear(main_));
        const std::string periodMask = "$L[2]$SS$F%$W[1;" + std::to_string(periods) + "]";
        SetItemFormat(f::itKtoBlPeriodeVon, periodMask.c_str());
        SetItemFormat(f::itKtoBlPeriodeBis, periodMask.c_str());
        // Period numbers start at 1, so a result of 0 becomes 1.
        const LONG from = std::max(GetLastKtoBlPeriode(main_, year), LONG{1});
        LONG journalYear = year, journal = 0;
        GetLastDruckPeriode(main_, 1, &journalYear, &journal);
        // The journal's period counts only when it belongs to the proposed year. With 12 periods
        // and a start of 3, a journal printed to 5 gives 5, while a journal of another year counts
        // as 0 and is raised to 3, so the proposed range never runs backwards.
        const LONG to = std::max(std::min(journalYear == year ? journal : 0, periods), from);
        SetItemValue(f::itKtoBlPeriodeVon, QVT_LONG, &from);
        SetItemValue(f::itKtoBlPeriodeBis, QVT_LONG, &to);
        ListAddString(f::itKtoBlSortierung, Text(f::sKtoBlNachJournal).c_str(), kSheetNachJournal);
        ListAddString(f::itKtoBlSortierung, Text(f::sKtoBlNachBelegdatum).c_str(), kSheetNachBelegdatum);
        DlgListSetCurIndex(m_hWnd, f::itKtoBlSortierung, 0);
        LONG currency = 0;
        // A failed query counts as currency 0, whatever the call left in the variable.
        if (!FibuGetInfo(main_, year, ktutils::kInfoYearCurrency, &currency)) currency = 0;
        FillComboWaehrung(main_, m_hWnd, f::itKtoBlWaehrung, static_cast<int>(currency), FALSE, nullptr);
        for (const KindRow& row : kRows) {
            const bool shown = row.kind == kSheetSachkonten ||
                               (row.kind == kSheetKunden ? showCustomers_ : showSuppliers_);
            for (WORD item : {row.check, row.first, row.last}) ShowItem(item, shown);
            CheckButton(row.check, TRUE);
            fillRange(row);
        }
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == IDCANCEL) {
            End(0);
            return 1;
        }
        for (const KindRow& row : kRows) {
            if (p->nItemID != row.check) continue;
            // Ticking the box restores the full range and unticking empties both cells. The
            // emptying is what takes the kind out of the print, because OnOk looks at the cells
            // and not at the box.
            if (checked(row.check)) {
                fillRange(row);
            } else {
                ClearItem(row.first);
                ClearItem(row.last);
            }
            return 1;
        }
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        if (item == f::itKtoBlPeriodeVon || item == f::itKtoBlPeriodeBis) {
            LONG from = period(f::itKtoBlPeriodeVon), to = period(f::itKtoBlPeriodeBis);
            // The cell just left wins and the other one follows it. With 8 to 5, leaving the start
            // cell gives 8 to 8, and leaving the end cell gives 5 to 5.
            if (from > to) {
                if (item == f::itKtoBlPeriodeVon)
                    SetItemValue(f::itKtoBlPeriodeBis, QVT_LONG, &from);
                else
                    SetItemValue(f::itKtoBlPeriodeVon, QVT_LONG, &to);
            }
            return 0;
        }
        // The box follows the cells: it stays ticked while at least one of the two holds text and
        // goes off when both are empty.
        for (const KindRow& row : kRows)
            if (item == row.first || item == row.last)
                CheckButton(row.check, !text(row.first).empty() || !text(row.last).empty());
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        for (const KindRow& row : kRows) {
            if (p->nItemID != row.first && p->nItemID != row.last) continue;
            // The list starts at the number in the cell; general-ledger
            // accounts are listed without a kind filter.
            char number[16] = "";
            // The buffer serves both ways, as the start of the list and as the number chosen. A
            // cell text longer than 15 characters is cut to fit.
            std::snprintf(number, sizeof number, "%s", text(p->nItemID).c_str());
            // Only a result of 1 changes the cell; otherwise the range and its box stay as they
            // were. The box is ticked here because the number did not come from typing.
            if (BrowseKto(main_, row.kind == kSheetSachkonten ? 0 : row.hint, number) == 1) {
                SetItemValue(p->nItemID, QVT_TEXT, number);
                CheckButton(row.check, TRUE);
            }
            return 1;
        }
        return 0;
    }

    // Prints and stays open (1); a period range the wrong way round or no
    // range at all prints nothing.
    int OnOk() override
    {
        AccountSheetJob job;
        GetItemValue(f::itKtoBlJahr, QVT_LONG, &job.year);
        job.periodFrom = period(f::itKtoBlPeriodeVon);
        job.periodTo = period(f::itKtoBlPeriodeBis);
        // Equal periods pass and print that single period.
        if (job.periodFrom > job.periodTo) return 1;
        // Both lists deliver the item data of the selected entry, not its position, so the order
        // of the entries can change without changing the job.
        job.sort = static_cast<int>(
            DlgListGetItemData(m_hWnd, f::itKtoBlSortierung, DlgListGetCurIndex(m_hWnd, f::itKtoBlSortierung)));
        job.printCurrency = static_cast<int>(
            DlgListGetItemData(m_hWnd, f::itKtoBlWaehrung, DlgListGetCurIndex(m_hWnd, f::itKtoBlWaehrung)));
        // The strings live outside the loop so that the c_str() pointers handed to the ranges stay
        // valid until PrintAccountSheets has returned.
        std::string bounds[3][2];
        AccountSheetRange* ranges[3] = {&job.sach, &job.kunden, &job.lieferanten};
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            bounds[i][0] = text(kRows[i].first);
            bounds[i][1] = text(kRows[i].last);
            // The first cell alone decides whether a kind is printed: without it an end number is
            // ignored, while an empty end cell is handed on as an empty text.
            if (bounds[i][0].empty()) continue;
            *ranges[i] = {true, bounds[i][0].c_str(), bounds[i][1].c_str()};
            any = true;
        }
        if (!any) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeinBereich);
            return 1;
        }
        PrintAccountSheets(main_, job);
        return 1;
    }

private:
    void fillRange(const KindRow& row)
    {
        SetItemValue(row.first, QVT_TEXT, row.lowest);
        SetItemValue(row.last, QVT_TEXT, row.highest);
    }
    bool checked(WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on);
        return on != 0;
    }
    LONG period(WORD item)
    {
        // The zero stands when the call delivers no value, so such a cell reads as period 0.
        LONG value = 0;
        GetItemValue(item, QVT_LONG, &value);
        return value;
    }
    std::string text(WORD item) { return ktutils::ItemText(m_hWnd, item); }

    HWND main_;
    bool showCustomers_, showSuppliers_;
};

}  // namespace
}  // namespace ktfibu

LONG Kontenblaetter(HWND mainWindow, LONG withCustomers, LONG withSuppliers)
{
    ktfibu::AccountSheetDialog dialog(mainWindow, withCustomers != 0, withSuppliers != 0);
    // The result is 0 in every case, also when the dialog cannot be opened, so the caller learns
    // nothing from it about the print.
    if (!dialog.Open(mainWindow, ktfibu::Instance(), "KtoBlat")) return 0;
    dialog.Run();
    return 0;
}
