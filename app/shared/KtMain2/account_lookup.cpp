// The account quick entry: completing a typed account text, the quick list
// over person and ledger accounts, the account look-up by number and the
// direct-debit setting of a customer.
#include "KtMain2/account_lookup.h"

#include <algorithm>
#include <cctype>

#include "KtMain2/fields.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/queries.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/db.h"
#include "db/text.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/text.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr size_t kTypedLimit = 79;
constexpr size_t kKindsLimit = 19;
// A digit run longer than this is no account number.
constexpr int kNumberDigits = 9;
// Stands in as the ledger-number pattern in listParams when the typed text cannot begin a ledger
// number.
constexpr char kNoNumber[] = "--";
// The dictionary record of the quick list's rows.
constexpr int kQuickListRecord = 5024;

// The cast matters because isdigit is undefined for negative values, which bytes of non-ASCII
// letters have where char is signed.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool exists(HWND mainWindow, const char* query, const std::vector<qvx::SqlValue>& params)
{
    return dbGetNumberFromSQL(mainWindow, query, params) > 0;
}

// Shared by all callers in the process; null means the library's own lists are used.
PersonAccountBrowser personBrowser = nullptr;

// The kind's person-account list (read-only: only to choose from).
LONG openPersonList(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind, bool readOnly)
{
    if (personBrowser) return personBrowser(mainWindow, record, start, kind, readOnly);
    return readOnly ? BrowsePersKtoReadOnly(mainWindow, record, start, kind)
                    : BrowsePersKto(mainWindow, record, start, kind);
}

// number is both input and output: it gives the start position of the list and receives the chosen
// number. It stays untouched when the user chooses nothing or no list can be opened.
LONG browseAccount(HWND mainWindow, char hint, char* number, char ledgerFilter, bool readOnly)
{
    if (!number) return 0;
    std::string start = number;
    char kind = 0;  // 0: the ledger accounts
    std::string ledgerKinds;
    if (hint) {
        // With a hint the trailing zeros are dropped, so the list starts at the significant part:
        // "S840000" becomes "S84". A text of zeros only, such as "000", keeps a single "0", and an
        // empty one stays empty.
        const size_t kept = start.find_last_not_of('0');
        start.resize(kept == std::string::npos ? std::min<size_t>(start.size(), 1) : kept + 1);
        if (hint == kKindCustomer || hint == kKindSupplier)
            kind = hint;
        else
            ledgerKinds.assign(1, hint);
    } else {
        // An empty number counts as a blank and leads to the ledger accounts. A text starting with
        // a digit matches no case, so without a hint "1200" opens no list and gives 0.
        switch (std::tolower(static_cast<unsigned char>(start.empty() ? ' ' : start[0]))) {
        case ' ':
        case 's': break;
        case 'a': kind = kKindAddress; break;
        case 'd': kind = kKindCustomer; break;
        case 'k': kind = kKindSupplier; break;
        case 'm': kind = kKindEmployee; break;
        default: return 0;
        }
    }
    const char* table = kind ? "*sPersKto" : "*sSachKto";
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, table, kOpenRead));
    if (!record) return 0;
    LONG chosen = 0;
    if (kind) {
        chosen = openPersonList(mainWindow, record.get(), start.c_str(), kind, readOnly);
    } else {
        const char* kinds = ledgerKinds.empty() ? nullptr : ledgerKinds.c_str();
        chosen = readOnly ? BrowseSachKtoReadOnly(mainWindow, record.get(), start.c_str(), kinds, ledgerFilter)
                          : BrowseSachKtoEx(mainWindow, record.get(), start.c_str(), kinds, ledgerFilter);
    }
    if (!chosen) return 0;
    // The limit of 10 is the buffer size that callers must at least provide.
    qvx::copyText(number, 10, TextField(record.get(), kind ? k::PersKtoNummer : k::SachKtoNummer));
    return 1;
}

}  // namespace

// Splits the text into a digit run and its leading zeros without touching the database. "d012"
// gives the text "D012", number 12, zeros 1 and numeric true.
TypedAccount ParseTypedAccount(const std::string& typed)
{
    TypedAccount t;
    t.text = std::string(qvx::utf8Left(typed, kTypedLimit));
    if (t.text.empty()) return t;
    t.text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t.text[0])));
    const std::string& s = t.text;
    bool significant = false;
    int digits = 0;
    // A first character that is not a digit is skipped as a possible kind letter; a digit there
    // already belongs to the run.
    for (size_t i = isDigit(s[0]) ? 0 : 1; i < s.size(); ++i) {
        // A wildcard ends the run but keeps the number read so far: "12*" gives number 12 with
        // numeric false.
        if (s[i] == '?' || s[i] == '*') break;
        // Leading zeros count towards the limit as well. Nine digits give at most 999999999, which
        // fits a 32-bit long. Any other character discards the number, so "D12X" ends with number
        // 0.
        if (!isDigit(s[i]) || ++digits > kNumberDigits) {
            t.number = 0;
            break;
        }
        if (s[i] == '0' && !significant) ++t.zeros;
        significant = significant || s[i] != '0';
        t.number = t.number * 10 + (s[i] - '0');
    }
    // A single character needs its own test, because the search from position 1 would find nothing
    // wrong with a lone "D" and call it numeric.
    t.numeric = s.size() == 1 ? isDigit(s[0]) : s.find_first_not_of("0123456789", 1) == std::string::npos;
    return t;
}

std::string LedgerNumberOf(const TypedAccount& typed)
{
    // The number alone has lost its leading zeros, and for ledger accounts they matter because the
    // fill goes on the right: "012" is rebuilt as "012" and gives S012000, not S120000.
    std::string digits(static_cast<std::size_t>(typed.zeros), '0');
    if (typed.number) digits += std::to_string(typed.number);
    return StoredAccountNumber(digits.empty() ? "0" : digits, 'S');
}

std::string StoredAccountNumber(const std::string& typed, char defaultKind)
{
    // The default kind ends the mask, so the same rule can complete bare digits for whichever kind
    // the caller works with.
    const std::string mask = std::string("$SU$FK$L[7]$C[ADKMS#]$P") + defaultKind;
    tagFORMATINFO format;
    if (!FormatParse(mask.c_str(), &format, nullptr)) return {};
    return AccountNumberText(&format, qvx::trim(typed));
}

std::string TypedLedgerNumber(const std::string& stored)
{
    constexpr std::size_t kChartDigits = 4;
    // The length test is needed because all_of is true for an empty range, so a lone "S" would
    // otherwise pass as a ledger number.
    const bool ledger = stored.size() > 1 && stored[0] == 'S' &&
                        std::all_of(stored.begin() + 1, stored.end(), [](char c) { return isDigit(c); });
    if (!ledger) return stored;
    // The zeros are taken off from the right until four digits remain, so "S840000" gives 8400 and
    // not 84.
    std::string digits = stored.substr(1);
    while (digits.size() > kChartDigits && digits.back() == '0') digits.pop_back();
    return digits;
}

void ReportMissingAccount(HWND owner, const std::string& typed)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKontoNichtVorhanden, std::string(qvx::trim(typed)).c_str());
}

std::string PersKtoKurzbez(HWND mainWindow, const std::string& number)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    if (!account || number.empty()) return {};
    SetFieldValue(account.get(), k::PersKtoNummer, number.c_str());
    return dbFind(account.get(), k::PersKtoNummer) ? TextField(account.get(), k::PersKtoKurzbez) : std::string();
}

std::string TypedLikeText(const std::string& text)
{
    std::string out;
    // Characters are handled one at a time so that the two wildcards can bypass jetLikeEscape.
    for (char c : text) out += c == '*' || c == '?' ? std::string(1, c) : qvx::jetLikeEscape(std::string_view(&c, 1));
    return out;
}

}  // namespace ktmain2

using namespace ktmain2;

bool CMiniBrowserKonto::SetKontoArt(const char* letters)
{
    // The letters are stored before they are checked, so after a false result kinds_ still holds
    // the unknown one. A null pointer counts as no letters.
    kinds_ = std::string(letters ? letters : "").substr(0, kKindsLimit);
    accepted_ = {false, false, false, false, false};
    for (char c : kinds_) {
        switch (c) {
        case 'D': accepted_.customers = true; break;
        case 'K': accepted_.suppliers = true; break;
        case 'M': accepted_.employees = true; break;
        // These letters are account kinds, not the first letters of numbers. Addresses are R here
        // although their numbers start with A, while A in this list is a ledger kind.
        case 'R': accepted_.addresses = true; break;
        case 'A':
        case 'B':
        case 'E':
        case 'F':
        case 'T':
        case 'V':
        case 'W': accepted_.ledger = true; break;
        default: return false;
        }
    }
    const int count = accepted_.suppliers + accepted_.customers + accepted_.addresses + accepted_.employees +
                      accepted_.ledger;
    // With several accepted kinds, or none, the earlier default stays. With exactly one, the
    // default is overwritten, so a different SetDefaultKontoArt has to be called after this
    // method.
    if (count == 1)
        defaultKind_ = accepted_.suppliers   ? 'K'
                       : accepted_.customers ? 'D'
                       : accepted_.addresses ? 'A'
                       : accepted_.employees ? 'M'
                                             : 'S';
    return true;
}

// Takes the first letter of an account number, so 'A' means addresses here. 'S' gives false, as
// ledger accounts are tested separately.
bool CMiniBrowserKonto::acceptsPersonKind(char kind) const
{
    switch (kind) {
    case 'D': return accepted_.customers;
    case 'K': return accepted_.suppliers;
    case 'M': return accepted_.employees;
    case 'A': return accepted_.addresses;
    default: return false;
    }
}

// Relies on currentKind_, which Do sets before completing. Without a typed kind the ledger
// accounts are searched whatever the default kind is.
bool CMiniBrowserKonto::searchesLedger(bool kindGiven) const
{
    return accepted_.ledger && (!kindGiven || currentKind_ == 'S');
}

// Here the default kind does count: with 'S' as default, a name typed without a kind letter is not
// looked up among the persons.
bool CMiniBrowserKonto::searchesPersons() const { return accepted_.anyPerson() && currentKind_ != 'S'; }

// Decides for each row of the quick list whether it is shown. It reads three fields of the record,
// which list() registers with SetFilterFields; a further test on another field needs that call
// extended.
int CMiniBrowserKonto::OnFilter(HWND, tagWUXRECORD* record)
{
    if (qvx::LongField(record, m::MBKDSBuchsperre)) return 0;
    const char taxKind = CharField(record, m::MBKDSStArt);
    // The tax kind excludes a row only if both sides name one: '-' on either side or 'B' in the
    // row lets it through.
    if (taxKind_ != '-' && taxKind != '-' && taxKind != 'B' && taxKind != taxKind_) return 0;
    const char kind = CharField(record, m::MBKDSArt);
    return kind && kinds_.find(kind) != std::string::npos ? 1 : 0;
}

// Person numbers are the kind's letter and six digits; with no letter typed
// the accepted kinds are tried in the order customers, suppliers, employees,
// addresses. Names must match a short name or designation whole.
bool CMiniBrowserKonto::complete(HWND mainWindow, HWND edit, const TypedAccount& typed, bool kindGiven)
{
    // Only number hits go through here and replace the field's text with the stored number. Name
    // hits below just return true and leave the text as typed.
    const auto take = [&](const std::string& number) {
        PutFieldText(edit, number);
        return true;
    };
    if (typed.numeric) {
        // Ledger accounts come first, so where both are accepted "12" becomes S120000 if that
        // account exists, and D000012 is not tried.
        if (searchesLedger(kindGiven)) {
            const std::string number = LedgerNumberOf(typed);
            if (exists(mainWindow, sql::kSachKtoNummerVorhanden, {number})) return take(number);
        }
        // A typed letter binds the search to that kind: "K12" tests K000012 and no other person
        // number.
        if (kindGiven && currentKind_ != 'S') {
            const std::string number = PersonNumber(currentKind_, typed.number);
            if (exists(mainWindow, sql::kPersKtoNummerVorhanden, {number})) return take(number);
        } else if (!kindGiven) {
            for (char prefix : {'D', 'K', 'M', 'A'}) {
                const std::string number = PersonNumber(prefix, typed.number);
                if (acceptsPersonKind(prefix) && exists(mainWindow, sql::kPersKtoNummerVorhanden, {number}))
                    return take(number);
            }
        }
        // Numeric text ends here and is not tried as a name.
        return false;
    }
    if (searchesPersons()) {
        // A kind that is not accepted is passed as 0 in place of its letter.
        const auto kind = [](bool on, char letter) { return qvx::SqlValue(LONG(on ? letter : 0)); };
        if (exists(mainWindow, sql::kPersKtoKurzbezVorhanden,
                   {typed.text, kind(accepted_.customers, kKindCustomer), kind(accepted_.suppliers, kKindSupplier),
                    kind(accepted_.employees, kKindEmployee), kind(accepted_.addresses, kKindAddress)}))
            return true;
    }
    return searchesLedger(kindGiven) && exists(mainWindow, sql::kSachKtoBezeichnungVorhanden, {typed.text});
}

// Builds the bound values for kKontoSchnellliste. They are matched by position, so their order and
// number must follow the query. The ledger and persons switches are never both true: ledger
// accounts are listed only when the current kind is 'S'.
std::vector<qvx::SqlValue> CMiniBrowserKonto::listParams(const std::string& text, bool typedDigitFirst) const
{
    const bool ledger = currentKind_ == 'S' && accepted_.ledger;
    const bool persons = !ledger && accepted_.anyPerson();
    const auto kind = [](bool on, char letter) { return qvx::SqlValue(LONG(on ? letter : 0)); };
    std::string ledgerNumber = text;
    // Digits are given the ledger letter: "84" becomes "S84" and, with the star added below, the
    // pattern "S84*". A text starting with "S" is used as it is.
    if (text.empty() || text[0] != 'S') ledgerNumber = typedDigitFirst ? "S" + text : kNoNumber;
    const std::string like = TypedLikeText(text);
    return {persons,
            "*" + like + "*",
            like + "*",
            kind(accepted_.customers, kKindCustomer),
            kind(accepted_.suppliers, kKindSupplier),
            kind(accepted_.employees, kKindEmployee),
            kind(accepted_.addresses, kKindAddress),
            representativesOnly_,
            ledger,
            TypedLikeText(ledgerNumber) + "*",
            like + "*",
            favouritesOnly_};
}

int CMiniBrowserKonto::list(HWND mainWindow, HWND edit, const std::string& text, bool typedDigitFirst, int mode)
{
    // The row record is created on the first use and kept for later calls of the same object.
    if (!row_) row_.reset(CreateRecord(mainWindow, Instance(), kQuickListRecord));
    if (!row_) return 0;
    // These are the fields OnFilter reads.
    SetFilterFields(3, m::MBKDSArt, m::MBKDSBuchsperre, m::MBKDSStArt);
    const WORD columns[] = {m::MBKDSNr, m::MBKDSName};
    return RunSQL(edit, row_.get(), m::MBKDSNr, 2, columns, sql::kKontoSchnellliste, mode,
                  listParams(text, typedDigitFirst));
}

// Fixes the current kind first, since complete and list both depend on it. With mode bit 0 set it
// then tries the completion and falls back to the list; with the bit clear it goes straight to the
// list.
int CMiniBrowserKonto::Do(HWND edit, int mode)
{
    HWND mainWindow = GetMainWindow(edit);
    const TypedAccount typed = ParseTypedAccount(FieldText(edit));
    const std::string& text = typed.text;
    if (text == kSundryAccount) return 1;
    if (accepted_.ledger && !typed.numeric && (text == "SD" || text == "S D")) {
        PutFieldText(edit, kSundryAccount);
        return 1;
    }
    // Tells a kind letter from the start of a name. "Dach" has number 0 and is not numeric, so its
    // D is no kind and the default applies. "D", "D*", "D0" and "D12" all keep D as the kind,
    // provided customers are accepted.
    const bool byDefault = typed.number == 0 && text.size() >= 2 && text[1] != '*' &&
                           (isDigit(text[0]) || !typed.numeric);
    const char first = text.empty() ? 0 : text[0];
    const bool kindGiven = !byDefault && ((first == 'S' && accepted_.ledger) || acceptsPersonKind(first));
    currentKind_ = kindGiven ? first : defaultKind_;
    const bool search = (mode & 1) != 0;
    // Completing an empty field counts as accepted, so leaving it blank opens no list.
    if (text.empty() && search) return 1;
    const bool digitFirst = isDigit(first);
    if (!search || text.empty()) return list(mainWindow, edit, text, digitFirst, mode);
    if (complete(mainWindow, edit, typed, kindGiven)) return 1;
    // A whole account number that no account has stays as typed: the
    // field's owner names the missing account, no list replaces the text.
    if (typed.numeric && !StoredAccountNumber(text, currentKind_ == '*' ? 'S' : currentKind_).empty()) return 0;
    // A number without a kind letter is turned into a prefix search that also replaces the field's
    // text: "12?" becomes "12*".
    if (typed.number != 0 && !kindGiven) {
        const std::string pattern = std::to_string(typed.number) + "*";
        PutFieldText(edit, pattern);
        return list(mainWindow, edit, pattern, true, mode);
    }
    return list(mainWindow, edit, FieldText(edit), digitFirst, mode);
}

void SetPersonAccountBrowser(PersonAccountBrowser browser) { personBrowser = browser; }

// Passes '*' as the ledger filter.
LONG BrowseKto(HWND mainWindow, char hint, char* number) { return BrowseKtoEx(mainWindow, hint, number, '*'); }

LONG BrowseKtoEx(HWND mainWindow, char hint, char* number, char ledgerFilter)
{
    return browseAccount(mainWindow, hint, number, ledgerFilter, false);
}

LONG BrowseKtoReadOnly(HWND mainWindow, char hint, char* number, char ledgerFilter)
{
    return browseAccount(mainWindow, hint, number, ledgerFilter, true);
}

// Returns 1 when the customer or a matching web-shop debit was found. In every other case *setting
// is left untouched, so callers must check the result before using it.
LONG GetLastschriftverfahren(HWND mainWindow, const char* customer, const char* openItem, LONG* setting)
{
    if (!customer || !setting) return 0;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    bool found = false;
    LONG value = 0;
    if (account) {
        SetFieldValue(account.get(), k::PersKtoNummer, customer);
        found = dbFind(account.get(), k::PersKtoNummer) != 0;
        if (found) value = qvx::LongField(account.get(), k::PersKtoLastschrift);
    }
    if (found) *setting = value;
    // The table is checked before the query that needs it, and neither is asked without an
    // open-item number.
    if (openItem && *openItem && CompanyHasTable(mainWindow, "WebShopBankeinzug") &&
        exists(mainWindow, sql::kWebShopBankeinzuege, {customer, openItem})) {
        // A setting other than 0 on the customer wins over the web-shop debit: 1 stays 1, while 0
        // or a missing customer gives 2.
        if (!found || value == 0) *setting = 2;
        return 1;
    }
    return found ? 1 : 0;
}
