// The dunning letter of one person account: the due date and the print date
// in the dialog MahnDlgNV, then the ledger's dunning print for this account
// alone.
#include "KtMain2/dunning_print.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_lists.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Runs a two-date dialog for an account and hands both dates to the dunning print.
// PersKtoDunningLetter checks the account, puts today's date into a single table row and runs the
// dialog. On OK, onOk reads that row back and calls PrintAccountDunning, whose result decides the
// dialog's end code.
constexpr int kDatesRow = 0;
// The dialog record of the two dates.
constexpr int kDatesRecord = 5005;

// Lives on PersKtoDunningLetter's stack and reaches onOk as a plain pointer, so it must outlast
// DlgDo. The account is borrowed, not owned.
struct DunningDialog {
    HWND mainWindow;
    tagWUXRECORD* account;
};

tagKDATE dateField(const tagWUXRECORD* record, WORD field)
{
    tagKDATE date{};
    GetFieldValue(record, field, &date);
    return date;
}

int onOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const DunningDialog& d = *reinterpret_cast<const DunningDialog*>(user);
    qvx::RecordPtr dates(CreateRecord(d.mainWindow, Instance(), kDatesRecord));
    // If the record cannot be built or the row cannot be read, the dialog stays open and nothing
    // is printed.
    if (!dates || DlgTableGetRecord(p->hDlg, m::itMahnDaten, dates.get(), kDatesRow) < 0) return 1;
    const LONG printed = PrintAccountDunning(d.mainWindow, TextField(d.account, k::PersKtoNummer),
                                             dateField(dates.get(), m::MahnDatum),
                                             dateField(dates.get(), m::MahnStichtag));
    DlgEnd(p->hDlg, printed ? IDOK : 0);
    return 1;
}

}  // namespace

LONG PrintAccountDunning(HWND mainWindow, const std::string& account, const tagKDATE& printDate,
                         const tagKDATE& dueDate)
{
    // The print function is looked up at run time; without it the user gets a message and the
    // result is 0.
    const auto print = qvx::GetModuleProc<FibuMahnListeProc>(kDunningLibrary, kDunningExport);
    if (!print) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sMahnungNichtEnthalten);
        return 0;
    }
    // The same number is passed twice, as both ends of the account range. The nonzero result is
    // reduced to 1.
    return print(mainWindow, kDunningInfoPrint, TRUE, TRUE, account.c_str(), account.c_str(), kFirstCustomerGroup,
                 kLastCustomerGroup, printDate, dueDate, FALSE, nullptr) != 0
               ? 1
               : 0;
}

}  // namespace ktmain2

using namespace ktmain2;

int PersKtoDunningLetter(HWND mainWindow, tagWUXRECORD* account)
{
    if (!account) return 0;
    // Name 1 and town must both be filled before the dialog opens.
    if (TextField(account, k::PersKtoName1).empty() || TextField(account, k::PersKtoOrt).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sPersKtoNameOrtFehlt);
        return 0;
    }
    DunningDialog state{mainWindow, account};
    HWND dialog = DlgOpen(mainWindow, Instance(), "MahnDlgNV", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    qvx::RecordPtr dates(CreateRecord(mainWindow, Instance(), kDatesRecord));
    if (!dates) {
        DlgClose(dialog);
        return 0;
    }
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(dates.get(), m::MahnStichtag, &today);
    SetFieldValue(dates.get(), m::MahnDatum, &today);
    // Added to the new dialog's table, this becomes row 0, the row onOk reads.
    DlgTableAddRecord(dialog, m::itMahnDaten, dates.get(), -1);
    DlgOnEvent(dialog, IDOK, DLGEVENT_CLICK, onOk);
    const int result = DlgDo(dialog);
    DlgClose(dialog);
    return result;
}
