// The look-ups of the tax keys by date that every tax calculation uses, and
// the mappings between tax keys and DATEV keys.
#include "KtFibu/postings/tax_keys.h"

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr LONG kDatevKeyWithRate = 10;

// The buffer starts at zero, so a fetch that writes nothing gives 0 rather than a random amount;
// dateField does the same with an empty date.
Currency currencyField(const tagWUXRECORD* record, WORD id)
{
    tagCY value{};
    GetFieldValue(record, id, &value);
    return Currency(value);
}

tagKDATE dateField(const tagWUXRECORD* record, WORD id)
{
    tagKDATE date{};
    GetFieldValue(record, id, &date);
    return date;
}

// Both arguments must deduce the same T, which is why callers pass LONG{0} rather than a plain 0.
template <typename T>
void put(T* out, const T& value)
{
    if (out) *out = value;
}

bool validType(char type) { return type == kOutputTax || type == kInputTax; }

// The RecordPtr owns the record, so the look-ups that open the table here close it on every return
// path. It is empty when the open fails.
qvx::RecordPtr openTable(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sStTab", mode));
}

}  // namespace

// Copies the row into plain values, so the entry stays usable after the record moves on or closes.
// A field added here must also go into WriteTaxKey, or newly stored entries would lack it.
TaxKeyEntry ReadTaxKey(const tagWUXRECORD* r)
{
    TaxKeyEntry e;
    e.type = qvx::CharField(r, f::StTabTyp);
    e.number = qvx::LongField(r, f::StTabNummer);
    e.validFrom = dateField(r, f::StTabGueltigAb);
    e.rate = currencyField(r, f::StTabSteuerSatz);
    e.taxAccount = qvx::TextField(r, f::StTabSteuerKonto);
    e.discountAccount = qvx::TextField(r, f::StTabSkontoKonto);
    e.revenueAccount = qvx::TextField(r, f::StTabSammelKonto);
    e.statisticsAccount = qvx::TextField(r, f::StTabStatistikKonto);
    e.privateAccount = qvx::TextField(r, f::StTabPrivatKonto);
    e.datevKey = qvx::LongField(r, f::StTabDATEVNummer);
    e.downPaymentAccount = qvx::TextField(r, f::StTabAkontoKonto);
    e.taxAccountNotDue = qvx::TextField(r, f::StTabSteuerKontoIst);
    e.vatReturnCode = qvx::LongField(r, f::StTabUstAuswertungsKz);
    e.autoPosting = qvx::LongField(r, f::StTabAutoBuchung) != 0;
    e.transferKind = qvx::LongField(r, f::StTabAutoFunktion);
    e.transferAccount = qvx::TextField(r, f::StTabAutoKonto);
    e.transferShare = currencyField(r, f::StTabAutoAnteil);
    return e;
}

// Fills the record's fields without touching the database; the caller then searches or stores.
// Numbers, dates and amounts are passed by address, texts as the character pointer itself.
void WriteTaxKey(tagWUXRECORD* r, const TaxKeyEntry& e)
{
    const LONG autoPosting = e.autoPosting ? 1 : 0;
    // The amounts need named tagCY copies, since SetFieldValue takes an address. A tagCY counts
    // ten-thousandths, so a rate of 19 is held as 190000.
    const tagCY rate = e.rate.Cy(), share = e.transferShare.Cy();
    SetFieldValue(r, f::StTabTyp, &e.type);
    SetFieldValue(r, f::StTabNummer, &e.number);
    SetFieldValue(r, f::StTabGueltigAb, &e.validFrom);
    SetFieldValue(r, f::StTabSteuerSatz, &rate);
    SetFieldValue(r, f::StTabSteuerKonto, e.taxAccount.c_str());
    SetFieldValue(r, f::StTabSkontoKonto, e.discountAccount.c_str());
    SetFieldValue(r, f::StTabSammelKonto, e.revenueAccount.c_str());
    SetFieldValue(r, f::StTabStatistikKonto, e.statisticsAccount.c_str());
    SetFieldValue(r, f::StTabPrivatKonto, e.privateAccount.c_str());
    SetFieldValue(r, f::StTabDATEVNummer, &e.datevKey);
    SetFieldValue(r, f::StTabAkontoKonto, e.downPaymentAccount.c_str());
    SetFieldValue(r, f::StTabSteuerKontoIst, e.taxAccountNotDue.c_str());
    SetFieldValue(r, f::StTabUstAuswertungsKz, &e.vatReturnCode);
    SetFieldValue(r, f::StTabAutoBuchung, &autoPosting);
    SetFieldValue(r, f::StTabAutoFunktion, &e.transferKind);
    SetFieldValue(r, f::StTabAutoKonto, e.transferAccount.c_str());
    SetFieldValue(r, f::StTabAutoAnteil, &share);
}

// Uses the record itself as the search key, so its former values in these three fields are lost
// even when nothing is found.
bool FindTaxKey(tagWUXRECORD* record, char type, LONG number, const tagKDATE& date)
{
    if (!record) return false;
    SetFieldValue(record, f::StTabTyp, &type);
    SetFieldValue(record, f::StTabNummer, &number);
    SetFieldValue(record, f::StTabGueltigAb, &date);
    // Takes the nearest entry at or before the key. With entries from day 100 and day 200, a
    // search for day 150 gives the one from day 100.
    if (!dbFindLessEq(record, f::StTabTypNummerGueltigab)) return false;
    // Before the first entry of a key the search lands on a preceding row: key 2 asked for day 50,
    // with entries from day 100 on, can hit the last entry of key 1. Without this test that
    // entry's rate and accounts would be taken for key 2.
    return qvx::CharField(record, f::StTabTyp) == type && qvx::LongField(record, f::StTabNummer) == number;
}

void PutTaxKeyValues(const TaxKeyEntry& e, Currency* rate, std::string* taxAccount, std::string* flaggedTaxAccount,
                     LONG* vatReturnCode, std::string* discountAccount, std::string* revenueAccount,
                     std::string* statisticsAccount, std::string* extraAccount, LONG notDue)
{
    put(rate, e.rate);
    put(taxAccount, e.taxAccount);
    put(flaggedTaxAccount, notDue ? e.taxAccountNotDue : e.taxAccount);
    put(vatReturnCode, e.vatReturnCode);
    put(discountAccount, e.discountAccount);
    put(revenueAccount, e.revenueAccount);
    put(statisticsAccount, e.statisticsAccount);
    put(extraAccount, e.type == kOutputTax ? e.downPaymentAccount : e.privateAccount);
}

}  // namespace ktfibu

using namespace ktfibu;

LONG GetStTabSatz(HWND, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date, Currency* rate,
                  std::string* taxAccount, std::string* flaggedTaxAccount, LONG* vatReturnCode,
                  std::string* discountAccount, std::string* revenueAccount, std::string* statisticsAccount,
                  std::string* extraAccount, LONG notDue)
{
    if (!date || !FindTaxKey(record, type, number, *date)) return 0;
    PutTaxKeyValues(ReadTaxKey(record), rate, taxAccount, flaggedTaxAccount, vatReturnCode, discountAccount,
                    revenueAccount, statisticsAccount, extraAccount, notDue);
    return 1;
}

LONG GetStTab(HWND mainWindow, char type, LONG number, const tagKDATE* date, Currency* rate, std::string* taxAccount,
              std::string* discountAccount, std::string* revenueAccount, std::string* statisticsAccount,
              std::string* extraAccount, LONG notDue)
{
    qvx::RecordPtr record = openTable(mainWindow, ktutils::kOpenRead);
    if (!record) return 0;
    // The caller's tax account goes into the flagged position, so notDue chooses between the due
    // and the not-due account; the plain position stays null.
    return GetStTabSatz(mainWindow, record.get(), type, number, date, rate, nullptr, taxAccount, nullptr,
                        discountAccount, revenueAccount, statisticsAccount, extraAccount, notDue);
}

LONG GetStTabFaellig(HWND mainWindow, char type, LONG number, const tagKDATE* date, Currency* rate,
                     std::string* taxAccount, std::string* discountAccount, std::string* revenueAccount,
                     std::string* statisticsAccount, std::string* extraAccount)
{
    return GetStTab(mainWindow, type, number, date, rate, taxAccount, discountAccount, revenueAccount,
                    statisticsAccount, extraAccount, 0);
}

LONG GetStTabAuswKz(HWND mainWindow, char type, LONG number, const tagKDATE* date, LONG* vatReturnCode)
{
    qvx::RecordPtr record = openTable(mainWindow, ktutils::kOpenRead);
    if (!record) return 0;
    return GetStTabSatz(mainWindow, record.get(), type, number, date, nullptr, nullptr, nullptr, vatReturnCode, nullptr,
                        nullptr, nullptr, nullptr, 0);
}

LONG GetVStSatz(HWND mainWindow, LONG number, const tagKDATE* date, Currency* rate)
{
    return GetStTab(mainWindow, kInputTax, number, date, rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
}

LONG GetUStSatz(HWND mainWindow, LONG number, const tagKDATE* date, Currency* rate)
{
    return GetStTab(mainWindow, kOutputTax, number, date, rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
}

LONG GetStDiffKto(HWND mainWindow, char type, const tagKDATE* date, std::string* account)
{
    // The undated key 0 entry that the import makes has no tax account, so a result of 1 can come
    // with an empty account.
    return GetStTab(mainWindow, type, 0, date, nullptr, account, nullptr, nullptr, nullptr, nullptr, 0);
}

LONG GetStTabAutomatik(HWND, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date, BOOL* autoPosting,
                       LONG* transferKind, std::string* transferAccount, std::string* taxAccount,
                       Currency* transferShare)
{
    if (!date || !FindTaxKey(record, type, number, *date)) return 0;
    const TaxKeyEntry e = ReadTaxKey(record);
    put<BOOL>(autoPosting, e.autoPosting ? TRUE : FALSE);
    put(transferKind, e.transferKind);
    put(transferAccount, e.transferAccount);
    put(taxAccount, e.taxAccount);
    put(transferShare, e.transferShare);
    return 1;
}

LONG StTabIstAutoBuchung(HWND mainWindow, char type, LONG number, const tagKDATE* date, LONG* transferKind)
{
    qvx::RecordPtr record = openTable(mainWindow, ktutils::kOpenRead);
    BOOL autoPosting = FALSE;
    // The kind is also filled when the entry has no automatic posting, so it means something only
    // together with a result of 1.
    if (!record || !GetStTabAutomatik(mainWindow, record.get(), type, number, date, &autoPosting, transferKind, nullptr,
                                      nullptr, nullptr))
        return 0;
    return autoPosting ? 1 : 0;
}

LONG OpenStTabDATEV(HWND mainWindow, tagWUXRECORD** record)
{
    if (!record) return 0;
    *record = dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sStTab", ktutils::kOpenRead);
    return *record ? 1 : 0;
}

LONG OpenStTabDATEVEx(HWND mainWindow, tagWUXRECORD** record)
{
    if (!record) return 0;
    *record = dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sStTab", ktutils::kOpenReadWrite);
    return *record ? 1 : 0;
}

LONG StTabSetDATEVKto(tagWUXRECORD* record, char type, LONG number, LONG datevKey)
{
    if (!record || !validType(type)) return 0;
    tagKDATE today{};
    GetCurDate(&today);
    // Positions on the entry valid today and loads it, so the update changes the DATEV key and
    // keeps the other fields. Other dated entries of the same key keep their old DATEV key.
    if (!FindTaxKey(record, type, number, today)) return 0;
    SetFieldValue(record, f::StTabDATEVNummer, &datevKey);
    return dbUpdate(record, f::StTabTypNummerGueltigab) ? 1 : 0;
}

LONG IstSteuerKtoDATEV(HWND, tagWUXRECORD* record, const char* account, char* type)
{
    if (!record || !account || account[0] == 'D' || account[0] == 'K') return 0;
    // Walks the entries whatever their dates, so an account used by an expired entry still counts.
    // The first hit in index order decides the type, even if an entry of the other type further on
    // has the same account.
    for (BOOL more = dbGetFirst(record, f::StTabTypNummerGueltigab); more;
         more = dbGetNext(record, f::StTabTypNummerGueltigab)) {
        if (qvx::TextField(record, f::StTabSteuerKonto) == account ||
            qvx::TextField(record, f::StTabSteuerKontoIst) == account) {
            put(type, qvx::CharField(record, f::StTabTyp));
            return 1;
        }
    }
    return 0;
}

LONG GetStSchlVerweisDATEV(HWND, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date, LONG* datevKey,
                           Currency* rate, std::string* taxAccount)
{
    // The outputs are cleared before any check, so a 0 leaves no old values behind, unlike with
    // GetStTabSatz.
    put(datevKey, LONG{0});
    put(rate, Currency());
    put(taxAccount, std::string());
    if (!validType(type)) return 1;
    if (!date || !FindTaxKey(record, type, number, *date)) return 0;
    const TaxKeyEntry e = ReadTaxKey(record);
    put(datevKey, e.datevKey);
    put(rate, e.rate);
    put(taxAccount, e.taxAccount);
    return 1;
}

LONG GetStSchlVerweisKTR(HWND mainWindow, tagWUXRECORD* record, LONG datevKey, const tagKDATE* date, char* type,
                         LONG* number, Currency* rate, std::string* taxAccount, const char* account)
{
    // Must be read before the outputs are cleared, because *rate is both input and output. For a
    // null rate the wanted rate is 0.
    const Currency wantedRate = rate ? *rate : Currency();
    put(type, '-');
    put(number, LONG{0});
    // For key 10 the caller's rate stays, also when the search fails; for other keys it is
    // cleared.
    if (datevKey != kDatevKeyWithRate) put(rate, Currency());
    put(taxAccount, std::string());
    // DATEV key 0 stands for no tax: the answer is type '-' with key 0 and counts as found,
    // without needing a record or a date.
    if (datevKey == 0) return 1;
    if (!record || !date) return 0;
    const bool withRate = datevKey == kDatevKeyWithRate;
    const WORD key = withRate ? f::StTabDATEVSchl10 : f::StTabDATEVGueltigAb;
    const tagCY rateKey = wantedRate.Cy();
    SetFieldValue(record, f::StTabDATEVNummer, &datevKey);
    SetFieldValue(record, f::StTabSteuerSatz, &rateKey);
    SetFieldValue(record, f::StTabGueltigAb, date);
    // Starts at the last entry at or before the wanted key and walks backwards through the index;
    // the first entry that passes the tests below wins.
    for (BOOL more = dbFindLessEq(record, key); more; more = dbGetPrev(record, key)) {
        const TaxKeyEntry e = ReadTaxKey(record);
        if (e.datevKey != datevKey) break;  // the index begins with the DATEV key
        // Walking back from key 10 at rate 19 can reach entries of key 10 at rate 7; they are
        // passed over until the DATEV key changes.
        if (withRate && e.rate != wantedRate) continue;
        // A key with a transfer posting belongs to the accounts that carry it.
        if (e.autoPosting && account && *account) {
            // Starts at -1 so that a look-up that sets nothing matches no ordinary key number. If
            // the account carries key 5, an automatic entry of key 4 is passed over and one of key
            // 5 is taken.
            LONG accountKey = -1;
            if (!GetKontoInfo(mainWindow, account, 0, nullptr, nullptr, nullptr, nullptr, &accountKey, nullptr, TRUE) ||
                accountKey != e.number)
                continue;
        }
        // With a null or empty account the account test is skipped, so an automatic entry can be
        // taken here too.
        put(type, e.type);
        put(number, e.number);
        put(rate, e.rate);
        put(taxAccount, e.taxAccount);
        return 1;
    }
    // Type, number and tax account hold their cleared values here, the same as for DATEV key 0;
    // the return value tells the two cases apart.
    return 0;
}
