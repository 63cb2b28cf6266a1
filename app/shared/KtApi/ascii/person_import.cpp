/*
 * Turns the lines of a text file into person accounts and writes them with their bank connections.
 * PersKtoLineTaken filters by the first character alone, and PersKtoImportRefusal then completes
 * number, kind and short name in the record. StorePersKtoImport needs that completed record,
 * because it finds the stored account by the formatted PersKtoNummer. It merges the two and writes
 * account and connections in one transaction.
 */
#include "KtApi/ascii/person_import.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "KtMain2/bank_connections.h"
#include "KtMain2/bank_details.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_editor.h"
#include "KtApi/ascii/ascii_line.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktapi {

namespace k = ids::KtrWin;

namespace {

// The kind a number's letter names (A: other address); 0 for none.
char KindOfLetter(char letter)
{
    // Knows capital letters only; the caller converts the letter first.
    switch (letter) {
    case 'A': return ktmain2::kKindAddress;
    case 'D': return ktmain2::kKindCustomer;
    case 'K': return ktmain2::kKindSupplier;
    case 'M': return ktmain2::kKindEmployee;
    default: return 0;
    }
}

// The kind a number of digits only takes.
char KindOfDigits(const AsciiPersonKinds& kinds)
{
    // The order decides when several kinds are chosen: with suppliers and employees, "12" becomes
    // a supplier.
    if (kinds.customers) return ktmain2::kKindCustomer;
    if (kinds.suppliers) return ktmain2::kKindSupplier;
    if (kinds.employees) return ktmain2::kKindEmployee;
    return ktmain2::kKindAddress;
}

// The integer a text spells from its start, as C's atol reads it; none when it
// does not fit the person numbers.
bool ReadNumber(const std::string& text, long long& number)
{
    // strtoll reports an overflow only through errno and never resets it, so an old error has to
    // be cleared first. A text without digits is no error and gives 0.
    errno = 0;
    number = std::strtoll(text.c_str(), nullptr, 10);
    return errno != ERANGE;
}

}  // namespace

bool PersKtoLineTaken(char first, const AsciiPersonKinds& kinds)
{
    // The cast is needed because toupper is undefined for negative char values, which letters
    // outside ASCII can have. Digits and unknown letters fall to the default and are taken, so
    // that PersKtoImportRefusal can report a wrong letter.
    switch (std::toupper(static_cast<unsigned char>(first))) {
    case 'A': return kinds.addresses;
    case 'D': return kinds.customers;
    case 'K': return kinds.suppliers;
    case 'M': return kinds.employees;
    default: return true;
    }
}

AsciiRefusal PersKtoImportRefusal(tagWUXRECORD* account, const AsciiPersonKinds& kinds)
{
    const std::string text(TrimWhite(qvx::TextField(account, k::PersKtoNummer)));
    const AsciiRefusal noNumber{true, 0, "Fehler: Datensatz hat keine Nummer\n", {}};
    if (text.empty()) return noNumber;
    char kind = 0;
    long long number = 0;
    bool inRange = true;
    // Reading stops at the first character that is no digit, so "12x" counts as 12.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        kind = KindOfDigits(kinds);
        inRange = ReadNumber(text, number);
    } else {
        kind = KindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
        // The letter is removed before reading, so "K12" gives 12. A hyphen after it reads as a
        // minus sign, which the next step drops: "K-12" means the same account.
        inRange = ReadNumber(text.substr(1), number);
        number = std::llabs(number);
        if (!kind) return {true, 0, "Fehler: Datensatz %1 hat keine gültige Kontoart\n", {text}};
    }
    if (!inRange || number > ktmain2::kPersonNumberLimit)
        return {true, 0, "Fehler: Datensatz %1 hat eine Nummer mit mehr als sechs Stellen\n", {text}};
    // A letter alone also arrives here as 0: "D" is refused as having no number, while "K" passes
    // as supplier 0.
    if (number == 0 && kind != ktmain2::kKindSupplier) return noNumber;
    // Number and kind are written back before the short name is checked. A record refused for its
    // empty short name is therefore already changed, and its message shows the formatted number.
    const std::string formatted = ktmain2::PersonNumber(ktmain2::PersonNumberPrefix(kind), static_cast<LONG>(number));
    SetFieldValue(account, k::PersKtoNummer, formatted.c_str());
    SetFieldValue(account, k::PersKtoArt, &kind);
    const std::string shortName(TrimWhite(qvx::TextField(account, k::PersKtoKurzbez)));
    SetFieldValue(account, k::PersKtoKurzbez, shortName.c_str());
    if (shortName.empty()) return {true, 0, "Fehler: Datensatz %1 hat keine Kurzbezeichnung\n", {formatted}};
    return {};
}

namespace {

// The stored account takes the assigned fields of the imported one.
void MergeAssigned(tagWUXRECORD* stored, const tagWUXRECORD* imported, const std::vector<AsciiFieldMap>& map)
{
    if (map.empty()) {
        CopyRecord(stored, imported);
        return;
    }
    for (auto entry = map.rbegin(); entry != map.rend(); ++entry) CopyAsciiColumnField(stored, imported, *entry);
}

// The two bank connections of the account's bank fields, added to its
// connections unless it has them already.
bool StoreBanks(HWND mainWindow, tagWUXRECORD* account)
{
    const std::string number = qvx::TextField(account, k::PersKtoNummer);
    CBankListe banks;
    // The list starts with the connections the account already has; the two imported pairs are
    // compared with these.
    banks.FillComboBankVerbindung(mainWindow, nullptr, 0, account, FALSE);
    bool added = false;
    const WORD fields[2][2] = {{k::PersKtoBLZ1, k::PersKtoBankKto1}, {k::PersKtoBLZ2, k::PersKtoBankKto2}};
    for (const auto& pair : fields) {
        ktmain2::BankDetails details;
        details.code = qvx::TextField(account, pair[0]);
        details.account = qvx::TextField(account, pair[1]);
        // Without a bank code the pair is ignored, even if an account number is given.
        if (TrimWhite(details.code).empty()) continue;
        // Normalised before the comparison, so that another spelling of a known connection is not
        // added a second time.
        details = ktmain2::NormalizedBankDetails(details);
        bool known = false;
        // Deleted entries do not count as known, so a connection marked as deleted is added anew.
        for (const CBankListe::Entry& entry : banks.Entries())
            known = known || (!entry.deleted && entry.code == details.code && entry.account == details.account);
        if (known) continue;
        banks.AddBank(details);
        added = true;
    }
    // With nothing to add, this succeeds without writing.
    return !added || ktmain2::PersKtoStoreBanks(banks, account);
}

}  // namespace

bool StorePersKtoImport(HWND mainWindow, const PersKtoImportTables& tables, const std::vector<AsciiFieldMap>& map)
{
    tagWUXRECORD* account = tables.account;
    // The imported values must be saved in the duplicate before dbFind, which uses account for the
    // stored row and would otherwise overwrite them.
    if (!account || !tables.duplicate || !CopyRecord(tables.duplicate, account)) return false;
    if (!dbBeginTrans(mainWindow)) return false;
    const bool exists = dbFind(account, k::PersKtoNummer);
    // For a stored account the assigned fields are laid over the stored row. For a new one the
    // imported values are put back whole, whatever the lookup left in the record.
    if (exists)
        MergeAssigned(account, tables.duplicate, map);
    else
        CopyRecord(account, tables.duplicate);
    // The connections are stored first, and if that fails the account is not written at all. The
    // earlier lookup decides between updating and adding.
    const bool stored = StoreBanks(mainWindow, account) &&
                        (exists ? dbUpdate(account, k::PersKtoNummer) : dbStore(account, k::PersKtoNummer));
    if (!stored) {
        dbAbortTrans(mainWindow);
        return false;
    }
    // Success also depends on the commit, so its result is passed on.
    return dbEndTrans(mainWindow);
}

}  // namespace ktapi
