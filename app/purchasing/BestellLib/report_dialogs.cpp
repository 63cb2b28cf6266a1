/*
 * Sets up, serves and reads back the from-to selection of the purchasing report dialogs.
 * AddReportSelection binds the table, adds its two rows and then calls BestRepSelInit, which fills
 * the drop-down lists. While the dialog runs, BestRepSel turns a look-up in a cell into a browse
 * list and writes the choice back. ReadReportBounds later collects both rows into bounds, and
 * InBounds applies them to single values. The entered state lives in the dialog's table, whose row
 * order ties the writing side to the reading side.
 */
#include "BestellLib/report_dialogs.h"

#include <string>
#include <utility>
#include <vector>

#include "BestellLib/module_instance.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/key_selection.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace bestelllib {

namespace k = ids::KtrWin;

void FillPostingYearCurrency(HWND mainWindow, HWND dialog, WORD item)
{
    tagKDATE posting{};
    LONG currency = -1;
    // The second call needs the year that the first delivers. On failure the currency goes back to
    // -1, so that nothing a failed call left in it is preselected.
    if (!FibuGetBuchDatum(mainWindow, &posting) ||
        !FibuGetInfo(mainWindow, posting.year, ktutils::kInfoYearCurrency, &currency))
        currency = -1;
    FillComboWaehrung(mainWindow, dialog, item, int(currency), FALSE, nullptr);
}

std::optional<std::string> ChooseSupplier(HWND mainWindow, const std::string& start)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!r || BrowsePersKto(mainWindow, r.get(), start.c_str(), 'K') != 1) return std::nullopt;
    // Copied out as a string, because the record is released on return.
    return qvx::TextField(r.get(), k::PersKtoNummer);
}

std::optional<std::string> ChooseArticle(HWND mainWindow, const std::string& start)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!r || !BrowseArtikel(mainWindow, r.get(), k::ArtNr, start.c_str(), FALSE, FALSE, FALSE)) return std::nullopt;
    return qvx::TextField(r.get(), k::ArtNr);
}

void LookUpSupplier(HWND mainWindow, HWND dialog, WORD item)
{
    if (const auto chosen = ChooseSupplier(mainWindow, ktutils::ItemText(dialog, item)))
        DlgSetItemValue(dialog, item, QVT_TEXT, chosen->c_str());
}

void LookUpArticle(HWND mainWindow, HWND dialog, WORD item)
{
    if (const auto chosen = ChooseArticle(mainWindow, ktutils::ItemText(dialog, item)))
        DlgSetItemValue(dialog, item, QVT_TEXT, chosen->c_str());
}

std::optional<tagKDATE> ItemDate(HWND dialog, WORD item)
{
    tagKDATE date{};
    // An empty item is sorted out by its text, before any conversion is tried.
    if (ktutils::ItemText(dialog, item).empty() || !DlgGetItemValue(dialog, item, QVT_DATE, &date) ||
        !DateIsValid(&date))
        return std::nullopt;
    return date;
}

namespace {

namespace b = ids::BestellLib;

constexpr int kBoundFrom = 0, kBoundTo = 1;
constexpr LONG kNoStorage = -1;

// A null cell is told apart before the number is read, so an entered 0 stays a real bound. Only
// with storage set does -1 count as no bound too; in the group columns it is kept as a number.
std::optional<LONG> CellNumber(const tagWUXRECORD* r, WORD field, bool storage)
{
    if (FieldValueIsNull(r, field)) return std::nullopt;
    const LONG value = qvx::LongField(r, field);
    if (storage && value == kNoStorage) return std::nullopt;
    return value;
}

}  // namespace

bool AddFromToRows(HWND dialog, WORD table, tagWUXRECORD* row, const std::vector<WORD>& fields)
{
    if (!row || fields.empty() || !DlgTableSetColumns(dialog, table, row, fields.data(), int(fields.size())))
        return false;
    // The order of the captions fixes the row numbers that ReadReportBounds relies on: kBoundFrom
    // first, then kBoundTo. One record serves both rows, so it is cleared before each.
    for (UINT caption : {b::sSelVon, b::sSelBis}) {
        ClearRecord(row);
        SetFieldValue(row, fields.front(), Text(caption).c_str());
        if (DlgTableAddRecord(dialog, table, row, -1) < 0) return false;
    }
    return true;
}

bool OfferArticleGroups(HWND mainWindow, HWND dialog, WORD field)
{
    HWND table = ktutils::TableWithColumn(dialog, field);
    if (!table || !DlgTableComboClear(table, 0, field)) return false;
    DlgTableComboAdd(table, 0, field, "", 0);
    // The empty entry has 0, so the groups count from 1: two groups give the data values 0, 1 and
    // 2.
    WORD data = 0;
    for (const std::string& group : CArtGrpCombo(mainWindow).Entries())
        DlgTableComboAdd(table, 0, field, group.c_str(), ++data);
    return true;
}

bool AddReportSelection(HWND mainWindow, HWND dialog, std::initializer_list<WORD> columns)
{
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), 5004));
    std::vector<WORD> fields{b::BBBereich};
    fields.insert(fields.end(), columns.begin(), columns.end());
    if (!AddFromToRows(dialog, kSelectionTable, row.get(), fields)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, b::sLbKeinSpeicher);
        return false;
    }
    // Must follow the binding of the columns, because the article-group list finds its table by
    // the column.
    BestRepSelInit(mainWindow, dialog);
    return true;
}

ReportBounds ReadReportBounds(HWND mainWindow, HWND dialog, WORD table)
{
    ReportBounds bounds;
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), 5004));
    if (!row) return bounds;
    // Each pass fills one side of all six bounds. A row that cannot be read leaves its side open;
    // without row 1, a range with a lower bound shrinks to that one value.
    for (int r : {kBoundFrom, kBoundTo}) {
        ClearRecord(row.get());
        if (DlgTableGetRecord(dialog, table, row.get(), r) < 0) continue;
        const auto text = [&](WORD field) { return std::string(qvx::trim(qvx::TextField(row.get(), field))); };
        const bool from = r == kBoundFrom;
        (from ? bounds.supplier.from : bounds.supplier.to) = text(b::BBLiefNr);
        (from ? bounds.articleGroup.from : bounds.articleGroup.to) = text(b::BBAGR);
        (from ? bounds.article.from : bounds.article.to) = text(b::BBArtNr);
        (from ? bounds.supplierGroup.from : bounds.supplierGroup.to) = CellNumber(row.get(), b::BBLiefGrp, false);
        (from ? bounds.revenueGroup.from : bounds.revenueGroup.to) = CellNumber(row.get(), b::BBErloesGruppe, false);
        (from ? bounds.storage.from : bounds.storage.to) = CellNumber(row.get(), b::BBLagerort, true);
    }
    return bounds;
}

bool InBounds(const std::string& value, const TextBounds& b)
{
    if (b.from.empty()) return true;
    if (b.to.empty()) return qvx::compareNoCase(value, b.from) == 0;
    return qvx::compareNoCase(value, b.from) >= 0 && qvx::compareNoCase(value, b.to) <= 0;
}

// With 5 and 9 the values 5 to 9 pass, with 5 alone only 5. A reversed pair such as 9 and 5
// matches nothing, since no value meets both comparisons.
bool InBounds(LONG value, const NumberBounds& b)
{
    if (!b.from) return true;
    if (!b.to) return value == *b.from;
    return value >= *b.from && value <= *b.to;
}

}  // namespace bestelllib

LONG BestRepSelInit(HWND mainWindow, HWND dialog)
{
    namespace b = ids::BestellLib;
    const std::pair<WORD, LONG> keyColumns[] = {{b::BBLiefGrp, 2}, {b::BBErloesGruppe, 9}, {b::BBLagerort, 12}};
    for (const auto& [field, kind] : keyColumns) InitSelComboSchlbez(mainWindow, dialog, nullptr, field, kind);
    bestelllib::OfferArticleGroups(mainWindow, dialog, b::BBAGR);
    if (DlgGetItem(dialog, bestelllib::kSelectionCurrency))
        bestelllib::FillPostingYearCurrency(mainWindow, dialog, bestelllib::kSelectionCurrency);
    return 1;
}

int BestRepSel(int event, tagDLGEVENTPARAMS* p, LPARAM selection)
{
    namespace b = ids::BestellLib;
    const auto* s = reinterpret_cast<const bestelllib::ReportSelection*>(selection);
    if (event != DLGEVENT_LOOKUP || !p || !s || p->nRow < 0) return 0;
    const WORD field = p->nItemID;
    if (field != b::BBLiefNr && field != b::BBArtNr) return 0;
    char text[32] = "";
    DlgTableItemGetValue(p->hDlg, s->table, p->nRow, field, QVT_TEXT, text);
    const auto chosen = field == b::BBLiefNr ? bestelllib::ChooseSupplier(s->mainWindow, text)
                                             : bestelllib::ChooseArticle(s->mainWindow, text);
    if (chosen) DlgTableItemSetValue(p->hDlg, s->table, p->nRow, field, QVT_TEXT, chosen->c_str());
    // Handled even when nothing was chosen; the cell then keeps its text.
    return 1;
}
