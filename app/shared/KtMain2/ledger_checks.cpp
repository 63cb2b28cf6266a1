// The checks other subsystems make on the ledger master data: whether an
// account has balances (its deletion is then refused) and whether the
// collective accounts of the customer and supplier groups are usable.
#include <cstdio>
#include <string>

#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace {

constexpr int kPeriods = 13;
constexpr DWORD kCheckSupplierGroups = 8;
constexpr DWORD kCheckCustomerGroups = 16;

bool anyValue(const tagWUXRECORD* row, WORD vector)
{
    for (int period = 0; period < kPeriods; ++period) {
        tagCY value{};
        if (GetVectorFieldValue(row, vector, period, &value) && value.int64 != 0) return true;
    }
    return false;
}

struct GroupTexts {
    UINT missing, unknown, open;
};

// The first group of the kind whose collective account is missing, unknown
// or open for postings is shown; false then.
bool groupsConsistent(HWND mainWindow, LONG kind, const GroupTexts& texts)
{
    qvx::RecordPtr groups(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!groups || !account) return false;
    const LONG zero = 0;
    SetFieldValue(groups.get(), k::SchlbezTyp, &kind);
    SetFieldValue(groups.get(), k::SchlbezNr, &zero);
    if (!dbFindGreaterEq(groups.get(), k::SchlbezTypNr)) return true;
    do {
        LONG groupKind = 0, number = 0;
        GetFieldValue(groups.get(), k::SchlbezTyp, &groupKind);
        if (groupKind != kind) break;
        GetFieldValue(groups.get(), k::SchlbezNr, &number);
        char collective[16] = "";
        GetFieldValue(groups.get(), k::SchlbezSammelKonto, collective);
        const int group = static_cast<int>(number);
        if (!*collective) {
            DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, mainWindow, texts.missing, group);
            return false;
        }
        if (!ktmain2::FindSachKto(account.get(), collective)) {
            DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, mainWindow, texts.unknown, collective, group);
            return false;
        }
        LONG locked = 0;
        GetFieldValue(account.get(), k::SachKtoBuchsperre, &locked);
        if (!locked) {
            DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, mainWindow, texts.open, collective, group);
            return false;
        }
    } while (dbGetNext(groups.get(), k::SchlbezTypNr));
    return true;
}

}  // namespace

LONG KontoHatUmsaetze(HWND mainWindow, const char* account)
{
    qvx::RecordPtr balances(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!balances || !account || !*account) return 0;
    const LONG firstYear = 0;
    SetFieldValue(balances.get(), k::SaldenKonto, account);
    SetFieldValue(balances.get(), k::SaldenJahr, &firstYear);
    if (!dbFindGreaterEq(balances.get(), k::SaldenKontoJahr)) return 0;
    do {
        char number[16] = "";
        GetFieldValue(balances.get(), k::SaldenKonto, number);
        if (std::string(number) != account) break;
        LONG posted = 0;
        GetFieldValue(balances.get(), k::SaldenHasBuchung, &posted);
        if (posted) return 1;
        for (WORD vector : {WORD(k::SaldenSaldo), WORD(k::SaldenVortrag), WORD(k::SaldenSoll), WORD(k::SaldenHaben)})
            if (anyValue(balances.get(), vector)) return 1;
    } while (dbGetNext(balances.get(), k::SaldenKontoJahr));
    return 0;
}

LONG FibuCheck(HWND mainWindow, DWORD mask)
{
    if (mask & kCheckSupplierGroups) {
        const GroupTexts texts{m::sCheckLiefGrLeer, m::sCheckLiefGrFehlt, m::sCheckLiefGrOffen};
        if (!groupsConsistent(mainWindow, ktmain2::kLieferantenGruppen, texts)) return 0;
    }
    if (mask & kCheckCustomerGroups) {
        const GroupTexts texts{m::sCheckKdGrLeer, m::sCheckKdGrFehlt, m::sCheckKdGrOffen};
        if (!groupsConsistent(mainWindow, ktmain2::kKundenGruppen, texts)) return 0;
    }
    return 1;
}
