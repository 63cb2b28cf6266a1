// The posting list with its edit dialog, and the two small look-ups beside
// it.
#include "KtFibu/postings/posting_browse.h"

#include <cstdio>
#include <string>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/voucher_print.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// Commands and computed columns of the list.
constexpr WORD kJournalColumn = 1;
// The column numbers link two places: BrowseBuchung gives each its title, and columnText gets the
// same number back as nID to compute the cell's text.
constexpr WORD kCurrencyColumn = 123;
constexpr WORD kOriginColumn = 125;
constexpr int kJournalWidth = 2;
constexpr int kOriginWidth = 12;
constexpr int kAccountWidth = 9;
// The product variants with twelve periods and no deleted-year marks.
constexpr LONG kVariantSmall1 = 5;
constexpr LONG kVariantSmall2 = 7;
// The mark of a posting printed in the journal.
constexpr char kPrintedMark[] = "X";

bool isZero(const Currency& amount) { return amount.Value() == 0; }

// Zero becomes one blank rather than an empty text, so the cell between two tabs in
// PostingLineText is never empty.
std::string amountText(const Currency& amount) { return isZero(amount) ? " " : amount.ToStr(2, 0); }

std::string currencyCode(LONG index)
{
    // Starts out empty, so an index for which no code is written gives an empty text.
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(index), code);
    return code;
}

// What the list and its edit dialog share.
struct PostingList {
    HWND mainWindow;
    // Taken from changeRight in BrowseBuchung; editing, reversing and deleting each test it.
    bool mayChange;
    bool refill = false;  // a reversal added a posting: read the whole list again
};

// ---- the edit dialog

struct PostingEdit {
    PostingList* list;
    tagWUXRECORD* record;  // the posting, read-write
    bool locked;           // printed, or no right: nothing is stored
    // Set by onEditReverse before it ends the dialog with IDOK; editPosting needs it to tell a
    // reversal from the OK button, which gives the same code.
    bool reversed = false;
};

// The user value is the address editPosting passed to DlgOpen. The object is a local there, so the
// dialog must be closed before that function returns.
PostingEdit& editOf(LPARAM user) { return *reinterpret_cast<PostingEdit*>(user); }

bool isPrinted(const tagWUXRECORD* header)
{
    // Either printout is enough to lock the posting.
    return qvx::LongField(header, f::BuchJouIsGedruckt) || qvx::LongField(header, f::BuchKtoIsGedruckt);
}

bool hasMemo(const tagWUXRECORD* header) { return !qvx::TextField(header, f::BuchBuchungsMemo).empty(); }

// OK with an empty text (blanks count as empty) is refused.
int onEditOk(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    char text[256] = "";
    DlgGetItemValue(p->hDlg, f::BuchBuchungsText, QVT_TEXT, text, sizeof text);
    // 0 lets the OK go on to end the dialog; 1 below holds it back, so storeEdit never sees a
    // blank text.
    if (!qvx::trim(text).empty()) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, f::sBuchungOhneText);
    return 1;
}

int onEditMemo(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    PostingEdit& e = editOf(user);
    // The new memo goes into the posting's record, where storeEdit picks it up. For a locked
    // posting the editor is not opened and only the button is refreshed.
    if (!e.locked) MemoEdit(e.record, f::BuchBuchungsMemo, Text(f::sBuchungsMemo).c_str());
    SetMemoButton(p->hDlg, f::itEditBuchMemo, hasMemo(e.record));
    return 1;
}

int onEditReverse(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    PostingEdit& e = editOf(user);
    // Tests the right and not the lock: a printed posting can no longer be edited, but a user with
    // the right may still reverse it.
    if (!e.list->mayChange) return 1;
    // On failure the dialog stays open with both marks unset, so the user can go on editing and a
    // later OK still stores.
    if (!FibuStornoBuchung(e.list->mainWindow, e.record)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, f::sStornoFehler);
        return 1;
    }
    e.reversed = true;
    e.list->refill = true;
    DlgEnd(p->hDlg, IDOK);
    return 1;
}

int onEditPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    PostingEdit& e = editOf(user);
    // The values as typed so far go into the record first, so the voucher is printed with them
    // even though nothing has been stored yet.
    DlgGetRecord(p->hDlg, e.record);
    FibuBelegDruck(e.list->mainWindow, e.record);
    return 1;
}

bool fillLineList(HWND mainWindow, HWND dialog, DWORD number)
{
    HWND view = DlgGetItem(dialog, f::itEditBuchZeilen);
    // Cleared before the lines are opened, so a failed open leaves an empty list and not old
    // lines.
    ListViewClear(view);
    qvx::RecordPtr lines = detail::OpenForReading(mainWindow, "$bBuchSub");
    if (!lines) return false;
    // Line number 0 puts the start at or before the posting's first line. For posting 500 the
    // search begins at (500, 0) and the walk ends at the first line of a higher number.
    const LONG first = 0;
    SetFieldValue(lines.get(), f::BSubBuchungsNr, &number);
    SetFieldValue(lines.get(), f::BSubLfdNr, &first);
    // The search may land on a later posting when this one has no lines, so the number is tested
    // before the first insert as well as after each step.
    for (BOOL more = dbFindGreaterEq(lines.get(), f::BSubMainIndex);
         more && static_cast<DWORD>(qvx::LongField(lines.get(), f::BSubBuchungsNr)) == number;
         more = dbGetNext(lines.get(), f::BSubMainIndex))
        ListViewInsertItem(view, -1, PostingLineText(lines.get()).c_str(), 0);
    return true;
}

void prepareEdit(HWND dialog, const PostingEdit& e)
{
    if (!IsDATEVInstalled(e.list->mainWindow)) {
        DlgItemShow(dialog, f::BuchDATEVDatum, FALSE);
        DlgItemShow(dialog, f::itEditBuchDatevTitel, FALSE);
    }
    SetMemoButton(dialog, f::itEditBuchMemo, hasMemo(e.record));
    // Filled before DlgSetRecord, so the entries are there when the record's currency is put into
    // the dialog.
    FillComboWaehrung(e.list->mainWindow, dialog, f::BuchBelegWaehrung,
                      static_cast<int>(qvx::LongField(e.record, f::BuchBelegWaehrung)), FALSE, nullptr);
    DlgSetRecord(dialog, e.record);
    // Amount and currency stay disabled even for an unlocked posting: storeEdit updates the header
    // alone, and a changed amount would no longer agree with the posting's lines.
    DlgItemEnable(dialog, f::BuchBelegBrutto, FALSE);
    DlgItemEnable(dialog, f::BuchBelegWaehrung, FALSE);
    fillLineList(e.list->mainWindow, dialog, static_cast<DWORD>(qvx::LongField(e.record, f::BuchBuchungsNr)));
    if (e.locked)
        for (WORD item :
             {WORD(f::BuchBelegNr), WORD(f::BuchBelegDatum), WORD(f::BuchBuchungsText), WORD(f::BuchDATEVDatum)})
            DlgItemEnable(dialog, item, FALSE);
    if (!e.list->mayChange) DlgItemEnable(dialog, f::itEditBuchStorno, FALSE);
}

// Takes the dialog's values into the posting and stores it in one
// transaction; the memo edited meanwhile is kept.
bool storeEdit(HWND dialog, const PostingEdit& e)
{
    HWND mainWindow = e.list->mainWindow;
    if (!dbBeginTrans(mainWindow)) return false;
    // Must be copied before dbFind, which reads the stored row into the same record and would
    // overwrite a memo just edited.
    const std::string memo = qvx::TextField(e.record, f::BuchBuchungsMemo);
    // The order matters: dbFind loads the row as it is now, then the dialog's values are laid over
    // it. The other way round the typed values would be lost.
    bool stored = dbFind(e.record, f::BuchBuchungsNr) && DlgGetRecord(dialog, e.record);
    if (stored) {
        const char* text = memo.c_str();
        // For a text field the value passed is the address of the character pointer, so the
        // pointer needs a variable of its own.
        SetFieldValue(e.record, f::BuchBuchungsMemo, &text);
        stored = dbUpdate(e.record, f::BuchBuchungsNr) != 0;
    }
    if (!stored) {
        dbAbortTrans(mainWindow);
        return false;
    }
    // A failed commit counts as not stored, and editPosting then returns 0.
    return dbEndTrans(mainWindow) != 0;
}

// The edit dialog of the posting; nonzero when it ended with OK (stored) or
// a reversal.
int editPosting(PostingList& list, DWORD number, PERIODE periode)
{
    qvx::RecordPtr header(dbCreateOpenRecord(list.mainWindow, Instance(), "$bBuchung", ktutils::kOpenReadWrite));
    if (!header) return 0;
    // Number and period are both set before the search on the main index.
    SetFieldValue(header.get(), f::BuchBuchungsNr, &number);
    SetFieldValue(header.get(), f::BuchPeriode, &periode);
    if (!dbFind(header.get(), f::BuchMainIndex)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, list.mainWindow, f::sBuchungNichtGefunden, static_cast<long>(number));
        return 0;
    }
    // The lock is settled once, when the dialog opens. The edit only borrows list and record;
    // header owns the record until this function returns.
    PostingEdit e{&list, header.get(), isPrinted(header.get()) || !list.mayChange};
    HWND dialog = DlgOpen(list.mainWindow, Instance(), "EditBuchung", reinterpret_cast<LPARAM>(&e));
    if (!dialog) return 0;
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onEditOk);
    DlgOnEvent(dialog, f::itEditBuchMemo, DLGEVENT_CLICK, onEditMemo);
    DlgOnEvent(dialog, f::itEditBuchStorno, DLGEVENT_CLICK, onEditReverse);
    DlgOnEvent(dialog, f::itEditBuchDruck, DLGEVENT_CLICK, onEditPrint);
    prepareEdit(dialog, e);
    const int code = DlgDo(dialog);
    int result = 0;
    if (e.reversed) {
        // The reversal keeps the values it gave; edits made before are not
        // stored on either posting.
        result = code;
    } else if (code == IDOK) {
        // A locked posting closed with OK returns the code without storing. A failed store gives
        // 0, so editCommand leaves the list row as it was.
        result = e.locked ? code : (storeEdit(dialog, e) ? code : 0);
    }
    DlgClose(dialog);
    return result;
}

// ---- the list

int columnText(tagBROWSEREVENTPARAMS* p)
{
    if (!p->pszText || !p->pRecord) return 0;
    std::string text;
    switch (p->nID) {
    case kJournalColumn:
        if (qvx::LongField(p->pRecord, f::BuchJouIsGedruckt)) text = kPrintedMark;
        break;
    case kCurrencyColumn: text = currencyCode(qvx::LongField(p->pRecord, f::BuchBelegWaehrung)); break;
    case kOriginColumn: GetBuchFlagText(qvx::LongField(p->pRecord, f::BuchFlag), &text); break;
    default: break;
    }
    // Cuts the text to the browser's buffer and always ends it with a null; a column without a
    // case above gets an empty text.
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

int editCommand(PostingList& list, tagBROWSEREVENTPARAMS* p)
{
    if (!p->pRecord) return 1;
    const DWORD number = static_cast<DWORD>(qvx::LongField(p->pRecord, f::BuchBuchungsNr));
    const PERIODE periode = static_cast<PERIODE>(qvx::LongField(p->pRecord, f::BuchPeriode));
    // The list object lives as long as the browser, so a mark left by an earlier reversal would
    // cause a needless refill after this edit.
    list.refill = false;
    const int result = editPosting(list, number, periode);
    // A reversal adds a row, so the whole list is read again; a plain edit changes just the
    // selected row.
    if (list.refill)
        BrowserFill(p->hBrowser);
    else if (result)
        BrowserUpdateCurSel(p->hBrowser);
    return 1;
}

int deleteCommand(PostingList& list, tagBROWSEREVENTPARAMS* p)
{
    if (!list.mayChange) return 1;
    struct Chosen {
        DWORD number;
        PERIODE periode;
        bool carryForward;
    };
    // Number, period and carry-forward mark are copied for the whole selection before the first
    // deletion, since BrowserDeleteCurSel changes the list the rows come from.
    std::vector<Chosen> chosen;
    const int count = BrowserGetSelCount(p->hBrowser);
    for (int i = 0; i < count; ++i) {
        const tagWUXRECORD* row = BrowserGetSel(p->hBrowser, i);
        if (!row) continue;
        chosen.push_back({static_cast<DWORD>(qvx::LongField(row, f::BuchBuchungsNr)),
                          static_cast<PERIODE>(qvx::LongField(row, f::BuchPeriode)),
                          qvx::LongField(row, f::BuchSvBuchung) != 0});
    }
    for (const Chosen& c : chosen) {
        // A refused carry-forward is reported and skipped, and the rest go on: of three chosen
        // with the second refused, the first and third are still deleted.
        if (c.carryForward && !MayDeleteCarryForward(list.mainWindow, c.periode)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, list.mainWindow, f::sSvBuchungNichtLoeschbar);
            continue;
        }
        // The current row is removed directly only when a single posting was chosen; with several,
        // the current row need not be the one just deleted.
        if (BuchungDelete(list.mainWindow, c.number, c.periode, TRUE, nullptr) && chosen.size() == 1)
            BrowserDeleteCurSel(p->hBrowser);
    }
    BrowserFill(p->hBrowser);
    return 1;
}

int listEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    // The address handed to BrowserOpen; BrowseBuchung keeps the object alive until after
    // BrowserClose.
    PostingList& list = *reinterpret_cast<PostingList*>(user);
    switch (event) {
    case BREVENT_COLUMNTEXT: return columnText(p);
    case BREVENT_COMMAND:
        if (p->nID == BRCMD_EDIT) return editCommand(list, p);
        if (p->nID == BRCMD_DELETE) return deleteCommand(list, p);
        return 0;
    default: return 0;
    }
}

}  // namespace

std::string PostingLineText(const tagWUXRECORD* line)
{
    std::string origin;
    GetBuchFlagText(qvx::LongField(line, f::BSubFlag), &origin);
    std::string contra = qvx::TextField(line, f::BSubGegenKonto);
    if (!contra.empty() && contra[0] == '*') contra = Text(f::sSplitGegenKonto);
    // The voucher amount stands on one side of the line: with debit 0.00 and credit 50.00 the text
    // shows 50.00.
    Currency voucher = detail::MoneyOf(line, f::BSubBelegSoll);
    if (isZero(voucher)) voucher = detail::MoneyOf(line, f::BSubBelegHaben);
    std::string text = qvx::TextField(line, f::BSubKonto) + '\t' +
                       amountText(detail::MoneyOf(line, f::BSubSollBetrag)) + '\t' +
                       amountText(detail::MoneyOf(line, f::BSubHabenBetrag)) + '\t' +
                       std::to_string(qvx::LongField(line, f::BSubStSchl)) + '\t' + origin + '\t' + contra;
    // A line has six fields, or eight when it carries a voucher amount; the currency is left out
    // together with a zero amount.
    if (!isZero(voucher))
        text += '\t' + voucher.ToStr(2, 0) + '\t' + currencyCode(qvx::LongField(line, f::BSubBelegWaehrung));
    return text;
}

bool MayDeleteCarryForward(HWND mainWindow, PERIODE periode)
{
    const LONG variant = KtGetAppType(mainWindow);
    if (variant == kVariantSmall1 || variant == kVariantSmall2) return true;
    LONG firstYear = 0;
    FibuGetFirstLastJahr(mainWindow, &firstYear, nullptr);
    LONG openYear = 0;
    FibuGetBuchJahr(mainWindow, &openYear);
    // With 2023 as both first and open year, a period of 2023 passes unless 2022 is marked
    // deleted, while a period of 2024 is refused either way.
    return static_cast<LONG>(PeriodeGetJahr(periode)) == firstYear && !FibuJahrIsDeleted(mainWindow, openYear - 1);
}

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseBuchung(HWND mainWindow, DWORD* number, PERIODE* periode, int changeRight)
{
    PERIODE firstOpen = 0;
    FirstOpenPeriod(mainWindow, &firstOpen);
    // Period 0 lies before the year's periods 1 to 13, so the list starts with the whole fiscal
    // year: if period 5 is the first open one, postings of periods 1 to 4 still show.
    const LONG fromPeriode = static_cast<LONG>(MakePeriode(0, PeriodeGetJahr(firstOpen)));
    qvx::RecordPtr chosen;
    // A record for the choice is opened only when the caller wants a number back; otherwise the
    // browser gets null and no choose flag.
    if (number) {
        chosen.reset(dbCreateOpenRecord(mainWindow, Instance(), "$bBuchung", ktutils::kOpenReadWrite));
        if (!chosen) return 0;
    }
    PostingList list{mainWindow, changeRight != 0};
    DWORD flags = BRF_EDIT | BRF_SEARCH | BRF_MULTISELECT;
    if (number) flags |= BRF_CHOOSE;
    if (list.mayChange) flags |= BRF_DELETE;
    HBROWSER browser = BrowserOpen(mainWindow, Instance(), "BrBuchung", chosen.get(), flags,
                                   reinterpret_cast<LPARAM>(&list));
    if (!browser) return 0;
    BrowserOnEvent(browser, listEvent);
    BrowserSetFilterFields(browser, {f::BuchPeriode, f::BuchKonto, f::BuchFlag, f::BuchJouIsGedruckt});
    BrowserSetMemoField(browser, f::BuchBuchungsMemo);
    BrowserSetSQLFilter(browser, sql::kBuchungenAbPeriode, {fromPeriode});
    BrowserSetDefaultCmd(browser, BRCMD_EDIT);
    BrowserSetFieldTitle(browser, kJournalColumn, Text(f::sSpalteJournal).c_str(), kJournalWidth);
    BrowserSetFieldTitle(browser, kOriginColumn, Text(f::sSpalteHerkunft).c_str(), kOriginWidth);
    BrowserSetFieldTitle(browser, kCurrencyColumn, Text(f::sSpalteBelegWaehrung).c_str(), 0);
    BrowserSetFieldTitle(browser, f::BuchKonto, Text(f::sGevoSpalteKonto).c_str(), kAccountWidth);
    BrowserSetFieldTitle(browser, f::BuchGegenKonto, Text(f::sSpalteGegenKonto).c_str(), kAccountWidth);
    // The descending index puts the newest postings first.
    const int result = BrowserDo(browser, f::BuchMainDesIndex, nullptr);
    // The outputs are written only after a choice; on a zero result the caller's values stay as
    // they were.
    if (result && number && chosen) {
        *number = static_cast<DWORD>(qvx::LongField(chosen.get(), f::BuchBuchungsNr));
        if (periode) *periode = static_cast<PERIODE>(qvx::LongField(chosen.get(), f::BuchPeriode));
    }
    // Closed while list and chosen still exist, since the browser was given both.
    BrowserClose(browser);
    return result;
}

LONG BuchungExist(HWND mainWindow, DWORD number, PERIODE /*periode*/)
{
    // Any count above zero becomes 1.
    return dbGetNumberFromSQL(mainWindow, sql::kBuchungVorhanden, {qvx::SqlValue(number)}) > 0 ? 1 : 0;
}

// The null test comes first because a std::string must not be built from null. The qualified call
// with a std::string reaches the function in ktfibu and not this one again.
LONG HasWildcards(const char* text) { return text && ktfibu::HasWildcards(std::string(text)) ? 1 : 0; }
