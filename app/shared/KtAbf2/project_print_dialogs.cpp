/*
 * Runs the range dialogs of the project overview and the project status through one shared
 * function, told apart by a flag. run() opens the dialog, presets its items and registers
 * printEvent, which prints, looks up a number or opens the printer set-up. The dialog's data sits
 * on run()'s stack and is reached through the user value while DlgDo runs. Ranges are not stored:
 * every OK reads the items afresh, so changed cells count for the next print.
 */
#include <string>

#include "KtAbf/article_deletion.h"
#include "KtAbf2/list_print_p.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_browse.h"
#include "KtAbf2/project_prints.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/page_setup.h"
#include "forms/qvxform.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

// The items of the range: project numbers and customer numbers, from / to;
// the currency, the overview's option and its printer set-up.
constexpr WORD kFromNumber = 3010, kToNumber = 3011, kFromCustomer = 3012, kToCustomer = 3013;
constexpr WORD kCurrency = 19584, kOption = 19971, kSettings = 3030;

struct PrintDialog {
    HWND mainWindow = nullptr;
    bool status = false;
};

// Reports what a print left to say: an empty range or a failure.
void report(HWND owner, LONG result)
{
    if (result == kNoData) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sProjKeineDaten);
    if (result == kPrintFailed) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sProjDruckFehler);
}

void print(const PrintDialog& d, HWND dialog)
{
    // An item left empty gives an empty bound, which Range::contains treats as open on that side.
    const Range projects{ktabf::TrimmedItemText(dialog, kFromNumber), ktabf::TrimmedItemText(dialog, kToNumber)};
    const Range customers{ktabf::TrimmedItemText(dialog, kFromCustomer), ktabf::TrimmedItemText(dialog, kToCustomer)};
    // The fallback -1 is a valid currency for the prints: they then stay in the statistics
    // currency.
    const int currency = int(ktutils::SelectedData(dialog, kCurrency, -1));
    // For the overview's option the fallback -1 is no valid choice: PrintProjectOverview answers
    // it with kNoData, and report() shows the message for an empty range.
    report(dialog, d.status ? PrintProjectStatus(d.mainWindow, projects, customers,
                                                 ktutils::IsChecked(dialog, s::itPrjStatusDetails), currency)
                            : PrintProjectOverview(d.mainWindow, projects, customers,
                                                   ktutils::SelectedData(dialog, kOption, -1), currency));
}

// The number cells look up the project list over all projects, the
// customer cells the customer list, each from the typed text on.
void lookUp(HWND mainWindow, HWND dialog, WORD item)
{
    // The item decides both the table opened and the list shown, so exactly one of the two
    // branches below can run.
    const bool number = item == kFromNumber || item == kToNumber;
    const std::string typed = ktabf::TrimmedItemText(dialog, item);
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, number ? "*ABFProj" : "*sPersKto", ktutils::kOpenRead));
    if (!r) return;
    // The record doubles as the list's result: after an answer of 1 the chosen number is read from
    // it, and after any other answer the cell keeps its text.
    if (number && BrowseProjektEx(mainWindow, r.get(), k::ABFProjNr, typed.c_str(), FALSE) == 1)
        DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(r.get(), k::ABFProjNr).c_str());
    if (!number && BrowsePersKto(mainWindow, r.get(), typed.c_str(), 'D') == 1)
        DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(r.get(), k::PersKtoNummer).c_str());
}

// The printer set-up of the overview's form.
void settings(HWND mainWindow, HWND dialog)
{
    // The form is opened just to give the printer dialog something to work on; nothing is printed.
    // FormExit has to follow FormInit even if FormOpen fails, while FormClose belongs to a
    // successful open only.
    HFORM form = FormInit(mainWindow, Text(s::sProjUebersichtTitel).c_str());
    if (!form) return;
    if (FormOpen(form, "KtAbf2", "Projektübersicht", 6)) {
        FormOptionsSelectPrinter(dialog, form);
        FormClose(form);
    }
    FormExit(form);
}

int printEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const auto& d = *reinterpret_cast<const PrintDialog*>(user);
    switch (event) {
    case DLGEVENT_OK: print(d, p->hDlg); return 1;  // stays open for the next print
    case DLGEVENT_LOOKUP:
        // Relies on the four cell ids being consecutive: 3010 to 3013 pass, and 3014 would be
        // refused. A new cell outside this run needs its own test.
        if (p->nItemID < kFromNumber || p->nItemID > kToCustomer) return 0;
        lookUp(d.mainWindow, p->hDlg, p->nItemID);
        return 1;
    case DLGEVENT_CLICK:
        if (p->nItemID != kSettings) return 0;
        settings(d.mainWindow, p->hDlg);
        return 1;
    default: return 0;
    }
}

LONG run(HWND mainWindow, const char* name, bool status)
{
    PrintDialog d{mainWindow, status};
    HWND dialog = DlgOpen(mainWindow, Instance(), name, reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 1;
    // The status dialog starts with both upper bounds filled from texts; the overview has an
    // option list to fill instead.
    if (status) {
        DlgSetItemValue(dialog, kToNumber, QVT_TEXT, Text(s::sProjStatusBisNr).c_str());
        DlgSetItemValue(dialog, kToCustomer, QVT_TEXT, Text(s::sProjStatusBisKunde).c_str());
    } else {
        // Each option serves twice, as offset to its text and as the data of its entry.
        // kReportsOnly, being 2, takes the text at sProjOptionAlles + 2, so the text ids must
        // follow the order of the enum.
        for (LONG option : {kDocumentsAndReports, kDocumentsOnly, kReportsOnly})
            DlgListAddString(dialog, kOption, Text(UINT(s::sProjOptionAlles + option)).c_str(), option);
        DlgListSetCurIndex(dialog, kOption, 0);
    }
    FillComboWaehrung(mainWindow, dialog, kCurrency, int(lists::PostingYearCurrency(mainWindow)), FALSE, nullptr);
    // The mask names the same three events that printEvent handles; a further case there needs its
    // bit here too.
    DlgOnEvent(dialog, 0, DLGEVENT_OK | DLGEVENT_LOOKUP | DLGEVENT_CLICK, printEvent);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

}  // namespace
}  // namespace ktabf2::projects

LONG ProjListe(HWND mainWindow) { return ktabf2::projects::run(mainWindow, "PRJPRINT", false); }
LONG ProjStatus(HWND mainWindow) { return ktabf2::projects::run(mainWindow, "PRJSTATE", true); }
