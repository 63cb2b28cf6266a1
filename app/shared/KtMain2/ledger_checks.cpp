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
