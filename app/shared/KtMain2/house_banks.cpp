/*
 * Completes and checks the data of the company's own bank accounts, prepares their rows for
 * storing and removes the payment rows that hang on them. PrepareHouseBankStore carries the main
 * path: it reads the row into a HouseBankEntry, completes it, runs the entry checks and then the
 * ledger account check, and writes the bank details back only when both let them pass. Storing the
 * row is left to the caller. The functions outside the namespace open the tables they need
 * themselves, and a static initializer registers the house-bank look-up with ktutils.
 */
#include "KtMain2/house_banks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "KtMain2/account_lookup.h"
#include "KtMain2/bank_details.h"
#include "KtMain2/fields.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/queries.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/master_data_lookups.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr std::size_t kGermanCode = 8, kGermanAccount = 10;

// Looks at length and country letters alone, so CompletedHouseBank and HouseBankRefusal run
// CheckIban before they use the parts. It expects the compact form, as blanks between groups would
// change the length.
bool germanIban(const std::string& iban) { return iban.size() == 22 && iban.compare(0, 2, "DE") == 0; }

// Empty text passes, because all_of is true for no characters. An account number left empty is
// therefore not refused for its digits; HouseBankRefusal decides later whether an IBAN makes up
// for it.
bool digitsOnly(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

HouseBankEntry CompletedHouseBank(const HouseBankEntry& bank)
{
    HouseBankEntry out = bank;
    const BankDetails details = NormalizedBankDetails({bank.bankCode, {}, bank.iban});
    out.bankCode = details.code;
    out.iban = details.account;
    out.bic = CompactIban(qvx::trim(bank.bic));
    // The account number is taken only from an IBAN whose check digits hold, and does not replace
    // one the user typed. After 2 letters, 2 check digits and 8 places of bank code it starts at
    // offset 4 + 8 = 12 and is 10 long, leading zeros included.
    if (germanIban(out.iban) && CheckIban(out.iban) == IbanCheck::Ok && qvx::trim(out.bankAccount).empty())
        out.bankAccount = out.iban.substr(4 + kGermanCode, kGermanAccount);
    return out;
}

// Checks a completed copy, so a caller may pass the entry as typed, and a bank code that the IBAN
// supplies does not count as missing. The order decides which message appears when several things
// are wrong.
UINT HouseBankRefusal(const HouseBankEntry& entry, LONG country)
{
    const HouseBankEntry bank = CompletedHouseBank(entry);
    if (qvx::trim(bank.shortName).empty()) return m::sHBKurzbezLeer;
    if (LooksLikeIban(bank.bankAccount)) return m::sHBIbanAlsKonto;
    if (country != kCountrySwitzerland && !digitsOnly(bank.bankAccount)) return m::sHBKontoZiffern;
    if (!bank.iban.empty()) {
        switch (CheckIban(bank.iban)) {
        case IbanCheck::Format: return m::sHBIbanFormat;
        case IbanCheck::CheckDigits: return m::sHBIbanPruefziffer;
        case IbanCheck::Ok: break;
        }
        // Places 5 to 12 of a German IBAN hold the bank code. Completion fills only an empty code,
        // so a differing one typed by the user is still here and is caught by this comparison.
        if (germanIban(bank.iban) && bank.iban.compare(4, kGermanCode, bank.bankCode) != 0) return m::sHBIbanBlz;
    }
    if (!bank.bic.empty() &&
        ((bank.bic.size() != 8 && bank.bic.size() != 11) ||
         !std::all_of(bank.bic.begin(), bank.bic.end(), [](unsigned char c) { return std::isalnum(c); })))
        return m::sHBBicFormat;
    if (bank.bankAccount.empty() && bank.iban.empty()) return m::sHBKontoLeer;
    if (country != kCountrySwitzerland && bank.bankCode.empty()) return m::sHBBlzLeer;
    if (bank.ledgerAccount.empty()) return m::sHBBilanzkontoLeer;
    if (bank.transitAccount.empty()) return m::sHBTransitLeer;
    return 0;
}

LONG NextHouseBankNumber(HWND mainWindow) { return dbGetNumberFromSQL(mainWindow, sql::kHausbankHoechsteNummer) + 1; }

// The number is set whatever the row holds, while the three account fields are filled only when
// empty, so accounts already in the row survive. A ledger or transit account that FindSachKonto
// does not find stays empty, and HouseBankRefusal then asks for it on storing.
void HouseBankDefaults(HWND mainWindow, tagWUXRECORD* row)
{
    const LONG number = NextHouseBankNumber(mainWindow);
    SetFieldValue(row, k::hbNummer, &number);
    char account[16] = "";
    if (TextField(row, k::hbFibuKto).empty() && FindSachKonto(mainWindow, "Bank", account, sizeof account))
        SetFieldValue(row, k::hbFibuKto, account);
    if (TextField(row, k::hbGeldtransitKto).empty() &&
        (FindSachKonto(mainWindow, "Geldtransit", account, sizeof account) ||
         FindSachKonto(mainWindow, "Interimskonto automatischer ZV", account, sizeof account)))
        SetFieldValue(row, k::hbGeldtransitKto, account);
    if (TextField(row, k::hbScheckKreditor).empty()) SetFieldValue(row, k::hbScheckKreditor, kNoChequeCreditor);
    const DWORD none = 0;
    SetFieldValue(row, k::HBZArten, &none);
    // A new bank keeps its books in the currency of the company's ledger.
    const LONG currency = ktutils::ChartLedgerCurrency(mainWindow);
    SetFieldValue(row, k::HBWhrgNr, &currency);
}

namespace {

// The ledger account of a house bank must be an existing finance account
// open for postings.
HouseBankRefusalOf financeAccountRefusal(HWND mainWindow, const std::string& number)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    LONG locked = 0;
    // The comma expression reads the posting lock only after the account has been found, then
    // tests it. A locked account is reported with the same message as one that does not exist.
    if (!account || !FindSachKto(account.get(), number.c_str()) ||
        (GetFieldValue(account.get(), k::SachKtoBuchsperre, &locked), locked))
        return {m::sHBKontoFehlt, number, true};
    if (CharField(account.get(), k::SachKtoKontenArt) != 'F') return {m::sHBNurFinanzkonten, number, true};
    return {};
}

}  // namespace

HouseBankRefusalOf PrepareHouseBankStore(HWND mainWindow, tagWUXRECORD* row, LONG country)
{
    const HouseBankEntry entry = CompletedHouseBank({TextField(row, k::hbKurzbez), TextField(row, k::hbBankKonto),
                                                     TextField(row, k::hbBankleitzahl), TextField(row, k::hbFibuKto),
                                                     TextField(row, k::hbGeldtransitKto), TextField(row, k::hbIBAN),
                                                     TextField(row, k::hbBIC)});
    // Only the two messages about empty ledger fields lead to the ledger page; the others concern
    // the name or the bank details. No account is named here, unlike in financeAccountRefusal.
    if (UINT message = HouseBankRefusal(entry, country))
        return {message, {}, message == m::sHBBilanzkontoLeer || message == m::sHBTransitLeer};
    if (HouseBankRefusalOf refusal = financeAccountRefusal(mainWindow, entry.ledgerAccount); refusal.message)
        return refusal;
    // What the IBAN gives is stored, and shown when the bank is opened again.
    SetFieldValue(row, k::hbBankleitzahl, entry.bankCode.c_str());
    SetFieldValue(row, k::hbBankKonto, entry.bankAccount.c_str());
    SetFieldValue(row, k::hbIBAN, entry.iban.c_str());
    SetFieldValue(row, k::hbBIC, entry.bic.c_str());
    if (TextField(row, k::hbScheckKreditor).empty()) SetFieldValue(row, k::hbScheckKreditor, kNoChequeCreditor);
    MakeScheckKreditor(mainWindow, TextField(row, k::hbScheckKreditor).c_str());
    return {};
}

bool DeleteHouseBankPayments(HWND mainWindow, LONG number)
{
    // The rows that point at a payment go before the payments themselves;
    // they are found through the payments, so they need that table too.
    const struct {
        const char* table;
        const char* command;
        bool throughPayments;
    } steps[] = {{"BSmlZlg", sql::kHausbankSammelzahlungen, true},
                 {"BOPZahl", sql::kHausbankOpZahlungen, true},
                 {"BZahl", sql::kHausbankZahlungen, false},
                 {"zAbglDat", sql::kHausbankAbgleich, false},
                 {"bZList", sql::kHausbankZahllisten, false}};
    const bool withPayments = CompanyHasTable(mainWindow, "BZahl");
    if (!dbBeginTrans(mainWindow)) return false;
    bool ok = true;
    for (const auto& step : steps) {
        if ((step.throughPayments && !withPayments) || !CompanyHasTable(mainWindow, step.table)) continue;
        ok = dbCommandSQL(mainWindow, step.command, {qvx::SqlValue(number)});
        if (!ok) break;
    }
    // A failed commit is treated like a failed command: both reach dbAbortTrans, and the caller
    // gets false.
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace ktmain2

using namespace ktmain2;

// The name is emptied first, so it is a valid empty string whenever 0 comes back. With a null name
// or size 0 the call only tells whether the bank exists.
LONG HausbankGetName(HWND mainWindow, LONG number, char* name, size_t size)
{
    if (name && size) *name = 0;
    qvx::RecordPtr bank(dbCreateOpenRecord(mainWindow, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank) return 0;
    SetFieldValue(bank.get(), k::hbNummer, &number);
    if (!dbFind(bank.get(), k::hbNummer)) return 0;
    if (name && size) qvx::copyText(name, size, TextField(bank.get(), k::hbKurzbez));
    return 1;
}

LONG HausBankList(HWND mainWindow, tagWUXRECORD*)
{
    qvx::RecordPtr banks(dbCreateOpenRecord(mainWindow, nullptr, "*sHBank", ktutils::kOpenRead));
    qvx::RecordPtr from(banks ? CreateDuplicateRecord(banks.get()) : nullptr);
    qvx::RecordPtr to(banks ? CreateDuplicateRecord(banks.get()) : nullptr);
    if (!banks || !from || !to) return 0;
    if (dbGetFirst(from.get(), k::hbNummer)) dbGetLast(to.get(), k::hbNummer);
    const int blocks[5] = {1, 2, 3, 4, 4};
    const int result = PrintSelection2(mainWindow, banks.get(), from.get(), to.get(), k::hbNummer,
                                       Text(m::sHBListe).c_str(), Text(m::sHBListeNummer).c_str(), "KtMain2",
                                       "Hausbankenliste", blocks, nullptr, nullptr);
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sHBDruckFehler);
        return 0;
    }
    return result > 0 ? 1 : 0;
}

namespace {

// The house-bank look-up of the company constants' payment defaults.
bool chooseHouseBank(HWND mainWindow, LONG& number, std::string& name)
{
    char chosen[64] = "";
    if (BrowseHausbankEx(mainWindow, &number, chosen, FALSE) != 1) return false;
    name = chosen;
    return true;
}

// Exists for its initializer: the comma expression registers chooseHouseBank while the module's
// static objects are set up, and the value true merely gives the constant something to hold.
const bool kHouseBankLookupInstalled = (ktutils::SetHouseBankLookup(chooseHouseBank), true);

}  // namespace

// The cheque creditor is a supplier account that the payments of cheques
// post to; a missing one is stored with its number and short name only.
LONG MakeScheckKreditor(HWND mainWindow, const char* number)
{
    const std::string creditor = number && *number ? number : kNoChequeCreditor;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!account) return 0;
    SetFieldValue(account.get(), k::PersKtoNummer, creditor.c_str());
    if (dbFind(account.get(), k::PersKtoNummer)) return 1;
    const bool swiss = KtGetLand(mainWindow) == kCountrySwitzerland;
    // A No also returns 1, since going without the account is then the user's choice; only failing
    // to open the table or to store counts as failure.
    if (DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow,
                  swiss ? m::sCheckKreditorFehlt : m::sScheckKreditorFehlt, creditor.c_str()) != IDYES)
        return 1;
    // Clearing also removes the number set for the search, which is why it is set a second time
    // before the new account is filled in.
    ClearRecord(account.get());
    SetFieldValue(account.get(), k::PersKtoNummer, creditor.c_str());
    SetFieldValue(account.get(), k::PersKtoArt, &kKindSupplier);
    SetFieldValue(account.get(), k::PersKtoKurzbez, Text(swiss ? m::sCheckKreditor : m::sScheckKreditor).c_str());
    if (dbStore(account.get(), k::PersKtoNummer)) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sScheckKreditorFehler, creditor.c_str());
    return 0;
}
