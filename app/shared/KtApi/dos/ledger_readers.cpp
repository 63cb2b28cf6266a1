// General-ledger accounts, DATEV references, DATEV tax keys and balances
// of a DOS company.
#include "KtApi/dos/ledger_readers.h"

#include <cstdlib>

#include "KtApi/dos/address_readers.h"
#include "KtApi/dos/dos_texts.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using namespace ktapi::dos;

namespace {

// All ids lie below kFirstFieldId, so they reach SetLocalField instead of a record field. The
// kPerson ids must agree with those in the layout of CDosPersonenkonten, which the person balance
// reader borrows.
enum : WORD {
    kSkNumber = 71, kLock = 72, kSkKind = 74, kBalanceFirst = 75, kBalanceLast = 113, kSkTaxKey = 120, kSkTaxKind = 121,
    kVatMark = 122, kSelection = 123, kDvKind = 400, kDvDatev = 401, kDvNumber = 402, kDvAuto = 403,
    kPersonKind = 1, kPersonNumber = 2, kPersonBalance1 = 22, kPersonBalance6 = 27,
};

const std::vector<DosField>& ledgerFields()
{
    // Built once and kept for the program's lifetime, because a DosLayout is only a span and would
    // dangle over a local vector.
    static const std::vector<DosField> fields = [] {
        // The entries follow the record's byte order. Those with target 0 are not used but still
        // move the position on, so dropping one would shift every field behind it.
        std::vector<DosField> f = {{6, 0, 0},
                                   {14, 0, 2},
                                   {14, kSkNumber, 7},
                                   {14, kLock, 2},
                                   {14, 0, 2},
                                   {14, k::SachKtoBezeichnung, 41},
                                   {14, kSkKind, 2},
                                   {1, kSkTaxKey, 0},
                                   {1, kSkTaxKind, 0},
                                   {1, kVatMark, 0},
                                   {13, k::SachKtoSammelbuchung, 0},
                                   {14, k::SachKtoSysAuswertKz1, 9},
                                   {14, k::SachKtoSysAuswertKz2, 9}};
        AppendFields(f, 2, {3, 0, 0});
        AppendFields(f, 6, {9, 0, 0});
        AppendFields(f, 2, {14, 0, 3});
        AppendFields(f, 2, {1, 0, 0});
        f.insert(f.end(), {{1, kSelection, 0}, {14, 0, 17}});
        // Gives 39 amounts the consecutive ids 75 to 113, so that the balance reader can recognise
        // them by range.
        for (WORD id = kBalanceFirst; id <= kBalanceLast; ++id) f.push_back({9, id, 0});
        AppendFields(f, 79, {9, 0, 0});
        return f;
    }();
    return fields;
}

// The kind stands before the number, and CDosDatevVerweise::SetLocalField depends on it: the kind
// starts the account text and the number is appended.
constexpr DosField kDatevLayout[] = {{6, 0, 0}, {2, kDvKind, 0}, {14, kDvNumber, 7}, {14, 0, 41}, {14, kDvDatev, 6},
                                     {13, kDvAuto, 0}};


// Returns 0 for an empty field. The text is already UTF-8, so for a character outside ASCII this
// is only the first byte of its sequence.
char firstChar(std::span<const BYTE> textField)
{
    const std::string text = DosText(textField);
    return text.empty() ? 0 : text[0];
}

}  // namespace

// ------------------------------------------------- general-ledger accounts

CDosSachkonten::CDosSachkonten() { SetTable("*sSachKto", k::SachKtoNummer, k::SachKtoBezeichnung, "Sachkonten"); }

DosLayout CDosSachkonten::Layout() { return ledgerFields(); }

// The stored length is ignored: there is a single layout, which CDosSachkontenSalden reads as
// well.
DosLayout CDosSachkonten::SelectLayout(DWORD) { return Layout(); }

void CDosSachkonten::SetLocalField(WORD id, std::span<const BYTE> field)
{
    tagWUXRECORD* r = record_;
    switch (id) {
    case kSkNumber:
        // The suite's account numbers carry their kind as first letter, so 8400 becomes S8400; the
        // DATEV and balance readers build the same key.
        setText(r, k::SachKtoNummer, "S" + DosText(field));
        break;
    case kLock:
        setLong(r, k::SachKtoBuchsperre, firstChar(field) == '2' ? 1 : 0);
        break;
    case kSkKind: {
        const char c = firstChar(field);
        // A, B, E, F and V are kept; anything else, an empty field included, becomes T. An X is
        // stored as T.
        setChar(r, k::SachKtoKontenArt, std::string_view("ABEFV").find(c) != std::string_view::npos && c ? c : 'T');
        break;
    }
    case kSkTaxKey:
        // The byte is taken as signed, so 0xFF gives -1 and not 255.
        setLong(r, k::SachKtoStSchl, static_cast<signed char>(field[0]));
        break;
    case kSkTaxKind:
        setChar(r, k::SachKtoStArt, field[0] == 1 ? 'U' : field[0] == 2 ? 'V' : '-');
        break;
    case kVatMark:
        setLong(r, k::SachKtoUstAuswertungsKz, static_cast<signed char>(field[0]));
        break;
    case kSelection:
        setText(r, k::SachKtoSelektionsKz, std::to_string(static_cast<signed char>(field[0])));
        break;
    default:
        break;
    }
}

// ----------------------------------------------------- DATEV references

CDosDatevVerweise::CDosDatevVerweise(bool persons)
    : persons_(persons), datevField_(persons ? k::PersKtoDATEVNr : k::SachKtoDATEVNr)
{
    // The two variants differ in target table, key and DATEV field; Next picks the matching
    // records out of the common layout.
    if (persons)
        SetTable("*sPersKto", k::PersKtoNummer, k::PersKtoName1, "Datev-Verweise Personenkonten");
    else
        SetTable("*sSachKto", k::SachKtoNummer, k::SachKtoBezeichnung, "Datev-Verweise Sachkonten");
}

DosLayout CDosDatevVerweise::SelectLayout(DWORD) { return kDatevLayout; }

void CDosDatevVerweise::SetLocalField(WORD id, std::span<const BYTE> field)
{
    switch (id) {
    case kDvKind:
        // The kind is the first used field of a record, so it starts the account afresh. D
        // followed by the number 10000 gives D10000; without the reset the numbers of successive
        // records would run together.
        account_ = std::string(1, static_cast<char>(field[0]));
        datev_.clear();
        automatic_ = false;
        break;
    case kDvNumber:
        account_ += DosText(field);
        break;
    case kDvDatev:
        datev_ = DosText(field);
        break;
    case kDvAuto:
        automatic_ = field[0] != 0;
        break;
    default:
        break;
    }
}

bool CDosDatevVerweise::Next()
{
    while (CDosDatei::Next()) {
        const char kind = account_.empty() ? 0 : account_[0];
        // Person runs take D and K, ledger runs S. Records of other kinds are passed over here and
        // never reach Validate; a false from Step ends the reading.
        if (persons_ ? (kind == 'D' || kind == 'K') : kind == 'S') return true;
        if (!Step()) return false;
    }
    return false;
}

std::string CDosDatevVerweise::DisplayText() { return account_ + " -> " + datev_; }

bool CDosDatevVerweise::Validate()
{
    setText(record_, keyId_, account_);
    // References are only added to accounts that exist; an unknown account is refused, not
    // created.
    return dbFind(record_, keyId_) != FALSE;
}

// Relies on the row found by Validate: an account whose DATEV field is already filled counts as
// present.
bool CDosDatevVerweise::Find() { return !FieldValueIsNull(record_, datevField_); }

bool CDosDatevVerweise::Store()
{
    setText(record_, keyId_, account_);
    // The row is found again before the update, so that the reference is set in the stored account
    // and its other fields keep their values.
    if (!dbFind(record_, keyId_)) return false;
    setText(record_, datevField_, datev_);
    if (!persons_) setLong(record_, k::SachKtoDATEVAuto, automatic_ ? 1 : 0);
    return dbUpdate(record_, keyId_) != FALSE;
}

// ----------------------------------------------------------- tax keys

namespace ktapi::dos {

std::vector<LONG> DatevTaxEntries(std::string_view bytes)
{
    std::vector<LONG> entries;
    // Twenty one-byte entries take 20 bytes and twenty text fields of a length byte and two
    // characters take 60, so the size tells the forms apart. In the text form the bytes 2, '1',
    // '9' give 19. An incomplete entry at the end is dropped: 50 bytes yield 16 entries.
    const bool textForm = bytes.size() > 40;
    const std::size_t width = textForm ? 3 : 1;
    for (std::size_t at = 0; entries.size() < 20 && at + width <= bytes.size(); at += width) {
        if (textForm) {
            const std::string text = DosText({reinterpret_cast<const BYTE*>(bytes.data() + at), 3});
            entries.push_back(std::atol(text.c_str()));
        } else {
            const auto b = static_cast<unsigned char>(bytes[at]);
            // A digit character counts as its digit and any other byte as its own value: '7' and
            // the byte 7 both give 7, the byte 12 gives 12.
            entries.push_back(b >= '0' && b <= '9' ? b - '0' : b);
        }
    }
    return entries;
}

bool ImportDatevSteuer(HWND main, const tagIMPORTOPTIONS& options, CDatenImport* importer)
{
    const auto content = qvx::ReadWholeFile(ResolveDosPath(DosCompanyFolder(options), "DVSTEUER.DAT"));
    // The file is optional: without it, or without the tax key table below, there is nothing to do
    // and the import goes on.
    if (!content) return true;
    tagWUXRECORD* table = nullptr;
    if (!OpenStTabDATEVEx(main, &table) || !table) return true;
    const std::vector<LONG> entries = DatevTaxEntries(*content);
    // A short file is not used in part, since the position of an entry decides its key. The result
    // is then false, which ends the run in RunImport.
    bool ok = entries.size() == 20;
    if (!ok) ImportMessageTo(importer, ktapi::ImportProtocolOf(options), kSteuerKurz);
    tagKDATE today{};
    GetCurDate(&today);
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        // Entries 0 to 9 belong to the V keys 0 to 9, entries 10 to 19 to the U keys; entry 13 is
        // thus U 3.
        const char type = i < 10 ? 'V' : 'U';
        const auto number = static_cast<LONG>(i % 10);
        // A key the company does not have takes no DATEV key; the keys it
        // has still do.
        if (!ktfibu::FindTaxKey(table, type, number, today)) {
            // A missing key is reported only if the file had a DATEV key for it; an entry of 0
            // loses nothing.
            if (entries[i] != 0)
                ImportMessageTo(importer, ktapi::ImportProtocolOf(options), kSteuerFehlt, std::string(1, type), number,
                                entries[i]);
            continue;
        }
        ok = StTabSetDATEVKto(table, type, number, entries[i]) != 0;
    }
    dbCloseDestroyRecord(table);
    return ok;
}

}  // namespace ktapi::dos

// ------------------------------------------------------------ balances

CDosSalden::CDosSalden() { table_ = "*bSalden"; }

bool CDosSalden::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    PERIODE last = 0;
    FibuGetFirstLastBuchPeriode(main, &first_, &last);
    // The first open period is both the posting period and the point at which balances are
    // compared, so without one nothing can be taken over.
    if (!first_) {
        ImportMessage(this, "Kein offenes Buchungsjahr - Salden können nicht übernommen werden");
        return false;
    }
    PeriodeToDate(main, first_, &date_);
    // The engine is opened before the file because CreateRecord gets the target record from it. If
    // the file then fails to open, Close releases the engine again.
    if (!BuchungOpen(main, ktfibu::kBuchOpSuchen, &engine_) || !engine_) return false;
    if (!CDosDatei::Open(main, options)) {
        Close(false);
        return false;
    }
    return true;
}

bool CDosSalden::CreateRecord()
{
    // The engine's balance record; the engine owns it.
    if (!record_) BuchungGetRecord(engine_, "*bSalden", &record_);
    return record_ != nullptr;
}

void CDosSalden::Close(bool ok)
{
    CDosDatei::Close(ok);
    // The record belongs to the engine, so the pointer is only forgotten, and that before the
    // engine is closed.
    record_ = nullptr;
    // Every kept account step is committed: a refused posting was rolled
    // back on its own.
    if (engine_) BuchungClose(engine_, 1);
    engine_ = nullptr;
}

void CDosSalden::AddAmount(double amount)
{
    balance_ += Currency(amount);
    // Rounding after each amount keeps fractions of a cent from adding up: 10.004 taken twice
    // gives 20.00, not 20.008. Next and Store compare the sum with the ledger for exact equality.
    balance_.Round(2, 0);
}

bool CDosSalden::LedgerBalance(Currency* balance)
{
    tagWUXRECORD* salden = nullptr;
    if (!BuchungGetRecord(engine_, "*bSalden", &salden) || !salden) return false;
    *balance = Currency();
    GetSaldo(main_, salden, account_.c_str(), first_, balance);
    return true;
}

bool CDosSalden::Next()
{
    for (;;) {
        // The fields of the next record fill these members through SetLocalField, and AddAmount
        // adds to balance_, so they must be cleared before each read or one account's amounts
        // would run into the next.
        account_.clear();
        balance_ = Currency();
        skip_ = false;
        kind_ = 0;
        if (!CDosDatei::Next()) return false;
        if (!IsKontoArt()) {
            if (!Step()) return false;
            continue;
        }
        LONG number = 0;
        // An account needs its kind letter and a number other than 0; "S" alone and "S0" are
        // dropped, as are accounts the reader marked with skip_.
        if (skip_ || account_.size() < 2 || !StrToValue(account_.c_str() + 1, QVT_LONG, &number, 0) || number == 0)
            continue;
        Currency ledger;
        // Accounts that already agree with the ledger need no posting, so repeating the import
        // does not post the same balance twice.
        if (!LedgerBalance(&ledger) || ledger.Value() == balance_.Value()) {
            if (!Step()) return false;
            continue;
        }
        return true;
    }
}

std::string CDosSalden::DisplayText() { return "prüfe Konto " + account_; }

bool CDosSalden::Validate()
{
    // Kind S is looked up among the ledger accounts, any other kind among the person accounts.
    const bool ledger = kind_ == 'S';
    tagWUXRECORD* accounts = nullptr;
    if (!BuchungGetRecord(engine_, ledger ? "*sSachKto" : "*sPersKto", &accounts) || !accounts) return false;
    const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
    setText(accounts, key, account_);
    return dbFind(accounts, key) != FALSE;
}

bool CDosSalden::Store()
{
    Currency ledger;
    if (!LedgerBalance(&ledger)) return false;
    if (ledger.Value() == balance_.Value()) return true;
    // Only the difference is posted: with 500 in the DOS file and 200 in the ledger it is 300,
    // which brings the account to 500.
    Currency difference = balance_;
    difference -= ledger;
    const bool negative = difference.Value() < 0;

    LONG fixedKind = 0;
    int opArt = 0;
    char taxKind = '-', side = '-';
    switch (kind_) {
    case 'S': fixedKind = ktfibu::kFestSVSachkonten; break;
    // The sign selects the variant: a difference of -50 on a D account gives opArt 4 and side S,
    // one of +50 gives opArt 3 and side H. Ledger accounts keep 0 and '-'.
    case 'D': fixedKind = ktfibu::kFestSVDebitor; opArt = negative ? 4 : 3; side = negative ? 'S' : 'H'; taxKind = 'U'; break;
    case 'K': fixedKind = ktfibu::kFestSVKreditor; opArt = negative ? 1 : 2; side = negative ? 'S' : 'H'; taxKind = 'V'; break;
    default: return false;
    }
    char counter[16] = "";
    // The counter account depends on the account kind and the year of first_. Failing here is
    // still free of consequences, as no step has been begun.
    if (!GetFestKto(main_, nullptr, fixedKind, counter, static_cast<LONG>(PeriodeGetJahr(first_)))) return false;

    const Currency zero;
    const Currency absolute = difference.Abs();
    // Exactly one of the two amounts is non-zero, and neither is negative: +300 gives 300 and 0,
    // -300 gives 0 and 300.
    const Currency amount1 = negative ? zero : difference;
    const Currency amount2 = negative ? absolute : zero;
    const std::string text = "Saldovortrag " + account_;

    if (!BuchungStepBegin(engine_)) return false;
    bool ok = BuchungBegin(engine_, first_, opArt, account_.c_str(), "SV", date_, text.c_str(), taxKind, side, 4, 0, 1,
                           0) != 0;
    // The second line mirrors the first with accounts and amounts exchanged, so the posting
    // balances: for +300 the account gets (300, 0) and the counter account (0, 300). After a
    // failure the remaining calls are skipped.
    ok = ok && BuchungAddBuchZeile(engine_, account_.c_str(), counter, amount1, amount2, 0, zero, 10) != 0;
    ok = ok && BuchungAddBuchZeile(engine_, counter, account_.c_str(), amount2, amount1, 0, zero, 10) != 0;
    // Person accounts get this additional entry with the amount unsigned; the sign has already
    // gone into opArt and side.
    if (ok && kind_ != 'S')
        ok = BuchungAddOp(engine_, 1, account_.c_str(), nullptr, &absolute.Cy(), nullptr, 0, 0, nullptr, nullptr,
                          nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) != 0;
    ok = ok && BuchungEnd(engine_, nullptr) != 0;
    if (!ok) {
        std::string why;
        // The error text is fetched before the step is ended, while the failed posting is still
        // the engine's current one.
        BuchungGetError(engine_, &why);
        if (!why.empty()) ImportMessage(this, why);
    }
    // The account's posting is kept whole or dropped whole.
    return BuchungStepEnd(engine_, ok ? 1 : 0) != 0 && ok;
}

CDosSachkontenSalden::CDosSachkontenSalden() { name_ = "Sachkontensalden"; }

DosLayout CDosSachkontenSalden::SelectLayout(DWORD) { return CDosSachkonten::Layout(); }

void CDosSachkontenSalden::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id == kSkNumber) {
        // The number field sets the kind too, because every record of this file is a ledger
        // account.
        kind_ = 'S';
        account_ = "S" + DosText(field);
        setText(record_, k::SaldenKonto, account_);
    } else if (id == kLock) {
        // Locked accounts and, below, those of kind V only set skip_; the record is still read to
        // its end and then dropped by Next.
        if (firstChar(field) == '2') skip_ = true;
    } else if (id == kSkKind) {
        if (firstChar(field) == 'V') skip_ = true;
    } else if (id >= kBalanceFirst && id <= kBalanceLast) {
        AddAmount(DosDouble(field));
    }
}

CDosPersonenkontenSalden::CDosPersonenkontenSalden() { name_ = "Personenkontensalden"; }

DosLayout CDosPersonenkontenSalden::SelectLayout(DWORD storedLength)
{
    // Unlike the ledger file, the person file has a layout that depends on the stored record
    // length, so the length is passed on.
    return CDosPersonenkonten::Layout(storedLength);
}

void CDosPersonenkontenSalden::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id == kPersonKind) {
        kind_ = firstChar(field);
    } else if (id == kPersonNumber) {
        // The kind must have been read before the number, since it becomes the first letter of the
        // account.
        account_ = std::string(1, kind_) + DosText(field);
        setText(record_, k::SaldenKonto, account_);
    } else if (id >= kPersonBalance1 && id <= kPersonBalance6) {
        // The balance is the sum of the six amounts with ids 22 to 27.
        AddAmount(DosDouble(field));
    }
}
