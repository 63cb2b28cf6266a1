// The browse list of the general-ledger accounts with its four edit pages:
// the kind, tax and posting-lock filters, the combo boxes of the first page,
// the private-share cells that only expense accounts use, and the checks
// before storing and deleting.
#include <cstring>
#include <string>
#include <string_view>

#include "KtMain1/module_instance.h"
#include "KtMain2/balances.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Read only: search, print and choose.
constexpr DWORD kReadOnlyFlags = 0x24000 | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE;
constexpr UINT kYesNoQuestion = 35;
// Cell states of the pages: editable, or shown but not editable.
constexpr BOOL kEditable = TRUE;
// Choices of the own-use share.
constexpr LONG kNoOwnUse = 0;
constexpr LONG kOwnUse = 1;

// The test for zero is needed because strchr also finds the terminating zero, so an account
// without a kind would otherwise match every list.
bool hasKind(const char* kinds, char kind) { return kind && std::strchr(kinds, kind) != nullptr; }

// Accounts with these two tax kinds pass a filter for U as well as one for V.
bool taxNeutral(char taxKind) { return taxKind == '-' || taxKind == 'B'; }

int rowFilter(tagWUXRECORD* record, LPARAM user)
{
    // Points to filter_ of the AccountList, handed over in open. Without a filter every row is
    // shown.
    const auto* filter = reinterpret_cast<const AccountFilter*>(user);
    if (!filter) return BRFILTER_SHOW;
    AccountFlags account;
    // Preset to 0, so an account whose lock cannot be read counts as not locked.
    LONG locked = 0;
    GetFieldValue(record, k::SachKtoBuchsperre, &locked);
    account.locked = locked != 0;
    account.kind = CharField(record, k::SachKtoKontenArt);
    account.taxKind = CharField(record, k::SachKtoStArt);
    GetFieldValue(record, k::SachKtoStSchl, &account.taxKey);
    return AccountPasses(account, *filter) ? BRFILTER_SHOW : BRFILTER_SKIP;
}

// One object serves one call: open sets up the list and its pages, Run shows it and Close ends it.
// The page helpers work only after BREVENT_EDITOPEN has set frame_.
class AccountList : public CBrowser {
public:
    AccountList(HWND mainWindow, const AccountFilter& filter) : mainWindow_(mainWindow), filter_(filter) {}
    bool open(tagWUXRECORD* record, bool readOnly);

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page(int number) const { return DlgMultiGetDlg(frame_, number); }
    HWND pageOf(WORD item) const;
    void editOpened(HWND frame);
    void shown(const tagWUXRECORD* row);
    void privateShare(char kind, LONG ownUse);
    void changed(HWND page, WORD item);
    void numberChanged(const std::string& number);
    int lookedUp(HWND page, WORD item);
    void clicked(HWND page, WORD item);
    int refuseStore(tagWUXRECORD* row);
    int refuseDelete(const tagWUXRECORD* row);

    HWND mainWindow_;
    // A copy, because the row filter receives its address and reads it for as long as the list is
    // open.
    AccountFilter filter_;
    HWND frame_ = nullptr;
    // Stays false in a read-only list, where open returns before asking.
    bool datev_ = false;
    std::string datevOfNumber_;  // the DATEV number the shown account number gives
    bool privatePage_ = false;
};

bool AccountList::open(tagWUXRECORD* record, bool readOnly)
{
    const bool mayEdit = !readOnly && ktmain1::MayEditMasterData(mainWindow_);
    // A read-only list takes its own flags. Otherwise a user without the right to edit master data
    // gets the normal list with the changing commands removed.
    DWORD flags = readOnly ? kReadOnlyFlags : kEditListFlags;
    if (!mayEdit) flags &= ~kEditListChangeFlags;
    if (!Open(mainWindow_, Instance(), "BrSachkto", record, flags, reinterpret_cast<LPARAM>(&filter_))) return false;
    HBROWSER list = GetSafeHwnd();
    BrowserSetFilter(list, rowFilter);
    // These are the four fields rowFilter reads. A field added there belongs in this list as well.
    BrowserSetFilterFields(list, {k::SachKtoBuchsperre, k::SachKtoKontenArt, k::SachKtoStArt, k::SachKtoStSchl});
    BrowserSetFavoritField(list, k::SachKtoFavorit);
    BrowserSetScrollIdxName(list, Text(m::sSachkonto).c_str());
    // The balances command is hidden both from users without the edit right and in read-only
    // lists, since mayEdit is false for either.
    if (!mayEdit) BrowserShowCommand(list, m::cmdSachKtoSalden, FALSE);
    if (readOnly) return true;
    // The order of these calls decides the page numbers. SachKto1 must stay first, because page(0)
    // is used for the kind, the tax items and the store message.
    AddEditDlg(Instance(), "SachKto1");
    AddEditDlg(Instance(), "SachKto2");
    datev_ = IsDATEVInstalled(mainWindow_) != 0;
    if (datev_) {
        AddEditDlg(Instance(), "SachKto3");
    } else if (tagWUXRECORD* own = BrowserGetBrowserRecord(list)) {
        // Without DATEV its page is not added, and the three fields are protected in the list's
        // own record instead.
        for (WORD id : {WORD(k::SachKtoDATEVNr), WORD(k::SachKtoDATEVAuto), WORD(k::SachKtoDATEVDatum)})
            FieldSetProtected(own, id, TRUE);
    }
    LONG incomeSurplus = 0;
    // The private-share page needs both a successful query and a nonzero answer; a failed query
    // counts as no.
    privatePage_ = FibuGetInfo(mainWindow_, 0, ktutils::kInfoIncomeSurplus, &incomeSurplus) && incomeSurplus;
    if (privatePage_) AddEditDlg(Instance(), "SachKto4");
    return true;
}

int AccountList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: SachKtoList(mainWindow_, p->pRecord); return 1;
    case BREVENT_COMMAND:
        if (p->nID != m::cmdSachKtoSalden) return 0;
        // Without a current row nothing opens, but the command still counts as handled.
        if (p->pRecord)
            KontoSaldenDialog(mainWindow_, TextField(p->pRecord, k::SachKtoNummer).c_str(),
                              TextField(p->pRecord, k::SachKtoBezeichnung).c_str());
        return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_EDITCANCEL: return 1;
    // New, copied and loaded rows all pass through shown, so the enabled cells and the remembered
    // DATEV number fit the row on display.
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: shown(p->pRecord); return 0;
    case BREVENT_CHANGED: changed(p->hDlg, p->nID); return 0;
    case BREVENT_CLICK: clicked(p->hDlg, p->nID); return 0;
    case BREVENT_LOOKUP: return lookedUp(p->hDlg, p->nID);
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    case BREVENT_CHECKDELETE: return refuseDelete(p->pRecord);
    default: return CBrowser::OnEvent(event, p);
    }
}

HWND AccountList::pageOf(WORD item) const
{
    // Pages are searched by item because their numbers vary: SachKto4 is page 3 with DATEV and
    // page 2 without. The result is null when the page was not added, as with the DATEV date in a
    // list without DATEV.
    for (int i = 0; i < DlgMultiGetPageCount(frame_); ++i)
        if (DlgGetItem(page(i), item)) return page(i);
    return nullptr;
}

// The evaluation codes of the account from the evaluation texts (an empty
// item starts at the texts of the account's kind), the selection code from
// the selection-code tree.
int AccountList::lookedUp(HWND dialog, WORD item)
{
    const bool system = item == k::SachKtoSysAuswertKz1 || item == k::SachKtoSysAuswertKz2;
    const bool user = item == k::SachKtoAnwAuswertKz1 || item == k::SachKtoAnwAuswertKz2;
    std::string code = ItemText(dialog, item);
    if (system || user) {
        char filter = 0;
        // Only an empty item gets a filter; a filled one is looked up by its own code. For an
        // empty item, an account of kind F gives 'B', while kind A gives 'G' for the first system
        // code and 'W' for the second. The user codes take 'A' whatever the kind.
        if (code.empty()) {
            const char kind = static_cast<char>(ktutils::SelectedData(page(0), k::SachKtoKontenArt, 0));
            const bool balanceSheet = std::strchr("FBVW", kind) != nullptr;
            if (user)
                filter = 'A';
            else if (balanceSheet)
                filter = 'B';
            else if (kind)
                filter = item == k::SachKtoSysAuswertKz1 ? 'G' : 'W';
        }
        // Serves both ways: it carries the present code in and the chosen one out.
        char chosen[16] = "";
        qvx::copyText(chosen, sizeof chosen, code);
        // The item is written only after a choice, so leaving the list keeps the old code.
        if (BrowseBilanzTxt(mainWindow_, chosen, filter, 1)) DlgSetItemValue(dialog, item, QVT_TEXT, chosen);
        return 1;
    }
    if (item != k::SachKtoSelektionsKz) return 0;
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow_, nullptr, "*sKzBaum", ktutils::kOpenRead));
    // The browse leaves the chosen node in this record, from which the code is then read.
    if (node && BrowseSelKzBaum(mainWindow_, node.get(), code.c_str()))
        DlgSetItemValue(dialog, item, QVT_TEXT, TextField(node.get(), k::SelKzBaumCode).c_str());
    return 1;
}

void AccountList::editOpened(HWND frame)
{
    // Must come first, since page and pageOf both work through frame_.
    frame_ = frame;
    HWND one = page(0);
    FillComboKontenArt(one, k::SachKtoKontenArt);
    FillComboStArt(one, k::SachKtoStArt);
    FillComboSchlbez(mainWindow_, one, k::SachKtoStSchl, kSteuerSachkonten, TRUE, nullptr);
    // Null when the private-share page was not added; there is then nothing to fill.
    if (HWND four = pageOf(k::SachKtoSelbstbehalt)) {
        DlgListAddString(four, k::SachKtoSelbstbehalt, Text(m::sSelbstbehaltKein).c_str(), kNoOwnUse);
        DlgListAddString(four, k::SachKtoSelbstbehalt, Text(m::sSelbstbehaltPrivat).c_str(), kOwnUse);
    }
}

void AccountList::shown(const tagWUXRECORD* row)
{
    // The last DATEV transfer is set by the transfer only.
    if (HWND datev = pageOf(k::SachKtoDATEVDatum)) DlgItemEnable(datev, k::SachKtoDATEVDatum, FALSE);
    // Preset to 0, so an unreadable choice is treated as no own-use share.
    LONG ownUse = 0;
    GetFieldValue(row, k::SachKtoSelbstbehalt, &ownUse);
    privateShare(CharField(row, k::SachKtoKontenArt), ownUse);
    // Remembered so that numberChanged can tell a derived DATEV number from one the user typed.
    datevOfNumber_ = SachKtoDatevNumber(TextField(row, k::SachKtoNummer));
}

// The DATEV number follows the account number as long as the user has not
// typed another one.
void AccountList::numberChanged(const std::string& number)
{
    const std::string datev = SachKtoDatevNumber(number);
    HWND page = datev_ ? pageOf(k::SachKtoDATEVNr) : nullptr;
    if (page) {
        const std::string shown = ItemText(page, k::SachKtoDATEVNr);
        // Going from S440000 to S441000, a shown 4400 equals the remembered number and becomes
        // 4410, while a typed 4999 stays. If the new account number gives no DATEV number, a
        // derived one is cleared.
        if (shown.empty() || shown == datevOfNumber_) DlgSetItemValue(page, k::SachKtoDATEVNr, QVT_TEXT, datev.c_str());
    }
    // Updated even when the item was left alone, so the next change compares with the number of
    // the current account.
    datevOfNumber_ = datev;
}

// Only expense accounts have a private share, and only with the own-use
// share chosen.
void AccountList::privateShare(char kind, LONG ownUse)
{
    HWND four = pageOf(k::SachKtoPrivatAnteil);
    if (!four) return;
    const bool expense = kind == 'A';
    DlgItemEnable(four, k::SachKtoSelbstbehalt, expense ? kEditable : !kEditable);
    // The cells are only enabled or disabled. Their values stay, so switching the kind away from A
    // and back loses nothing typed.
    DlgItemEnable(four, k::SachKtoPrivatAnteil, expense && ownUse > 0 ? kEditable : !kEditable);
}

void AccountList::changed(HWND page, WORD item)
{
    if (item == k::SachKtoNummer) return numberChanged(ItemText(page, item));
    if (item == k::SachKtoBezeichnung) {
        char name[64] = "";
        DlgGetItemValue(page, item, QVT_TEXT, name, sizeof name);
        const std::string trimmed(qvx::trim(name));
        // Written back only when trimming changed the text, which avoids setting the item again
        // for nothing.
        if (trimmed != name) DlgSetItemValue(page, item, QVT_TEXT, trimmed.c_str());
        return;
    }
    // Just these two items decide about the private share. They lie on different pages, so both
    // values are fetched again whichever of them changed.
    if (item != k::SachKtoKontenArt && item != k::SachKtoSelbstbehalt) return;
    HWND one = pageOf(k::SachKtoKontenArt);
    HWND four = pageOf(k::SachKtoSelbstbehalt);
    const int index = DlgListGetCurIndex(one, k::SachKtoKontenArt);
    // With no kind selected the result is 0, which is no expense account, so both private-share
    // cells are disabled.
    const char kind = index >= 0 ? static_cast<char>(DlgListGetItemData(one, k::SachKtoKontenArt, index)) : 0;
    LONG ownUse = 0;
    if (four) DlgGetItemValue(four, k::SachKtoSelbstbehalt, QVT_CHOICE, &ownUse);
    privateShare(kind, ownUse);
}

void AccountList::clicked(HWND page, WORD item)
{
    if (item != k::SachKtoBuchsperre) return;
    LONG locked = 0;
    DlgGetItemValue(page, item, QVT_BOOL, &locked);
    // The message appears when the click has taken the lock off, not when it sets it.
    if (!locked) DLLMsgBox(Instance(), ktutils::kInfoBox, page, m::sSachKtoSperreAus);
}

int AccountList::refuseStore(tagWUXRECORD* row)
{
    // The refusal is the id of the message to show, with 0 meaning the row may be stored.
    const UINT refusal = SachKtoStoreRefusal(row);
    if (!refusal) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page(0), refusal);
    // Brings the first page to the front, so the user sees the item to correct even if storing
    // from another page.
    DlgMultiSelect(frame_, 0);
    return 1;
}

int AccountList::refuseDelete(const tagWUXRECORD* row)
{
    const std::string number = TextField(row, k::SachKtoNummer);
    // This refusal is final and comes before the question below, so nobody is asked to confirm a
    // deletion that cannot happen.
    if (KontoHatUmsaetze(mainWindow_, number.c_str())) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sSachKtoUmsaetze, number.c_str());
        return 1;
    }
    LONG system = 0;
    GetFieldValue(row, k::SachKtoSysKto, &system);
    // Any answer other than yes keeps the system account.
    if (system && DLLMsgBox(Instance(), kYesNoQuestion, mainWindow_, m::sSachKtoSystemLoeschen) != IDYES) return 1;
    return 0;
}

}  // namespace

UINT SachKtoStoreRefusal(const tagWUXRECORD* row)
{
    // A description made only of blanks counts as empty, because it is trimmed before the test.
    return qvx::trim(TextField(row, k::SachKtoBezeichnung)).empty() ? UINT(m::sSachKtoBezLeer) : 0;
}

bool AccountPasses(const AccountFlags& account, const AccountFilter& filter)
{
    // No kinds, an empty text or a leading '*' switches off the whole filter, including the checks
    // for lock and tax below.
    if (!filter.kinds || !*filter.kinds || filter.kinds[0] == '*') return true;
    // A locked account passes only in mode 0 and only when the caller allows it; any other mode
    // drops it even then.
    if (account.locked && (filter.mode != 0 || !filter.allowLocked)) return false;
    if (!hasKind(filter.kinds, account.kind)) return false;
    if (filter.mode == 0) {
        // With 'U' the kinds U, B and '-' pass and V is dropped. A value such as '*' sets no tax
        // condition.
        if (filter.taxKind == 'U' || filter.taxKind == 'V')
            return taxNeutral(account.taxKind) || account.taxKind == filter.taxKind;
        return true;
    }
    // Here the account must have no tax key. After that only the excluded kind drops out: with 'V'
    // excluded, V fails while U passes.
    if (filter.taxKind == '-') {
        if (account.taxKey != 0) return false;
        return taxNeutral(account.taxKind) || account.taxKind != filter.excludedTaxKind;
    }
    // Unlike the branch above, the tax key plays no part here.
    if (filter.excludedTaxKind == 'U' || filter.excludedTaxKind == 'V')
        return taxNeutral(account.taxKind) || account.taxKind != filter.excludedTaxKind;
    return true;
}

std::string SachKtoDatevNumber(std::string_view number)
{
    constexpr std::size_t kDigits = 4;
    // S440000 gives 4400, while S440001 and a number with another first letter give an empty text.
    // The length is tested first, which makes the access to the first character and the substr
    // calls valid.
    if (number.size() != kDigits + 3 || number[0] != 'S' || number.substr(kDigits + 1) != "00") return {};
    const std::string_view digits = number.substr(1, kDigits);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return std::string(digits);
}

bool FindSachKto(tagWUXRECORD* record, const char* number)
{
    // An empty number is refused before the record is touched. Otherwise the key field is
    // overwritten by the search.
    if (!record || !number || !*number) return false;
    SetFieldValue(record, k::SachKtoNummer, number);
    return dbFind(record, k::SachKtoNummer) != 0;
}

bool SachKtoBezeichnung(HWND mainWindow, const char* number, std::string* name)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account || !FindSachKto(account.get(), number)) return false;
    // The name may be null when only the existence of the account matters. It is left alone when
    // the account is not found.
    if (name) *name = TextField(account.get(), k::SachKtoBezeichnung);
    return true;
}

}  // namespace ktmain2

using namespace ktmain2;

namespace {

LONG runAccountList(HWND mainWindow, tagWUXRECORD* record, const char* search, const AccountFilter& filter,
                    bool readOnly)
{
    AccountList list(mainWindow, filter);
    if (!list.open(record, readOnly)) return 0;
    // The result of Run is passed on unchanged; 0 is also what a failed open returns.
    const LONG result = list.Run(k::SachKtoNummer, search);
    list.Close();
    return result;
}

}  // namespace

LONG BrowseSachKtoExEx(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind,
                       LONG mode, char excludedTaxKind, BOOL allowLocked)
{
    // Locked accounts are allowed only by exactly 1, not by any nonzero value. The mode is reduced
    // to 0 or 1.
    const AccountFilter filter{kinds, taxKind, excludedTaxKind, allowLocked == 1, mode != 0 ? 1 : 0};
    return runAccountList(mainWindow, record, search, filter, false);
}

LONG BrowseSachKto(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds)
{
    // The '*' is neither U nor V, so in mode 0 it sets no tax condition.
    return BrowseSachKtoEx(mainWindow, record, search, kinds, '*');
}

LONG BrowseSachKtoEx(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind)
{
    return BrowseSachKtoExEx(mainWindow, record, search, kinds, taxKind, 0, 0, FALSE);
}

LONG BrowseSachKtoSammel(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds)
{
    // Differs from BrowseSachKto only in letting locked accounts of the given kinds through.
    return BrowseSachKtoExEx(mainWindow, record, search, kinds, '*', 0, 0, TRUE);
}

LONG BrowseSachKtoReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind)
{
    const AccountFilter filter{kinds, taxKind, 0, false, 0};
    return runAccountList(mainWindow, record, search, filter, true);
}

LONG FillComboStArt(HWND dialog, WORD item)
{
    const struct {
        UINT text;
        char code;
    } kinds[] = {{m::sStArtKeine, '-'}, {m::sStArtUSt, 'U'}, {m::sStArtVSt, 'V'}, {m::sStArtBeide, 'B'}};
    for (const auto& kind : kinds) DlgListAddString(dialog, item, Text(kind.text).c_str(), kind.code);
    // The item data is the code itself, so the start selection is found by '-' and does not depend
    // on the order of the entries.
    DlgListSetCurIndex(dialog, item, DlgListFindIndex(dialog, item, '-'));
    return 1;
}

LONG FillComboKontenArt(HWND dialog, WORD item)
{
    const struct {
        UINT text;
        char code;
    } kinds[] = {{m::sKontenArtA, 'A'}, {m::sKontenArtB, 'B'}, {m::sKontenArtE, 'E'}, {m::sKontenArtF, 'F'},
                 {m::sKontenArtV, 'V'}, {m::sKontenArtW, 'W'}, {m::sKontenArtT, 'T'}};
    for (const auto& kind : kinds) DlgListAddString(dialog, item, Text(kind.text).c_str(), kind.code);
    // Starts at kind B. AccountList reads the item data back as the account kind, so these codes
    // must match those its pages and filters test.
    DlgListSetCurIndex(dialog, item, DlgListFindIndex(dialog, item, 'B'));
    return 1;
}
