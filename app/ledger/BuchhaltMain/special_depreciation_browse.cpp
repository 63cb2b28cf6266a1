// The browse list of the special-depreciation types and its edit dialog.
#include <string>

#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/special_depreciation_types.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// The grid shares its id with the year field SJAfAJahr, so a refusal that names the year field
// leads tell() to the grid as well.
constexpr WORD kGrid = k::SJAfAJahr;
constexpr DWORD kTypeListFlags = 0x4000 | BRF_EDIT | BRF_DELETE | BRF_CHOOSE | BRF_SEARCH | BRF_NEW | BRF_COPY |
                                 BRF_PRINT;
// Smallest number with four digits: refuseStore() turns back a year such as 99, and an empty one,
// which reads as 0.
constexpr int kYearDigits = 1000;

// Gives 0 when no closed year is reported; the first open year then works out as 1, so every
// positive year counts as open.
LONG lastClosedYear(HWND mainWindow)
{
    PERIODE closed = 0;
    return FibuGetLastAbgBuchJahr(mainWindow, &closed) ? static_cast<LONG>(PeriodeGetJahr(closed)) : 0;
}

SpecialTypeLimits limitsOf(const tagWUXRECORD* type)
{
    return SpecialTypeLimits{qvx::MoneyField(type, k::SAfAP), qvx::LongField(type, k::SAfADauer),
                             qvx::LongField(type, k::SAfAVon), qvx::LongField(type, k::SAfABis)};
}

bool sameLimits(const SpecialTypeLimits& a, const SpecialTypeLimits& b)
{
    return a.maxRate == b.maxRate && a.duration == b.duration && a.from == b.from && a.to == b.to;
}

// The browser handles the type record itself, while the rates of the type being edited live in the
// dialog's grid from load() until refuseStore() writes them. OnEvent() drives everything: a change
// of the basic values is noted first and turned into proposed rates only at the next table event.
class TypeList : public CBrowser {
public:
    explicit TypeList(HWND mainWindow) : mainWindow_(mainWindow) {}
    bool open(tagWUXRECORD* preselection);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    // Usable only once BREVENT_EDITOPEN has set frame_; all access to the dialog's fields and grid
    // goes through here.
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    SpecialTypeLimits pageLimits() const;
    std::vector<SpecialRateRow> gridRows() const;
    void showRows(const std::vector<SpecialRateRow>& rows);
    void load(const tagWUXRECORD* type);
    void propose();
    int newRow();
    int refuseStore(tagWUXRECORD* type);
    int emptyField(const tagWUXRECORD* type, WORD field);
    int tell(UINT message, WORD focus, int row, LONG year = 0, const std::string& text = {});

    HWND mainWindow_;
    HWND frame_ = nullptr;
    // One scratch record for all grid rows; it is cleared before each use so that no value of the
    // previous row stays behind.
    qvx::RecordPtr row_;
    // The basic values as of the last load or change event, against which the next change is
    // compared.
    SpecialTypeLimits remembered_;
    bool changed_ = false;
};

bool TypeList::open(tagWUXRECORD* preselection)
{
    // Created before the browser opens, because the grid methods use row_ without testing it.
    row_.reset(CreateRecord(mainWindow_, nullptr, "*SJAfA"));
    if (!row_) return false;
    if (!Open(mainWindow_, Instance(), "BrSAfA", preselection, kTypeListFlags)) return false;
    AddEditDlg(Instance(), "SAfADlg");
    return true;
}

// Reads the dialog items and not the record, so propose() works with what is on the screen at that
// moment.
SpecialTypeLimits TypeList::pageLimits() const
{
    SpecialTypeLimits limits;
    tagCY rate{};
    DlgGetItemValue(page(), k::SAfAP, QVT_CURRENCY, &rate);
    limits.maxRate = Currency(rate);
    DlgGetItemValue(page(), k::SAfADauer, QVT_LONG, &limits.duration);
    DlgGetItemValue(page(), k::SAfAVon, QVT_LONG, &limits.from);
    DlgGetItemValue(page(), k::SAfABis, QVT_LONG, &limits.to);
    return limits;
}

// Empty rows are kept, so an index in the result is also the row number in the grid; tell() relies
// on this to select the refused row.
std::vector<SpecialRateRow> TypeList::gridRows() const
{
    std::vector<SpecialRateRow> rows;
    const int count = DlgTableGetSize(page(), kGrid);
    for (int i = 0; i < count; ++i) {
        ClearRecord(row_.get());
        DlgTableGetRecord(page(), kGrid, row_.get(), i);
        SpecialRateRow row;
        row.year = qvx::LongField(row_.get(), k::SJAfAJahr);
        // The rate fields are reached by adding the year's index to SAfAPJ1, so their ids must be
        // consecutive.
        for (int r = 0; r < kRateYears; ++r)
            row.rates[static_cast<std::size_t>(r)] = qvx::MoneyField(row_.get(), static_cast<WORD>(k::SAfAPJ1 + r));
        rows.push_back(row);
    }
    return rows;
}

// The rows into the grid; an empty grid gets one empty row to type into.
void TypeList::showRows(const std::vector<SpecialRateRow>& rows)
{
    DlgTableClear(page(), kGrid);
    for (const SpecialRateRow& row : rows) {
        ClearRecord(row_.get());
        qvx::SetLongField(row_.get(), k::SJAfAJahr, row.year);
        for (int r = 0; r < kRateYears; ++r)
            qvx::SetMoneyField(row_.get(), static_cast<WORD>(k::SAfAPJ1 + r), row.rates[static_cast<std::size_t>(r)]);
        DlgTableAddRecord(page(), kGrid, row_.get(), -1);
    }
    if (rows.empty()) {
        ClearRecord(row_.get());
        DlgTableAddRecord(page(), kGrid, row_.get(), -1);
    }
    DlgTableSetCurIndex(page(), kGrid, 0);
}

void TypeList::load(const tagWUXRECORD* type)
{
    showRows(LoadSpecialRates(mainWindow_, qvx::LongField(type, k::SAfATyp)));
    // Taken from the record just loaded, so that a change event with untouched values compares
    // equal and triggers no proposal.
    remembered_ = limitsOf(type);
    changed_ = false;
}

// New rates from the basic values; rows that have years are replaced only
// when the user agrees.
void TypeList::propose()
{
    const SpecialTypeLimits limits = pageLimits();
    // With a basic value missing, ProposeSpecialRates() would return no rows and showRows() would
    // empty the grid; leaving here keeps what was typed.
    if (limits.duration <= 0 || limits.from == 0 || limits.to == 0 || limits.maxRate.Value() == 0) return;
    const std::vector<SpecialRateRow> rows = gridRows();
    // The single empty row that showRows() adds has year 0 and is replaced without a question.
    if (!rows.empty() && rows.front().year != 0 &&
        DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow_, m::sNeuVorschlagen) != IDYES)
        return;
    // Stays 0 if no year is delivered; the proposal then starts at the type's own first year.
    LONG firstOpen = 0;
    GetFirstAfAJahr(mainWindow_, &firstOpen);
    showRows(ProposeSpecialRates(limits, firstOpen));
}

// The cursor moves past the last row: an empty last row goes, a filled one
// gets an empty row below it.
int TypeList::newRow()
{
    const std::vector<SpecialRateRow> rows = gridRows();
    const int last = static_cast<int>(rows.size()) - 1;
    // Only the rates decide whether the row is empty: one with a year but no rates is deleted too,
    // just as CheckSpecialRates() drops it at the end of the list.
    if (last >= 0 && RatesLength(rows.back()) == 0) {
        DlgTableDelIndex(page(), kGrid, last);
        return 1;
    }
    ClearRecord(row_.get());
    DlgTableAddRecord(page(), kGrid, row_.get(), -1);
    return 0;
}

// The result is always 1, so refuseStore() can return it directly as its refusal. A text is passed
// to the message ahead of the year, so a message used with one has to take its arguments in that
// order.
int TypeList::tell(UINT message, WORD focus, int row, LONG year, const std::string& text)
{
    if (!text.empty())
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, message, text.c_str(), year);
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, message, year);
    // Rates are columns of the grid, so the row is selected and the grid gets the focus; a focus
    // of 0 leaves the focus alone.
    if (focus == kGrid || (focus >= k::SAfAPJ1 && focus <= k::SAfAPJ10)) {
        DlgTableSetCurIndex(page(), kGrid, row);
        DlgItemSetFocus(page(), kGrid);
    } else if (focus) {
        DlgItemSetFocus(page(), focus);
    }
    return 1;
}

int TypeList::emptyField(const tagWUXRECORD* type, WORD field)
{
    // The message names the field by its title in the record; a missing title becomes an empty
    // text.
    const char* title = GetFieldTitle(type, field);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sFeldLeer, title ? title : "");
    DlgItemSetFocus(page(), field);
    return 1;
}

// 1 keeps the dialog open after telling the user what is wrong; 0 after the
// rates were stored, so that the list stores the type.
int TypeList::refuseStore(tagWUXRECORD* type)
{
    const SpecialTypeLimits limits = limitsOf(type);
    if (qvx::TextField(type, k::SAfABez).empty()) return emptyField(type, k::SAfABez);
    // Checked ahead of the order of the years, so 98 to 2001 is refused for its two digits
    // although it is in order.
    if (limits.from < kYearDigits || limits.to < kYearDigits)
        return tell(m::sJahreVierstellig, limits.from < kYearDigits ? k::SAfAVon : k::SAfABis, 0);
    if (limits.from > limits.to) return tell(m::sGueltigkeitFalsch, k::SAfAVon, 0);
    if (limits.maxRate.Value() == 0) return emptyField(type, k::SAfAP);
    // A modifiable copy, since CheckSpecialRates() removes an empty last row and
    // SaveSpecialRates() must get the shortened list.
    std::vector<SpecialRateRow> rows = gridRows();
    const LONG closed = lastClosedYear(mainWindow_);
    if (auto refusal = CheckSpecialRates(rows, limits, closed))
        return tell(refusal->message, refusal->field, refusal->row, refusal->year, limits.maxRate.ToStr(2, 0));
    SpecialRefusal refusal;
    // A refusal without a message means that the database failed; the 1 then keeps the dialog open
    // without a text.
    if (!SaveSpecialRates(mainWindow_, qvx::LongField(type, k::SAfATyp), rows, closed, &refusal))
        return refusal.message ? tell(refusal.message, refusal.field, refusal.row, refusal.year) : 1;
    return 0;
}

int TypeList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: SonderAfAListe(mainWindow_); return 1;
    case BREVENT_EDITOPEN:
        frame_ = p->hDlg;
        changed_ = false;
        return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
        // The number has to be in place before load(), which looks up the rates by the number in
        // the record.
        FindNextFreeSAfATyp(mainWindow_, p->pRecord);
        load(p->pRecord);
        return 0;
    case BREVENT_LOADRECORD: load(p->pRecord); return 0;
    // Without this the rates would remain under the number and show up again for a later type that
    // receives it.
    case BREVENT_DELETED: DeleteSpecialRates(mainWindow_, qvx::LongField(p->pRecord, k::SAfATyp)); return 0;
    case BREVENT_CHANGED:
        changed_ = false;
        // The range test relies on the ids of the four basic values lying between SAfAP and
        // SAfABis.
        if (p->nID >= k::SAfAP && p->nID <= k::SAfABis) {
            const SpecialTypeLimits now = pageLimits();
            changed_ = !sameLimits(now, remembered_);
            remembered_ = now;
        }
        return 0;
    case BREVENT_TABLE:
        // Waiting for the table event lets the user alter several basic values before any rates
        // are replaced.
        if (changed_) propose();
        changed_ = false;
        return 0;
    case BREVENT_TABLENEWROW: return p->nID == kGrid ? newRow() : 1;
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    default: return CBrowser::OnEvent(event, p);
    }
}

}  // namespace

}  // namespace buchhaltmain

LONG BrowseSAfATabelle(HWND mainWindow, tagWUXRECORD* preselection, LONG start)
{
    buchhaltmain::TypeList list(mainWindow);
    if (!list.open(preselection)) return 0;
    // The temporary string lives until the end of the full expression, so its pointer stays valid
    // while Run() works; a start of 0 passes no start value.
    return list.Run(k::SAfATyp, start ? std::to_string(start).c_str() : nullptr);
}
