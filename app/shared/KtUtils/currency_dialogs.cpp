/*
 * Offers the currency list in controls, lets the user edit it in a grid and converts single
 * amounts in a calculator. Editing works on grid rows only: on OK they are read back, checked by
 * CheckCurrencyRows and passed to StoreCurrencyTable, which replaces the stored rows and reloads
 * the shared list. List controls and calculator address currencies by position in that list, so
 * positions held across an edit can come to mean another currency. The calculator may lend the
 * money class a typed rate, but restores the list's rates before it returns to the user.
 */
#include "KtUtils/currency_dialogs.h"

#include <algorithm>
#include <set>

#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/control_messages.h"
#include "controls/grid_api.h"
#include "controls/library_classes.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace id = ids::KtUtils;

constexpr int kRowRecord = 6027;          // a row of the currency table dialog
constexpr BYTE kCellReadOnly = 4;         // shown, not editable
constexpr char kAmountMask[] = "$SR$Fc";  // amounts right-aligned with the currency's decimals
constexpr char kRateMask[] = "$SR$F#";

// "code - name" or the code alone.
std::string entryText(int index, bool withName)
{
    char code[ktutils::kWaehrungCodeSize] = {};
    char name[ktutils::kWaehrungNameSize] = {};
    KtGetWaehrungCode(index, code);
    if (!withName) return code;
    KtGetWaehrungName(index, name);
    return std::string(code) + " - " + name;
}

}  // namespace

// ------------------------------------------------------------ currency lists

int FillComboWaehrung(HWND mainWindow, HWND dialog, WORD control, int index, BOOL withName, const char* extra)
{
    return FillComboWaehrungEx(mainWindow, dialog, control, false, index, withName, extra);
}

int FillComboWaehrungEx(HWND mainWindow, HWND dialog, WORD control, bool all, int index, BOOL withName,
                        const char* extra)
{
    // Clearing is kept as a step of its own because the control's current selection must be read
    // before the list is emptied.
    const auto clearList = [&] {
        DlgListClear(dialog, control);
        if (extra) DlgListAddString(dialog, control, extra, ktutils::kExtraEntryData);
    };
    if (KtFirmaLand(mainWindow) == ktutils::kSchweiz) {
        clearList();
        DlgListAddString(dialog, control, "SFR", ktutils::kNational);
        ktutils::SelectData(dialog, control, ktutils::kNational);
        // With a single currency there is nothing to choose, but the hidden control still has a
        // selected entry, so code reading it gets a valid index.
        DlgItemShow(dialog, control, FALSE);
        return 1;
    }
    // -1 means "not given" at each stage: the index passed in comes first, then the control's
    // selection, then the ledger currency from the constants, and 0 if there are no constants.
    LONG value = index != -1 ? index : ktutils::SelectedData(dialog, control, -1);
    if (value == -1) {
        tagWUXRECORD* konst = nullptr;
        value = KtGetFKonst(dialog, &konst, FALSE) ? ktutils::LongField(konst, ids::KtrWin::FKonstFibuWaehrung) : 0;
    }
    clearList();
    const int count = all ? KtGetWaehrungCount() : std::min(KtGetWaehrungCount(), 2);
    // The position goes along as item data, so selecting and reading back work by currency index
    // even when the extra text has shifted the lines by one.
    for (int i = 0; i < count; ++i) DlgListAddString(dialog, control, entryText(i, withName).c_str(), i);
    ktutils::SelectData(dialog, control, value);
    return 1;
}

// ------------------------------------------------------------ currency table

namespace ktutils {

CurrencyTableCheck CheckCurrencyRows(const std::vector<CurrencyRow>& rows)
{
    CurrencyTableCheck check;
    std::set<std::string> codes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CurrencyRow& row = rows[i];
        if (row.code.empty()) {
            // Only the next row is looked at. DM, empty, SFR is refused as a gap at the second
            // row, while DM, empty, empty ends the list with count 1.
            if (i + 1 < rows.size() && !rows[i + 1].code.empty()) return {id::sWhrgLuecke, {}, 0};
            break;
        }
        if (row.name.empty()) return {id::sWhrgOhneName, row.code, 0};
        // insert reports false when the code is already in the set. The comparison is exact, so
        // codes differing only in case count as two.
        if (!codes.insert(row.code).second) return {id::sWhrgDoppelt, row.code, 0};
        // Written as a negated "greater than" so that a rate that is not a number is refused too,
        // along with 0 and negative ones.
        if (!(row.rate > 0.0) || row.rate > kMaxCurrencyRate) return {id::sWhrgKursUngueltig, row.code, 0};
        check.count = i + 1;
    }
    return check;
}

bool StoreCurrencyTable(HWND mainWindow, const std::vector<CurrencyRow>& rows, int reference)
{
    if (!dbBeginTrans(mainWindow)) return false;
    bool ok = false;
    {
        // The inner block releases the record before the transaction is ended or aborted below.
        qvx::RecordPtr r(CreateRecord(mainWindow, Instance(), "$Waehrung"));
        ok = r && dbOpenRecord(r.get(), kOpenReadWrite) && dbReset(r.get());
        for (std::size_t i = 0; ok && i < rows.size(); ++i) {
            const CurrencyRow& row = rows[i];
            ClearRecord(r.get());
            // Rows are numbered by their position in the vector, so after the reload, which reads
            // in WhrgNr order, a row's list index equals its number. The reference passed in is
            // compared with the same position.
            const std::int32_t number = static_cast<std::int32_t>(i);
            const std::int32_t floating = row.floating ? 1 : 0;
            const std::int32_t isReference = static_cast<int>(i) == reference ? 1 : 0;
            SetFieldValue(r.get(), id::WhrgNr, &number);
            SetFieldValue(r.get(), id::WhrgCode, row.code.c_str());
            SetFieldValue(r.get(), id::WhrgName, row.name.c_str());
            SetFieldValue(r.get(), id::WhrgKurs, &row.rate);
            SetFieldValue(r.get(), id::WhrgFloating, &floating);
            SetFieldValue(r.get(), id::WhrgReferenz, &isReference);
            SetFieldValue(r.get(), id::WhrgISO, row.iso.c_str());
            ok = dbStore(r.get(), id::WhrgNr) != 0;
        }
    }
    // A failed commit is handled like a failed row: the transaction is aborted, and the reload is
    // skipped so that list and rates stay as they were.
    if (!ok || !dbEndTrans(mainWindow)) {
        dbAbortTrans(mainWindow);
        return false;
    }
    // The outcome of the reload does not change the result, because the rows are already committed
    // at this point.
    KtInitWaehrung(mainWindow);
    return true;
}

std::string CurrencyToolTip(const tagCY& amount, int currency)
{
    char code[kWaehrungCodeSize] = {};
    KtGetWaehrungCode(currency, code);
    return Currency(amount).ToStr(2, 1) + " " + code;
}

}  // namespace ktutils

namespace {

// The grid is the only place where edits live until OK; the shared list is read to fill it and
// replaced after a successful store. swiss_ is settled at construction and decides which rows are
// protected.
class CWaehrungTabelleDlg : public CDlg {
public:
    explicit CWaehrungTabelleDlg(HWND mainWindow)
        : mainWindow_(mainWindow), swiss_(KtFirmaLand(mainWindow) == ktutils::kSchweiz)
    {
    }

    int OnInitDialog() override
    {
        // Loading again makes the grid start from the stored table, and at the same time gives the
        // money class the stored rates.
        KtInitWaehrung(mainWindow_);
        qvx::RecordPtr row(CreateRecord(mainWindow_, ktutils::Instance(), kRowRecord));
        if (!row) return 0;
        // The grid always gets its full number of rows. Those beyond the list are blank and are
        // where new currencies are typed in.
        for (int i = 0; i < ktutils::kMaxCurrencyRows; ++i) {
            ClearRecord(row.get());
            if (i < KtGetWaehrungCount()) writeEntry(row.get(), i);
            TableAddRecord(id::itWhrgTabelle, row.get(), -1);
        }
        // The national currency's code, and outside Switzerland its rate,
        // stay; the reference currency keeps code and rate.
        TableItemSetState(id::itWhrgTabelle, id::WhrgCode, kCellReadOnly, 0);
        if (!swiss_) lockRate(0);
        const int reference = KtGetReferenzWaehrung();
        if (reference != 0) {
            TableItemSetState(id::itWhrgTabelle, id::WhrgCode, kCellReadOnly, reference);
            lockRate(reference);
        }
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* params) override
    {
        if (params && params->nItemID == id::itWhrgLoeschen) deleteCurrentRow();
        return 0;
    }

    int OnOk() override
    {
        const std::vector<ktutils::CurrencyRow> rows = readRows();
        const ktutils::CurrencyTableCheck check = ktutils::CheckCurrencyRows(rows);
        // Returning 1 keeps the dialog open, so the user can correct the row whose code is named
        // in the message.
        if (check.message) {
            DLLMsgBox(ktutils::Instance(), ktutils::kWarningBox, mainWindow_, check.message, check.code.c_str());
            return 1;
        }
        // Cuts off the blank rows at the end: with 3 currencies in a grid of 20 rows, count is 3
        // and only rows 0 to 2 are stored.
        const std::vector<ktutils::CurrencyRow> list(rows.begin(), rows.begin() + check.count);
        if (!ktutils::StoreCurrencyTable(mainWindow_, list, KtGetReferenzWaehrung())) {
            DLLMsgBox(ktutils::Instance(), ktutils::kWarningBox, mainWindow_, id::sWhrgNichtGespeichert);
            return 1;
        }
        return 0;
    }

private:
    void writeEntry(tagWUXRECORD* row, int index)
    {
        char code[ktutils::kWaehrungCodeSize] = {}, name[ktutils::kWaehrungNameSize] = {},
             iso[ktutils::kWaehrungCodeSize] = {};
        double rate = 0;
        KtGetWaehrungCode(index, code);
        KtGetWaehrungName(index, name);
        KtGetISOWaehrungCode(index, iso);
        KtGetWaehrungsKurs(index, &rate);
        // The row number is not set in the grid record, as a row's place in the grid becomes its
        // number when the table is stored.
        const std::int32_t floating = KtGetWaehrungFloating(index) ? 1 : 0;
        SetFieldValue(row, id::WhrgCode, code);
        SetFieldValue(row, id::WhrgName, name);
        SetFieldValue(row, id::WhrgKurs, &rate);
        SetFieldValue(row, id::WhrgFloating, &floating);
        SetFieldValue(row, id::WhrgISO, iso);
    }

    void lockRate(int row)
    {
        TableItemSetState(id::itWhrgTabelle, id::WhrgKurs, kCellReadOnly, row);
        // The floating mark is locked with the rate, because marking the currency as floating
        // would let the calculator accept another rate for it.
        TableItemSetState(id::itWhrgTabelle, id::WhrgFloating, kCellReadOnly, row);
    }

    std::vector<ktutils::CurrencyRow> readRows()
    {
        std::vector<ktutils::CurrencyRow> rows;
        qvx::RecordPtr r(CreateRecord(mainWindow_, ktutils::Instance(), kRowRecord));
        const int count = DlgTableGetSize(m_hWnd, id::itWhrgTabelle);
        for (int i = 0; r && i < count; ++i) {
            // The record is reused for each row, so it is emptied first to keep values of the row
            // before from lingering in blank cells.
            ClearRecord(r.get());
            TableGetRecord(id::itWhrgTabelle, r.get(), i);
            ktutils::CurrencyRow row;
            row.code = qvx::TextField(r.get(), id::WhrgCode);
            row.name = qvx::TextField(r.get(), id::WhrgName);
            GetFieldValue(r.get(), id::WhrgKurs, &row.rate);
            row.floating = !FieldValueIsNull(r.get(), id::WhrgFloating);
            row.iso = qvx::TextField(r.get(), id::WhrgISO);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Moves every row below the current one up by one and clears the last;
    // outside Switzerland the national currency and the euro stay.
    void deleteCurrentRow()
    {
        const int current = DlgTableGetCurIndex(m_hWnd, id::itWhrgTabelle);
        const int count = DlgTableGetSize(m_hWnd, id::itWhrgTabelle);
        // Rows 0 and 1 hold the national currency and the euro outside Switzerland; their
        // positions are relied on elsewhere, for instance by the two-entry currency lists.
        if (current < 0 || current >= count || (!swiss_ && current < 2)) return;
        qvx::RecordPtr r(CreateRecord(mainWindow_, ktutils::Instance(), kRowRecord));
        if (!r) return;
        // Going upwards reads each row before it is overwritten. Deleting row 2 of 20 moves rows 3
        // to 19 to 2 to 18 and then blanks row 19; if the last row is current, the loop does
        // nothing and only the blanking is left.
        for (int i = current; i + 1 < count; ++i) {
            ClearRecord(r.get());
            TableGetRecord(id::itWhrgTabelle, r.get(), i + 1);
            TableSetRecord(id::itWhrgTabelle, r.get(), i);
        }
        ClearRecord(r.get());
        TableSetRecord(id::itWhrgTabelle, r.get(), count - 1);
    }

    HWND mainWindow_;
    bool swiss_;
};

}  // namespace

int KtBrowseWaehrung(HWND mainWindow)
{
    CWaehrungTabelleDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktutils::Instance(), "WaehrungEx")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}

// ------------------------------------------------------- currency calculator

namespace {

// The target currency is fixed by the caller and the user picks the source. Each change goes
// through convert(), which writes the result field, and OnOk takes the result from there.
class CWaehrungsRechnerDlg : public CDlg {
public:
    CWaehrungsRechnerDlg(HWND mainWindow, const tagCY& amount, int target)
        : mainWindow_(mainWindow), amount_(amount), target_(target)
    {
    }

    int OnInitDialog() override
    {
        SetItemFormat(id::itRechVon, kAmountMask);
        SetItemFormat(id::itRechNach, kAmountMask);
        SetItemFormat(id::itRechKurs, kRateMask);
        SetItemValue(id::itRechVon, QVT_CURRENCY, &amount_);
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(target_, code);
        SetItemValue(id::itRechZielCode, QVT_TEXT, code);
        // The target is also the first source selected, so the calculator opens with no real
        // conversion until the user picks another currency.
        fillList(target_);
        selectionChanged();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* params) override
    {
        if (!params) return 0;
        if (params->nItemID == id::itRechWaehrung) selectionChanged();
        if (params->nItemID == id::itRechTabelle && KtBrowseWaehrung(mainWindow_)) {
            // selected() is evaluated before fillList empties the control, so the choice survives
            // the refill. Converting again is needed because the stored rates may have changed.
            fillList(selected());
            selectionChanged();
        }
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* params) override
    {
        if (!params) return 0;
        const int source = selected();
        if (params->nItemID == id::itRechKurs || params->nItemID == id::itRechVon) {
            // For a floating currency both fields matter, so leaving either one converts at the
            // typed rate. For others the rate field is disabled, and only a changed amount calls
            // for a new result.
            if (KtGetWaehrungFloating(source))
                convertAtTypedRate(source);
            else if (params->nItemID == id::itRechVon)
                convert(source);
        }
        return 0;
    }

    int OnOk() override
    {
        GetItemValue(id::itRechNach, QVT_CURRENCY, &result_);
        return 0;
    }

    const tagCY& result() const { return result_; }

private:
    // Without a selection the target stands in as source.
    int selected() { return ktutils::SelectedData(m_hWnd, id::itRechWaehrung, target_); }

    void fillList(int select)
    {
        ListClear(id::itRechWaehrung);
        for (int i = 0; i < KtGetWaehrungCount(); ++i) {
            char code[ktutils::kWaehrungCodeSize] = {}, name[ktutils::kWaehrungNameSize] = {};
            KtGetWaehrungCode(i, code);
            KtGetWaehrungName(i, name);
            ListAddString(id::itRechWaehrung, (std::string(code) + " - " + name).c_str(), i);
        }
        ktutils::SelectData(m_hWnd, id::itRechWaehrung, select);
    }

    // Shows the selected entry's rate (editable only when it floats) and
    // converts the amount at the list's rates.
    void selectionChanged()
    {
        const int source = selected();
        double rate = 0;
        KtGetWaehrungsKurs(source, &rate);
        // The list's rate overwrites whatever was typed, so a typed rate does not outlast a change
        // of currency.
        SetItemValue(id::itRechKurs, QVT_DOUBLE, &rate);
        EnableItem(id::itRechKurs, KtGetWaehrungFloating(source));
        convert(source);
    }

    void convert(int source)
    {
        tagCY amount{};
        GetItemValue(id::itRechVon, QVT_CURRENCY, &amount);
        Currency value(amount);
        // If the conversion fails, the result field shows the source amount unchanged.
        if (!value.DoConvert(source, target_)) value = Currency(amount);
        SetItemValue(id::itRechNach, QVT_CURRENCY, &value.Cy());
    }

    // The typed rate serves this one conversion: the money class gets it for
    // the conversion and the list's own rate right after.
    void convertAtTypedRate(int source)
    {
        double typed = 0;
        GetItemValue(id::itRechKurs, QVT_DOUBLE, &typed);
        // A copy of its own is needed: the code pointers built below refer to its strings, which
        // must outlive the replacement of the money class's table.
        const qvx::CurrencyList list = qvx::currencyList();
        // Without a positive rate, or with a source the money class does not know, the conversion
        // falls back to the rates in force.
        if (typed <= 0.0 || source < 0 || source >= static_cast<int>(list.rates.size())) {
            convert(source);
            return;
        }
        std::vector<double> rates = list.rates;
        // Only the source's rate is exchanged: with rates 1.95583, 1.0 and 0.9, typing 1.1 for
        // source 2 gives 1.95583, 1.0 and 1.1.
        rates[source] = typed;
        std::vector<const char*> codes;
        for (const std::string& c : list.codes) codes.push_back(c.c_str());
        Currency::SetCurrencies(static_cast<int>(rates.size()), rates.data(), codes.data(), list.reference,
                                list.counter);
        convert(source);
        // The rates in the money class are shared by the whole process, so this must follow the
        // conversion on every path that replaced them.
        KtSetWaehrungsKurse();
    }

    HWND mainWindow_;
    tagCY amount_;
    int target_;
    // Stays zero until OnOk has run, so result() is to be read only after Run() returned 1.
    tagCY result_{};
};

}  // namespace

int KtWaehrungsRechner(HWND dialog, WORD control, int index, std::string* toolTip)
{
    HWND table = ktutils::TableWithColumn(dialog, control);
    // The row is fixed before the calculator opens, so the amount returns to the row it came from.
    // A null table means the field is an ordinary dialog control.
    const LONG row = table ? DlgTableGetCurIndex(table, 0) : 0;
    tagCY amount{};
    if (table)
        DlgTableItemGetValue(table, 0, row, control, QVT_CURRENCY, &amount);
    else
        DlgGetItemValue(dialog, control, QVT_CURRENCY, &amount);

    HWND mainWindow = GetMainWindow(dialog);
    CWaehrungsRechnerDlg calculator(mainWindow, amount, index);
    // Leaving here on cancel keeps both the field and *toolTip as they were.
    if (!calculator.Open(mainWindow, ktutils::Instance(), "WaehrungsRechner") || calculator.Run() != 1) return 0;
    if (table)
        DlgTableItemSetValue(table, 0, row, control, QVT_CURRENCY, &calculator.result());
    else
        DlgSetItemValue(dialog, control, QVT_CURRENCY, &calculator.result());
    if (toolTip) *toolTip = ktutils::CurrencyToolTip(calculator.result(), index);
    return 1;
}
