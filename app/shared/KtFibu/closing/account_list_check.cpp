// The general accounts against the balance-sheet list definitions: every
// account's evaluation codes must exist in *sBilzTxt and fit its kind, so
// that the balance sheet, the profit-and-loss statement and the short
// economic evaluation place it. Reads only.
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace {

// Overwrites the code field of the shared texts record as the search key, so the record's earlier
// content is lost with each lookup.
bool listed(tagWUXRECORD* texts, const std::string& code)
{
    SetFieldValue(texts, k::BilanzTxtKz, code.c_str());
    return dbKeyFind(texts, k::BilanzTxtKz) != 0;
}

// Reports the findings of one account.
void checkAccount(ktfibu::Findings& findings, tagWUXRECORD* account, tagWUXRECORD* texts, bool cashBasis)
{
    using ktfibu::Formatted;
    const std::string number = qvx::TextField(account, k::SachKtoNummer);
    const char kind = qvx::CharField(account, k::SachKtoKontenArt);
    const std::string first = qvx::TextField(account, k::SachKtoSysAuswertKz1);
    const std::string second = qvx::TextField(account, k::SachKtoSysAuswertKz2);
    const auto report = [&](UINT id) { findings.report(Formatted(id, number.c_str()), false); };
    if (first.empty()) {
        // An account without a first code is accepted for kinds W, T and V and for numbers
        // starting with S94. Either way the check ends here, so a second code is not looked at.
        if (kind != 'W' && kind != 'T' && kind != 'V' && number.rfind("S94", 0) != 0) report(f::sCheckBilzLeer);
        return;
    }
    if (!listed(texts, first)) return report(f::sCheckBilzFehlt);
    const bool balanceCode = first[0] == 'B';
    // On cash basis a B or F account may carry a code outside the B group, but an A or E account
    // with a B code is reported on either basis. A mismatch does not return, so the second code is
    // still checked and one account can give two findings.
    if (((kind == 'B' || kind == 'F') && !balanceCode && !cashBasis) || ((kind == 'A' || kind == 'E') && balanceCode))
        report(f::sCheckBilzArt);
    if (second.empty()) return;
    if (!listed(texts, second)) return report(f::sCheckBilz2Fehlt);
    if (!cashBasis && balanceCode && second[0] != 'W') report(f::sCheckBilz2W);
}

}  // namespace

// Returns 1 when the section is not requested or the pass has run, even with findings; 0 means a
// record was missing.
LONG SachktoCheck(HWND mainWindow, DWORD checks, ConsistencyLog* log, tagWUXRECORD* accounts)
{
    using namespace ktfibu;
    if (!(checks & kCheckGeneralAccounts)) return 1;
    if (!accounts) return 0;
    qvx::RecordPtr texts(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", ktutils::kOpenRead));
    if (!texts) return 0;
    LONG year = 0, cashBasis = 0;
    FibuGetBuchJahr(mainWindow, &year);
    FibuGetInfo(mainWindow, year, ktutils::kInfoIncomeSurplus, &cashBasis);
    Findings findings(mainWindow, log);
    // The caller's record is itself the cursor, so checkAccount may reposition only texts.
    for (BOOL more = dbGetFirst(accounts, k::SachKtoNummer); more; more = dbGetNext(accounts, k::SachKtoNummer))
        checkAccount(findings, accounts, texts.get(), cashBasis != 0);
    findings.close(f::sCheckSachKtoEnde);
    return 1;
}
