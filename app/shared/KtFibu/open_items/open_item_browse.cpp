// The item lists: the single-choice list of one account (or of the accounts
// a pattern matches) and the multi-choice list of the assignment dialogs,
// with their computed columns and the edit and delete commands.
#include "KtFibu/open_items/open_item_browse.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "br/br.h"
#include "ids/KtFibu.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

// What the lists' event handler needs.
struct OpoListContext {
    // Its address travels through the browser as the user value and comes back with every event,
    // so the context must outlive the list.
    HWND mainWindow = nullptr;
};

namespace {

// Computed columns of the item lists.
constexpr WORD kZkdColumn = 1;
constexpr WORD kKurzbezColumn = 2;
constexpr WORD kItemCurrencyColumn = 123;
// Passed as a width to hide a column.
constexpr int kHidden = -1;
constexpr int kZkdWidth = 4;
constexpr int kCurrencyWidth = 5;
constexpr int kKurzbezWidth = 20;
constexpr int kKontoWidth = 9;
constexpr int kDateWidth = 12;
// Commands that edit the current item: the list's own and the toolbar's.
constexpr WORD kCmdEditOpo = 1167;
constexpr DWORD kSingleFlags = BRF_CHOOSE | BRF_SEARCH;
constexpr DWORD kMultiFlags = BRF_CHOOSE | BRF_SEARCH | BRF_MULTISELECT;

// Sizes of the callers' buffers including the terminating null: at most 9 characters of account
// and 20 of item number are written.
constexpr std::size_t kKontoSize = 10;
constexpr std::size_t kNummerSize = 21;

void CopyOut(char* target, std::size_t size, const std::string& value)
{
    // A null target means the caller does not want the value. Longer text is cut and still
    // null-terminated.
    if (target) std::snprintf(target, size, "%s", value.c_str());
}

bool ShowsSettledItems(HWND mainWindow, BOOL asked)
{
    LONG shown = 0;
    // The caller's wish wins; otherwise the ledger setting decides. A setting that cannot be read
    // counts as not shown.
    return asked || (LedgerInfo(mainWindow, 0, ktutils::kInfoShowSettledItems, &shown) && shown);
}

// The suffix for texts of no one kind, by the modules installed.
std::string PersonsTitle(HWND mainWindow)
{
    // Tested first, so the general text also applies where both modules are installed.
    if (IsModuleInstalled(mainWindow, "Zudi")) return Text(f::sOpoTitelPersonen);
    if (IsModuleInstalled(mainWindow, "DebBuch")) return Text(f::sOpoTitelDebitoren);
    return Text(f::sOpoTitelPersonen);
}

int ColumnText(HWND mainWindow, tagBROWSEREVENTPARAMS* p)
{
    // Returning 0 reports the column as not handled; 1 means the text has been written.
    if (!p->pRecord || !p->pszText) return 0;
    std::string text;
    switch (p->nID) {
    case kZkdColumn: text = OpoZkdColumnText(qvx::LongField(p->pRecord, f::OpMainZKD)); break;
    case kKurzbezColumn:
        FindKontoKurzBez(mainWindow, TRUE, qvx::TextField(p->pRecord, f::OpMainKonto).c_str(), &text);
        break;
    case kItemCurrencyColumn: {
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(qvx::LongField(p->pRecord, f::OpMainWaehrung), code, sizeof code);
        text = code;
        break;
    }
    default: return 0;
    }
    // The browser supplies the buffer and its size, and longer text is cut to fit.
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

// Edit and delete act on the current item and refresh the list.
int Command(HWND mainWindow, tagBROWSEREVENTPARAMS* p)
{
    // Both edit commands lead to the same action. Commands other than these are handed back with
    // 0, while a handled one returns 1 even if no row is current or the action did not succeed.
    if (p->nID != BRCMD_EDIT && p->nID != kCmdEditOpo && p->nID != BRCMD_DELETE) return 0;
    tagWUXRECORD* current = BrowserGetRecord(p->hBrowser);
    if (!current) return 1;
    // Account and number are copied out first, so the calls below do not depend on the browser's
    // record.
    const std::string konto = qvx::TextField(current, f::OpMainKonto);
    const std::string nummer = qvx::TextField(current, f::OpMainNummer);
    if (p->nID == BRCMD_DELETE) {
        // Other items may have changed with the deleted postings.
        if (DeleteOpo(mainWindow, konto.c_str(), nummer.c_str())) BrowserFill(p->hBrowser);
    } else if (EditOpo(mainWindow, konto.c_str(), nummer.c_str())) {
        // An edit refreshes the current row only, whereas a deletion refills the whole list.
        BrowserUpdateCurSel(p->hBrowser);
    }
    return 1;
}

int OpoListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    // The user value is the context pointer that OpenOpoList gave to BrowserOpen.
    const HWND mainWindow = reinterpret_cast<OpoListContext*>(user)->mainWindow;
    switch (event) {
    case BREVENT_COLUMNTEXT: return ColumnText(mainWindow, p);
    case BREVENT_COMMAND: return Command(mainWindow, p);
    default: return 0;
    }
}

// Opens the list of the account text with its filter and column titles.
HBROWSER OpenOpoList(HWND mainWindow, tagWUXRECORD* record, const std::string& konto, DWORD flags,
                     OpoListContext* context, const OpoListFilter& filter)
{
    // A pattern can match several accounts, so it gets its own list layout and, further down,
    // columns for the account and its short name.
    const bool wild = HasWildcards(konto);
    HBROWSER list = BrowserOpen(mainWindow, Instance(), wild ? "BrOpoKonto" : "BrOpo", record, flags,
                                reinterpret_cast<LPARAM>(context));
    if (!list) return nullptr;
    BrowserOnEvent(list, OpoListEvent);
    if (!filter.condition.empty()) BrowserSetSQLFilter(list, filter.condition.c_str(), filter.params);
    BrowserSetFieldTitle(list, kItemCurrencyColumn, Text(f::sSaldenSpalteWaehrung).c_str(), kCurrencyWidth);
    // The stored currency index is hidden because the computed column beside it shows the currency
    // code; the ZKD field below is replaced in the same way.
    BrowserSetFieldTitle(list, f::OpMainWaehrung, "", kHidden);
    BrowserSetFieldTitle(list, kZkdColumn, Text(f::sOpoSpalteZkd).c_str(), kZkdWidth);
    BrowserSetFieldTitle(list, f::OpMainZKD, "", kHidden);
    // Room for marked rows, which are drawn bold.
    BrowserSetFieldTitle(list, f::OpMainFaelligDatum, nullptr, kDateWidth);
    if (wild) {
        BrowserSetFieldTitle(list, f::OpMainKonto, nullptr, kKontoWidth);
        BrowserSetFieldTitle(list, kKurzbezColumn, Text(f::sOpoSpalteKurzbez).c_str(), kKurzbezWidth);
    }
    return list;
}

}  // namespace

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool IsBlankText(const std::string& text)
{
    // Empty text counts as blank. The cast keeps characters with negative values within what
    // isspace accepts.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Joins the wanted clauses with AND; only the account clause adds a parameter. With nothing to
// hide and no account, the condition stays empty and OpenOpoList sets no filter.
OpoListFilter MakeOpoListFilter(const std::string& konto, bool hideSettled, bool hideDownPayments)
{
    OpoListFilter filter;
    auto add = [&](const char* clause) {
        if (!filter.condition.empty()) filter.condition += " AND ";
        filter.condition += clause;
    };
    if (hideSettled) add(sql::kOpoNurOffene);
    if (hideDownPayments) add(sql::kOpoOhneAnzahlungen);
    if (!konto.empty()) {
        const bool wild = HasWildcards(konto);
        add(wild ? sql::kOpoKontoMuster : sql::kOpoKontoGleich);
        // A pattern is converted and wrapped in asterisks on both sides, so it may match anywhere
        // in the account; a plain account is compared as it stands.
        filter.params.emplace_back(wild ? "*" + ktmain2::TypedLikeText(konto) + "*" : konto);
    }
    return filter;
}

std::string OpoTitleSuffix(const std::string& konto, const std::string& personsText)
{
    if (konto.empty()) return "";
    // A full account such as "D1000" is named in the title. A single letter or a pattern such as
    // "D10*" goes on to the switch and gets the text for its kind, and "*" gets the caller's
    // general text.
    if (konto.size() > 1 && !HasWildcards(konto)) return Text(f::sOpoTitelKonto) + konto;
    switch (std::toupper(static_cast<unsigned char>(konto[0]))) {
    case 'K': return Text(f::sOpoTitelKreditoren);
    case 'D': return Text(f::sOpoTitelDebitoren);
    default: return personsText;
    }
}

// 30 shows as "30"; from 100 upwards the fixed text replaces the number.
std::string OpoZkdColumnText(LONG zkd) { return zkd < 100 ? std::to_string(zkd) : Text(f::sOpoZkdManuell); }

// With kind 'D', blank text becomes "D*", "1000" becomes "D1000" and "*5" becomes "D*5", while
// "K2000" already names its kind and stays unchanged.
std::string CompleteAccountText(const std::string& text, char kind)
{
    // Comes first because it also catches empty text before text[0] is looked at.
    if (IsBlankText(text)) return std::string(1, kind) + "*";
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '*') return kind + text;
    return text;
}

}  // namespace ktfibu

using namespace ktfibu;

// The handle of the multi-choice list.
struct OpoBrowseList {
    // Lives inside the heap-allocated handle, so the address given to the browser stays valid
    // until BrowseOpoClose.
    OpoListContext context;
    std::string konto;
    HBROWSER list = nullptr;
};

// Completes the typed account before the base class opens its list, using the first 49 characters
// of the field. The field is written only if the text really changes.
int COpoMiniBrowserKonto::Do(HWND edit, int mode)
{
    constexpr std::size_t kFieldLimit = 49;
    const std::string text = FieldText(edit);
    const std::string completed = CompleteAccountText(text.substr(0, kFieldLimit), DefaultKontoArt());
    if (completed != text) PutFieldText(edit, completed);
    return CMiniBrowserKonto::Do(edit, mode);
}

LONG BrowseOpo(HWND mainWindow, char* konto, char* nummer)
{
    return BrowseOpoEx(mainWindow, konto, FALSE, nummer, FALSE);
}

// Runs the single-choice list from opening to closing. Both text parameters are input and output:
// the number sets the start position for a single account, and on a choice the buffers receive the
// item's keys.
LONG BrowseOpoEx(HWND mainWindow, char* konto, BOOL showSettled, char* nummer, BOOL hideDownPayments)
{
    const std::string text = konto ? konto : "";
    const bool wild = HasWildcards(text);
    // The browser works on this record, and the chosen item is read from it afterwards.
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), "$bOpoMain"));
    if (!record) return 0;
    OpoListContext context{mainWindow};
    const OpoListFilter filter = MakeOpoListFilter(text, !ShowsSettledItems(mainWindow, showSettled),
                                                   hideDownPayments != 0);
    // The overview brings its own "Bearbeiten" in its toolbar.
    const DWORD flags = kSingleFlags | BRF_DELETE | (wild ? DWORD{0} : DWORD{BRF_EDIT});
    HBROWSER list = OpenOpoList(mainWindow, record.get(), text, flags, &context, filter);
    if (!list) return 0;
    if (wild) {
        BrowserSetFieldFormat(list, f::OpMainKonto, "$SU$FK$L[7]$C[DK#]$PS$SB$FW");
        BrowserSetFieldTitle(list, f::OpMainKonto, nullptr, kKontoWidth);
    }
    if (!text.empty())
        BrowserSetTitle(list, (GetWindowText(list) + OpoTitleSuffix(text, PersonsTitle(mainWindow))).c_str());
    // A pattern runs over the main index and starts from its text; a single account uses the
    // secondary index and starts at the given number.
    const LONG result = wild ? BrowserDo(list, f::OpMainMainIndex, text.c_str())
                             : BrowserDo(list, f::OpMainSekundaerIndex, nummer ? nummer : "");
    if (result) {
        // The account is written back only for a pattern; otherwise the caller's text already
        // names it.
        if (wild) CopyOut(konto, kKontoSize, qvx::TextField(record.get(), f::OpMainKonto));
        CopyOut(nummer, kNummerSize, qvx::TextField(record.get(), f::OpMainNummer));
    }
    // The list is closed before the record and the context it uses go out of scope.
    BrowserClose(list);
    return result;
}

// On success the caller owns the handle and must pass it to BrowseOpoClose. On failure 0 is
// returned and *handle is left untouched.
LONG BrowseOpoOpenEx(HWND mainWindow, const char* konto, BOOL showSettled, HBROWSEOPO* handle, BOOL hideDownPayments)
{
    if (!handle) return 0;
    auto opo = std::make_unique<OpoBrowseList>();
    opo->context.mainWindow = mainWindow;
    opo->konto = konto ? konto : "";
    const bool hideSettled = !ShowsSettledItems(mainWindow, showSettled);
    // A pattern with everything shown lists the items of every account.
    const bool everything = HasWildcards(opo->konto) && !hideSettled && !hideDownPayments;
    const OpoListFilter filter = everything ? OpoListFilter{}
                                            : MakeOpoListFilter(opo->konto, hideSettled, hideDownPayments != 0);
    opo->list = OpenOpoList(mainWindow, nullptr, opo->konto, kMultiFlags, &opo->context, filter);
    // The unique_ptr still owns the object here, so a failed opening frees it.
    if (!opo->list) return 0;
    BrowserSetTitle(opo->list, (Text(f::sOpoListeTitel) + " " + opo->konto).c_str());
    // Hides the column that OpenOpoList has just set up with a visible width.
    BrowserSetFieldTitle(opo->list, kZkdColumn, Text(f::sOpoSpalteWhrg).c_str(), kHidden);
    *handle = opo.release();
    return 1;
}

LONG BrowseOpoDo(HBROWSEOPO handle, const char* startNummer)
{
    if (!handle) return 0;
    // The start number is used only for a single account; a pattern list starts at the beginning
    // of the main index.
    if (HasWildcards(handle->konto)) return BrowserDo(handle->list, f::OpMainMainIndex, "");
    return BrowserDo(handle->list, f::OpMainSekundaerIndex, startNummer ? startNummer : "");
}

LONG BrowseOpoGetSelCount(HBROWSEOPO handle, LONG /*unused*/) { return handle ? BrowserGetSelCount(handle->list) : 0; }

LONG BrowseOpoGetSel(HBROWSEOPO handle, LONG index, char* nummer)
{
    return BrowseOpoGetSelEx(handle, index, nullptr, nummer);
}

// Returns 0 for a null handle or an index without a selected row and leaves the buffers alone.
// Either buffer may be null, as BrowseOpoGetSel does with the account.
LONG BrowseOpoGetSelEx(HBROWSEOPO handle, LONG index, char* konto, char* nummer)
{
    if (!handle) return 0;
    tagWUXRECORD* row = BrowserGetSel(handle->list, index);
    if (!row) return 0;
    CopyOut(konto, kKontoSize, qvx::TextField(row, f::OpMainKonto));
    CopyOut(nummer, kNummerSize, qvx::TextField(row, f::OpMainNummer));
    return 1;
}

LONG BrowseOpoClose(HBROWSEOPO handle)
{
    if (!handle) return 0;
    // The list must be closed before the handle is deleted, because its event handler points to
    // the context inside it.
    BrowserClose(handle->list);
    delete handle;
    return 1;
}
