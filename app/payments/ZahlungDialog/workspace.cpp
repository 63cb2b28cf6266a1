// The workspace window: opening, the list in the grid, totals and commands.
#include "ZahlungDialog/workspace.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/person_edit.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/entry.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungDialog/account_cell.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungDialog/reconciliation_dialog.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/company_tables.h"
#include "ZahlungLib/euro.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/payment_list.h"
#include "ZahlungLib/proposal_dialog.h"
#include "ZahlungLib/queries.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/Zvk.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;
namespace z = ids::KtZvk;
namespace c = ids::Zvk;
using zahlung::kKlasseEinziehen;
using zahlung::kKlasseScheck;
using zahlung::kKlasseZahlen;
using zahlung::kKlasseZurueckgestellt;

namespace {

// Marks that markZ writes to tDlgOk: 8 for a line that shares account and class with another line,
// 7 for a line that stands alone.
constexpr char kZGemeinsam = 8, kZAllein = 7;
// The command ids that reach the window as clicks.
constexpr WORD kAlleZahlen = 1406, kAlleScheck = 1407, kAlleEinziehen = 1408, kAlleZurueck = 1409;
constexpr WORD kReportZahlungen = 1429, kReportLastschriften = 1430;
constexpr WORD kScrollTop = 6801, kScrollEnd = 6802;
// These four ids have to stay contiguous and in this order, because OnClick tests them as one
// range from kSkontoBetrag to kNachKonto.
constexpr WORD kSkontoBetrag = 3001, kSkontoProzent = 3002, kNachWaehrung = 3003, kNachKonto = 3004;
constexpr int kAccelerators = 0;
// Must differ from 0, 1 and 2, since open takes those as a stored answer and skips the question.
constexpr LONG kIntroUnset = 10;

// Reads a profile value and falls back if there is none. The optional flag separates a stored
// value that equals the fallback from a missing one, which the result alone cannot show.
LONG profileLong(HWND window, const char* name, LONG fallback, bool* present = nullptr)
{
    LONG value = fallback;
    const bool found = RegistryGetValue(window, ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
    if (present) *present = found;
    return found ? value : fallback;
}

void setProfileLong(HWND window, const char* name, LONG value)
{
    RegistrySetValue(window, ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
}

// The one-shot values a caller sets just before it starts the module.
void resetOneShots(HWND window)
{
    setProfileLong(window, kToDoAutoStart, 0);
    setProfileLong(window, kOhneIntroZL, 0);
    // Goes back to 10 and not to 0, because 0 would start the payment list with a proposal at the
    // next opening.
    setProfileLong(window, kVorschlagIntro, kIntroUnset);
}

int today_year()
{
    tagKDATE today{};
    GetCurDate(&today);
    return today.year;
}

}  // namespace

// The single instance is created at the first call and lives on between openings. State from the
// last session therefore stays unless close or open sets it again; kind_, for example, is left as
// it was and serves as the starting list when no start value names one.
Workspace& TheWorkspace()
{
    static Workspace workspace;
    return workspace;
}

// ---------------------------------------------------------------- rows

bool Workspace::readRow(int index) { return index >= 0 && DlgTableGetRecord(m_hWnd, kListenGrid, row(), index) >= 0; }
// Stores the shared buffer row() as a whole. The pattern is readRow(i), change fields,
// writeRow(i): without the read, or with another read in between, the data of a different line
// would land here. Helpers such as complete, hasLine and markZ also load lines into that buffer.
void Workspace::writeRow(int index) { DlgTableSetRecord(m_hWnd, kListenGrid, row(), index); }
int Workspace::current() const { return DlgTableGetCurIndex(m_hWnd, kListenGrid); }
int Workspace::rows() const { return DlgTableGetSize(m_hWnd, kListenGrid); }
void Workspace::setState(int index, WORD field, int state)
{
    DlgTableItemSetState(m_hWnd, kListenGrid, static_cast<WORD>(index), field, static_cast<BYTE>(state));
}

// A line counts as complete with an account, an item number and an amount other than zero. After a
// true result the line is still in row(), and saveList copies it from there. An index out of range
// is simply not complete.
bool Workspace::complete(int index)
{
    return readRow(index) && !qvx::TextField(row(), z::tDlgKonto).empty() &&
           !qvx::TextField(row(), z::tDlgOpNr).empty() && qvx::MoneyField(row(), z::tDlgZahlBetrag).Value() != 0;
}

// Opens and closes the archive for each question. An archive that cannot be opened counts as one
// without text.
bool Workspace::archiveHasText(const std::string& account)
{
    ktzvk::CVZArchiv archiv;
    if (!archiv.Init(mainWindow_)) return false;
    const bool has = archiv.GibtsVZweck(account) != 0;
    archiv.Close();
    return has;
}

// ---------------------------------------------------------------- opening

void Workspace::firstStart()
{
    // Repeats until a house bank exists or the user declines. The table is opened anew in each
    // pass, so a bank entered in the browser is found by the next dbGetFirst and ends the loop.
    for (;;) {
        qvx::RecordPtr bank(dbCreateOpenRecord(mainWindow_, nullptr, "*sHBank", ktutils::kOpenRead));
        if (bank && dbGetFirst(bank.get(), ids::KtrWin::hbNummer)) return;
        CDlg question;
        if (!question.Open(mainWindow_, Instance(), "ZvkErstStart") || question.Run() != IDOK) return;
        LONG number = 0;
        BrowseHausbank(mainWindow_, &number, nullptr);
    }
}

// Lets the user pick the starting list. If the dialog cannot be opened or is cancelled, intro_
// keeps the 2 that open gave it, and no proposal is started.
void Workspace::introChoice()
{
    qvx::RecordPtr choice(CreateRecord(mainWindow_, Instance(), 5016));
    CDlg dialog;
    if (!choice || !dialog.Open(mainWindow_, Instance(), "ZVIntroAlt")) return;
    ktfibu::FillChoiceList(dialog.GetSafeHwnd(), choice.get(), d::ListVorschl);
    qvx::SetLongField(choice.get(), d::ListVorschl, intro_);
    dialog.SetRecord(choice.get());
    if (dialog.Run() != IDOK) return;
    dialog.GetRecord(choice.get());
    intro_ = static_cast<int>(qvx::LongField(choice.get(), d::ListVorschl));
}

// Returns 1 when the workspace stands and 0 when a step failed. The one-shot values are reset on
// each way out, failures included, so that they cannot steer the next start.
LONG Workspace::open(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    // The same record layout as the table behind the list, which lets reload and saveList copy
    // between the two with CopyRecordFields.
    row_.reset(CreateRecord(mainWindow, ktzvk::Instance(), "$DlgDaten"));
    sums_.reset(CreateRecord(mainWindow, Instance(), 5015));
    if (!row_ || !sums_ || !Open(mainWindow, Instance(), "DlgZVK")) {
        row_.reset();
        resetOneShots(mainWindow);
        return 0;
    }
    DlgItemShow(m_hWnd, d::itZvkAnker, FALSE);
    DlgAutoSizeBegin(m_hWnd, d::itZvkAnker);
    SetMainDialog(mainWindow, m_hWnd, kAccelerators);

    // 1 and 2 fix the list to start with, 3 suppresses the plain display of the list further down,
    // and each value other than 0 skips the question in introChoice.
    const LONG ohneIntro = profileLong(mainWindow, kOhneIntroZL, 0);
    if (ohneIntro == 1) kind_ = zahlung::kZahlungsliste;
    if (ohneIntro == 2) kind_ = zahlung::kLastschriftliste;
    firstStart();

    ktutils::GreyPortalMenu(mainWindow, GetModuleRights(mainWindow, 0));
    const bool swiss = KtGetLand(mainWindow) == ktutils::kSchweiz;
    if (swiss) {
        for (WORD item : {kNachWaehrung, kNachKonto, d::itSummeEuroText, d::tDlgSummeEuro, d::itAusfEuroText,
                          d::tDlgSummeEuroAusf})
            DlgItemShow(m_hWnd, item, FALSE);
    } else {
        char local[ktutils::kWaehrungCodeSize] = {}, euro[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(0, local);
        KtGetWaehrungCode(1, euro);
        SetItemValue(d::itSummeText, QVT_TEXT, Formatted(d::sGesSumme, local).c_str());
        SetItemValue(d::itAusfText, QVT_TEXT, Formatted(d::sAusfSumme, local).c_str());
        SetItemValue(d::itSummeEuroText, QVT_TEXT, Formatted(d::sGesSumme, euro).c_str());
        SetItemValue(d::itAusfEuroText, QVT_TEXT, Formatted(d::sAusfSumme, euro).c_str());
        // A company that keeps its books in euro has no amounts in the old
        // national currency: its totals are not shown.
        if (ktutils::ChartLedgerCurrency(mainWindow) != 0)
            for (WORD item : {d::itSummeText, d::itSummeLokal, d::itAusfText, d::itAusfLokal})
                DlgItemShow(m_hWnd, item, FALSE);
        CheckButton(kNachWaehrung, TRUE);
    }
    // reload reads the sort order from this button, so one of the two must be checked before the
    // first showList.
    if (!swiss) CheckButton(kNachWaehrung, TRUE);
    else CheckButton(kNachKonto, TRUE);
    MenuDeleteItem(mainWindow, 1431);
    if (!ZvkMitBtx(mainWindow)) {
        MenuDeleteItem(mainWindow, c::cmdExtras_BTXSTRUpdate);
        MenuDeleteItem(mainWindow, c::cmdExtras_BTXAZDatum);
    }
    // The status is raised to 1 only after the takeover succeeded. With a failure it stays below 1
    // and the takeover is tried again at the next opening.
    LONG status = 0;
    if (ktzvk::ZvkGetUpdateStatus(mainWindow, &status) && status < 1 && zahlung::ZListUebernehmen(mainWindow))
        ktzvk::ZvkSetUpdateStatus(mainWindow, 1);
    zahlung::ZahlungsTabellenAnlegen(mainWindow);
    if (profileLong(mainWindow, kAutoAppend, 0)) zahlung::StapelUebernehmen(mainWindow);

    // The mere presence of this value switches the check off; what it holds does not matter, so a
    // stored 0 has the same effect as a stored 1.
    bool noCheck = false;
    profileLong(mainWindow, kNoCheckManOP, 0, &noCheck);
    noCheckManOP_ = noCheck;
    autoSeek_ = profileLong(mainWindow, kAutoSeek, 255);
    const LONG autoStart = profileLong(mainWindow, kToDoAutoStart, 0);
    bool introPresent = false;
    const LONG intro = profileLong(mainWindow, kVorschlagIntro, kIntroUnset, &introPresent);
    if (!introPresent) {
        setProfileLong(mainWindow, kVorschlagIntro, kIntroUnset);
        LogMsg(-1, "ZVKVorschlagIntro in Reg geschrieben");
    }
    // Reduces the value to three cases. The unset 10 becomes 2 and, as 10 is none of 0, 1 and 2,
    // also brings up the question below; a stored 2 becomes 2 as well but asks nothing.
    intro_ = intro == 0 ? 0 : intro == 1 ? 1 : 2;
    if (ohneIntro == 0 && autoStart == 0 && intro != 0 && intro != 1 && intro != 2) introChoice();

    if (!FibuInit(mainWindow)) {
        close();
        resetOneShots(mainWindow);
        return 0;
    }
    if (!zahlung::ZvkInit(mainWindow)) {
        FibuExit(mainWindow);
        close();
        resetOneShots(mainWindow);
        return 0;
    }
    if (ohneIntro != 3) showList(kind_);
    // 0 leads to the payment list and 1 to the debit list, whatever kind_ was before. Without an
    // auto start the proposal begins at once, and newProposal shows the list itself; with one the
    // list is just shown. With 2 the display from the line above stands.
    if (intro_ == 0 || intro_ == 1) {
        kind_ = intro_ == 0 ? zahlung::kZahlungsliste : zahlung::kLastschriftliste;
        if (autoStart == 0)
            newProposal();
        else
            showList(kind_);
    }
    resetOneShots(mainWindow);
    refreshStatus();
    return 1;
}

// Does nothing without a window. The order matters: saveList reads the grid and needs row_, so it
// must run before Close and before the records are released.
void Workspace::close()
{
    if (!m_hWnd) return;
    // The host closes the module without asking first: the grid's lines
    // are stored as the query before the end would store them.
    if (!savedAtQueryEnd_) saveList();
    RemoveMainDialog(mainWindow_);
    Close();
    FibuExit(mainWindow_);
    zahlung::ZvkExit(mainWindow_);
    resetOneShots(mainWindow_);
    row_.reset();
    sums_.reset();
    loaded_ = false;
    refused_ = savedAtQueryEnd_ = false;
}

// Returning 0 refuses the end, which happens when the list could not be saved. After a successful
// save the flag makes further queries, and the save in close, pass without storing again.
LONG Workspace::queryEnd()
{
    if (!m_hWnd || savedAtQueryEnd_) return 1;
    if (!saveList()) return 0;
    savedAtQueryEnd_ = true;
    return 1;
}

// ---------------------------------------------------------------- the list

void Workspace::readDisplayFlag()
{
    qvx::RecordPtr konst(CreateRecord(mainWindow_, ktzvk::Instance(), "$sZvkK"));
    // The stored flag is "discount as amount"; a missing row shows percent.
    percent_ = true;
    // The flag is kept separately for the two lists and means the opposite of percent_: a stored 1
    // gives amounts, a stored 0 gives percent.
    if (konst && ktzvk::ZvkReadKonst(mainWindow_, konst.get()))
        percent_ = !qvx::LongField(konst.get(), kind_ ? z::FKZvkZahlSktoBetrag : z::FKZvkLastSktoBetrag);
}

// Switches to the list of this kind and rebuilds it from the database. Grid changes that are not
// stored yet are lost here, so commands that must keep them call saveList first. A kind other than
// 0 selects the texts and settings of the payment list.
void Workspace::showList(int kind)
{
    kind_ = kind;
    totals_[0] = totals_[1] = executedTotals_[0] = executedTotals_[1] = Currency();
    for (int pane = 0; pane < 3; ++pane) StatusSetText(mainWindow_, pane, "");
    MenuCheckItem(mainWindow_, c::cmdQVX_EditZahlList, kind_ == zahlung::kZahlungsliste);
    MenuCheckItem(mainWindow_, c::cmdQVX_EditLastList, kind_ == zahlung::kLastschriftliste);
    // Has to come before reload, whose formatColumns picks the mask of the discount column by
    // percent_.
    readDisplayFlag();
    CheckButton(kSkontoProzent, percent_);
    CheckButton(kSkontoBetrag, !percent_);
    SetWindowText(mainWindow_, Text(kind_ ? d::sZahlungsliste : d::sLastschriftliste));
    MenuSetItemText(mainWindow_, c::cmdQVX_EditMakeList,
                    Text(kind_ ? d::sMenuZahlungsvorschlaege : d::sMenuLastschriftvorschlaege).c_str());
    MenuSetItemText(mainWindow_, c::cmdQVX_EditDoList,
                    Text(kind_ ? d::sMenuZahlungenAusfuehren : d::sMenuLastschriftenAusfuehren).c_str());
    MenuSetItemText(mainWindow_, c::cmdQVX_EditKonto, Text(kind_ ? d::sMenuLieferant : d::sMenuKunde).c_str());
    reload();
}

// Sets the mask on the control behind a column. A field without a column control is passed over.
void SetColumnMask(HWND grid, WORD field, const std::string& mask)
{
    TableFieldInfo info;
    if (TableGetFieldInfo(grid, TableGetFieldIndex(grid, field), &info) && info.control)
        WindowSetFormat(info.control, mask.c_str());
}

// Builds the choice list of currency codes. With the codes DEM and EUR the result is
// "$0$[DEM;EUR]". The codes must follow the order of their numbers, because tDlgWaehrungNr holds a
// number and the place in the list has to match it.
std::string WaehrungsAuswahl()
{
    std::string currencies = "$0$[";
    for (int i = 0; i < KtGetWaehrungCount(); ++i) {
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(i, code);
        currencies += std::string(i ? ";" : "") + code;
    }
    return currencies + "]";
}

// Depends on kind_ and percent_ and must run again after either changes; reload and
// setDiscountDisplay see to that. The class drop-down is cleared first, as repeated calls would
// otherwise add its entries twice.
void Workspace::formatColumns()
{
    HWND grid = GetItem(kListenGrid);
    const auto setMask = [&](WORD field, const std::string& mask) { SetColumnMask(grid, field, mask); };
    // The currencies of the company and the classes, by their numbers.
    setMask(z::tDlgWaehrungNr, WaehrungsAuswahl());
    // The class's drop-down offers the classes of this list, each with its
    // number.
    DlgTableComboClear(m_hWnd, kListenGrid, z::tDlgZahlArt);
    for (LONG klasse : ktzvk::ZKlassen(kind_ ? 2 : 1))
        DlgTableComboAdd(m_hWnd, kListenGrid, z::tDlgZahlArt, ktzvk::ZKlasseEintrag(mainWindow_, klasse).c_str(),
                         static_cast<WORD>(klasse));
    // The bounds in the mask fit the form shown: 0 to 100 for percent, -1000000 to 1000000 for
    // amounts. A mask left over from the other form would apply the wrong range.
    setMask(z::tDlgSkontoSatz, percent_ ? "$FZC$W[0;100]$SR" : "$FZC$W[-1000000;1000000]$SR");
    setMask(z::tDlgKonto, kind_ ? "$SB$SU$FK$L[7]$C[KDAM#]$SI" : "$SB$SU$FK$L[7]$C[DKAM#]$SI");
    KontoBrowserAnhaengen(m_hWnd, kListenGrid, z::tDlgKonto, "KDMR", kind_ ? 'K' : 'D', false);
}

// Fills the grid in two passes: first all lines from the query, then cell states, group ends and
// marks, which need the neighbouring lines to be present. While loaded_ is false, rowChanged
// removes no line and OnTableNewRow appends none, so events during the filling cannot disturb the
// list.
void Workspace::reload()
{
    loaded_ = false;
    DlgTableClear(m_hWnd, kListenGrid);
    qvx::RecordPtr lines(CreateRecord(mainWindow_, ktzvk::Instance(), "$DlgDaten"));
    LONG sorted = 0;
    GetItemValue(kNachWaehrung, QVT_LONG, &sorted);
    const char* query = sorted ? zahlung::sql::kZeilenNachWaehrung : zahlung::sql::kZeilenNachKonto;
    const bool euro = zahlung::AlteWaehrungInEuro(mainWindow_);
    if (lines && dbOpenQuerySQL(lines.get(), ktutils::kOpenRead, query, {kind_})) {
        for (bool ok = dbStepFirst(lines.get()); ok; ok = dbStepNext(lines.get())) {
            const LONG waehrung = qvx::LongField(lines.get(), z::tDlgWaehrungNr);
            if (waehrung != 0 && waehrung != 1) LogMsg(-1, "LoadTable: Keine Fremdwaehrungen!");
            CopyRecordFields(row(), lines.get());
            // The table holds the line as it was; the next save stores it in
            // the euro.
            if (waehrung == zahlung::kAlteWaehrung && euro) {
                // Amount and currency number have to change together. If the number stayed the old
                // one, the next load after a save would convert the amount a second time.
                qvx::SetMoneyField(row(), z::tDlgZahlBetrag,
                                   zahlung::InEuro(qvx::MoneyField(row(), z::tDlgZahlBetrag), zahlung::kAlteWaehrung));
                qvx::SetLongField(row(), z::tDlgWaehrungNr, zahlung::kEuro);
            }
            const int index = DlgTableAddRecord(m_hWnd, kListenGrid, row(), -1);
            // Lines with tDlgHasOP set keep the currency they came with; the cell is locked.
            if (index >= 0 && qvx::LongField(row(), z::tDlgHasOP)) setState(index, z::tDlgWaehrungNr, kZelleNurLesen);
        }
    }
    recomputeTotals();
    std::string previous;
    bool anyComplete = false;
    for (int i = 0; i < rows(); ++i) {
        if (!readRow(i)) continue;
        const std::string account = qvx::TextField(row(), z::tDlgKonto);
        // Compares each line with the one above. For the accounts K1, K1, K2 the first line gets a
        // read-only account cell, the second is set to kZelleGezeigt for account and name, and the
        // third closes the group by setting the end style on line index 1.
        if (!account.empty() && !qvx::TextField(row(), z::tDlgOpNr).empty()) {
            anyComplete = true;
            setState(i, z::tDlgKonto, account == previous ? kZelleGezeigt : kZelleNurLesen);
            if (account == previous) setState(i, z::tDlgKurzBez, kZelleGezeigt);
            // The last line of an account closes its group.
            if (account != previous && i > 0) DlgTableSetStyle(m_hWnd, kListenGrid, i - 1, qvx::TRS_GROUPEND, TRUE);
        }
        previous = account;
        // With nothing left open on the item there is no base for a discount, so the cell is
        // locked.
        if (qvx::MoneyField(row(), z::tDlgOpRestBetrag).Value() == 0) setState(i, z::tDlgSkontoSatz, kZelleNurLesen);
        if (archiveHasText(account)) {
            // The change must be written to the grid before markZ runs, because markZ loads the
            // line again and would overwrite it in the buffer.
            qvx::SetLongField(row(), z::tDlgVZ, 1);
            writeRow(i);
        }
        markZ(i);
    }
    // Gives the user a line to type in when the list is empty or no line has both account and item
    // number. The amount plays no part in this test, unlike in complete.
    if (rows() == 0 || !anyComplete) appendEmptyLine();
    formatColumns();
    const int last = rows() - 1;
    // The focus goes to the account while the item number is missing, otherwise straight to the
    // amount.
    if (last >= 0 && readRow(last))
        DlgTableItemPostSetFocus(m_hWnd, kListenGrid, static_cast<WORD>(last),
                                 qvx::TextField(row(), z::tDlgOpNr).empty() ? z::tDlgKonto : z::tDlgZahlBetrag);
    loaded_ = true;
    enableLineCommands();
}

// Looser than complete: an account or an item number alone is enough, so a line that is half typed
// already enables the commands.
bool Workspace::hasLine()
{
    for (int i = 0; i < rows(); ++i)
        if (readRow(i) && (!qvx::TextField(row(), z::tDlgKonto).empty() || !qvx::TextField(row(), z::tDlgOpNr).empty()))
            return true;
    return false;
}

// The commands on the list's lines are greyed while it has none (the empty
// line at its end is none); the classes for all lines by the list's kind.
void Workspace::enableLineCommands()
{
    const bool any = hasLine();
    for (UINT id : std::initializer_list<UINT>{c::cmdQVX_EditDeleteLine, c::cmdQVX_ShowZahlung, c::cmdQVX_ZListSort,
                                              kAlleZurueck})
        MenuEnableItem(mainWindow_, id, any);
    MenuEnableItem(mainWindow_, kAlleEinziehen, any && kind_ == zahlung::kLastschriftliste);
    MenuEnableItem(mainWindow_, kAlleZahlen, any && kind_ == zahlung::kZahlungsliste);
    MenuEnableItem(mainWindow_, kAlleScheck, any && kind_ == zahlung::kZahlungsliste);
}

// Appends a line for typing and moves the focus to its account. The buffer is cleared first
// because it still holds the line read last. The two commands that need an account or an open item
// are disabled, as the new line has neither yet.
void Workspace::appendEmptyLine()
{
    ClearRecord(row());
    qvx::SetLongField(row(), z::tDlgZahlLast, kind_);
    // A line typed in is in the ledger's currency until the user picks
    // another (index 0 is the national currency, the mark in a euro company).
    LONG ledgerCurrency = 0;
    if (FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency))
        qvx::SetLongField(row(), z::tDlgWaehrungNr, ledgerCurrency);
    const int index = DlgTableAddRecord(m_hWnd, kListenGrid, row(), -1);
    if (index < 0) return;
    setState(index, z::tDlgWaehrungNr, kZelleEditierbar);
    DlgTableItemPostSetFocus(m_hWnd, kListenGrid, static_cast<WORD>(index), z::tDlgKonto);
    MenuEnableItem(mainWindow_, c::cmdQVX_EditKonto, FALSE);
    MenuEnableItem(mainWindow_, c::cmdQVX_ShowOpHist, FALSE);
}

// Looks for one other line with the same account and class and marks both, or marks the line as
// standing alone. A third line of the same account is not touched here; reload reaches it by
// calling this for each line.
void Workspace::markZ(int index)
{
    if (!readRow(index)) return;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    const LONG klasse = qvx::LongField(row(), z::tDlgZahlArt);
    int partner = -1;
    std::vector<int> order;
    // Neighbours are tried first, then the rest from the top. For index 3 of 6 lines the order is
    // 4, 2, 0, 1, 5. The first match ends the search.
    if (index + 1 < rows()) order.push_back(index + 1);
    if (index > 0) order.push_back(index - 1);
    for (int i = 0; i < rows(); ++i)
        if (i != index && i != index + 1 && i != index - 1) order.push_back(i);
    for (int i : order) {
        if (!readRow(i)) continue;
        // Lines without an account never pair with each other, even if their classes agree.
        if (!account.empty() && qvx::TextField(row(), z::tDlgKonto) == account &&
            qvx::LongField(row(), z::tDlgZahlArt) == klasse) {
            partner = i;
            break;
        }
    }
    const char mark = partner >= 0 ? kZGemeinsam : kZAllein;
    // One state serves both lines, since a partner has the same account and therefore the same
    // archive text.
    const int state = archiveHasText(account) ? kZelleMarke : kZelleNurLesen;
    for (int i : {index, partner}) {
        // The line must be read again: the search has left some other line in the shared buffer. A
        // partner of -1, meaning none was found, is passed over.
        if (i < 0 || !readRow(i)) continue;
        SetFieldValue(row(), z::tDlgOk, &mark);
        writeRow(i);
        setState(i, z::tDlgOk, state);
    }
}

// ---------------------------------------------------------------- totals

void Workspace::recomputeTotals()
{
    // Sums from zero over the whole grid. Index 0 is the national currency and 1 the euro. Each
    // line also records the amount and currency that went into the sums, and updateRowTotals needs
    // these to take them out again later.
    totals_[0] = totals_[1] = executedTotals_[0] = executedTotals_[1] = Currency();
    for (int i = 0; i < rows(); ++i) {
        if (!readRow(i)) continue;
        const LONG waehrung = qvx::LongField(row(), z::tDlgWaehrungNr);
        if (waehrung == -1) return;
        // The currency number is the index into arrays of two, so other values must be caught
        // before it is used.
        if (waehrung != 0 && waehrung != 1) {
            LogMsg(-1, "Update Summen: keine Fremdwährungen!");
            return;
        }
        const Currency betrag = qvx::MoneyField(row(), z::tDlgZahlBetrag);
        totals_[waehrung] += betrag;
        // A deferred line counts in the total but not in the executed one. With 100 to pay and 50
        // deferred, both in euro, totals_[1] is 150 and executedTotals_[1] is 100.
        if (qvx::LongField(row(), z::tDlgZahlArt) != kKlasseZurueckgestellt) executedTotals_[waehrung] += betrag;
        qvx::SetMoneyField(row(), z::tDlgTmpZahlBetrag, betrag);
        qvx::SetLongField(row(), z::tDlgTmpWaehrungNr, waehrung);
        writeRow(i);
    }
    showTotals();
}

// Corrects the sums after an edit of one line without going through the grid. It adds the new
// amount and subtracts the recorded one: a line changed from 100 in currency 0 to 60 in currency 1
// adds 60 to totals_[1] and takes 100 from totals_[0].
void Workspace::updateRowTotals(int index)
{
    if (!readRow(index)) return;
    const Currency betrag = qvx::MoneyField(row(), z::tDlgZahlBetrag);
    const LONG waehrung = qvx::LongField(row(), z::tDlgWaehrungNr);
    const Currency alt = qvx::MoneyField(row(), z::tDlgTmpZahlBetrag);
    const LONG altWaehrung = qvx::LongField(row(), z::tDlgTmpWaehrungNr);
    if (betrag == alt && waehrung == altWaehrung) {
        showTotals();
        return;
    }
    // Both numbers serve as array indexes below, so the recorded one is checked as well as the new
    // one.
    if (waehrung < 0 || waehrung > 1 || altWaehrung < 0 || altWaehrung > 1) {
        LogMsg(-1, "Update Summen: keine Fremdwährungen!");
        return;
    }
    // The new values become the record for the next edit. Without this the same difference would
    // be booked again at the next call.
    qvx::SetMoneyField(row(), z::tDlgTmpZahlBetrag, betrag);
    qvx::SetLongField(row(), z::tDlgTmpWaehrungNr, waehrung);
    writeRow(index);
    totals_[waehrung] += betrag;
    totals_[altWaehrung] -= alt;
    if (qvx::LongField(row(), z::tDlgZahlArt) != kKlasseZurueckgestellt) {
        executedTotals_[waehrung] += betrag;
        executedTotals_[altWaehrung] -= alt;
    }
    showTotals();
}

void Workspace::showTotals()
{
    qvx::SetMoneyField(sums_.get(), d::tDlgSummeLokal, totals_[0]);
    qvx::SetMoneyField(sums_.get(), d::tDlgSummeLokalAusf, executedTotals_[0]);
    qvx::SetMoneyField(sums_.get(), d::tDlgSummeEuro, totals_[1]);
    qvx::SetMoneyField(sums_.get(), d::tDlgSummeEuroAusf, executedTotals_[1]);
    SetRecord(sums_.get());
}

void Workspace::refreshStatus()
{
    enableLineCommands();
    // Cleared before the early returns, so that an empty or missing line does not leave the name
    // and balance of the previous one standing.
    for (int pane = 0; pane < 3; ++pane) StatusSetText(mainWindow_, pane, "");
    const int index = current();
    if (!readRow(index)) return;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    if (account.empty()) return;
    bool found = true;
    // autoSeek_ is a bit mask: 2 looks up the name, 1 adds the balance of the current year. The
    // balance is nested in the name lookup, so 3 shows both, 2 just the name, and 1 alone shows
    // neither. The default of 255 has both bits set.
    if (autoSeek_ & 2) {
        const std::string name = ktmain2::PersKtoKurzbez(mainWindow_, account);
        found = !name.empty();
        if (!found) {
            StatusSetText(mainWindow_, 0, Text(d::sUngueltigesKonto).c_str());
        } else {
            StatusSetText(mainWindow_, 1, name.c_str());
            if (autoSeek_ & 1) {
                Currency saldo;
                std::string ignored;
                GetKontoInfo(mainWindow_, account.c_str(), today_year(), &saldo, &ignored, nullptr, nullptr, nullptr,
                             nullptr, TRUE);
                StatusSetText(mainWindow_, 2, saldo.ToStr(2, 1).c_str());
            }
        }
    }
    // Without the name lookup found stays true, and the command is offered although the account
    // was not checked.
    MenuEnableItem(mainWindow_, c::cmdQVX_EditKonto, found);
    MenuEnableItem(mainWindow_, c::cmdQVX_ShowOpHist, qvx::MoneyField(row(), z::tDlgOpRestBetrag).Value() != 0);
}

// ---------------------------------------------------------------- checks and saving

bool Workspace::accountText(std::string* text, int line)
{
    if (text->empty()) return false;
    // Normalises a typed account in place. "s1200" is taken with the class letter S, while "1200"
    // has no letter and is passed on as class S too.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>((*text)[0])));
    // A letter counts as a class only with something after it. A lone "S" is therefore tested as a
    // digit and rejected.
    const bool letter = std::string("ADKMS").find(first) != std::string::npos && text->size() > 1;
    for (std::size_t i = letter ? 1 : 0; i < text->size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>((*text)[i]))) return false;
    const std::string formatted = ktmain2::StoredAccountNumber(*text, letter ? first : 'S');
    if (formatted.empty()) return false;
    *text = formatted;
    // Only accounts of class S need the further check; the other classes are accepted once they
    // have been formatted.
    return formatted[0] != 'S' || SachkontoZulaessig(mainWindow_, formatted, line);
}

bool Workspace::lineCheck()
{
    // Checks just the current line, and there just one case: an account accepted by
    // IstAdresseOderMitarbeiter whose item number begins with S or s. That item must then pass
    // accountText as an account. Anything else passes, including having no current line.
    const int index = current();
    if (!readRow(index)) return true;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    std::string item = qvx::TextField(row(), z::tDlgOpNr);
    if (!IstAdresseOderMitarbeiter(account) || item.empty() || (item[0] != 'S' && item[0] != 's')) return true;
    return accountText(&item, index);
}

bool Workspace::saveList()
{
    if (!lineCheck()) return false;
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow_, ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    // Deleting the old list and storing the new one form one transaction. If a single store fails,
    // the abort brings back the list as it was, and the caller gets false.
    if (!table || !dbBeginTrans(mainWindow_)) return false;
    bool ok = dbCommandSQL(mainWindow_, zahlung::sql::kListeLoeschen, {kind_}) != 0;
    for (int i = 0; ok && i < rows(); ++i) {
        // Incomplete lines are not stored and so are gone after the next reload. For a complete
        // one, the call has already loaded the line that is copied next.
        if (!complete(i)) continue;
        CopyRecordFields(table.get(), row());
        qvx::SetLongField(table.get(), z::tDlgZahlLast, kind_);
        ok = dbStore(table.get(), z::tDlgIndex) != 0;
    }
    if (!ok) {
        dbAbortTrans(mainWindow_);
        return false;
    }
    if (!dbEndTrans(mainWindow_)) return false;
    // Runs after the list is committed, and the result does not depend on it: an archive that
    // cannot be opened still leaves the save successful.
    ktzvk::CVZArchiv archiv;
    if (archiv.Init(mainWindow_)) {
        archiv.UpdateVZs();
        archiv.Close();
    }
    return true;
}

// ---------------------------------------------------------------- commands

bool Workspace::newProposal()
{
    // Starts from the stored list, without saving the grid; toolbar does that before it calls. If
    // GetZVorschlag returns false, this display stays. Otherwise the second showList reads the
    // table again, so that the grid matches what is stored by then.
    showList(kind_);
    int count = 0;
    if (!zahlung::GetZVorschlag(mainWindow_, kind_, &count)) return false;
    showList(kind_);
    if (count)
        Message(mainWindow_, ktutils::kInfoBox,
                Formatted(d::sUebernommen, count, Text(kind_ ? d::sZahlungenN : d::sLastschriftenN).c_str()));
    else
        Message(mainWindow_, ktutils::kInfoBox,
                Formatted(d::sKeineGefunden, Text(kind_ ? d::sZahlungen : d::sLastschriften).c_str()));
    // Refills the discount column in the form chosen for this list, percent or amount, from the
    // values each line carries.
    setDiscountDisplay(percent_);
    return true;
}

void Workspace::deleteLines()
{
    const int size = rows();
    if (size <= 0) return;
    // A negative count is raised to 0, because converted to an unsigned size it would become
    // enormous.
    std::vector<LONG> selected(static_cast<std::size_t>(std::max<LONG>(DlgTableGetSelCount(m_hWnd, kListenGrid), 0)));
    if (!selected.empty()) DlgTableGetSel(m_hWnd, kListenGrid, static_cast<int>(selected.size()), selected.data());
    // With nothing selected the command applies to the current line.
    if (selected.empty() && current() >= 0) selected.push_back(current());
    // The empty line at the end of the list is no line to delete.
    std::erase_if(selected, [this](LONG i) {
        return readRow(static_cast<int>(i)) && qvx::TextField(row(), z::tDlgKonto).empty() &&
               qvx::TextField(row(), z::tDlgOpNr).empty();
    });
    if (selected.empty()) return;
    if (Message(mainWindow_, ktutils::kOkCancelBox, Formatted(d::sZeilenLoeschen, static_cast<int>(selected.size()))) !=
        IDOK)
        return;
    std::sort(selected.begin(), selected.end());
    // An unfinished last line is not saved; the reload appends a new one.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) DlgTableDelIndex(m_hWnd, kListenGrid, static_cast<int>(*it));
    // Storing the remaining lines is what removes the deleted ones from the table; reload then
    // rebuilds groups, marks and totals.
    saveList();
    reload();
}

// Gives all lines the same class, provided classOffered accepts it. The full recount is needed
// because changing to or from the deferred class moves amounts in or out of the executed totals.
void Workspace::setAllClasses(LONG klasse)
{
    if (!classOffered(klasse)) return;
    for (int i = 0; i < rows(); ++i) {
        if (!readRow(i)) continue;
        qvx::SetLongField(row(), z::tDlgZahlArt, klasse);
        qvx::SetLongField(row(), z::tDlgTmpZahlArt, klasse);
        writeRow(i);
    }
    recomputeTotals();
}

// Each line carries both forms of the discount, and the visible column takes one of them:
// tDlgTmpSkontoSatz for percent, tDlgTmpSkontoBetrag for amounts. The columns are formatted
// afterwards, since the allowed range changes with the form.
void Workspace::setDiscountDisplay(bool percent)
{
    percent_ = percent;
    for (int i = 0; i < rows(); ++i) {
        if (!readRow(i)) continue;
        qvx::SetMoneyField(row(), z::tDlgSkontoSatz,
                           qvx::MoneyField(row(), percent ? z::tDlgTmpSkontoSatz : z::tDlgTmpSkontoBetrag));
        writeRow(i);
    }
    formatColumns();
}

void Workspace::editAccount()
{
    if (!readRow(current())) return;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    if (account.empty()) return;
    // The person is loaded from the database into a record of its own, so row() is untouched. The
    // update is made only if the account was found and the editor reported success.
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!person) return;
    SetFieldValue(person.get(), ids::KtrWin::PersKtoNummer, account.c_str());
    if (dbFind(person.get(), ids::KtrWin::PersKtoNummer) && EditPersKtoEx(mainWindow_, person.get(), 2, nullptr))
        dbUpdate(person.get(), ids::KtrWin::PersKtoNummer);
}

void Workspace::editOpenItem()
{
    const int index = current();
    if (!readRow(index)) return;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    const std::string item = qvx::TextField(row(), z::tDlgOpNr);
    if (!IstPersonenkonto(account) || !EditOpo(mainWindow_, account.c_str(), item.c_str())) return;
    ktfibu::OpoDetails details;
    BOOL settled = FALSE;
    // The item is read again after the edit because its reference may have changed. An empty
    // reference or a failed lookup leaves the line as it was.
    if (GetOpoEx(mainWindow_, account.c_str(), item.c_str(), &settled, &details) && !details.refNr.empty()) {
        SetFieldValue(row(), z::tDlgOpRefNr, details.refNr.c_str());
        writeRow(index);
    }
}

// Called when a check or a save stopped a command. The flag makes the next guarded command or
// click return 0 once. For the two list commands the menu check is removed, because showList,
// which sets it for the list on display, was not reached.
LONG Workspace::refuse(UINT commandId)
{
    refused_ = true;
    if (commandId == c::cmdQVX_EditZahlList || commandId == c::cmdQVX_EditLastList)
        MenuCheckItem(mainWindow_, commandId, FALSE);
    return 0;
}

LONG Workspace::toolbar(UINT id)
{
    if (!m_hWnd) return 0;
    // Ids outside this window's range, and those not in the table below, return 1 without any
    // action here.
    if (id < 1400 || id > 1432) return 1;
    const bool inTable = id == 1400 || id == 1401 || id == 1402 || id == 1403 || id == 1404 || id == 1405 ||
                         (id >= 1410 && id <= 1414) || id == 1432;
    if (!inTable) return 1;
    // Consumes the flag left by refuse. Deleting lines is exempt, so a line that fails its check
    // can still be removed.
    if (id != c::cmdQVX_EditDeleteLine && refused_) {
        refused_ = false;
        return 0;
    }
    // Commands that rebuild the list or work on the stored one call saveList first, which includes
    // lineCheck. Those that leave the list in place call lineCheck alone.
    switch (id) {
    case c::cmdQVX_EditMakeList:
        if (!saveList()) return refuse(id);
        newProposal();
        return 1;
    case c::cmdQVX_EditDeleteLine: deleteLines(); return 1;
    case c::cmdQVX_EditKonto:
        if (!lineCheck()) return refuse(id);
        editAccount();
        return 1;
    case c::cmdQVX_ShowZahlung:
        if (!lineCheck()) return refuse(id);
        preview();
        return 1;
    case c::cmdQVX_ShowOpHist:
        if (!lineCheck()) return refuse(id);
        editOpenItem();
        return 1;
    case c::cmdQVX_ZListDelete:
        if (!zahlung::ZListDelete(mainWindow_, kind_)) return refuse(id);
        showList(kind_);
        return 1;
    case c::cmdQVX_EditDoList:
        // DoExecZahl receives the kind but no lines, so what is typed in the grid has to be stored
        // beforehand.
        if (!saveList()) return refuse(id);
        zahlung::DoExecZahl(mainWindow_, kind_);
        showList(kind_);
        return 1;
    case c::cmdQVX_EditAbgleich:
        if (!lineCheck()) return refuse(id);
        return DoAbgleich(mainWindow_);
    case c::cmdQVX_EditZahlList:
    case c::cmdQVX_EditLastList:
        if (!saveList()) return refuse(id);
        showList(id == c::cmdQVX_EditZahlList ? zahlung::kZahlungsliste : zahlung::kLastschriftliste);
        return 1;
    // Sorting is done by the query: the list is stored and loaded again in the order of the
    // checked button.
    case c::cmdQVX_ZListSort:
        if (!saveList()) return refuse(id);
        showList(kind_);
        return 1;
    case c::cmdQVX_VorschlList:
        if (!lineCheck()) return refuse(id);
        printProposalList();
        return 1;
    default: return 1;
    }
}

int Workspace::OnClick(tagDLGEVENTPARAMS* p)
{
    const WORD id = p->nItemID;
    // Relies on the ids from kAlleZahlen to kAlleZurueck, 1406 to 1409, and from kSkontoBetrag to
    // kNachKonto, 3001 to 3004, being gapless.
    const bool guarded = (id >= kAlleZahlen && id <= kAlleZurueck) || id == kReportZahlungen ||
                         id == kReportLastschriften || (id >= kSkontoBetrag && id <= kNachKonto);
    if (guarded && refused_) {
        refused_ = false;
        return 0;
    }
    if (p->hItem && p->hItem == GetItem(kListenGrid)) {
        rowChanged();
        return 1;
    }
    switch (id) {
    case kAlleZahlen: setAllClasses(kKlasseZahlen); return 1;
    case kAlleScheck: setAllClasses(kKlasseScheck); return 1;
    case kAlleEinziehen: setAllClasses(kKlasseEinziehen); return 1;
    case kAlleZurueck: setAllClasses(kKlasseZurueckgestellt); return 1;
    case kReportZahlungen:
    case kReportLastschriften:
        if (!lineCheck()) return refuse(id);
        return zahlung::ZReport(mainWindow_, id == kReportZahlungen ? 2 : 1);
    case kSkontoBetrag:
    case kSkontoProzent: {
        const bool percent = id == kSkontoProzent;
        if (percent == percent_) return 1;
        qvx::RecordPtr konst(CreateRecord(mainWindow_, ktzvk::Instance(), "$sZvkK"));
        if (konst) {
            // Read before the one field is changed, so that the other settings in the record are
            // written back with their stored values.
            ktzvk::ZvkReadKonst(mainWindow_, konst.get());
            qvx::SetLongField(konst.get(), kind_ ? z::FKZvkZahlSktoBetrag : z::FKZvkLastSktoBetrag, percent ? 0 : 1);
            ktzvk::ZvkWriteKonst(mainWindow_, konst.get());
        }
        setDiscountDisplay(percent);
        return 1;
    }
    case kNachWaehrung:
    case kNachKonto:
        // By now the button may already show the new order; showList picks it up through reload.
        // Saving comes first because the reload clears the grid.
        if (!saveList()) return refuse(id);
        showList(kind_);
        return 1;
    case kScrollTop: DlgTableScroll(m_hWnd, kListenGrid, 6, 0); return 1;
    case kScrollEnd: DlgTableScroll(m_hWnd, kListenGrid, 7, 0); return 1;
    default: return 0;
    }
}

// 0 rebuilds the list from the database without saving the grid, 1 refreshes just the status and
// the commands. Other values do nothing.
int Workspace::OnCustomEvent(tagDLGEVENTPARAMS* p)
{
    if (p->lParam == 0) showList(kind_);
    if (p->lParam == 1) refreshStatus();
    return 1;
}

// Another line became current: an unfinished last line is given up when the
// user moves up from it.
void Workspace::rowChanged()
{
    const int last = rows() - 1;
    const int index = current();
    // The last line is dropped only if it is incomplete, is not the current one and is not the
    // sole line. Being the last, its removal does not shift the current index, so refreshStatus
    // still reads the right line.
    if (loaded_ && last > 0 && index >= 0 && index != last && !complete(last)) DlgTableDelIndex(m_hWnd, kListenGrid, last);
    refreshStatus();
}

// Allows one unfinished line at a time: a new one is appended if no line is current or the current
// one is complete. While the list is loading the request is ignored.
int Workspace::OnTableNewRow(tagDLGEVENTPARAMS*)
{
    if (!loaded_) return 1;
    const int index = current();
    if (index < 0 || complete(index)) appendEmptyLine();
    return 1;
}

}  // namespace zvkdlg
