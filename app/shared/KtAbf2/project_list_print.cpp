// The project list printed from the project list: the user chooses the sort
// order and the range ("Auswahl Projektstamm"), then the projects print
// through the form "Projektliste" or go to an export file or the clipboard.
#include <array>
#include <string>

#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_prints.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "db/export_file.h"
#include "dlg/dlg.h"
#include "dlg/prompt.h"
#include "host/print_selection.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

constexpr char kFormLibrary[] = "KtAbf2";
// Answer of the selection prompt that exports to the clipboard.
constexpr int kPromptClipboard = 4;
// Values the form asks the list for by their number.
enum : int { kFieldVersand = 10, kFieldRestzeit = 11, kFieldDifferenz = 12 };

// The name of the sort order in the heading and the form's blocks for it:
// first header, header, project, footer, last footer.
struct SortPlan {
    UINT name;
    std::array<int, 5> blocks;
};

SortPlan planOf(WORD key)
{
    if (key == k::ABFProjKdNrKey) return {s::sProjSortKunde, {3, 4, 9, 10, 10}};
    if (key == k::ABFProjKdKey) return {s::sProjSortKurzbez, {3, 4, 9, 10, 10}};
    if (key == k::ABFProjDatumKey) return {s::sProjSortDatum, {5, 6, 8, 10, 10}};
    return {s::sProjSortNummer, {1, 2, 7, 10, 10}};
}

// The customer cells of the range look their number up in the customer list.
int promptEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (event != DLGEVENT_LOOKUP || p->nItemID != k::ABFProjKundenNr) return 0;
    HWND mainWindow = reinterpret_cast<HWND>(user);
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return 1;
    char typed[32] = "";
    DlgGetItemValue(p->hItem, 0, QVT_TEXT, typed, sizeof typed);
    if (BrowsePersKto(mainWindow, person.get(), typed, 'D') == 1)
        DlgSetItemValue(p->hItem, 0, QVT_TEXT, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
    return 1;
}

std::string difference(const tagWUXRECORD* project, WORD minuend, WORD subtrahend)
{
    return (qvx::MoneyField(project, minuend) - qvx::MoneyField(project, subtrahend)).ToStr(2, 0);
}

// The shipping method's text and what is left of budget time and order
// volume after the work reports.
int listField(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p || !p->hRecord) return 0;
    const tagWUXRECORD* project = p->hRecord;
    std::string value;
    switch (p->iField) {
    case kFieldVersand: {
        char text[128] = "";
        if (GetSchlBez(static_cast<HWND>(user), ktmain2::kVersandArten, qvx::LongField(project, k::ABFProjVersand),
                       text))
            value = text;
        break;
    }
    case kFieldRestzeit: value = difference(project, k::ABFProjBudgetZeit, k::ABFProjRappZeit); break;
    case kFieldDifferenz: value = difference(project, k::ABFProjBestellt, k::ABFProjRappKosten); break;
    default: return 0;
    }
    p->hValue = StringSet(p->hValue, value.c_str());
    return 1;
}

}  // namespace

int PrintProjectList(HWND mainWindow, tagWUXRECORD* listRecord)
{
    if (!listRecord) return 0;
    qvx::RecordPtr from(CreateDuplicateRecord(listRecord)), to(CreateDuplicateRecord(listRecord));
    if (!from || !to) return 0;
    ClearRecord(from.get());
    ClearRecord(to.get());
    WORD key = k::ABFProjNr;
    const std::string title = Text(s::sProjListeTitel);
    const int answer = PromptSelectionEx(mainWindow, Instance(), Text(s::sProjAuswahl).c_str(), from.get(), to.get(),
                                         &key, promptEvent, reinterpret_cast<LPARAM>(mainWindow), 0);
    if (answer == PROMPT_EXPORT || answer == kPromptClipboard)
        return ExportSelection(mainWindow, listRecord, from.get(), to.get(), key, title.c_str(),
                               answer == PROMPT_EXPORT ? EXPORT_TO_FILE : EXPORT_TO_CLIPBOARD, nullptr, nullptr,
                               nullptr) >= 0;
    if (answer != PROMPT_PRINT) return 1;
    const SortPlan plan = planOf(key);
    const std::string heading = Text(s::sProjListeSortiert) + Text(plan.name);
    const int printed = PrintSelectionEx2(mainWindow, listRecord, from.get(), to.get(), key, title.c_str(),
                                          heading.c_str(), kFormLibrary, "Projektliste", plan.blocks.data(), nullptr,
                                          listField, mainWindow);
    if (printed >= 0) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, s::sProjListeFehler);
    return 0;
}

}  // namespace ktabf2::projects
