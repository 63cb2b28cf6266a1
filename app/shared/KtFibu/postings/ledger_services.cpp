// Account information, collective accounts, pots, origin-code texts, short
// names and the memo button of the ledger.
#include "KtFibu/postings/ledger_services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "db/text.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// Product variants whose fiscal years end with period 12 (no closing period).
constexpr LONG kSmallVariants[] = {5, 7};

// Null when the table cannot be opened, so callers test it before use. The pointer owns the record
// and releases it on every way out.
qvx::RecordPtr openRead(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

// The search takes its key from the record itself, so the number is written into the field first.
// A hit fills the record with the found row, replacing what it held.
bool findPerson(tagWUXRECORD* record, const char* account)
{
    SetFieldValue(record, k::PersKtoNummer, account);
    return dbFind(record, k::PersKtoNummer);
}

bool findLedgerAccount(tagWUXRECORD* record, const char* account)
{
    SetFieldValue(record, k::SachKtoNummer, account);
    return dbFind(record, k::SachKtoNummer);
}

// The balance of the year up to its last period, carry-forwards included.
Currency yearBalance(HWND mainWindow, const char* account, LONG year)
{
    const LONG variant = KtGetAppType(mainWindow);
    // The small variants stop one period before kBalancePeriods; for the others that last period
    // counts as well, so closing postings enter the balance.
    const bool small = std::find(std::begin(kSmallVariants), std::end(kSmallVariants), variant) !=
                       std::end(kSmallVariants);
    const unsigned lastPeriod = small ? kBalancePeriods - 1 : kBalancePeriods;
    Currency sum;
    GetSaldo(mainWindow, nullptr, account, MakePeriode(lastPeriod, static_cast<unsigned>(year)), &sum);
    return sum;
}

// The slot of the tax key, or else the first free one; -1 when none.
int potSlot(const tagWUXRECORD* record, WORD keyField, LONG taxKey, bool takeFree)
{
    for (int slot = 0; slot < kPotSlots; ++slot) {
        // Preset to a negative key, so a slot that yields no value counts as free.
        LONG key = -1;
        GetVectorFieldValue(record, keyField, slot, &key);
        // One pass decides, which relies on used slots standing in front of the free ones. With
        // the keys 3, 7 and then free slots, key 7 gives slot 1; key 9 gives slot 2 when a free
        // slot may be taken, else -1.
        if (key == taxKey || (takeFree && key < 0)) return slot;
    }
    return -1;
}

// Key and amount go to the same index of their two vectors; that index is all that ties them
// together. The amount replaces the old one and is not added to it.
void writePot(tagWUXRECORD* record, WORD amountField, WORD keyField, int slot, LONG taxKey, const Currency& value)
{
    const tagCY amount = value.Cy();
    SetVectorFieldValue(record, keyField, slot, &taxKey);
    SetVectorFieldValue(record, amountField, slot, &amount);
}

// The cast matters: isalnum is undefined for negative values, which characters such as umlauts
// have where char is signed.
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether the text holds the word as a whole: not as part of a longer
// number or word.
bool containsWord(const std::string& text, const std::string& word)
{
    // Goes on one character after each rejected hit. In "RE-170, RE-17" the first hit for "RE-17"
    // is followed by '0' and fails; the second, at position 8, ends with the text and counts. The
    // word must not be empty, since an empty one is found everywhere.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end])))
            return true;
    }
    return false;
}

}  // namespace

// The result is the first half of the key that FindGroupCollectiveAccount searches with. Only the
// first letter is looked at, and it must be a capital.
LONG PersonGroupKind(const char* account)
{
    if (!account) return 0;
    if (account[0] == 'D') return ktmain2::kKundenGruppen;
    return account[0] == 'K' ? ktmain2::kLieferantenGruppen : 0;
}

// Leaves the record on the person found. The group is written only on success, and its pointer
// must not be null.
bool FindPersonGroup(tagWUXRECORD* personAccount, const char* account, LONG* group)
{
    if (!personAccount || !findPerson(personAccount, account)) return false;
    *group = qvx::LongField(personAccount, k::PersKtoGruppe);
    return true;
}

// The index joins kind and number, so both fields are set before the search; a group number counts
// only within its kind. The output is written only on success and must not be null.
bool FindGroupCollectiveAccount(tagWUXRECORD* keyDescription, LONG groupKind, LONG group, std::string* collective)
{
    if (!keyDescription) return false;
    SetFieldValue(keyDescription, k::SchlbezTyp, &groupKind);
    SetFieldValue(keyDescription, k::SchlbezNr, &group);
    if (!dbFind(keyDescription, k::SchlbezTypNr)) return false;
    *collective = qvx::TextField(keyDescription, k::SchlbezSammelKonto);
    return true;
}

}  // namespace ktfibu

using namespace ktfibu;

LONG GetKontoInfo(HWND mainWindow, const char* account, LONG year, Currency* balance, std::string* name, char* kind,
                  char* taxCalculation, LONG* taxKey, LONG* currency, BOOL allowLocked)
{
    // Only these three outputs get a start value. Kind, tax calculation and tax key keep the
    // caller's contents when the account is not found, so callers must check the result before
    // using them.
    if (balance) *balance = Currency();
    if (name) name->clear();
    if (currency) *currency = -1;
    if (!account) return 0;
    if (account[0] == 'D' || account[0] == 'K') {
        qvx::RecordPtr person = openRead(mainWindow, "*sPersKto");
        if (!person || !findPerson(person.get(), account)) return 0;
        const tagWUXRECORD* r = person.get();
        if (name) *name = qvx::TextField(r, k::PersKtoKurzbez);
        if (kind) *kind = qvx::CharField(r, k::PersKtoArt);
        if (taxCalculation) {
            // A person without a stored tax calculation is reported as 'E'.
            const char calculation = qvx::CharField(r, k::PersKtoStBerechnung);
            *taxCalculation = calculation ? calculation : 'E';
        }
        if (taxKey) *taxKey = qvx::LongField(r, k::PersKtoStSchl);
        if (currency) *currency = qvx::LongField(r, k::PersKtoDefWaehrungIdx);
    } else if (account[0] == 'S') {
        qvx::RecordPtr ledger = openRead(mainWindow, "*sSachKto");
        if (!ledger || !findLedgerAccount(ledger.get(), account)) return 0;
        const tagWUXRECORD* r = ledger.get();
        // Tested before any output is filled, so a locked account leaves the same outputs as a
        // missing one.
        if (qvx::LongField(r, k::SachKtoBuchsperre) && !allowLocked) return 0;
        if (name) *name = qvx::TextField(r, k::SachKtoBezeichnung);
        if (kind) *kind = qvx::CharField(r, k::SachKtoKontenArt);
        if (taxCalculation) *taxCalculation = qvx::CharField(r, k::SachKtoStArt);
        // The currency is not set in this branch: for a general-ledger account it stays -1.
        if (taxKey) *taxKey = qvx::LongField(r, k::SachKtoStSchl);
    } else {
        return 0;
    }
    // Worked out last and only on request, so a missing or locked account costs no balance query
    // and leaves the null amount set at the start.
    if (balance) *balance = yearBalance(mainWindow, account, year);
    return 1;
}

LONG GetPersSammelKonto(HWND mainWindow, tagWUXRECORD* personAccount, tagWUXRECORD* keyDescription, const char* account,
                        std::string* collective)
{
    if (collective) collective->clear();
    const LONG groupKind = ktfibu::PersonGroupKind(account);
    if (!groupKind) return 0;
    // These own the records opened below until the function returns; the plain pointers only
    // borrow them. Records passed in stay the caller's, but are moved to the rows found here.
    qvx::RecordPtr ownPerson, ownKeys;
    if (!personAccount) {
        ownPerson = openRead(mainWindow, "*sPersKto");
        personAccount = ownPerson.get();
    }
    if (!keyDescription) {
        ownKeys = openRead(mainWindow, "*sSchlbez");
        keyDescription = ownKeys.get();
    }
    LONG group = 0;
    std::string found;
    // The person yields the group, and the group yields the account, so the order is fixed. A
    // person table that could not be opened is caught inside FindPersonGroup.
    if (!keyDescription || !ktfibu::FindPersonGroup(personAccount, account, &group) ||
        !ktfibu::FindGroupCollectiveAccount(keyDescription, groupKind, group, &found))
        return 0;
    if (collective) *collective = std::move(found);
    return 1;
}

LONG SetTopfWert(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value)
{
    // Keeps a null amount from using up one of the ten slots. An amount already stored under the
    // key stays as it is; clearing it takes SetTopfWertEx.
    if (value.Value() == 0) return 1;
    return SetTopfWertEx(record, amountField, keyField, taxKey, value);
}

LONG SetTopfWertEx(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value)
{
    if (!record) return 0;
    // Only a nonzero amount may claim a free slot. With the keys 3 and 7 stored, 5.00 for key 9
    // goes to slot 2, a null amount for key 9 writes nothing, and a null amount for key 7
    // overwrites its amount but keeps the key.
    const int slot = potSlot(record, keyField, taxKey, value.Value() != 0);
    // A null amount without a slot is already in effect, so it counts as done; a nonzero one found
    // all ten slots taken.
    if (slot < 0) return value.Value() == 0 ? 1 : 0;
    writePot(record, amountField, keyField, slot, taxKey, value);
    return 1;
}

LONG GetTopfWert(const tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, Currency* value)
{
    if (!record) return 0;
    // Never accepts a free slot, so an unknown key gives 0 and leaves the output unchanged.
    const int slot = potSlot(record, keyField, taxKey, false);
    if (slot < 0) return 0;
    tagCY amount{};
    GetVectorFieldValue(record, amountField, slot, &amount);
    if (value) *value = Currency(amount);
    return 1;
}

std::vector<LONG> PotKeys(const tagWUXRECORD* record, WORD keyField, LONG below)
{
    std::vector<LONG> keys;
    if (!record) return keys;
    for (int slot = 0; slot < kPotSlots; ++slot) {
        LONG key = -1;
        GetVectorFieldValue(record, keyField, slot, &key);
        // Drops free slots and keys from the limit upwards. The keys 7, 3, 12, 3 with a limit of
        // 10 give 3 and 7.
        if (key >= 0 && key < below) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    // unique removes only neighbouring duplicates, so the keys must be sorted before.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

LONG GetBuchFlagText(LONG code, std::string* text)
{
    if (!text) {
        LogMsg(-1, "So nicht");
        return 0;
    }
    // Texts of the codes 0 to 18; 0 leaves the text alone.
    static constexpr UINT kTexts[] = {0,
                                      f::sFlagManuell,
                                      f::sFlagAuto,
                                      f::sFlagStKorr,
                                      f::sFlagStat,
                                      f::sFlagAbf,
                                      f::sFlagKasse,
                                      f::sFlagZvk,
                                      f::sFlagZudi,
                                      f::sFlagSammel,
                                      f::sFlagImport,
                                      f::sFlagDatev,
                                      0,
                                      f::sFlagAnbu,
                                      f::sFlagWhrgKorr,
                                      f::sFlagMahnung,
                                      f::sFlagAuto,
                                      f::sFlagAutoUmbuchung,
                                      f::sFlagAbf};
    constexpr LONG kFirstApi = 32, kLastApi = 47;
    // These sixteen codes share one text with a running number: code 32 gives 1, code 47 gives 16.
    // The text resource serves as the format and must hold exactly one integer placeholder.
    if (code >= kFirstApi && code <= kLastApi) {
        char api[32] = "";
        std::snprintf(api, sizeof api, Text(f::sFlagApi).c_str(), static_cast<int>(code - kFirstApi + 1));
        *text = api;
    } else if (code >= 0 && code < static_cast<LONG>(std::size(kTexts)) && kTexts[code]) {
        *text = Text(kTexts[code]);
    }
    return 1;
}

// The caller picks the table; the letter in front of the account is not checked. Unlike
// GetKontoInfo, it also finds accounts locked for postings. The name stays unchanged when nothing
// is found.
LONG FindKontoKurzBez(HWND mainWindow, BOOL isPersonal, const char* account, std::string* name)
{
    if (!account) return 0;
    qvx::RecordPtr record = openRead(mainWindow, isPersonal ? "*sPersKto" : "*sSachKto");
    if (!record) return 0;
    const bool found = isPersonal ? findPerson(record.get(), account) : findLedgerAccount(record.get(), account);
    if (!found) return 0;
    if (name) *name = qvx::TextField(record.get(), isPersonal ? k::PersKtoKurzbez : k::SachKtoBezeichnung);
    return 1;
}

LONG SetMemoButton(HWND dialog, WORD item, BOOL hasMemo)
{
    DlgItemSetFormat(dialog, item, hasMemo ? "$A$I9[85,86]" : "$A$I9[88,89]");
    return 1;
}

// The period is input and output: it names the given posting together with the number, and is
// overwritten only when a payment is found.
DWORD FindZahleingangZuBuchung(HWND mainWindow, DWORD buchungsNr, PERIODE* periode)
{
    if (!periode) return 0;
    qvx::RecordPtr posting = detail::OpenForReading(mainWindow, "$bBuchung");
    if (!posting) return 0;
    SetFieldValue(posting.get(), f::BuchPeriode, periode);
    SetFieldValue(posting.get(), f::BuchBuchungsNr, &buchungsNr);
    // The main index needs both fields set above; a number alone does not identify a posting.
    if (!dbFind(posting.get(), f::BuchMainIndex)) return 0;
    // An empty voucher number would match every text.
    const std::string beleg = qvx::TextField(posting.get(), f::BuchBelegNr);
    if (beleg.empty()) return 0;
    // The query narrows by the literal text; the whole-word test decides.
    const std::string pattern = "*" + qvx::jetLikeEscape(beleg) + "*";
    // Reuses the record for the result rows, which is why the voucher number was copied out of it
    // first.
    if (!dbOpenQuerySQL(posting.get(), ktutils::kOpenRead, sql::kBuchungenMitText, {pattern})) return 0;
    const PERIODE own = *periode;
    for (BOOL row = dbStepFirst(posting.get()); row; row = dbStepNext(posting.get())) {
        const auto number = detail::ValueOf<DWORD>(posting.get(), f::BuchBuchungsNr);
        const auto found = detail::ValueOf<PERIODE>(posting.get(), f::BuchPeriode);
        // The posting's own text may quote its voucher number, so it is passed over. Both parts
        // are compared, because the same number in another period is a different posting.
        if (number == buchungsNr && found == own) continue;
        if (!containsWord(qvx::TextField(posting.get(), f::BuchBuchungsText), beleg)) continue;
        *periode = found;
        // The first hit ends the search, so the row order of the query decides which of several
        // payments is reported.
        return number;
    }
    return 0;
}

LONG FillFormHeader(HWND mainWindow, HFORM form, const char* text)
{
    // Named because the same -1 stands for a different choice in each of the three places.
    constexpr int kLedgerCurrency = -1, kSameCurrency = -1, kFittingPrintCurrency = -1;
    return FormSetSysFields(mainWindow, form, text, kLedgerCurrency, kSameCurrency, TRUE, kFittingPrintCurrency);
}
