/*
 * Offers two ways to find a ledger account: a look-up list run on an edit field, and a browse list
 * opened for a single choice. The look-up fixes its filter in the constructor, Do opens the
 * account record on first use and runs the list on it, and OnFilter reduces each row to the flags
 * that AccountPasses judges. The taken row stays in the object's record until the next look-up,
 * while ChooseLedgerAccount copies number and name out of a record of its own.
 */
#include "KtMain2/ledger_account_lookup.h"

#include <utility>

#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktmain2 {

CMiniBrowserSachKto::CMiniBrowserSachKto(HWND mainWindow, std::string kinds, char taxKind, bool allowLocked)
    : mainWindow_(mainWindow), kinds_(std::move(kinds))
{
    // The filter holds a pointer into kinds_, so that string must stay unchanged for as long as
    // the filter is used.
    filter_.kinds = kinds_.c_str();
    filter_.taxKind = taxKind;
    filter_.allowLocked = allowLocked;
    // These are the four columns that OnFilter reads; a further test there needs its column added
    // here and the count raised.
    SetFilterFields(4, k::SachKtoBuchsperre, k::SachKtoKontenArt, k::SachKtoStArt, k::SachKtoStSchl);
}

int CMiniBrowserSachKto::OnFilter(HWND, tagWUXRECORD* record)
{
    AccountFlags account;
    account.locked = ktutils::LongField(record, k::SachKtoBuchsperre) != 0;
    account.kind = CharField(record, k::SachKtoKontenArt);
    account.taxKind = CharField(record, k::SachKtoStArt);
    account.taxKey = ktutils::LongField(record, k::SachKtoStSchl);
    return AccountPasses(account, filter_) ? 1 : 0;
}

int CMiniBrowserSachKto::Do(HWND edit, int mode)
{
    // Cleared first, so that account() gives null when this look-up fails, whatever an earlier one
    // took.
    taken_ = false;
    if (!account_) account_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account_) return 0;
    const WORD columns[] = {k::SachKtoNummer, k::SachKtoBezeichnung};
    taken_ = Run(edit, account_.get(), k::SachKtoNummer, 2, columns, mode) == 1;
    return taken_ ? 1 : 0;
}

bool ChooseLedgerAccount(HWND owner, std::string& number, std::string& name)
{
    qvx::RecordPtr account(dbCreateOpenRecord(owner, nullptr, "*sSachKto", kOpenRead));
    if (!account) return false;
    HBROWSER browser = BrowserOpen(owner, Instance(), "BrSachkto", account.get(), BRF_CHOOSE | BRF_SEARCH, 0);
    if (!browser) return false;
    const int result = BrowserDo(browser, k::SachKtoNummer, "");
    BrowserClose(browser);
    if (result != 1) return false;
    char text[64] = "";
    GetFieldValue(account.get(), k::SachKtoNummer, text);
    // The number is copied out before the buffer is used again for the name.
    number = text;
    GetFieldValue(account.get(), k::SachKtoBezeichnung, text);
    name = text;
    return true;
}

}  // namespace ktmain2
