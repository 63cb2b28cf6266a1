// Account information, collective accounts, pots, origin-code texts, short
// names and the memo button of the ledger.
#include "KtFibu/postings/ledger_services.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "KtFibu/module_instance.h"
#include "KtMain2/balances.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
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

constexpr LONG kCustomerGroups = 1;
constexpr LONG kSupplierGroups = 2;
// Product variants whose fiscal years end with period 12 (no closing period).
constexpr LONG kSmallVariants[] = {5, 7};

qvx::RecordPtr openRead(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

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

// The balance of the year up to its last period: the sum of the period
// balances, carry-forwards included.
Currency yearBalance(HWND mainWindow, const char* account, LONG year)
{
    qvx::RecordPtr balances = openRead(mainWindow, "*bSalden");
    if (!balances) return Currency();
    SetFieldValue(balances.get(), k::SaldenKonto, account);
    SetFieldValue(balances.get(), k::SaldenJahr, &year);
    if (!dbFind(balances.get(), k::SaldenMainIndex)) return Currency();
    const LONG variant = KtGetAppType(mainWindow);
    const bool small = std::find(std::begin(kSmallVariants), std::end(kSmallVariants), variant) !=
                       std::end(kSmallVariants);
    const int periods = small ? ktmain2::kPeriods - 1 : ktmain2::kPeriods;
    const ktmain2::PeriodAmounts amounts = ktmain2::ReadAmounts(balances.get());
    Currency sum;
    for (int p = 0; p < periods; ++p) sum += amounts.saldo[p];
    return sum;
}

// The slot of the tax key, or else the first free one; -1 when none.
int potSlot(const tagWUXRECORD* record, WORD keyField, LONG taxKey, bool takeFree)
{
    for (int slot = 0; slot < kPotSlots; ++slot) {
        LONG key = -1;
        GetVectorFieldValue(record, keyField, slot, &key);
        if (key == taxKey || (takeFree && key < 0)) return slot;
    }
    return -1;
}

void writePot(tagWUXRECORD* record, WORD amountField, WORD keyField, int slot, LONG taxKey, const Currency& value)
{
    const tagCY amount = value.Cy();
    SetVectorFieldValue(record, keyField, slot, &taxKey);
    SetVectorFieldValue(record, amountField, slot, &amount);
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG GetKontoInfo(HWND mainWindow, const char* account, LONG year, Currency* balance, std::string* name, char* kind,
                  char* taxCalculation, LONG* taxKey, LONG* currency, BOOL allowLocked)
{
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
            const char calculation = qvx::CharField(r, k::PersKtoStBerechnung);
            *taxCalculation = calculation ? calculation : 'E';
        }
        if (taxKey) *taxKey = qvx::LongField(r, k::PersKtoStSchl);
        if (currency) *currency = qvx::LongField(r, k::PersKtoDefWaehrungIdx);
    } else if (account[0] == 'S') {
        qvx::RecordPtr ledger = openRead(mainWindow, "*sSachKto");
        if (!ledger || !findLedgerAccount(ledger.get(), account)) return 0;
        const tagWUXRECORD* r = ledger.get();
        if (qvx::LongField(r, k::SachKtoBuchsperre) && !allowLocked) return 0;
        if (name) *name = qvx::TextField(r, k::SachKtoBezeichnung);
        if (kind) *kind = qvx::CharField(r, k::SachKtoKontenArt);
        if (taxCalculation) *taxCalculation = qvx::CharField(r, k::SachKtoStArt);
        if (taxKey) *taxKey = qvx::LongField(r, k::SachKtoStSchl);
    } else {
        return 0;
    }
    if (balance) *balance = yearBalance(mainWindow, account, year);
    return 1;
}

LONG GetPersSammelKonto(HWND mainWindow, tagWUXRECORD* personAccount, tagWUXRECORD* keyDescription, const char* account,
                        std::string* collective)
{
    if (collective) collective->clear();
    if (!account || (account[0] != 'D' && account[0] != 'K')) return 0;
    const LONG groupKind = account[0] == 'D' ? kCustomerGroups : kSupplierGroups;
    qvx::RecordPtr ownPerson, ownKeys;
    if (!personAccount) {
        ownPerson = openRead(mainWindow, "*sPersKto");
        personAccount = ownPerson.get();
    }
    if (!keyDescription) {
        ownKeys = openRead(mainWindow, "*sSchlbez");
        keyDescription = ownKeys.get();
    }
    if (!personAccount || !keyDescription || !findPerson(personAccount, account)) return 0;
    const LONG group = qvx::LongField(personAccount, k::PersKtoGruppe);
    SetFieldValue(keyDescription, k::SchlbezTyp, &groupKind);
    SetFieldValue(keyDescription, k::SchlbezNr, &group);
    if (!dbFind(keyDescription, k::SchlbezTypNr)) return 0;
    if (collective) *collective = qvx::TextField(keyDescription, k::SchlbezSammelKonto);
    return 1;
}

LONG SetTopfWert(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value)
{
    if (value.Value() == 0) return 1;
    return SetTopfWertEx(record, amountField, keyField, taxKey, value);
}

LONG SetTopfWertEx(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value)
{
    if (!record) return 0;
    const int slot = potSlot(record, keyField, taxKey, value.Value() != 0);
    if (slot < 0) return value.Value() == 0 ? 1 : 0;
    writePot(record, amountField, keyField, slot, taxKey, value);
    return 1;
}

LONG GetTopfWert(const tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, Currency* value)
{
    if (!record) return 0;
    const int slot = potSlot(record, keyField, taxKey, false);
    if (slot < 0) return 0;
    tagCY amount{};
    GetVectorFieldValue(record, amountField, slot, &amount);
    if (value) *value = Currency(amount);
    return 1;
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
    if (code >= kFirstApi && code <= kLastApi) {
        char api[32] = "";
        std::snprintf(api, sizeof api, Text(f::sFlagApi).c_str(), static_cast<int>(code - kFirstApi + 1));
        *text = api;
    } else if (code >= 0 && code < static_cast<LONG>(std::size(kTexts)) && kTexts[code]) {
        *text = Text(kTexts[code]);
    }
    return 1;
}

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
