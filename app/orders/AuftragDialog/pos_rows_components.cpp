// Page-break rows (kind 3) and bill-of-materials component rows (kind 5)
// of the position table: their cells, the article of a component, the
// prices a main position takes from its components, and the covered
// surcharges that reach a position.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/pos_rows_rules.h"
#include "AuftragDialog/pos_rows_support.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_types.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace w = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

// True for digits only: "0815" passes, "-5", "12a" and the empty text do not. The cast is needed
// because isdigit is undefined for negative char values, which umlauts can have.
bool isNumber(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The article fills the component row: its texts, units and prices for the
// document, the quantity per unit staying as typed.
LONG fillComponent(HWND dialog, int row, const tagWUXRECORD* article)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    tagWUXRECORD* p = r.get();
    ABFPosSetArtikel(Win().mainWnd, Win().docRec.get(), p, article, 0);
    // Set again after ABFPosSetArtikel has filled the record, so that the row stays a component
    // whatever type the article brought. MainRowOf and the loop over the components depend on this
    // type.
    qvx::SetLongField(p, k::ABFPosType, pos::kStueckliste);
    // Remembers the number now in force. ComponentArticleChanged compares with it and falls back
    // to it when a later entry names no article.
    SetFieldValue(p, w::ABFPosArtNrAlt, qvx::TextField(p, k::ABFPosArtNr).c_str());
    const int decimals = int(qvx::LongField(p, k::ABFPosNKS));
    SetFieldValue(p, k::ABFPosMengeStr, qvx::MoneyField(p, k::ABFPosMenge).ToStr(decimals, 0).c_str());
    // The row must be back in the table before the main position is recalculated, because
    // RecalcMainFromComponents reads the table's rows through a record of its own and would
    // otherwise add up the old prices.
    WritePosRow(p, row);
    DlgItemSetNKS(dialog, k::ABFPosMengeStr, decimals);
    RecalcMainFromComponents(dialog, row);
    MarkDocChanged();
    return 1;
}

}  // namespace

// ------------------------------------------------------------ page breaks

LONG SetupPageBreakRow(HWND, int row)
{
    if (row < 0) return 0;
    SetPosCellStates(row, {{k::ABFPosNr, kStateHidden},
                           {k::ABFPosArtNr, kStateHidden},
                           {k::ABFPosMengeStr, kStateHidden},
                           {k::ABFPosEinheit, kStateHidden},
                           {k::ABFPosEPreis, kStateHidden},
                           {k::ABFPosGPreis, kStateHidden},
                           {k::ABFPosUStIdx, kStateHidden},
                           {w::ABFPosSummeAlt, kStateHidden},
                           {k::ABFPosName1, kStateHidden},
                           {k::ABFPosErlGrp, kStateHidden},
                           {k::ABFPosRabattSatz, kStateHidden},
                           {k::ABFPosRabatt, kStateHidden},
                           {k::ABFPosGPVorgabe, kStateHidden}});
    // With the cells above hidden, the row style is what marks the break in the table.
    SetPosRowStyle(row, qvx::TRS_GROUPEND);
    return 1;
}

// ------------------------------------------------------- component rows

LONG SetupComponentRow(HWND, int row, bool editableArticle)
{
    if (row < 0) return 0;
    // The article cell takes input only when the caller allows it. Rows loaded from a stored bill
    // are set up with false, so there the quantity is the cell the cursor stops at.
    SetPosCellStates(row, {{k::ABFPosArtNr, editableArticle ? kStateStop : kStateShown},
                           {k::ABFPosMengeStr, kStateStop},
                           {k::ABFPosEinheit, kStateShown},
                           {k::ABFPosType, kStateShown},
                           {k::ABFPosEPreis, kStateShown},
                           {k::ABFPosName1, kStateShown},
                           {k::ABFPosNr, kStateHidden},
                           {k::ABFPosGPreis, kStateHidden},
                           {k::ABFPosUStIdx, kStateHidden},
                           {k::ABFPosGPVorgabe, kStateHidden},
                           {k::ABFPosErlGrp, kStateHidden},
                           {k::ABFPosRabattSatz, kStateHidden},
                           {k::ABFPosRabatt, kStateHidden}});
    SetPosRowStyle(row, qvx::TRS_GREY);
    return 1;
}

LONG PickComponentArticle(HWND dialog, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const std::string typed = qvx::TextField(r.get(), k::ABFPosArtNr);
    qvx::RecordPtr article(CreateRecord(Win().mainWnd, nullptr, "*sArtikel"));
    if (!article) return 0;
    // Digits search by article number, other text by search code: "4711" uses ArtNr, "BOLT" uses
    // ArtSuchCode. An empty cell has to be tested separately, since isNumber is false for it; the
    // list then opens by number without a starting text.
    const WORD key = typed.empty() || isNumber(typed) ? k::ArtNr : k::ArtSuchCode;
    if (!BrowseArtikel(Win().mainWnd, article.get(), key, typed.empty() ? nullptr : typed.c_str(), FALSE, FALSE, FALSE))
        return 0;
    return fillComponent(dialog, row, article.get());
}

LONG ComponentArticleChanged(HWND dialog, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const std::string typed = qvx::TextField(r.get(), k::ABFPosArtNr);
    const std::string before = qvx::TextField(r.get(), w::ABFPosArtNrAlt);
    // An unchanged number is accepted without a look-up, so passing through the cell does not fill
    // the row with the article's texts and prices again.
    if (typed == before) return 1;
    qvx::RecordPtr article(dbCreateOpenRecord(Win().mainWnd, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!article) return 0;
    SetFieldValue(article.get(), k::ArtNr, typed.c_str());
    // An emptied cell is not searched for and takes the same way as an unknown number: message,
    // old number back, result 0.
    if (!typed.empty() && dbFind(article.get(), k::ArtNr)) return fillComponent(dialog, row, article.get());
    // The row keeps its article; the user learns why the number did not take.
    DLLMsgBox(Instance(), ktutils::kInfoBox, Win().mainWnd, w::sKomponenteFehlt, typed.c_str());
    SetFieldValue(r.get(), k::ABFPosArtNr, before.c_str());
    WritePosRow(r.get(), row);
    return 0;
}

// Any row of the bill may be given, since MainRowOf finds the main position; a row that belongs to
// none ends with 0. The sums replace the main row's sales and purchase price, and its total is
// then worked out anew.
LONG RecalcMainFromComponents(HWND, int row)
{
    const std::vector<LONG> types = PosRowTypes();
    const int main = MainRowOf(types, row);
    if (main < 0) return 0;
    tagWUXRECORD* constants = nullptr;
    // Missing constants do not stop the calculation: each divisor then stays a default Currency
    // instead of being derived from the row's price unit.
    if (!KtGetFKAbf(Win().mainWnd, &constants, FALSE)) constants = nullptr;
    std::vector<ComponentValue> rows(types.size());
    PosRowRecord r;
    // Takes the main row and the unbroken run of component rows below it. With the main row at 2,
    // components at 3 and 4 and another kind at 5, rows 2 to 4 are read. The vector is as long as
    // the table, so its indexes equal row numbers and the entries outside the run stay at their
    // defaults.
    for (int i = main; i < static_cast<int>(types.size()) && (i == main || types[size_t(i)] == pos::kStueckliste) &&
                       r.read(i);
         ++i) {
        const tagWUXRECORD* p = r.get();
        ComponentValue& c = rows[size_t(i)];
        c.type = types[size_t(i)];
        c.unitPrice = qvx::MoneyField(p, k::ABFPosEPreis);
        c.purchasePrice = qvx::MoneyField(p, k::ABFPosEkPreis);
        c.quantity = qvx::MoneyField(p, k::ABFPosMenge);
        c.divisor = constants ? ktabf2::PriceUnitDivisor(constants, qvx::LongField(p, k::ABFPosPreisEinheit))
                              : Currency();
    }
    const ComponentPrices sums = SumComponents(rows, main);
    // The loop has left the last row it read in r, so the main row must be read again before the
    // sums are written; otherwise they would land in a component's values.
    if (!r.read(main)) return 0;
    qvx::SetMoneyField(r.get(), k::ABFPosEPreis, sums.unitPrice);
    qvx::SetMoneyField(r.get(), k::ABFPosEkPreis, sums.purchasePrice);
    WritePosRow(r.get(), main);
    // The unit price is named as the changed field, so the main row is recalculated from the price
    // just written. This comes after WritePosRow because the call is given only the row number.
    RecalcArticleRow(Win().mainDlg, main, k::ABFPosEPreis);
    return 1;
}

LONG ShowNeededQuantity(HWND, int row)
{
    const int main = MainRowOf(PosRowTypes(), row);
    // Two records, because the values of both rows are needed at the same time and a second read
    // into one record would replace the first.
    PosRowRecord component, parent;
    if (main < 0 || !component.read(row) || !parent.read(main)) return 0;
    // A component's quantity is per unit of the main position: 2.5 per unit with a main quantity
    // of 4 shows 10 as needed. Nothing is written back; only the status line changes.
    const Currency needed =
        qvx::MoneyField(component.get(), k::ABFPosMenge) * qvx::MoneyField(parent.get(), k::ABFPosMenge);
    const int decimals = int(qvx::LongField(component.get(), k::ABFPosNKS));
    // The decimals come from the component row and are held between 0 and 4, so that an odd value
    // in the record cannot reach the formatting.
    ShowStatus({Text(w::sBenoetigteMenge) + " " + needed.ToStr(std::clamp(decimals, 0, 4), 1)});
    return 1;
}

// ------------------------------------------------------------- surcharges

LONG SumSurchargeRows(tagWUXRECORD* position)
{
    if (!position) return 0;
    std::vector<SurchargeValue> surcharges;
    PosRowRecord r;
    // Goes through the table until a row can no longer be read, which is past its end, so no row
    // count is needed. Surcharge rows are gathered wherever they stand, above or below the
    // position.
    for (int i = 0; r.read(i); ++i) {
        const tagWUXRECORD* p = r.get();
        if (qvx::LongField(p, k::ABFPosType) != pos::kZuschlag) continue;
        surcharges.push_back({qvx::TextField(p, k::ABFPosName2), qvx::LongField(p, k::ABFPosNKS),
                              qvx::LongField(p, k::ABFPosFlag), qvx::MoneyField(p, k::ABFPosMenge)});
    }
    // Number, article group and article number of the position are handed over so that the rule
    // can tell which surcharges cover it.
    const SurchargePercents sums = SumCoveredSurcharges(
        surcharges, {qvx::TextField(position, k::ABFPosNr), qvx::TextField(position, k::ABFPosArtGrp),
                     qvx::TextField(position, k::ABFPosArtNr)});
    // Both percents are written even when no surcharge row exists, so values from an earlier run
    // do not linger. They go only into the caller's record; putting it into the table is left to
    // the caller.
    qvx::SetMoneyField(position, k::ABFPosZuschlMat, sums.material);
    qvx::SetMoneyField(position, k::ABFPosZuschlZeit, sums.time);
    return 1;
}

}  // namespace auftragdlg
