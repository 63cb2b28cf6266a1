// The account numbers of the DATEV exchange: DATEV general-ledger accounts
// have up to four digits, person accounts five (customers 10000-69999,
// suppliers 70000-99999); the ledger's own numbers are a letter and six
// digits. The masters carry the DATEV number, or (by the basics' rule) the
// person account's number is cut to five digits.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtMain2/person_accounts.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace f = ids::KtFibu2;

namespace ktfibu2::datev {
namespace {

// What DatevNumber answers when an account has no usable number. It can never be mistaken for one,
// because IsDigits and DatevInRange both reject it.
constexpr char kNoReference[] = "?????";

// Trims first, then cuts the zeros: "00420" becomes "420", and "000" keeps one digit as "0". A
// blank text stays empty, so it is not turned into a zero.
std::string WithoutLeadingZeros(std::string t)
{
    t = std::string(qvx::trim(t));
    const auto first = t.find_first_not_of('0');
    return first == std::string::npos ? (t.empty() ? t : "0") : t.substr(first);
}

bool IsDigits(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

qvx::RecordPtr OpenAccounts(HWND main, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(main, nullptr, table, mode));
}

// The DATEV number stored in the master of the account; nothing when the
// account does not exist, "" when it has none.
bool StoredDatevNumber(HWND main, const std::string& own, std::string& datev)
{
    // The first letter picks the master: S is a ledger account, every other letter is looked up
    // among the person accounts. The number must not be empty here; DatevNumber tests that before
    // calling.
    const bool ledger = own[0] == 'S';
    qvx::RecordPtr r = OpenAccounts(main, ledger ? "*sSachKto" : "*sPersKto", ktutils::kOpenRead);
    if (!r) return false;
    const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
    SetFieldValue(r.get(), key, own.c_str());
    if (!dbFind(r.get(), key)) return false;
    datev = qvx::TextField(r.get(), ledger ? k::SachKtoDATEVNr : k::PersKtoDATEVNr);
    return true;
}

// Fills only what the master holds. For a person account locked and automatic are left untouched,
// and referenced and created are not set for either kind, so the caller has to hand in a freshly
// reset OwnAccount, as OwnFromDatev does.
void ReadOwn(const tagWUXRECORD* r, bool ledger, OwnAccount& out)
{
    if (ledger) {
        out.number = qvx::TextField(r, k::SachKtoNummer);
        out.kind = qvx::CharField(r, k::SachKtoKontenArt);
        out.locked = qvx::LongField(r, k::SachKtoBuchsperre) != 0;
        out.taxKind = qvx::CharField(r, k::SachKtoStArt);
        out.taxKey = qvx::LongField(r, k::SachKtoStSchl);
        out.automatic = qvx::LongField(r, k::SachKtoDATEVAuto) != 0;
    } else {
        out.number = qvx::TextField(r, k::PersKtoNummer);
        out.kind = qvx::CharField(r, k::PersKtoArt);
        out.taxKind = qvx::CharField(r, k::PersKtoStBerechnung);
        out.taxKey = qvx::LongField(r, k::PersKtoStSchl);
    }
    // An empty kind is reported as '-', the same mark CreateOwn stores for "none", so callers have
    // one value to test.
    if (!out.kind) out.kind = '-';
    if (!out.taxKind) out.taxKind = '-';
}

std::string NewAccountName(const Work& work)
{
    char text[80];
    std::snprintf(text, sizeof text, Text(f::sDatevKontoNeu).c_str(), static_cast<unsigned>(work.settlementNr),
                  static_cast<unsigned>(work.settlementYear));
    tagKDATE today{};
    GetCurDate(&today);
    char date[16] = "";
    DateToStr(&today, date);
    return std::string(text) + date;
}

// Makes the account of the candidate number, or gives an existing one
// without reference the DATEV number.
bool CreateOwn(const Work& work, char letter, const std::string& key, OwnAccount& out, std::string& error)
{
    // The candidate is the reverse of the cut in DatevNumber. Ledger key "0420" gives S042000.
    // Person key "12345" gives D123450 under digit rule 1, where DatevNumber takes the five digits
    // after the letter, and otherwise D012345, where rule 0 skips one more digit.
    const bool ledger = letter == 'S';
    char candidate[16];
    if (ledger)
        std::snprintf(candidate, sizeof candidate, "S%04d00", std::atoi(key.c_str()));
    else if (work.digitRule == 1)
        std::snprintf(candidate, sizeof candidate, "%c%05d0", letter, std::atoi(key.c_str()));
    else
        std::snprintf(candidate, sizeof candidate, "%c%06d", letter, std::atoi(key.c_str()));
    qvx::RecordPtr r = OpenAccounts(work.main, ledger ? "*sSachKto" : "*sPersKto", ktutils::kOpenReadWrite);
    if (!r) {
        error = Text(f::sDatevKontenstammFehler);
        return false;
    }
    const WORD numberField = ledger ? k::SachKtoNummer : k::PersKtoNummer;
    const WORD datevField = ledger ? k::SachKtoDATEVNr : k::PersKtoDATEVNr;
    SetFieldValue(r.get(), numberField, candidate);
    if (dbFind(r.get(), numberField)) {
        // The candidate exists but already carries a DATEV number, which must not be overwritten.
        // The answer is the letter with question marks; this counts as a result and not as an
        // error, so error stays unset.
        if (!qvx::TextField(r.get(), datevField).empty()) {
            out.number = std::string(1, letter) + "??????";
            return true;
        }
        ReadOwn(r.get(), ledger, out);
        // Set before the trial test, so that a trial run reports the same outcome as a real one
        // and merely leaves out the update.
        out.referenced = true;
        if (work.trial) return true;
        SetFieldValue(r.get(), datevField, key.c_str());
        if (!dbUpdate(r.get(), numberField)) {
            error = Text(f::sDatevVerweisNichtAngelegt);
            return false;
        }
        return true;
    }
    out = OwnAccount{};
    out.number = candidate;
    out.created = true;
    // A trial stops here: the caller learns the number that would be created, and nothing is
    // stored.
    if (work.trial) return true;
    // The record still holds the number searched for above. It is emptied so that the new account
    // starts with only the fields set below, which is why the number is set once more.
    ClearRecord(r.get());
    const std::string name = NewAccountName(work);
    const char none = '-';
    const LONG year = work.settlementYear;
    SetFieldValue(r.get(), numberField, candidate);
    SetFieldValue(r.get(), datevField, key.c_str());
    if (ledger) {
        SetFieldValue(r.get(), k::SachKtoBezeichnung, name.c_str());
        SetFieldValue(r.get(), k::SachKtoKontenArt, &none);
        SetFieldValue(r.get(), k::SachKtoStArt, &none);
        SetFieldValue(r.get(), k::SachKtoJahr, &year);
    } else {
        SetFieldValue(r.get(), k::PersKtoKurzbez, name.c_str());
        SetFieldValue(r.get(), k::PersKtoArt, &letter);
        SetFieldValue(r.get(), k::PersKtoStBerechnung, &none);
    }
    if (!dbStore(r.get(), numberField)) {
        error = Text(f::sDatevKontoNichtAngelegt);
        return false;
    }
    return true;
}

}  // namespace

// Turns an own account number into the DATEV number to write out. The account must exist even when
// its number is cut by rule, since the master is read first. An unknown account, an empty number
// or one with other characters than digits gives kNoReference.
std::string DatevNumber(HWND main, const Work& work, const std::string& own)
{
    if (own.empty()) return kNoReference;
    std::string datev;
    if (!StoredDatevNumber(main, own, datev)) return kNoReference;
    // Under reference rule 0 the cut number replaces whatever the master holds. Only person
    // accounts of full length, a letter and six digits, are cut; others keep the stored number.
    if (own[0] != 'S' && work.referenceRule == 0 && own.size() == 7)
        datev = work.digitRule == 0 ? own.substr(2, 5) : own.substr(1, 5);
    datev = std::string(qvx::trim(datev));
    if (datev.empty()) return kNoReference;
    if (!IsDigits(datev)) return kNoReference;
    // Zero is answered in five digits here, because WithoutLeadingZeros would shorten it to "0".
    if (std::atol(datev.c_str()) == 0) return "00000";
    return WithoutLeadingZeros(datev);
}

// Returns how many accounts got a number, 0 when none was missing and -1 on failure. All updates
// share one transaction, so after a failure no account keeps a new number.
int GiveMissingReferences(HWND main)
{
    // The accounts are collected first and changed afterwards, so the updates cannot disturb the
    // query that looks for accounts without a number. The inner block also ends the query's record
    // before the writing one is opened.
    std::vector<std::pair<std::string, char>> missing;
    {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*sPersKto"));
        if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kPersKtoOhneDatev, {})) return -1;
        for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
            const char kind = qvx::CharField(r.get(), k::PersKtoArt);
            if (kind == ktmain2::kKindCustomer || kind == ktmain2::kKindSupplier)
                missing.emplace_back(qvx::TextField(r.get(), k::PersKtoNummer), kind);
        }
    }
    if (missing.empty()) return 0;
    qvx::RecordPtr r = OpenAccounts(main, "*sPersKto", ktutils::kOpenReadWrite);
    if (!r || !dbBeginTrans(main)) return -1;
    for (const auto& [number, kind] : missing) {
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        bool ok = dbFind(r.get(), k::PersKtoNummer) != FALSE;
        // Each gets the number a new account of its kind gets; the next
        // one sees it taken.
        if (ok) ktmain2::PersKtoSetDatevNumber(main, r.get(), kind);
        // The call above gives no result that is looked at here; a field still empty afterwards is
        // what shows that no number was assigned.
        if (!ok || qvx::TextField(r.get(), k::PersKtoDATEVNr).empty() || !dbUpdate(r.get(), k::PersKtoNummer)) {
            dbAbortTrans(main);
            return -1;
        }
    }
    return dbEndTrans(main) ? static_cast<int>(missing.size()) : -1;
}

bool DatevInRange(char letter, const std::string& datev)
{
    // Digits only; a number past the highest account stops counting, out of
    // every range either way.
    if (datev.empty()) return false;
    long n = 0;
    for (char c : datev) {
        if (c < '0' || c > '9') return false;
        if (n <= 99999) n = n * 10 + (c - '0');
    }
    switch (letter) {
    case 'S': return n >= 1 && n <= 9999;
    case 'D': return n >= 10000 && n <= 69999;
    case 'K': return n >= 70000 && n <= 99999;
    default: return false;
    }
}

// Finds the own account for a DATEV number, and with create set makes one through CreateOwn. False
// means a database failure with error filled; a number that cannot be resolved returns true with
// question marks in out.number, so callers must look at both.
bool OwnFromDatev(const Work& work, const std::string& datev, bool create, OwnAccount& out, std::string& error)
{
    out = OwnAccount{};
    // Only the last five digits count: "110000" is treated as 10000. Text that is not all digits
    // becomes 0 and ends in the unresolved answer below.
    const long n = IsDigits(datev) ? std::atol(datev.c_str()) % 100000 : 0;
    if (n == 0) {
        out.number = "S??????";
        return true;
    }
    const char letter = n < 10000 ? 'S' : n < 70000 ? 'D' : 'K';
    char key[16];
    // Padded to four digits, so 420 is searched as "0420". CreateOwn stores the same key in the
    // master, and DatevNumber drops the zero again on the way out.
    std::snprintf(key, sizeof key, "%04ld", n);
    const bool ledger = letter == 'S';
    qvx::RecordPtr r(CreateRecord(work.main, nullptr, ledger ? "*sSachKto" : "*sPersKto"));
    if (!r ||
        !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, ledger ? sql::kSachKtoZuDatev : sql::kPersKtoZuDatev, {key})) {
        error = Text(f::sDatevKontenstammFehler);
        return false;
    }
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        // A person account of the other letter does not count.
        if (!ledger && qvx::TextField(r.get(), k::PersKtoNummer)[0] != letter) continue;
        ReadOwn(r.get(), ledger, out);
        return true;
    }
    // Lets go of the query's record before CreateOwn opens the same table for writing.
    r.reset();
    if (!create) {
        out.number = std::string(1, letter) + "??????";
        return true;
    }
    return CreateOwn(work, letter, key, out, error);
}

// Numbers the pairs of account and contra account from 1 to 9 in the order S, D, K: S/S is 1, D/S
// is 1 * 3 + 0 + 1 = 4, K/K is 9. An unknown letter on either side gives 0. The return value is 1
// in every case, so only kind tells them apart.
LONG GetBuchungsArt(char account, char contra, LONG* kind)
{
    auto index = [](char c) { return c == 'S' ? 0 : c == 'D' ? 1 : c == 'K' ? 2 : -1; };
    const int a = index(account), b = index(contra);
    if (kind) *kind = a < 0 || b < 0 ? 0 : a * 3 + b + 1;
    return 1;
}

// Runs through 1 to 69, then 1001 to 1069, then starts again at 1: 69 is followed by 1001 and 1069
// by 1. 99 stands outside this cycle and stays as it is, so it has to be tested before counting
// up.
LONG NextSettlementNumber(LONG number)
{
    if (number == 99) return 99;
    ++number;
    if (number >= 70 && number <= 999) return 1001;
    if (number > 1069) return 1;
    return number;
}

// Two-digit years are split at 81: 80 becomes 2080 and 81 becomes 1981. Years already written in
// full pass unchanged, so applying it twice does no harm.
LONG DatevJahrKorrektur(LONG year)
{
    if (year >= 0 && year < 81) return year + 2000;
    if (year >= 81 && year <= 99) return year + 1900;
    return year;
}

// ---- references

namespace {

char Letter(const std::string& number)
{
    // The cast matters: toupper is undefined for negative values, which a plain char can hold. An
    // empty number gives 0, which matches no account letter.
    return number.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(number[0])));
}

bool InRangeOf(char letter, long number)
{
    return letter == 'D' ? number >= 10000 && number <= 69999 : number >= 70000 && number <= 99999;
}

// Walks the person accounts of the letter within from..to by number.
template <typename Fn>
bool WalkAccounts(HWND main, const std::string& from, const std::string& to, tagWUXRECORD* r, Fn&& fn)
{
    // The record stays on the current account while fn runs, so fn may change and update it, but
    // not its number, which steers the walk. Numbers compare as text, which gives numeric order
    // because they have equal length. False comes only from fn; a range without accounts counts as
    // done.
    SetFieldValue(r, k::PersKtoNummer, from.c_str());
    for (BOOL ok = dbFindGreaterEq(r, k::PersKtoNummer); ok; ok = dbGetNext(r, k::PersKtoNummer)) {
        const std::string number = qvx::TextField(r, k::PersKtoNummer);
        if (number > to || Letter(number) != Letter(from)) break;
        if (!fn(number)) return false;
    }
    (void)main;
    return true;
}

}  // namespace

LONG CreateReferences(HWND main, const ReferenceRun& run)
{
    const char letter = Letter(run.from);
    // Both ends must belong to the same kind of person account and the start must lie in that
    // kind's range. A step below 1 would never move on from a number already taken.
    if ((letter != 'D' && letter != 'K') || Letter(run.to) != letter || !InRangeOf(letter, run.start) || run.step < 1)
        return 0;
    qvx::RecordPtr r = OpenAccounts(main, "*sPersKto", ktutils::kOpenReadWrite);
    if (!r || !dbBeginTrans(main)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevAbgebrochen);
        return 0;
    }
    long current = run.start;
    // Tells the end of the number range from a cancel or a failed update, so that the user gets
    // the additional message below.
    bool stopped = false;
    const bool done = WalkAccounts(main, run.from, run.to, r.get(), [&](const std::string& number) {
        // An account that already has a reference keeps it and uses up no number.
        if (!qvx::trim(qvx::TextField(r.get(), k::PersKtoDATEVNr)).empty()) return true;
        // Asks again for every number already taken. Yes assigns it all the same, No tries the
        // next one, and any other answer gives up the whole run. With start 10000 and step 10, a
        // No at 10000 goes on to 10010.
        while (run.duplicateCheck &&
               dbGetNumberFromSQL(main, sql::kVerweisVergeben, {number, std::to_string(current)}) > 0) {
            const std::string reference = std::to_string(current);
            const int answer = DLLMsgBox(Instance(), 35, main, f::sDatevVerweisDoppelt, number.c_str(),
                                         reference.c_str());
            if (answer == IDYES) break;
            if (answer != IDNO) return false;
            current += run.step;
            if (!InRangeOf(letter, current)) {
                stopped = true;
                return false;
            }
        }
        const std::string reference = std::to_string(current);
        const tagKDATE none{};
        SetFieldValue(r.get(), k::PersKtoDATEVNr, reference.c_str());
        SetFieldValue(r.get(), k::PersKtoDATEVDatum, &none);
        if (!dbUpdate(r.get(), k::PersKtoNummer)) return false;
        current += run.step;
        if (!InRangeOf(letter, current)) {
            stopped = true;
            return false;
        }
        return true;
    });
    // The abort takes back the references already given in this run, so the range is numbered
    // completely or not at all.
    if (!done) {
        dbAbortTrans(main);
        if (stopped) DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevNummernEnde);
        DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevAbgebrochen);
        return 0;
    }
    return dbEndTrans(main) ? 1 : 0;
}

// Clears the reference and its date for the accounts in the range, in one transaction.
// WalkAccounts stops when the letter changes, so a range from a D number to a K number touches
// only the D accounts.
LONG DeleteReferences(HWND main, const std::string& from, const std::string& to)
{
    qvx::RecordPtr r = OpenAccounts(main, "*sPersKto", ktutils::kOpenReadWrite);
    if (!r || !dbBeginTrans(main)) return 0;
    const bool done = WalkAccounts(main, from, to, r.get(), [&](const std::string&) {
        const tagKDATE none{};
        SetFieldValue(r.get(), k::PersKtoDATEVNr, "");
        SetFieldValue(r.get(), k::PersKtoDATEVDatum, &none);
        return dbUpdate(r.get(), k::PersKtoNummer) != FALSE;
    });
    if (!done) {
        dbAbortTrans(main);
        DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevAbgebrochen);
        return 0;
    }
    return dbEndTrans(main) ? 1 : 0;
}

}  // namespace ktfibu2::datev

namespace ktfibu2 {

// Only informs the user: it returns 1 whether or not a reference was found, and also when the
// table cannot be opened.
LONG CheckDATEVVerweise(HWND main)
{
    tagWUXRECORD* t = nullptr;
    if (!OpenStTabDATEV(main, &t)) return 1;
    const qvx::RecordPtr table(t);
    tagKDATE date{};
    FibuGetBuchDatum(main, &date);
    // The lookup is made for this date, so a two-digit year has to be completed first.
    date.year = static_cast<WORD>(datev::DatevJahrKorrektur(date.year));
    LONG key = 0;
    // One reference found is enough. The test of key ends the inner loop and also keeps the second
    // kind from being searched, so at most 20 lookups are made, and key is still 0 only when all
    // of them found nothing.
    for (char kind : {ktfibu::kOutputTax, ktfibu::kInputTax})
        for (LONG number = 0; number <= 9 && !key; ++number)
            GetStSchlVerweisDATEV(main, t, kind, number, &date, &key, nullptr, nullptr);
    if (!key) DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevKeineSteuerVerweise);
    return 1;
}

}  // namespace ktfibu2
