/*
 * Decides whether a tax key entry may be stored, by checking its accounts against the chart of
 * accounts. AccountRules lists which account fields count for the tax type and which account kinds
 * each accepts. RefusalOf walks that list, fetches each account through accountOf and returns the
 * message of the first rule broken, or 0. The transfer fields are checked last, and only with
 * automatic posting on.
 */
#include "KtFibu/postings/tax_key_checks.h"

#include <cstring>

#include "KtFibu/queries.h"
#include "KtUtils/ledger_info.h"
#include "db/db.h"
#include "ids/KtFibu.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr std::size_t kAccountLength = 7;

// Returns a reference into the entry, which must outlive it. A field without a case of its own
// yields the tax account, so a new rule needs a case here.
const std::string& accountOf(const TaxKeyEntry& e, WORD field)
{
    switch (field) {
    case f::StTabSkontoKonto: return e.discountAccount;
    case f::StTabSammelKonto: return e.revenueAccount;
    case f::StTabStatistikKonto: return e.statisticsAccount;
    case f::StTabPrivatKonto: return e.privateAccount;
    case f::StTabAkontoKonto: return e.downPaymentAccount;
    case f::StTabSteuerKontoIst: return e.taxAccountNotDue;
    case f::StTabAutoKonto: return e.transferAccount;
    default: return e.taxAccount;
    }
}

}  // namespace

bool AccountHasKind(HWND mainWindow, const std::string& account, const char* kinds)
{
    // An empty account fails here too, so every field named by a rule is mandatory.
    if (account.size() != kAccountLength) return false;
    if (!kinds || !*kinds) return dbGetNumberFromSQL(mainWindow, sql::kSachKtoVorhanden, {account}) > 0;
    const int first = static_cast<unsigned char>(kinds[0]);
    // At most two kinds are compared: "BE" passes both letters, "B" passes 0 as the second.
    const int second = std::strlen(kinds) > 1 ? static_cast<unsigned char>(kinds[1]) : 0;
    return dbGetNumberFromSQL(mainWindow, sql::kSachKtoMitArt, {account, first, second}) > 0;
}

std::vector<AccountRule> AccountRules(char type, bool incomeSurplus)
{
    const bool output = type == kOutputTax;
    std::vector<AccountRule> rules = {
        {f::StTabSteuerKonto, "B", f::sStTabSteuerKontoFalsch},
        {f::StTabSkontoKonto, output ? "E" : "A", output ? f::sStTabSkontoErtrag : f::sStTabSkontoAufwand},
        {f::StTabSammelKonto, output ? "E" : "A", output ? f::sStTabErtragFalsch : f::sStTabAufwandFalsch},
    };
    if (output) {
        rules.push_back({f::StTabStatistikKonto, "", f::sStTabStatistikFalsch});
        rules.push_back({f::StTabAkontoKonto, "BE", f::sStTabAkontoFalsch});
    } else if (incomeSurplus) {
        rules.push_back({f::StTabPrivatKonto, "E", f::sStTabPrivatFalsch});
    }
    rules.push_back({f::StTabSteuerKontoIst, "B", f::sStTabSteuerKontoIstFalsch});
    return rules;
}

UINT RefusalOf(HWND mainWindow, const TaxKeyEntry& entry, bool incomeSurplus)
{
    // The order of the rules decides which message appears when several accounts are wrong.
    for (const AccountRule& rule : AccountRules(entry.type, incomeSurplus))
        if (!AccountHasKind(mainWindow, accountOf(entry, rule.field), rule.kinds)) return rule.message;
    if (entry.autoPosting) {
        if (entry.transferKind == kTransferFromTotal && !AccountHasKind(mainWindow, entry.transferAccount, "AB"))
            return f::sStTabAutoKontoFehlt;
        if (entry.transferShare.Value() == 0) return f::sStTabAutoAnteilFehlt;
    }
    return 0;
}

bool IncomeSurplusAccounting(HWND mainWindow)
{
    LONG incomeSurplus = 0;
    // A failed query counts as no income-surplus accounting, which drops the private account rule.
    return FibuGetInfo(mainWindow, 0, ktutils::kInfoIncomeSurplus, &incomeSurplus) && incomeSurplus != 0;
}

}  // namespace ktfibu
