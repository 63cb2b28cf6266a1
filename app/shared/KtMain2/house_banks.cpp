#include "KtMain2/house_banks.h"

#include <string>

#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/queries.h"
#include "KtUtils/master_data_lookups.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/print_selection.h"
#include "utils/msgbox.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

UINT HouseBankRefusal(const HouseBankEntry& bank, LONG country)
{
    if (qvx::trim(bank.shortName).empty()) return m::sHBKurzbezLeer;
    if (bank.bankAccount.empty()) return m::sHBKontoLeer;
    if (country != kCountrySwitzerland && bank.bankCode.empty()) return m::sHBBlzLeer;
    if (bank.ledgerAccount.empty()) return m::sHBBilanzkontoLeer;
    if (bank.transitAccount.empty()) return m::sHBTransitLeer;
    return 0;
}

LONG NextHouseBankNumber(HWND mainWindow) { return dbGetNumberFromSQL(mainWindow, sql::kHausbankHoechsteNummer) + 1; }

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
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace ktmain2

using namespace ktmain2;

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

const bool kHouseBankLookupInstalled = (ktutils::SetHouseBankLookup(chooseHouseBank), true);

}  // namespace
