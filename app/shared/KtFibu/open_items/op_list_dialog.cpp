// The open-item list's dialogs: the selection and the analysis options.
// They only move values between the dialog and the selection of the list.
#include "KtFibu/open_items/op_list_dialog.h"

#include <array>
#include <string>
#include <tuple>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_list_print.h"
#include "KtMain1/collection.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// One record of this layout serves both dialogs: the selection dialog and the options dialog each
// load it into their controls and read it back.
constexpr int kValuesRecord = 5055;

// The values of one run of the dialog; the analysis options stay from one
// print to the next.
struct OpListDialogRun {
    // Set once before any dialog opens. The handlers use it as the owner of look-ups and of the
    // options dialog, and to reach the ledger data.
    HWND mainWindow = nullptr;
    bool offerCustomers = false, offerSuppliers = false;
    // Shared by both dialogs, so its contents are valid only right after a DlgGetRecord. Whatever
    // has to outlast that is copied into the fields below.
    qvx::RecordPtr values;
    tagKDATE evaluationDate{};
    // dueChoice 1 counts the days still to go until the due date, other values the days since it.
    // unit is 0 for days, 1 for months and 2 for years.
    LONG dueChoice = 0, unit = 0;
    // Upper limits of the buckets, counted in the chosen unit rather than in days.
    std::array<LONG, 3> limits{1, 2, 3};
};

// The LPARAM is the address given to DlgOpen, a local of OpListDialog. It stays valid because that
// function closes the dialog before it returns.
OpListDialogRun& RunOf(LPARAM user) { return *reinterpret_cast<OpListDialogRun*>(user); }

// The controls of one side: account range, groups, and whether the side is
// switched on.
struct Side {
    // The handlers compare an event's item number with these to find out which side it belongs to.
    WORD check, from, to, groupFrom, groupTo;
    const char *first, *last;
};
constexpr Side kCustomers{f::itOpLKunden,      f::tOpLKundeVon, f::tOpLKundeBis, f::itOpLKundenGrVon,
                          f::itOpLKundenGrBis, "D000000",       "D999999"};
constexpr Side kSuppliers{f::itOpLLieferanten, f::tOpLLieferVon, f::tOpLLieferBis, f::itOpLLieferGrVon,
                          f::itOpLLieferGrBis, "K000000",        "K999999"};

// A side switched on gets its whole account range and may be changed; one
// switched off is emptied and locked. The dunning levels go with the
// customers when the dialog offers them.
void SwitchSide(HWND dialog, const OpListDialogRun& run, const Side& side, bool on)
{
    // Switching a side on overwrites any range typed before with the full one. The group boxes are
    // only locked or unlocked here and keep their choice.
    DlgSetItemValue(dialog, side.from, QVT_TEXT, on ? side.first : "");
    DlgSetItemValue(dialog, side.to, QVT_TEXT, on ? side.last : "");
    for (WORD item : {side.from, side.to, side.groupFrom, side.groupTo}) DlgItemEnable(dialog, item, on);
    // The side is recognised by its address, so callers must pass kCustomers itself and not a
    // copy. In a dialog for suppliers only, the level boxes are left alone.
    if (&side == &kCustomers && run.offerCustomers)
        for (WORD item : {f::itOpLMahnVon, f::itOpLMahnBis}) DlgItemEnable(dialog, item, on);
}

// Decides whether a side takes part in the print. With a single side on offer the check box is
// hidden and therefore not consulted: the offered side is simply on.
bool SideOn(HWND dialog, const OpListDialogRun& run, const Side& side)
{
    const bool offered = &side == &kCustomers ? run.offerCustomers : run.offerSuppliers;
    if (!offered) return false;
    if (!(run.offerCustomers && run.offerSuppliers)) return true;
    LONG checked = 0;
    DlgGetItemValue(dialog, side.check, QVT_BOOL, &checked);
    return checked != 0;
}

// The same date field serves every kind of list; only its caption changes, with one text for the
// key-date list and one for all others.
void ShowDateTitle(HWND dialog, LONG kind)
{
    const std::string title = Text(kind == kOpListeStichtag ? f::sOpListeStichtagZeile : f::sOpListeAelterAls);
    DlgSetItemValue(dialog, f::itOpLDatumTitel, QVT_TEXT, title.c_str());
}

int OnKindChanged(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    // Read from the control because the record is brought up to date only when printing.
    LONG kind = 0;
    DlgGetItemValue(p->hDlg, f::tOpLArt, QVT_CHOICE, &kind);
    ShowDateTitle(p->hDlg, kind);
    return 0;
}

// One handler serves both check boxes. The state is read from the box each time and not kept in
// the run, so ReadSelection later arrives at the same answer through SideOn.
int OnSideClicked(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const OpListDialogRun& run = RunOf(user);
    const Side& side = p->nItemID == kCustomers.check ? kCustomers : kSuppliers;
    SwitchSide(p->hDlg, run, side, SideOn(p->hDlg, run, side));
    return 1;
}

// The look-up of an account field: the customers or the suppliers.
int OnAccountLookup(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const bool customer = p->nItemID == kCustomers.from || p->nItemID == kCustomers.to;
    // The buffer goes in with the number already typed and comes back with the chosen one. The
    // field is rewritten only when the look-up reports success, so giving up keeps the typed text.
    char number[16] = "";
    DlgGetItemValue(p->hDlg, p->nItemID, QVT_TEXT, number, sizeof number);
    if (BrowseKto(RunOf(user).mainWindow, customer ? 'D' : 'K', number))
        DlgSetItemValue(p->hDlg, p->nItemID, QVT_TEXT, number);
    return 1;
}

// ---- the analysis options

constexpr std::array<WORD, 3> kLimitFields{f::tOpLStaffel1, f::tOpLStaffel2, f::tOpLStaffel3};
constexpr std::array<WORD, 3> kUnitTexts{f::itOpLEinheit1, f::itOpLEinheit2, f::itOpLEinheit3};

// Writes the unit's name beside each of the three limits. The index has the same meaning as in
// OpListBucket; a value outside 0 to 2 shows no name instead of reading past the table.
void ShowUnit(HWND dialog, LONG unit)
{
    static constexpr UINT kUnitNames[] = {f::sOpListeTage, f::sOpListeMonate, f::sOpListeJahre};
    const std::string name = unit >= 0 && unit <= 2 ? Text(kUnitNames[unit]) : "";
    for (WORD item : kUnitTexts) DlgSetItemValue(dialog, item, QVT_TEXT, name.c_str());
}

int OnUnitChanged(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    LONG unit = 0;
    DlgGetItemValue(p->hDlg, f::tOpLZeitraum, QVT_CHOICE, &unit);
    ShowUnit(p->hDlg, unit);
    return 0;
}

// The options of the analysis; true when confirmed (the run keeps them).
bool AskAnalysisOptions(OpListDialogRun& run)
{
    // Loads the record from the run, shows the dialog and copies the values back only after OK.
    // Cancelling therefore leaves the options of the previous print in force.
    HWND dialog = DlgOpen(run.mainWindow, Instance(), "OPListeOption", reinterpret_cast<LPARAM>(&run));
    if (!dialog) return false;
    tagWUXRECORD* values = run.values.get();
    SetFieldValue(values, f::tOpLZeitraum, &run.unit);
    SetFieldValue(values, f::tOpLFaellig, &run.dueChoice);
    SetFieldValue(values, f::tOpLBewertung, &run.evaluationDate);
    for (std::size_t i = 0; i < kLimitFields.size(); ++i) SetFieldValue(values, kLimitFields[i], &run.limits[i]);
    for (WORD choice : {f::tOpLFaellig, f::tOpLZeitraum}) FillChoiceList(dialog, values, choice);
    DlgSetRecord(dialog, values);
    // OnUnitChanged runs only on an event, so the names for the initial unit have to be set here.
    ShowUnit(dialog, run.unit);
    DlgOnEvent(dialog, f::tOpLZeitraum, DLGEVENT_CLICK | DLGEVENT_EXIT, OnUnitChanged);
    const bool confirmed = DlgDo(dialog) == IDOK;
    if (confirmed) {
        // Has to happen before DlgClose, while the controls still exist.
        DlgGetRecord(dialog, values);
        run.unit = qvx::LongField(values, f::tOpLZeitraum);
        run.dueChoice = qvx::LongField(values, f::tOpLFaellig);
        GetFieldValue(values, f::tOpLBewertung, &run.evaluationDate);
        for (std::size_t i = 0; i < kLimitFields.size(); ++i) run.limits[i] = qvx::LongField(values, kLimitFields[i]);
    }
    DlgClose(dialog);
    return confirmed;
}

// ---- printing

// The selection the dialog shows.
OpListSelection ReadSelection(HWND dialog, const OpListDialogRun& run)
{
    tagWUXRECORD* values = run.values.get();
    // Fetches the controls afresh on each print. The record may have been through the options
    // dialog since the last time, so earlier contents cannot be relied on.
    DlgGetRecord(dialog, values);
    OpListSelection s;
    s.kind = static_cast<unsigned>(qvx::LongField(values, f::tOpLArt));
    // Choice 1 is the short-name order, the same coding DruckOPListe uses for its sort argument.
    s.byShortName = qvx::LongField(values, f::tOpLSortierung) == 1;
    // Without a chosen entry the value is the same as that of the "no restriction" entry, so both
    // cases print all procedures.
    s.restriction = ChosenData(dialog, f::itOpLEinschraenkung, kOpListeAlleInkasso);
    // A side that is off leaves its account range unset; PrintOpList skips a section whose two
    // numbers are both empty.
    if (SideOn(dialog, run, kCustomers)) {
        s.customerFrom = qvx::TextField(values, f::tOpLKundeVon);
        s.customerTo = qvx::TextField(values, f::tOpLKundeBis);
        s.customerGroupFrom = ChosenData(dialog, f::itOpLKundenGrVon, 0);
        // With nothing chosen the range is open: from group 0 up to kAnyGroup.
        s.customerGroupTo = ChosenData(dialog, f::itOpLKundenGrBis, kAnyGroup);
    }
    if (SideOn(dialog, run, kSuppliers)) {
        s.supplierFrom = qvx::TextField(values, f::tOpLLieferVon);
        s.supplierTo = qvx::TextField(values, f::tOpLLieferBis);
        s.supplierGroupFrom = ChosenData(dialog, f::itOpLLieferGrVon, 0);
        s.supplierGroupTo = ChosenData(dialog, f::itOpLLieferGrBis, kAnyGroup);
    }
    // Read whichever sides are on, even when the boxes are locked, because the query of either
    // section takes the level range.
    s.levelFrom = ChosenData(dialog, f::itOpLMahnVon, 0);
    s.levelTo = ChosenData(dialog, f::itOpLMahnBis, 0);
    tagCY minimum{};
    GetFieldValue(values, f::tOpLAbSumme, &minimum);
    s.minimum = Currency(minimum);
    // The list takes the items up to the day before the date shown.
    tagKDATE date{};
    GetFieldValue(values, f::tOpLAelter, &date);
    // Entering 11 March stores 10 March, and PruefeOP accepts items dated up to and including that
    // day. Going through the day number carries the step over month and year ends. An invalid date
    // is not passed on.
    if (DateIsValid(&date)) JulianToDate(&s.olderThan, DateToJulian(&date) - 1);
    // The options come from the run because the selection dialog has no controls for them.
    s.evaluationDate = run.evaluationDate;
    s.unit = run.unit;
    s.dueChoice = run.dueChoice;
    s.limits = run.limits;
    if (!FibuGetInfo(run.mainWindow, 0, ktutils::kInfoLedgerCurrency, &s.currency)) s.currency = 0;
    return s;
}

// "&Druck...": prints and keeps the dialog open; the analysis asks for its
// options first and prints nothing when they are cancelled.
int OnPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    OpListDialogRun& run = RunOf(user);
    LONG kind = 0;
    DlgGetItemValue(p->hDlg, f::tOpLArt, QVT_CHOICE, &kind);
    // The options must be asked for before ReadSelection: that call copies them out of the run,
    // and it also refills the record the options dialog has just used.
    if (kind == kOpListeAnalyse && !AskAnalysisOptions(run)) return 1;
    PrintOpList(run.mainWindow, ReadSelection(p->hDlg, run));
    return 1;
}

}  // namespace

// Sets up the run, fills the controls, attaches the handlers and then stays in DlgDo. Printing
// happens inside OnPrint, so the outcome of a print does not affect the return value.
int OpListDialog(HWND mainWindow, bool customers, bool suppliers)
{
    if (!customers && !suppliers) return 0;
    OpListDialogRun run;
    run.mainWindow = mainWindow;
    run.offerCustomers = customers;
    run.offerSuppliers = suppliers;
    run.values = qvx::RecordPtr(CreateRecord(mainWindow, Instance(), kValuesRecord));
    if (!run.values) return 1;
    HWND dialog = DlgOpen(mainWindow, Instance(), "OPListeDruck", reinterpret_cast<LPARAM>(&run));
    if (!dialog) return 1;
    // The first fill also tells whether there are levels at all. The dialog is closed before the
    // message, so nobody is left with a form that cannot be used.
    if (!FillComboMahn(mainWindow, dialog, f::itOpLMahnVon, TRUE)) {
        DlgClose(dialog);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpListeKeineMahnstufen);
        return 0;
    }
    FillComboMahn(mainWindow, dialog, f::itOpLMahnBis, TRUE);
    // Items never dunned carry level 0, which need not be a stored level.
    if (DlgListFindIndex(dialog, f::itOpLMahnVon, 0) < 0) DlgListInsertString(dialog, f::itOpLMahnVon, 0, "0", 0);
    // Comes after level 0 has been inserted, so the range is chosen from the complete list.
    SelectWholeRange(dialog, f::itOpLMahnVon, f::itOpLMahnBis);
    CInkasso(mainWindow).FillCombo(dialog, f::itOpLEinschraenkung);
    // The insertion returns the entry's index, so the right entry is preselected wherever it ends
    // up in the list.
    DlgListSetCurIndex(dialog, f::itOpLEinschraenkung,
                       DlgListAddString(dialog, f::itOpLEinschraenkung, Text(f::sOpListeKeineEinschraenkung).c_str(),
                                        kOpListeAlleInkasso));
    tagKDATE today{}, tomorrow{};
    GetCurDate(&today);
    // Tomorrow is the default because ReadSelection takes one day off again: untouched, the list
    // includes items dated today.
    JulianToDate(&tomorrow, DateToJulian(&today) + 1);
    SetFieldValue(run.values.get(), f::tOpLAelter, &tomorrow);
    for (WORD choice : {f::tOpLArt, f::tOpLSortierung}) FillChoiceList(dialog, run.values.get(), choice);
    DlgSetRecord(dialog, run.values.get());
    // Runs for both sides even when one is not offered, since that one still has to be emptied,
    // locked and hidden.
    for (const auto& [side, offered, kind] : {std::tuple{&kCustomers, customers, ktmain2::kKundenGruppen},
                                              std::tuple{&kSuppliers, suppliers, ktmain2::kLieferantenGruppen}}) {
        if (offered) {
            FillComboSchlbez(mainWindow, dialog, side->groupFrom, kind, TRUE, nullptr);
            FillComboSchlbez(mainWindow, dialog, side->groupTo, kind, TRUE, nullptr);
            SelectWholeRange(dialog, side->groupFrom, side->groupTo);
            const LONG on = 1;
            DlgSetItemValue(dialog, side->check, QVT_BOOL, &on);
        }
        // Follows DlgSetRecord, which loads the still empty account fields of the record; in the
        // reverse order the full ranges would be lost.
        SwitchSide(dialog, run, *side, offered);
        // A dialog of one side shows neither check box nor the other side.
        if (!(customers && suppliers)) {
            DlgItemShow(dialog, side->check, FALSE);
            if (!offered)
                for (WORD item : {side->from, side->to, side->groupFrom, side->groupTo})
                    DlgItemShow(dialog, item, FALSE);
        }
    }
    // A missing or invalid booking date falls back to today, so the options dialog starts with a
    // usable evaluation date.
    if (!GlobGetValue(mainWindow, kGlobBuchDatum, QVT_DATE, nullptr, &run.evaluationDate) ||
        !DateIsValid(&run.evaluationDate))
        run.evaluationDate = today;
    ShowDateTitle(dialog, kOpListeStandard);
    DlgOnEvent(dialog, f::tOpLArt, DLGEVENT_CLICK | DLGEVENT_EXIT, OnKindChanged);
    DlgOnEvent(dialog, kCustomers.check, DLGEVENT_CLICK, OnSideClicked);
    DlgOnEvent(dialog, kSuppliers.check, DLGEVENT_CLICK, OnSideClicked);
    for (WORD item : {kCustomers.from, kCustomers.to, kSuppliers.from, kSuppliers.to})
        DlgOnEvent(dialog, item, DLGEVENT_LOOKUP, OnAccountLookup);
    // Registered for item 0, the dialog as a whole, and not for a single control.
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnPrint);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

}  // namespace ktfibu
