#include "KtMain2/ledger_account_lookup.h"

#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktmain2 {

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
    number = text;
    GetFieldValue(account.get(), k::SachKtoBezeichnung, text);
    name = text;
    return true;
}

}  // namespace ktmain2
