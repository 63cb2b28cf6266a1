// The house-bank list of the payment dialogs, the balance of a house bank,
// its table exchange and its home-banking data.
#include <string>

#include "KtFibu/postings/balances.h"
#include "KtMain2/house_banks.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace h = ids::KtrWin;
namespace z = ids::KtZvk;

namespace {

// Fills the house-bank control of a dialog in one of four modes, works out a bank's balance and
// keeps the date of its last statement. For the balance modes FillComboHausbank calls balanceText
// for each bank, which goes through HausbankGetSaldo from the bank's row to its G/L account, the
// period and the converted amount. GetOnlineDaten and SetOnlineDaten use the $ZOnline row that
// also holds the home-banking settings.
constexpr int kListNames = 0, kListNumbers = 1, kListBalances = 2, kListCurrencies = 3;

// The balance column: "-" without G/L account, else the balance of today's
// period in the house bank's currency with two decimals.
std::string balanceText(HWND window, LONG number)
{
    tagKDATE today{};
    GetCurDate(&today);
    Currency balance;
    // The -1 asks for the house bank's own currency. The dash also appears when the bank's row or
    // a period for today is not found.
    if (!HausbankGetSaldo(window, number, today, &balance, -1)) return "-";
    return balance.ToStr(2, 1);
}

}  // namespace

// Returns 0 and leaves balance untouched when the bank, its G/L account or the period is missing.
// Balance may be null if only the result matters.
int HausbankGetSaldo(HWND window, LONG houseBank, const tagKDATE& date, Currency* balance, int currency)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank) return 0;
    SetFieldValue(bank.get(), h::hbNummer, &houseBank);
    if (!dbFind(bank.get(), h::hbNummer)) return 0;
    const std::string account = qvx::TextField(bank.get(), h::hbFibuKto);
    if (account.empty()) return 0;
    PERIODE periode = 0;
    if (!DateToPeriode(window, &date, &periode)) return 0;
    Currency saldo;
    // A year without balance row has no balance yet (null).
    GetSaldo(window, nullptr, account.c_str(), periode, &saldo);
    LONG yearCurrency = 0;
    FibuGetInfo(window, static_cast<LONG>(PeriodeGetJahr(periode)), ktutils::kInfoYearCurrency, &yearCurrency);
    // A negative currency means the bank's own, while 0 is a real currency number. With year
    // currency 0 and a bank in currency 2, -1 converts from 0 to 2 and 0 leaves the amount as it
    // is.
    const int target = currency < 0 ? static_cast<int>(qvx::LongField(bank.get(), h::HBWhrgNr)) : currency;
    if (target != yearCurrency) saldo.Convert(static_cast<int>(yearCurrency), target);
    if (balance) *balance = saldo;
    return 1;
}

// The two name modes add plain list entries; the balance modes add list view rows whose columns
// are separated by tabs. Each entry carries the bank's number as its value, which the selection at
// the end relies on.
int FillComboHausbank(HWND window, HWND dialog, WORD control, int mode)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank) return 0;
    LONG first = 0;
    bool any = false;
    for (bool more = dbGetFirst(bank.get(), h::hbNummer); more; more = dbGetNext(bank.get(), h::hbNummer)) {
        const LONG number = qvx::LongField(bank.get(), h::hbNummer);
        const std::string name = qvx::TextField(bank.get(), h::hbKurzbez);
        if (!any) first = number;
        any = true;
        if (mode == kListNames || mode == kListNumbers) {
            // Bank 12 named Giro reads "Giro" in the first mode and "12 - Giro" in the second.
            const std::string text = mode == kListNames ? name : std::to_string(number) + " - " + name;
            DlgListAddString(dialog, control, text.c_str(), number);
            continue;
        }
        std::string text = name + "\t" + balanceText(window, number);
        if (mode == kListCurrencies) {
            char code[ktutils::kWaehrungCodeSize] = {};
            KtGetWaehrungCode(static_cast<int>(qvx::LongField(bank.get(), h::HBWhrgNr)), code);
            text += std::string("\t") + code;
        }
        ListViewInsertItem(DlgGetItem(dialog, control), -1, text.c_str(), number);
    }
    // Only the mode with balances but no currencies reports an empty table as 0; the others select
    // 0 and return 1.
    if (!any && mode == kListBalances) return 0;
    DlgSetItemValue(dialog, control, QVT_LONG, &first);
    return 1;
}

int ImExHausbank(HWND window)
{
    return DoStdImportExport(window, nullptr, "SHBANK.STD", "*sHBank", h::hbNummer, TRUE);
}

// Either output may be null if it is not wanted; both stay untouched when 0 is returned.
int GetOnlineDaten(HWND window, LONG houseBank, std::string* importPath, tagKDATE* lastValueDate)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZOnline", ktutils::kOpenRead));
    if (!row) return 0;
    qvx::SetLongField(row.get(), z::ZOhbNummer, houseBank);
    if (!dbFind(row.get(), z::ZOhbNummer)) return 0;
    if (importPath) *importPath = qvx::TextField(row.get(), z::ZOImPfad);
    if (lastValueDate) GetFieldValue(row.get(), z::ZOLastWertDatum, lastValueDate);
    return 1;
}

// Without a date, today's is stored. A house bank that has no row yet gets one.
int SetOnlineDaten(HWND window, LONG houseBank, const tagKDATE* lastValueDate)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZOnline", ktutils::kOpenReadWrite));
    if (!row) return 1;
    tagKDATE date{};
    if (lastValueDate)
        date = *lastValueDate;
    else
        GetCurDate(&date);
    // Has to come before the key is set, which it would otherwise wipe. The date in turn is set
    // after dbFind, so that a found row does not overwrite it.
    ClearRecord(row.get());
    qvx::SetLongField(row.get(), z::ZOhbNummer, houseBank);
    const bool exists = dbFind(row.get(), z::ZOhbNummer);
    SetFieldValue(row.get(), z::ZOLastWertDatum, &date);
    if (exists)
        dbUpdate(row.get(), z::ZOhbNummer);
    else
        dbStore(row.get(), z::ZOhbNummer);
    return 1;
}

}  // namespace ktzvk
