// The movements table of the asset dialog and the stored movements.
#include "BuchhaltMain/asset_history_table.h"

#include <optional>
#include <string>

#include "BuchhaltMain/asset_posting_dialog.h"
#include "BuchhaltMain/asset_queries.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu3/asset_postings.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtFibu3/stored_rows.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// The acquisition and takeover rows use kShownCell; kLockedCell is for cells that the kind does
// not use or that posted data has closed.
constexpr BYTE kOpenCell = 5, kShownCell = 4, kLockedCell = 6;
constexpr char kAdditionText[] = "Teilzugang";
constexpr char kSaleText[] = "Anlageverkauf";

void setState(HWND page, WORD table, int row, WORD field, BYTE state)
{
    DlgTableItemSetState(page, table, static_cast<WORD>(row), field, state);
}

// A cell cleared and locked.
void clearCell(HWND page, WORD table, int row, WORD field, int type)
{
    // Emptying the value as well as locking the cell keeps an amount or account entered under an
    // earlier kind from staying in the row after the kind changes.
    DlgTableItemSetValue(page, table, row, field, static_cast<WORD>(type), nullptr);
    setState(page, table, row, field, kLockedCell);
}

// The caller owns the record; the result is null when it cannot be created, which each caller
// tests before reading rows.
qvx::RecordPtr historyRecord(HWND mainWindow) { return qvx::RecordPtr(CreateRecord(mainWindow, nullptr, "*sAnlHist")); }

// The dates of the table's additions into the drop-down of `column`, each
// with the running count as item data; with a period, only the rows whose
// period is empty or not after it. The number of entries.
int fillAdditionDates(HWND mainWindow, HWND page, WORD table, WORD column, std::optional<PERIODE> upTo)
{
    // Clearing comes first so that a rebuild does not add the same dates again; if no record can
    // be made, the list stays empty.
    DlgTableComboClear(page, table, column);
    qvx::RecordPtr r = historyRecord(mainWindow);
    if (!r) return 0;
    int count = 0;
    const int rows = DlgTableGetSize(page, table);
    for (int i = 0; i < rows; ++i) {
        ClearRecord(r.get());
        if (DlgTableGetRecord(page, table, r.get(), i) < 0 || qvx::LongField(r.get(), k::sHistVorgang) != kAddition)
            continue;
        const auto period = static_cast<PERIODE>(qvx::LongField(r.get(), k::sHistPer));
        // With a limit of period 5, additions in periods 3 and 5 are offered and one in period 7
        // is not. A row without a period is offered as well, since HistoryToDB fills sHistPer on
        // saving and a newly entered row may still lack it.
        if (upTo && period != 0 && period > *upTo) continue;
        const tagKDATE date = DateField(r.get(), k::sHistDatum);
        char text[16] = "";
        DateToStr(&date, text);
        DlgTableComboAdd(page, table, column, text, static_cast<WORD>(++count));
    }
    return count;
}

}  // namespace

int UpdateComboMitDatumZugang(HWND mainWindow, HWND page, WORD table, WORD column, const tagKDATE& date,
                              std::string& text)
{
    // Narrows the list to additions up to the period of the given date. The exact comparison by
    // day is left to the check before saving.
    const int count = fillAdditionDates(mainWindow, page, table, column, PeriodOf(mainWindow, date));
    bool offered = false;
    // The text must match an entry as DateToStr writes it; otherwise it is emptied, so the caller
    // is not left with a date that the list no longer offers.
    for (const qvx::ComboItem& entry : DlgTableComboItems(page, table, column))
        offered = offered || qvx::compareNoCase(entry.text, text) == 0;
    if (!offered) text.clear();
    return count;
}

void ShowHistoryRow(HWND mainWindow, HWND page, WORD table, int row, int methodInEffect, bool locked)
{
    qvx::RecordPtr r = historyRecord(mainWindow);
    if (!r || DlgTableGetRecord(page, table, r.get(), row) < 0) return;
    const int kind = qvx::LongField(r.get(), k::sHistVorgang);
    const tagKDATE date = DateField(r.get(), k::sHistDatum);
    // A closed year locks the date and the kind too, whereas the locked argument on its own
    // affects only the four data cells handled below. A row without a date cannot belong to a
    // closed year.
    if (!DateEmpty(date) &&
        DepreciationClosed(mainWindow, static_cast<LONG>(PeriodeGetJahr(PeriodOf(mainWindow, date))))) {
        setState(page, table, row, k::sHistDatum, kLockedCell);
        setState(page, table, row, k::sHistVorgang, kLockedCell);
        locked = true;
    }
    // These two kinds keep the cell states that they already have; FillHistoryTable sets those of
    // a takeover row before calling here.
    if (kind == kTakeover || kind == kLaterCost) return;
    const BYTE open = locked ? kLockedCell : kOpenCell;
    // Which of account, amount, useful life and "Zugang war am" the kind uses.
    bool account = false, amount = false, life = false, addition = false;
    switch (kind) {
    // Leaving AbschrLeistung needs a useful life for the linear plan, so the cell opens only then.
    // The check for missing fields asks for the life under the same method.
    case kSwitchLinear: life = methodInEffect == AbschrLeistung; break;
    case kUsefulLife: life = true; break;
    case kAddition:
    case kSale: account = amount = true; break;
    case kPartialDisposal: account = amount = addition = true; break;
    case kWriteUp:
    case kUnscheduled:
    case kFairValue: amount = true; break;
    case kTransfer: account = true; break;
    default: break;
    }
    // A cell that the kind uses keeps its value and only changes state; the other cells are
    // emptied, even in a locked row.
    if (account)
        setState(page, table, row, k::sHistKonto, open);
    else
        clearCell(page, table, row, k::sHistKonto, QVT_TEXT);
    if (amount)
        setState(page, table, row, k::sHistWert, open);
    else
        clearCell(page, table, row, k::sHistWert, QVT_CURRENCY);
    if (life)
        setState(page, table, row, k::sHistND, open);
    else
        clearCell(page, table, row, k::sHistND, QVT_LONG);
    if (addition)
        setState(page, table, row, k::sHistDatumZu, open);
    else
        clearCell(page, table, row, k::sHistDatumZu, QVT_TEXT);
    // This runs last because it overrides the open state set above: once a row has a posting
    // number, the account that was posted to may no longer change, while the amount stays as it
    // was set.
    const bool posted = qvx::LongField(r.get(), k::sHistBuchNr) != 0;
    if (posted && (kind == kPartialDisposal || kind == kSale || kind == kLoss || kind == kTransfer))
        setState(page, table, row, k::sHistKonto, kLockedCell);
}

// Copies the asset's date, account, cost and useful life into row 0, so the acquisition row
// follows changes on the other pages. Only values are written; the cell states stay those set by
// FillHistoryTable, and row 0 must already exist.
void UpdateFirstHistoryRow(HWND page, WORD table, const tagWUXRECORD* asset)
{
    const tagKDATE date = DateField(asset, k::AnlDate);
    const std::string account = qvx::TextField(asset, k::AnlKonto);
    const tagCY cost = qvx::MoneyField(asset, k::AnlKosten).Cy();
    const LONG life = qvx::LongField(asset, k::AnlDauer);
    const LONG addition = kAddition;
    DlgTableItemSetValue(page, table, 0, k::sHistDatum, QVT_DATE, &date);
    DlgTableItemSetValue(page, table, 0, k::sHistVorgang, QVT_CHOICE, &addition);
    DlgTableItemSetValue(page, table, 0, k::sHistKonto, QVT_TEXT, account.c_str());
    DlgTableItemSetValue(page, table, 0, k::sHistWert, QVT_CURRENCY, &cost);
    DlgTableItemSetValue(page, table, 0, k::sHistND, QVT_LONG, &life);
}

// Reads the stored movements first and shows them afterwards, because the acquisition must go into
// row 0 and a posted sale or loss anywhere locks the data cells of the other rows. Returns 0 only
// when no record can be created.
LONG FillHistoryTable(HWND mainWindow, HWND page, WORD table, const tagWUXRECORD* asset)
{
    DlgTableClear(page, table);
    qvx::RecordPtr r = historyRecord(mainWindow);
    if (!r) return 0;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    const tagKDATE acquired = DateField(asset, k::AnlDate);
    const int method = qvx::LongField(asset, k::AnlAbschrArt);
    std::vector<qvx::RecordPtr> rows;
    int first = -1;
    bool locked = false;
    dbReadQuerySQL(r.get(), sql::kHistorieDerAnlage, {number}, [&] {
        const int kind = qvx::LongField(r.get(), k::sHistVorgang);
        const tagKDATE date = DateField(r.get(), k::sHistDatum);
        // The acquisition is the first addition dated on the asset's own acquisition day; a
        // further addition of that day is shown as an ordinary row.
        if (first < 0 && kind == kAddition && DateCmp(&date, &acquired) == 0) first = static_cast<int>(rows.size());
        if ((kind == kSale || kind == kLoss) && qvx::LongField(r.get(), k::sHistBuchNr) != 0) locked = true;
        // The query reuses r for each row, so each one needs its own copy to outlive the callback.
        rows.emplace_back(CreateDuplicateRecord(r.get()));
        CopyRecord(rows.back().get(), r.get());
        return true;
    });
    // Without an acquisition row the table stays empty, yet the result is still 1.
    if (first < 0) return 1;
    DlgTableAddRecord(page, table, rows[static_cast<std::size_t>(first)].get(), -1);
    for (WORD field : {k::sHistDatum, k::sHistVorgang, k::sHistKonto, k::sHistWert, k::sHistDatumZu})
        setState(page, table, 0, field, kShownCell);
    setState(page, table, 0, k::sHistND, method == AbschrLeistung ? kLockedCell : kShownCell);
    // The method changes only after the switch row has been shown. With AbschrLeistung, the switch
    // row therefore gets an open useful life cell, and a second switch row after it gets a locked
    // one.
    int inEffect = method;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) == first) continue;
        tagWUXRECORD* row = rows[i].get();
        const int at = DlgTableAddRecord(page, table, row, -1);
        const int kind = qvx::LongField(row, k::sHistVorgang);
        if (kind == kTakeover) {
            for (WORD field : {k::sHistDatum, k::sHistVorgang, k::sHistKonto, k::sHistND, k::sHistDatumZu})
                setState(page, table, at, field, kShownCell);
            // A takeover row shows the asset's AnlEffKosten in place of the amount stored with the
            // movement.
            const tagCY rest = qvx::MoneyField(asset, k::AnlEffKosten).Cy();
            DlgTableItemSetValue(page, table, at, k::sHistWert, QVT_CURRENCY, &rest);
            setState(page, table, at, k::sHistWert, kShownCell);
        }
        ShowHistoryRow(mainWindow, page, table, at, inEffect, locked);
        if (kind == kSwitchLinear) inEffect = AbschrLinear;
    }
    // The dates are collected from the table, so this must follow the adding of rows. No period
    // limit is set here; UpdateComboMitDatumZugang narrows the list for a single row.
    fillAdditionDates(mainWindow, page, table, k::sHistDatumZu, std::nullopt);
    return 1;
}

// Builds the plain picture that CheckHistory reads. One entry is made for each table row, in table
// order and without skipping blank rows, so that the index in a refusal is also the table row.
std::vector<HistoryRow> HistoryRowsOf(HWND mainWindow, HWND page, WORD table)
{
    std::vector<HistoryRow> rows;
    qvx::RecordPtr r = historyRecord(mainWindow);
    if (!r) return rows;
    const int count = DlgTableGetSize(page, table);
    for (int i = 0; i < count; ++i) {
        ClearRecord(r.get());
        DlgTableGetRecord(page, table, r.get(), i);
        HistoryRow row;
        row.kind = qvx::LongField(r.get(), k::sHistVorgang);
        row.date = DateField(r.get(), k::sHistDatum);
        // An empty date gets period 0 and is not treated as closed, so the row stays subject to
        // the checks instead of being skipped by them.
        row.period = DateEmpty(row.date) ? 0 : PeriodOf(mainWindow, row.date);
        row.closedYear = !DateEmpty(row.date) &&
                         DepreciationClosed(mainWindow, static_cast<LONG>(PeriodeGetJahr(row.period)));
        row.account = qvx::TextField(r.get(), k::sHistKonto);
        row.amount = qvx::MoneyField(r.get(), k::sHistWert);
        row.life = qvx::LongField(r.get(), k::sHistND);
        row.additionDate = qvx::TextField(r.get(), k::sHistDatumZu);
        if (!row.additionDate.empty()) StrToDate(row.additionDate.c_str(), &row.additionDay);
        rows.push_back(row);
    }
    return rows;
}

HistoryAsset HistoryAssetOf(HWND mainWindow, const tagWUXRECORD* asset, int specialChoice)
{
    HistoryAsset a;
    a.acquired = DateField(asset, k::AnlDate);
    a.acquiredPeriod = PeriodOf(mainWindow, a.acquired);
    a.lastPosted = static_cast<PERIODE>(qvx::LongField(asset, k::AnlLastBuchJahr));
    a.endPeriod = static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig));
    a.takenOver = qvx::LongField(asset, k::AnlAlt) != 0;
    a.method = qvx::LongField(asset, k::AnlAbschrArt);
    a.methodAtStart = a.method;
    // The checks skip closed years, so a switch of method made there must already be included.
    // With 12/2022 as the last posted period, the method for 2023 is asked for; if that fails, the
    // asset's own method stays.
    if (a.lastPosted) {
        LONG art = a.method;
        if (GetAbschreibungsart(mainWindow, static_cast<LONG>(PeriodeGetJahr(a.lastPosted)) + 1, &art, asset))
            a.methodAtStart = art;
    }
    a.austria = KtGetLand(mainWindow) == ktfibu3::kCountryAustria;
    a.life = qvx::LongField(asset, k::AnlDauer);
    a.account = qvx::TextField(asset, k::AnlKonto);
    a.hasSupplier = !qvx::TextField(asset, k::AnlLief).empty();
    a.specialTypeChosen = specialChoice != 0;
    return a;
}

// Replaces the stored movements by those in the table and posts new additions and sales on the
// way. A false result can come after rows were deleted or postings made, so the caller must run it
// in a transaction and roll that back. The asset needs its final number beforehand.
bool HistoryToDB(HWND mainWindow, tagWUXRECORD* asset, HWND page, WORD table)
{
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    if (!dbCommandSQL(mainWindow, sql::kHistorieLoeschen, {number})) return false;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlHist", ktutils::kOpenReadWrite));
    if (!r) return false;
    const std::string name = qvx::TextField(asset, k::AnlKurzBez);
    const int count = DlgTableGetSize(page, table);
    for (int i = 0; i < count; ++i) {
        ClearRecord(r.get());
        DlgTableGetRecord(page, table, r.get(), i);
        qvx::SetLongField(r.get(), k::wAnlID, number);
        const tagKDATE date = DateField(r.get(), k::sHistDatum);
        // The period is worked out again from the date on each save, so a changed date cannot keep
        // its old period.
        qvx::SetLongField(r.get(), k::sHistPer, static_cast<LONG>(PeriodOf(mainWindow, date)));
        const int kind = qvx::LongField(r.get(), k::sHistVorgang);
        const bool posted = qvx::LongField(r.get(), k::sHistBuchNr) != 0;
        const bool account = !qvx::TextField(r.get(), k::sHistKonto).empty();
        // A posting number means that the row was posted earlier and must not be posted again. Row
        // 0 is left out here, and so is an addition without an account; both are only stored.
        if (!posted && ((kind == kAddition && i > 0 && account) || kind == kSale)) {
            // Selects the row so that the user can see which movement the posting dialog is asking
            // about.
            DlgTableSetCurIndex(page, table, i);
            std::string text = kind == kAddition ? kAdditionText : kSaleText;
            std::string voucher;
            // A sale without an account asks for no posting data and is stored unposted.
            if (kind == kAddition || account) {
                // If the dialog returns false, the whole save stops, not just this row.
                if (!DlgBuchData(mainWindow, r.get(), &text, &voucher, kind, name.c_str())) return false;
                const bool ok = kind == kAddition
                                    ? BuchungZugang(mainWindow, asset, text.c_str(), voucher.c_str(), r.get()) != 0
                                    : AnbuBuchungVerkauf(mainWindow, asset, text.c_str(), voucher.c_str(), r.get()) !=
                                          0;
                if (!ok) return false;
            }
        } else if (!posted && kind == kLoss) {
            // A loss gets only this message; no posting is made for it here.
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sVerlustNachfuehren);
        }
        // Storing comes after posting, so that whatever the posting calls put into the record is
        // saved with it; the next line then brings the table row up to date.
        if (!dbStore(r.get(), k::HistIdDatumVor)) return false;
        DlgTableSetRecord(page, table, r.get(), i);
    }
    return true;
}

// Collects the number and period of each posting made for the movements and the depreciation rows.
// It reads the stored rows, so it must run before DeleteAnlHistorie or HistoryToDB removes them.
std::vector<PostingToDelete> AssetPostings(HWND mainWindow, const tagWUXRECORD* asset)
{
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    std::vector<PostingToDelete> postings;
    qvx::RecordPtr hist = historyRecord(mainWindow);
    qvx::RecordPtr ausw(CreateRecord(mainWindow, nullptr, "*sAusw"));
    if (!hist || !ausw) return postings;
    dbReadQuerySQL(hist.get(), sql::kGebuchteHistorie, {number}, [&] {
        // The period is that of the posting, sHistBuchPer, and not the movement's sHistPer,
        // because DeletePostings passes number and period together.
        const PostingToDelete p{static_cast<DWORD>(qvx::LongField(hist.get(), k::sHistBuchNr)),
                                static_cast<PERIODE>(qvx::LongField(hist.get(), k::sHistBuchPer))};
        postings.push_back(p);
        if (qvx::LongField(hist.get(), k::sHistVorgang) == kSale) {
            PERIODE paid = 0;
            // An incoming payment found for a sale's posting is listed directly after it, so both
            // are deleted; 0 means that there is none.
            if (const DWORD payment = FindZahleingangZuBuchung(mainWindow, p.number, &paid))
                postings.push_back({payment, paid});
        }
        return true;
    });
    dbReadQuerySQL(ausw.get(), sql::kGebuchteAusw, {number}, [&] {
        postings.push_back({static_cast<DWORD>(qvx::LongField(ausw.get(), k::sAuswBuchNr)),
                            static_cast<PERIODE>(qvx::LongField(ausw.get(), k::sAuswPer))});
        return true;
    });
    return postings;
}

bool DeletePostings(HWND mainWindow, const std::vector<PostingToDelete>& postings)
{
    // With nothing to delete, no deletion run is started and the result counts as success.
    if (postings.empty()) return true;
    if (!BuchungDelBegin(mainWindow, FALSE)) return false;
    bool ok = true;
    for (const PostingToDelete& p : postings)
        if (!(ok = BuchungDelDo(mainWindow, p.number, p.period, TRUE) != 0)) break;
    BuchungDelEnd();
    return ok;
}

// Removes only the movement rows. Their postings have to be collected with AssetPostings
// beforehand, since the posting numbers are stored in these rows.
bool DeleteAnlHistorie(HWND mainWindow, const tagWUXRECORD* asset)
{
    return dbCommandSQL(mainWindow, sql::kHistorieLoeschen, {qvx::LongField(asset, k::AnlNummer)}) != 0;
}

}  // namespace buchhaltmain
