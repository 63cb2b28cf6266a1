// The dialog "LagerBewegung" of the stock-movement protocol: sort, the
// movements of order processing, currency, two from-to tables (article
// numbers and period; article groups, offered as learned, and search keys),
// the info print and the reset. Without "Infodruck" the selection is the
// final protocol's: every unprinted movement, in date order.
#include <optional>
#include <string>

#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/report_support.h"
#include "BestellReport/stock_movements.h"
#include "KtMain1/search_trees.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace r = ids::BestellReport;
namespace k = ids::KtrWin;

// Lets the user choose the bounds of a stock-movement print, then runs the print or the reset from
// the same dialog. OnInitDialog fills the lists and builds the two from-to tables, OnLookup fills
// a cell from a browse window, and OnOk turns the controls into a MovementSelection for
// PrintStockMovements. Clearing the info check box wipes and disables the bounds, and selection()
// then ignores them as well. The tables share range_ as their row record, so code that reads a row
// overwrites what was read before.
constexpr int kFromRow = 0, kToRow = 1;
constexpr WORD kSelectionItems[] = {r::itLbSortierung, r::itLbMitABF, r::itLbArtikelBereich,
                                    r::itLbGruppenBereich};

// A search key typed or chosen ("01.02"); the lowest key when empty or
// unreadable.
tagTREEVAL SearchKey(const std::string& text)
{
    // What atotreeval may have left in key after a failed parse is thrown away, so a half-read
    // text cannot become a bound.
    tagTREEVAL key{};
    if (!atotreeval(text.c_str(), &key)) key = tagTREEVAL{};
    return key;
}

// The key of the node chosen in the search tree opened at the start key;
// none when nothing was chosen.
std::optional<std::string> ChooseSearchKey(HWND mainWindow, const std::string& start)
{
    // The record is opened for reading and handed to the browse window, which is expected to leave
    // it on the chosen node; the code is then read from that same record.
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, nullptr, "*ABFBaum", ktutils::kOpenRead));
    const tagTREEVAL from = SearchKey(start);
    // A result other than 1 counts as no choice, so the caller leaves its cell alone.
    if (!node || BrowseArtSuchBaum(mainWindow, node.get(), nullptr, &from) != 1) return std::nullopt;
    tagTREEVAL chosen{};
    GetFieldValue(node.get(), k::ABFBaumCode, &chosen);
    char text[64] = "";
    treevaltoa(&chosen, text);
    return std::string(text);
}

// mainWindow_ serves the database calls, the browse windows and the message box, m_hWnd the
// controls of the dialog itself.
class MovementDialog : public CDlg {
public:
    explicit MovementDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    // The order matters: range_ must exist before the tables are built on it, and the tables need
    // their rows before the upper search key can be written into one.
    int OnInitDialog() override
    {
        // The running index becomes the data of the list entries, 0 for chronological and 1 for by
        // article, which are the values MovementSelection::sort expects.
        LONG index = 0;
        for (UINT text : {r::sSortChronologisch, r::sSortNachArtikel})
            ListAddString(r::itLbSortierung, bestellreport::Text(text).c_str(), index++);
        ktutils::SelectData(m_hWnd, r::itLbSortierung, 0);
        bestelllib::FillPostingYearCurrency(mainWindow_, m_hWnd, r::itLbWaehrung);
        range_.reset(CreateRecord(mainWindow_, bestellreport::Instance(), 5003));
        // The second table is not tried when the first one fails; either failure ends the dialog
        // with 0, which PrintLagerbewegung passes on as not printed.
        if (!bestelllib::AddFromToRows(m_hWnd, r::itLbArtikelBereich, range_.get(),
                                       {r::LBSBereich, r::LBSArtNr, r::LBSZeit}) ||
            !bestelllib::AddFromToRows(m_hWnd, r::itLbGruppenBereich, range_.get(),
                                       {r::LBSBereich, r::LBSArtGruppe, r::LBSSuchCode})) {
            DLLMsgBox(bestellreport::Instance(), ktutils::kInfoBox, mainWindow_, r::sKeinSpeicher);
            End(0);
            return 0;
        }
        bestelllib::OfferArticleGroups(mainWindow_, m_hWnd, r::LBSArtGruppe);
        presetUpperSearchKey();
        // With the info print checked from the start, a run marks nothing until the user clears
        // the box.
        const BOOL yes = TRUE;
        SetItemValue(r::itLbMitABF, QVT_BOOL, &yes);
        SetItemValue(r::itLbInfodruck, QVT_BOOL, &yes);
        DlgItemSetFocus(m_hWnd, r::itLbSortierung);
        return 0;
    }
    int OnOk() override
    {
        // The selection is read afresh on each OK. The dialog closes only after a printed run (1);
        // after 0, 2 or 3 it stays open with its entries, so the user can change the bounds and
        // try again.
        if (bestellreport::PrintStockMovements(mainWindow_, selection()) == 1) End(1);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        // The reset works without the selection and leaves the dialog open whatever its result.
        if (p->nItemID == r::itLbZuruecksetzen) {
            bestellreport::ResetStockMovements(mainWindow_);
            return 1;
        }
        if (p->nItemID != r::itLbInfodruck) return 0;
        const bool info = ktutils::IsChecked(m_hWnd, r::itLbInfodruck);
        // The entries are wiped when the box is cleared, not merely disabled, so the dialog shows
        // what the final protocol will cover. Checking the box again enables the controls but does
        // not bring the old bounds back.
        if (!info) {
            // The final protocol: every unprinted movement in date order.
            ktutils::SelectData(m_hWnd, r::itLbSortierung, 0);
            const BOOL yes = TRUE;
            SetItemValue(r::itLbMitABF, QVT_BOOL, &yes);
            for (WORD table : {r::itLbArtikelBereich, r::itLbGruppenBereich})
                for (int row : {kFromRow, kToRow}) {
                    // The row is read, emptied field by field and written back instead of being
                    // cleared whole, because it also holds the LBSBereich column, which has to
                    // survive. One field list serves both tables, although each shows just two of
                    // the four fields.
                    DlgTableGetRecord(m_hWnd, table, range_.get(), row);
                    for (WORD field : {r::LBSArtNr, r::LBSZeit, r::LBSArtGruppe, r::LBSSuchCode})
                        FieldValueSetNull(range_.get(), field);
                    DlgTableSetRecord(m_hWnd, table, range_.get(), row);
                }
            // This has to follow the loop, which has just emptied the upper search key along with
            // the other bounds.
            presetUpperSearchKey();
        }
        for (WORD item : kSelectionItems) DlgItemEnable(m_hWnd, item, info);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        // A negative row means that no table row is concerned, so there is no cell to fill.
        if (!p || p->nRow < 0) return 0;
        const WORD field = p->nItemID;
        if (field != r::LBSArtNr && field != r::LBSSuchCode) return 0;
        // The field decides the table: article numbers stand in the first, search keys in the
        // second. The dates and article groups have no lookup here.
        const WORD table = field == r::LBSArtNr ? r::itLbArtikelBereich : r::itLbGruppenBereich;
        const std::string start = cellText(table, p->nRow, field);
        const auto chosen = field == r::LBSArtNr ? bestelllib::ChooseArticle(mainWindow_, start)
                                                 : ChooseSearchKey(mainWindow_, start);
        // The cell changes only when something was chosen; the lookup counts as handled either
        // way.
        if (chosen) DlgTableItemSetValue(m_hWnd, table, p->nRow, field, QVT_TEXT, chosen->c_str());
        return 1;
    }

private:
    // The upper search key: the highest of all ("999").
    void presetUpperSearchKey()
    {
        // An empty cell would not do as an open upper bound, because SearchKey reads an empty text
        // as the lowest key.
        DlgTableItemSetValue(m_hWnd, r::itLbGruppenBereich, kToRow, r::LBSSuchCode, QVT_TEXT,
                             bestellreport::Text(r::sSuchschluesselBis).c_str());
    }
    std::string cellText(WORD table, int row, WORD field)
    {
        // The buffer starts empty, so a cell that delivers nothing yields an empty text, which the
        // selection takes as an open bound for article numbers and groups.
        char text[64] = "";
        DlgTableItemGetValue(m_hWnd, table, row, field, QVT_TEXT, text);
        return std::string(qvx::trim(text));
    }
    std::optional<tagKDATE> cellDate(int row)
    {
        // range_ still holds the row read last; clearing it first keeps the date of the lower row
        // from turning up as the upper bound. A missing row, an empty cell and an invalid date all
        // give an open bound.
        ClearRecord(range_.get());
        tagKDATE date{};
        if (DlgTableGetRecord(m_hWnd, r::itLbArtikelBereich, range_.get(), row) < 0 ||
            FieldValueIsNull(range_.get(), r::LBSZeit) || !GetFieldValue(range_.get(), r::LBSZeit, &date) ||
            !DateIsValid(&date))
            return std::nullopt;
        return date;
    }
    bestellreport::MovementSelection selection()
    {
        bestellreport::MovementSelection s;
        // The final protocol leaves early with the defaults of MovementSelection: sort 0, order
        // movements included, empty bounds and the upper key 999. It therefore does not depend on
        // what the disabled controls hold. The currency is read before that because it applies to
        // both kinds of print.
        s.info = ktutils::IsChecked(m_hWnd, r::itLbInfodruck);
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itLbWaehrung, -1));
        if (!s.info) return s;
        s.sort = int(ktutils::SelectedData(m_hWnd, r::itLbSortierung, 0));
        s.withOrders = ktutils::IsChecked(m_hWnd, r::itLbMitABF);
        s.artNrFrom = cellText(r::itLbArtikelBereich, kFromRow, r::LBSArtNr);
        s.artNrTo = cellText(r::itLbArtikelBereich, kToRow, r::LBSArtNr);
        s.from = cellDate(kFromRow);
        s.to = cellDate(kToRow);
        s.groupFrom = cellText(r::itLbGruppenBereich, kFromRow, r::LBSArtGruppe);
        s.groupTo = cellText(r::itLbGruppenBereich, kToRow, r::LBSArtGruppe);
        s.searchFrom = SearchKey(cellText(r::itLbGruppenBereich, kFromRow, r::LBSSuchCode));
        s.searchTo = SearchKey(cellText(r::itLbGruppenBereich, kToRow, r::LBSSuchCode));
        return s;
    }

    HWND mainWindow_;
    // Row buffer of both tables, owned by the dialog; it is null until OnInitDialog has created
    // it.
    qvx::RecordPtr range_;
};

}  // namespace

LONG PrintLagerbewegung(HWND mainWindow)
{
    using namespace bestellreport;
    // The right is checked before the dialog opens, so a user without it reaches neither the print
    // nor the reset.
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightReports)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeinRechtAuswertung);
        return 0;
    }
    MovementDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, Instance(), "LagerBewegung")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
