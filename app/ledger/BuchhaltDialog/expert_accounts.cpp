// Account facts of the expert posting mask.
#include "BuchhaltDialog/expert_accounts.h"

#include <cctype>

#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace buchhalt {

// "SDIV" fails this test because its second character is neither "*" nor a digit, so the split
// word does not pass as a ledger account. "s48" passes, since the first letter is compared in
// upper case.
bool IsLedgerAccountText(const std::string& text)
{
    if (text.empty() || qvx::asciiUpper(text[0]) != 'S') return false;
    return text.size() == 1 || text[1] == '*' || std::isdigit(static_cast<unsigned char>(text[1]));
}

bool HoldsSplitWord(const std::string& text) { return qvx::asciiUpper(text).find(kSplitWord) != std::string::npos; }

bool IsPersonAccountText(const std::string& text)
{
    if (text.empty()) return false;
    const char first = qvx::asciiUpper(text[0]);
    return first == 'D' || first == 'K';
}

AccountFacts FactsOf(HWND mainWindow, const std::string& text)
{
    AccountFacts facts;
    if (text.empty()) return facts;
    // No row is read for a text outside the ledger pattern: it counts as found, with its first
    // letter as kind. A caller that must know whether a person account exists has to ask
    // FindPerson.
    if (!IsLedgerAccountText(text)) {
        facts.found = true;
        facts.kind = qvx::asciiUpper(text[0]);
        return facts;
    }
    facts.ledger = true;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    // A missing row leaves ledger true but found false, which is how callers tell an unknown
    // ledger account from a person.
    if (!r || !ktmain2::FindSachKto(r.get(), text.c_str())) return facts;
    facts.found = true;
    facts.kind = qvx::CharField(r.get(), k::SachKtoKontenArt);
    const char taxKind = qvx::CharField(r.get(), k::SachKtoStArt);
    // An empty tax kind in the row becomes '-', the same mark persons carry, so callers compare
    // against one value.
    facts.taxKind = taxKind ? taxKind : '-';
    facts.blocked = qvx::LongField(r.get(), k::SachKtoBuchsperre) != 0;
    facts.taxKey = qvx::LongField(r.get(), k::SachKtoStSchl);
    facts.name = qvx::TextField(r.get(), k::SachKtoBezeichnung);
    return facts;
}

PersonFacts FindPerson(HWND mainWindow, const std::string& account)
{
    PersonFacts facts;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!r) return facts;
    SetFieldValue(r.get(), k::PersKtoNummer, account.c_str());
    if (!dbFind(r.get(), k::PersKtoNummer)) return facts;
    facts.found = true;
    facts.name = qvx::TextField(r.get(), k::PersKtoKurzbez);
    facts.taxKey = qvx::LongField(r.get(), k::PersKtoStSchl);
    facts.currency = qvx::LongField(r.get(), k::PersKtoDefWaehrungIdx);
    return facts;
}

std::string RevenueKeyAccount(HWND mainWindow, LONG key)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!r) return {};
    const LONG kind = ktmain2::kEurHauptkonten;
    // Kind and number together form the search key SchlbezTypNr, so both fields must be set before
    // dbFind.
    SetFieldValue(r.get(), k::SchlbezTyp, &kind);
    SetFieldValue(r.get(), k::SchlbezNr, &key);
    if (!dbFind(r.get(), k::SchlbezTypNr)) return {};
    return qvx::TextField(r.get(), k::SchlbezSammelKonto);
}

}  // namespace buchhalt
