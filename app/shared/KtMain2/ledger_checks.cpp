// The checks other subsystems make on the ledger master data: whether an
// account has balances (its deletion is then refused) and whether the
// collective accounts of the customer and supplier groups are usable (the
// ledger's data check runs this one in its group sections).
#include <string>

#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace {

// The message ids for the three findings on a group: no collective account, an account that does
// not exist, and one that is not locked.
struct GroupTexts {
    UINT missing, unknown, open;
};

// Loads the message and puts the values into it; the values must match the placeholders of that
// message in number, type and order.
template <typename... Values>
std::string groupText(UINT id, Values... values)
{
    qvx::StringPtr text(StringLoadf(nullptr, ktmain2::Instance(), id, FALSE, values...));
    return text ? text.get() : "";
}

}  // namespace

// Walks the groups of one kind in key order and reports at most one finding for each, because the
// three tests exclude each other.
bool ktmain2::CheckGroupCollectiveAccounts(HWND mainWindow, LONG kind,
                                           const std::function<bool(const std::string&)>& finding)
{
    // Every kind other than kLieferantenGruppen gets the customer texts.
    const GroupTexts texts = kind == kLieferantenGruppen
                                 ? GroupTexts{m::sCheckLiefGrLeer, m::sCheckLiefGrFehlt, m::sCheckLiefGrOffen}
                                 : GroupTexts{m::sCheckKdGrLeer, m::sCheckKdGrFehlt, m::sCheckKdGrOffen};
    qvx::RecordPtr groups(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!groups || !account) return false;
    const LONG zero = 0;
    // Number 0 places the search before the groups of this kind numbered from 0 up. For kind 2 and
    // the rows (1,7), (2,3), (3,1) it lands on (2,3), and the loop stops at (3,1).
    SetFieldValue(groups.get(), k::SchlbezTyp, &kind);
    SetFieldValue(groups.get(), k::SchlbezNr, &zero);
    // No row at or after the start means there is nothing to check, which counts as a completed
    // run.
    if (!dbFindGreaterEq(groups.get(), k::SchlbezTypNr)) return true;
    do {
        LONG groupKind = 0, number = 0;
        GetFieldValue(groups.get(), k::SchlbezTyp, &groupKind);
        if (groupKind != kind) break;
        GetFieldValue(groups.get(), k::SchlbezNr, &number);
        char collective[16] = "";
        GetFieldValue(groups.get(), k::SchlbezSammelKonto, collective);
        const int group = static_cast<int>(number);
        std::string text;
        if (!*collective) {
            text = groupText(texts.missing, group);
        } else if (!FindSachKto(account.get(), collective)) {
            text = groupText(texts.unknown, collective, group);
        } else {
            // Locked is the wanted state here: text stays empty for a locked account, and an empty
            // text is not reported.
            LONG locked = 0;
            GetFieldValue(account.get(), k::SachKtoBuchsperre, &locked);
            if (!locked) text = groupText(texts.open, collective, group);
        }
        if (!text.empty() && !finding(text)) return false;
    } while (dbGetNext(groups.get(), k::SchlbezTypNr));
    return true;
}

// The procedure is looked up at run time, so this module needs no link-time dependency on the
// ledger library.
LONG ktmain2::LedgerCheck(HWND mainWindow, DWORD mask)
{
    const auto check = qvx::GetModuleProc<FibuCheckProc>(kLedgerCheckLibrary, kLedgerCheckExport);
    return check ? check(mainWindow, mask) : 1;
}
