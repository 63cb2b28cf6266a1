/*
 * Works out the periods a register's cash book can be opened in and lets the user pick a register
 * from a list. KassenPerioden combines the register's stored row with the ledger's open periods
 * and keeps nothing between calls, so its rows must be built again when either changes.
 * FillKassenListe puts the register number into the value of its list row. SelectKasse fills the
 * list before the dialog runs, reads the number back from the selected row and hands it with a
 * period to KasseAuswaehlen.
 */
#include "KasseLib/register_choice.h"

#include "KasseLib/balances.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/registers.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KasseLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KasseLib;

namespace kasse {

std::vector<KassenPeriode> KassenPerioden(HWND mainWindow, LONG nummer, int* vorwahl)
{
    std::vector<KassenPeriode> rows;
    // Set before the first return, so a caller that gets an empty list also finds -1 here.
    if (vorwahl) *vorwahl = -1;
    KassenDaten d;
    PERIODE first = 0, last = 0;
    if (!GetKasseInfo(mainWindow, nummer, &d) || !KabuGetFirstLastBuchPeriode(mainWindow, &first, &last) || !last)
        return rows;
    PERIODE eroeffnung = 0;
    KabuDateToPeriode(mainWindow, &d.eroeffDatum, &eroeffnung);
    PERIODE letzte = d.buchPer;
    // A register without a stored last-posting period gets the period of today's date as its
    // preselection.
    if (!letzte) {
        tagKDATE heute{};
        GetCurDate(&heute);
        KabuDateToPeriode(mainWindow, &heute, &letzte);
    }
    // With an opening in period 3 and a ledger open from 5, the list starts at 5. If the register
    // is printed up to 4, it starts at 4 instead; if up to 7, it still starts at 5 and rows 5 and
    // 6 count as printed.
    PERIODE start = std::max(eroeffnung, first);
    const PERIODE gedrBis = d.gedrBis ? d.gedrBis : start;
    if (gedrBis < start) start = gedrBis;
    for (PERIODE p = start; p <= last; p = KabuNextPeriode(p)) {
        if (PeriodeGetPeriode(p) == 13) continue;
        KassenPeriode row;
        row.periode = p;
        char periode[PERIODE_TEXT_SIZE] = "", monat[MONTHNAME_TEXT_SIZE] = "";
        ValueToStr(QVT_PERIODE, &p, periode);
        tagKDATE datum{1, 1, static_cast<WORD>(PeriodeGetJahr(p))};
        KabuPeriodeToDate(mainWindow, p, &datum);
        GetLongMonName(datum.month, monat);
        row.text = std::string(periode) + "\t" + monat;
        // gedrBis itself is the first period not yet printed, hence the strict comparison.
        row.gedruckt = p < gedrBis;
        if (row.gedruckt) row.text += "\t\x03";
        // The index is taken before the row is added, so it is the position this row is about to
        // get.
        if (p == letzte && vorwahl) *vorwahl = static_cast<int>(rows.size());
        rows.push_back(row);
    }
    return rows;
}

int FillKassenListe(HWND mainWindow, HWND dialog, WORD item, LONG vorwahl)
{
    DlgListClear(dialog, item);
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", ktutils::kOpenRead));
    int count = 0, gewaehlt = 0;
    for (BOOL ok = r && dbGetFirst(r.get(), k::KasseNummer); ok; ok = dbGetNext(r.get(), k::KasseNummer)) {
        const std::string konto = qvx::TextField(r.get(), k::KasseKonto);
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(qvx::LongField(r.get(), k::KasseWaehrung), code);
        const std::string text =
            qvx::TextField(r.get(), k::KasseBez) + "\t" + (konto.empty() ? " " : konto) + "\t" + code;
        const LONG nummer = qvx::LongField(r.get(), k::KasseNummer);
        if (nummer == vorwahl) gewaehlt = count;
        DlgListAddString(dialog, item, text.c_str(), nummer);
        ++count;
    }
    if (count) DlgListSetCurIndex(dialog, item, gewaehlt);
    return count;
}

}  // namespace kasse

using namespace kasse;

namespace {

class AuswahlDialog : public CDlg {
public:
    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == s::itKassenListe) End(IDOK);
        return 0;
    }
    void Select(int index) { DlgListSetCurIndex(m_hWnd, s::itKassenListe, index); }
    // The register number of the chosen row, -1 for none.
    LONG Chosen()
    {
        const int index = DlgListGetCurIndex(m_hWnd, s::itKassenListe);
        return index < 0 ? -1 : DlgListGetItemData(m_hWnd, s::itKassenListe, index);
    }
};

}  // namespace

LONG SelectKasse(HWND mainWindow)
{
    AuswahlDialog dialog;
    if (!dialog.Open(mainWindow, Instance(), "LSKASSEN")) return 0;
    const int count = FillKassenListe(mainWindow, dialog.GetSafeHwnd(), s::itKassenListe, -1);
    // With no register in the list there is nothing to take, so only cancelling is left.
    dialog.EnableItem(IDOK, count > 0);
    if (dialog.Run() != IDOK) return 0;
    const LONG nummer = dialog.Chosen();
    if (nummer < 0) return 0;
    PERIODE first = 0, last = 0;
    KabuGetFirstLastBuchPeriode(mainWindow, &first, &last);
    // A cash book has no closing period: its last period is December.
    if (PeriodeGetPeriode(last) > 12) last = MakePeriode(12, PeriodeGetJahr(last));
    return KasseAuswaehlen(mainWindow, nummer, last);
}
