// The formula browse list with its edit page "Formeln", the formula
// toolbar, the unit filter and the formula list print.
#include <string>

#include "KtMain1/calculate.h"
#include "KtMain1/formula_tree_support.h"
#include "KtMain1/formulas.h"
#include "db/export_file.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/order_combos.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/prompt.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// Option words of the list: with right 8 of module 0 every command, else
// choosing, searching and printing; 2 more when a result is wanted.
constexpr DWORD kEditFlags = 0x248FC;
// The viewing word is the editing word without the bits 0x81C, so a user lacking the right keeps
// the rest of the list's options unchanged.
constexpr DWORD kViewFlags = 0x240E0;
constexpr DWORD kResultFlag = 0x2;
constexpr int kExportToFile = -1;
constexpr WORD kCommandAllUnits = 183;
constexpr int kFormulaListBlocks[5] = {1, 1, 2, 3, 3};

// The buffer starts empty, so an item that delivers nothing reads as an empty text. At most 1023
// characters fit.
std::string itemText(HWND dialog, WORD item)
{
    char text[1024] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

// The stored true name is derived from the name field, so this has to run after that field was
// last written.
void setTrueName(tagWUXRECORD* record)
{
    SetFieldValue(record, k::FormelTrueName, FormulaTrueName(TextField(record, k::FormelName)).c_str());
}

// Two empty records receive the lower and upper bound of the user's selection, and field receives
// the chosen sort field. The record pointers release all three records on every way out, including
// a cancelled prompt.
void printFormulaList(HWND window)
{
    const std::string title = Text(m::sFormelListe);
    qvx::RecordPtr record(dbCreateOpenRecord(window, nullptr, "sFormeln", kOpenRead));
    qvx::RecordPtr from(CreateRecord(window, nullptr, "sFormeln"));
    qvx::RecordPtr to(CreateRecord(window, nullptr, "sFormeln"));
    if (!record || !from || !to) return;
    WORD field = k::FormelName;
    const int answer = PromptSelectionEx(window, Instance(), Text(m::sFormelAuswahl).c_str(), from.get(), to.get(),
                                         &field, nullptr, 0, 0);
    if (answer == PROMPT_EXPORT) {
        ExportSelection(window, record.get(), from.get(), to.get(), field, title.c_str(), kExportToFile, nullptr,
                        nullptr, nullptr);
        return;
    }
    if (answer != PROMPT_PRINT) return;
    if (PrintSelectionEx2(window, record.get(), from.get(), to.get(), field, title.c_str(), nullptr, "KtMain1",
                          "Formeln", kFormulaListBlocks, nullptr, nullptr, nullptr) < 0)
        DLLMsgBox(Instance(), kInfoBox, window, m::sFormelDruckFehler);
}

// One run of the browse list. The unit buffer and the value list belong to the caller and must
// outlive the object; the list writes into the unit buffer, so the caller sees a lifted filter.
class FormulaList : public CBrowser {
public:
    FormulaList(HWND window, char* unit, HLIST values) : window_(window), unit_(unit), values_(values), units_(window)
    {
    }
    bool open(tagWUXRECORD* record, DWORD flags)
    {
        if (!Open(window_, Instance(), "BrFormeln", record, flags)) return false;
        AddEditDlg(Instance(), "Formeln");
        const WORD filterFields[] = {k::FormelEinheit};
        return UseFilter(1, filterFields);
    }

    // Formulas without a unit pass every filter. With "m" as the wanted unit, rows with "m" or an
    // empty unit are shown and a row with "kg" is skipped; without a wanted unit all rows are
    // shown.
    int OnFilter(tagWUXRECORD* row) override
    {
        if (!unit_ || !*unit_) return BRFILTER_SHOW;
        const std::string unit = TextField(row, k::FormelEinheit);
        return unit.empty() || unit == unit_ ? BRFILTER_SHOW : BRFILTER_SKIP;
    }

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        switch (event) {
        case BREVENT_PRINT: printFormulaList(window_); return 1;
        case BREVENT_COMMAND:
            if (p->nID == kCommandAllUnits && unit_ && *unit_) {
                *unit_ = '\0';  // the filter no longer applies
                // OnFilter reads the buffer row by row, so it must be emptied before the list is
                // filled again.
                Fill();
            }
            return 0;
        case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
        case BREVENT_EDITCANCEL: frame_ = nullptr; return 1;
        case BREVENT_COPYRECORD: DlgMultiSetRecord(frame_, 0, p->pRecord); return 1;
        case BREVENT_READDIALOG:
            DlgMultiGetRecord(frame_, -1, p->pRecord);
            // The true name is computed from the name just read from the dialog, hence after
            // DlgMultiGetRecord.
            setTrueName(p->pRecord);
            return 1;
        case BREVENT_LOOKUP:
            if (p->nID == k::FormelEinheit) units_.Choose();
            return 1;
        // A 1 here refuses the store; refuseFormula has by then moved the focus to the formula.
        case BREVENT_CHECKSTORE: return refuseFormula() ? 1 : 0;
        case BREVENT_CLICK: click(p); return 0;
        default: return CBrowser::OnEvent(event, p);
        }
    }

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }

    // The frame is kept first because page() looks the edit page up through it. The unit combo
    // must be attached to its control before it is given a title and filled.
    void editOpened(HWND frame)
    {
        frame_ = frame;
        DlgSetToolbar(frame, Instance(), "TBFORMELN");
        units_.Attach(DlgGetItem(page(), k::FormelEinheit));
        // The title is a string resource number passed in the pointer argument, not the address of
        // a text.
        units_.SetTitle(Instance(), reinterpret_cast<const char*>(static_cast<std::uintptr_t>(m::sFormelEinheiten)));
        units_.Fill();
    }

    // The formula must be given and read without error; the dialog stays
    // open on the formula field otherwise.
    bool refuseFormula()
    {
        const std::string formula = itemText(page(), k::FormelFormel);
        // A formula made up of blanks, tabs or 0x1A bytes counts as missing and is caught before
        // the syntax check.
        if (qvx::trim(formula, " \t\x1a").empty()) {
            DLLMsgBox(Instance(), kInfoBox, window_, m::sFormelFehlt);
            focusFormula();
            return true;
        }
        LONG position = 0;
        if (!MakeMathCheck(formula.c_str(), &position, FALSE)) {
            focusFormula();
            return true;
        }
        return false;
    }
    void focusFormula()
    {
        HWND formula = DlgGetItem(page(), k::FormelFormel);
        // With a last argument of 1, WM_NEXTDLGCTL takes the control's handle in wParam. Going
        // through the dialog, instead of setting the focus directly, keeps its default button
        // state in step.
        SendMessage(page(), qvx::WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(formula), 1);
    }

    void click(tagBROWSEREVENTPARAMS* p)
    {
        if (p->nID == m::itFormeltest) {
            // The test works on the text in the dialog, not on the stored record, and shares the
            // value list with the calculation in BrowseFormeln.
            FormelTest(window_, page(), k::FormelFormel, k::FormelEinheit, FALSE, values_);
            if (p->pRecord) setTrueName(p->pRecord);
        } else if (p->nID >= kFirstFormulaCommand && p->nID <= kLastFormulaCommand) {
            SetFuncInFormelEdit(page(), k::FormelFormel, p->nID, kFirstFormulaCommand);
        }
    }

    HWND window_;
    char* unit_;
    HLIST values_;
    CMECombo units_;
    HWND frame_ = nullptr;
};

}  // namespace

}  // namespace ktmain1

using namespace ktmain1;

// Without result the list serves for maintenance and its own answer is returned. With result, a
// chosen formula is calculated and the return value is that of Calculate, so a choice whose
// calculation fails answers 0.
int BrowseFormeln(HWND window, const char* start, char* unit, tagCY* result, char* call, std::size_t callSize)
{
    DWORD flags = ktmain1::MayEditMasterData(window) ? kEditFlags : kViewFlags;
    qvx::RecordPtr chosen;
    if (result) {
        flags += kResultFlag;
        // The result is nulled before anything can fail or be cancelled, so no old amount survives
        // an unsuccessful call.
        ValueSetNull(result, QVT_CURRENCY);
        chosen.reset(CreateRecord(window, nullptr, "sFormeln"));
        if (!chosen) return 0;
    }
    HLIST values = ListNew(sizeof(tagCY));
    std::string startText = start ? start : "";
    // A given call takes precedence over start: its name positions the list and its values are the
    // starting parameters. "AREA" without brackets is parsed again as "AREA()" to obtain a name
    // with no values.
    if (call && *call) {
        // A bare name is read as a call without values.
        FormulaCall parsed = ParseFormulaCall(call);
        if (!parsed.isCall) parsed = ParseFormulaCall(std::string(call) + "()");
        startText = std::string(qvx::trim(parsed.name));
        for (const tagCY& v : parsed.values) ListAppend(values, &v);
    }
    int answer = 0;
    {
        // The inner block ends the list before the calculation starts; the chosen record lives
        // outside it and keeps the selected row.
        FormulaList list(window, unit, values);
        if (list.open(chosen.get(), flags)) answer = list.Run(k::FormelName, startText.c_str());
        list.Close();
    }
    if (answer == 1 && result) {
        const std::string formula = TextField(chosen.get(), k::FormelFormel);
        const std::string unitText = TextField(chosen.get(), k::FormelEinheit);
        // The caller's unit buffer must hold kFormulaUnitSize bytes. It is replaced before the
        // calculation and so keeps the new unit even when that fails.
        if (unit) qvx::copyText(unit, ktmain1::kFormulaUnitSize, unitText);
        LONG position = 0;
        answer = Calculate(window, formula.c_str(), unitText.c_str(), result, &position, FALSE, FALSE, values, TRUE);
        if (answer && call && callSize)
            qvx::copyText(call, callSize, FormulaCallText(TextField(chosen.get(), k::FormelName), values));
    }
    // The values are freed last, since both Calculate and the rebuilt call text read them.
    ListFree(values);
    return answer;
}
