// The dialog of one tax-proposal table: the groups in a list, the
// designations of the chosen group with their proposals in a table. The
// rows of a group are stored when another group is chosen and when the
// dialog ends with OK; read-only, nothing is stored.
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr WORD kGrid = f::itStVorZeilen;
constexpr int kProposalRowRecord = 5007;
constexpr BYTE kLockedCell = 6;
constexpr BYTE kEditableCell = 21;
constexpr std::size_t kCaptionSize = 80;
// Room for a key description with its zero.
constexpr std::size_t kDescriptionSize = 22;

struct ProposalDialog {
    HWND mainWindow;
    ProposalKinds kinds;
    bool readOnly;
    tagWUXRECORD* row;
    int groupIndex = -1;
    LONG group = 0;
};

ProposalDialog& proposalDialogOf(LPARAM user) { return *reinterpret_cast<ProposalDialog*>(user); }

void showGroup(HWND dialog, ProposalDialog& d, int index)
{
    d.groupIndex = index;
    d.group = DlgListGetItemData(dialog, f::itStVorGruppen, index);
    DlgTableClear(dialog, kGrid);
    // States set on the row after the last become those of every new row.
    const BYTE proposalState = d.readOnly ? kLockedCell : kEditableCell;
    DlgTableItemSetState(dialog, kGrid, 0, f::StVorZeileStSchl, kLockedCell);
    DlgTableItemSetState(dialog, kGrid, 0, f::StVorZeileBez, kLockedCell);
    DlgTableItemSetState(dialog, kGrid, 0, f::StVorZeileVorschlag, proposalState);
    for (const TaxProposal& p : LoadProposals(d.mainWindow, d.kinds.table, d.group)) {
        char description[kDescriptionSize] = "";
        GetSchlBez(d.mainWindow, d.kinds.designations, p.designation, description);
        ClearRecord(d.row);
        SetFieldValue(d.row, f::StVorZeileStSchl, &p.designation);
        SetFieldValue(d.row, f::StVorZeileBez, description);
        SetFieldValue(d.row, f::StVorZeileVorschlag, &p.proposal);
        DlgTableAddRecord(dialog, kGrid, d.row, -1);
    }
}

std::vector<TaxProposal> shownRows(HWND dialog, ProposalDialog& d)
{
    std::vector<TaxProposal> rows;
    const int count = DlgTableGetSize(dialog, kGrid);
    for (int i = 0; i < count; ++i) {
        if (DlgTableGetRecord(dialog, kGrid, d.row, i) < 0) continue;
        rows.push_back({qvx::LongField(d.row, f::StVorZeileStSchl), qvx::LongField(d.row, f::StVorZeileVorschlag)});
    }
    return rows;
}

// Stores the rows shown; a failure asks whether to drop them: true when
// they are stored or dropped, false to keep them.
bool storeShown(HWND dialog, ProposalDialog& d)
{
    const std::vector<TaxProposal> rows = shownRows(dialog, d);
    if (d.readOnly || rows.empty() || StoreProposals(d.mainWindow, d.kinds.table, d.group, rows)) return true;
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, f::sStVorSpeichern) == IDYES;
}

int onGroupChosen(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    ProposalDialog& d = proposalDialogOf(user);
    const int index = DlgListGetCurIndex(p->hDlg, f::itStVorGruppen);
    if (index < 0 || index == d.groupIndex) return 1;
    if (!storeShown(p->hDlg, d)) {
        DlgListSetCurIndex(p->hDlg, f::itStVorGruppen, d.groupIndex);
        return 1;
    }
    showGroup(p->hDlg, d, index);
    return 1;
}

int onProposalOk(int, tagDLGEVENTPARAMS* p, LPARAM user) { return storeShown(p->hDlg, proposalDialogOf(user)) ? 0 : 1; }

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG PromptStVorschlag(HWND mainWindow, LONG type, BOOL readOnly)
{
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), kProposalRowRecord));
    if (!row) return 0;
    ProposalDialog d{mainWindow, ProposalKindsOf(type), readOnly != 0, row.get()};
    HWND dialog = DlgOpen(mainWindow, Instance(), "StVor", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    DlgSetCaption(dialog, Text(d.kinds.caption).substr(0, kCaptionSize).c_str());
    FillComboSchlbez(mainWindow, dialog, f::itStVorGruppen, d.kinds.groups, FALSE, nullptr);
    DlgOnEvent(dialog, f::itStVorGruppen, DLGEVENT_CLICK, onGroupChosen);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onProposalOk);
    if (DlgListGetSize(dialog, f::itStVorGruppen) > 0) {
        DlgListSetCurIndex(dialog, f::itStVorGruppen, 0);
        showGroup(dialog, d, 0);
    }
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}
