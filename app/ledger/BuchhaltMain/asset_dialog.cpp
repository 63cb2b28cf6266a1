// The asset list's edit dialog: preparing the pages, loading an asset or a
// copy, the cells the asset allows, and the user's clicks, changes,
// look-ups and page changes.
#include <cstdio>
#include <string>

#include "BuchhaltMain/asset_editor.h"
#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/special_depreciation_choice.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu3/driver.h"
#include "KtFibu3/stored_rows.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "br/br.h"
#include "controls/grid_api.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// setLife unlocks the life cell for kEditableItem alone; any other state, this one included, locks
// it.
constexpr BYTE kLockedItem = 6;
constexpr BYTE kEditableItem = 5;
// Style of the overwrite question in pageShown. The caller compares the answer with IDYES, so
// every other answer leaves the plan as it was.
constexpr UINT kQuestionBox = 35;
constexpr char kMemoTitle[] = "Anlage-Memo";
// Room for the short name with its terminator: the proposal built in changed() is cut to 40
// characters.
constexpr std::size_t kShortNameSize = 41;

// The items of the pages that a state switches, by page.
constexpr WORD kBaseItems[] = {k::AnlBez1,        k::AnlBez2, k::AnlOrt,         k::AnlKurzBez,  k::AnlGruppe,
                               k::AnlBelegNrEink, k::AnlLief, k::AnlBuchPerEink, k::AnlBuchText, k::AnlKostenVSt};
// The cells for depreciation by performance. Their titles are listed apart because titles are
// shown and hidden but not enabled, while these cells need both.
constexpr WORD kPerformanceItems[] = {k::AnlLeiEh, k::AnlLeiDim, k::AnlLeiGuessMtl};
constexpr WORD kPerformanceTitles[] = {m::itLeistungRahmen, m::itLeiTitel1, m::itLeiTitel2, m::itLeiTitel3};
// The first two entries are the ones showStates leaves visible for an asset that is not
// depreciated by performance; the other three stay hidden either way.
constexpr WORD kMethodButtons[] = {k::AnlAbschrArt, m::itDegressiv, m::itLeistung, m::itHistorieArt, m::itGwGArt};

// Yes/no fields are held as numbers, so any value other than 0 counts as set.
bool flag(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id) != 0; }

void enable(HWND page, std::initializer_list<WORD> items, bool on)
{
    for (WORD id : items) DlgItemEnable(page, id, on);
}

void show(HWND page, std::initializer_list<WORD> items, bool on)
{
    for (WORD id : items) DlgItemShow(page, id, on);
}

}  // namespace

// page() later fetches these dialogs by number, so their order here and the page constants have to
// agree. Moving a name would send cell reads and writes to the wrong page.
void AssetEditor::AddPages(CBrowser& list)
{
    for (const char* name : {"ADlgNeu", "ADlgNeu2", "ADlgNeu3", "AuswDlg"}) list.AddEditDlg(Instance(), name);
}

// Tells the caller which events belong to the editor. The list matches the cases of onEvent one
// for one; an event added there has to be added here too, or it is reported as not handled.
bool AssetEditor::Handles(int event)
{
    switch (event) {
    case BREVENT_EDITOPEN:
    case BREVENT_EDITCANCEL:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD:
    case BREVENT_READDIALOG:
    case BREVENT_DELETED:
    case BREVENT_LOOKUP:
    case BREVENT_CLICK:
    case BREVENT_CHANGED:
    case BREVENT_CHECKSTORE:
    case BREVENT_CHECKDELETE:
    case BREVENT_PAGE:
    case BREVENT_TABLE:
    case BREVENT_LISTSEL:
    case BREVENT_STORED:
    case BREVENT_STOREFAILED: return true;
    default: return false;
    }
}

// Spreads the browser's events over the methods below. Where the browser needs a decision, as on
// opening, storing, deleting, clicks and page changes, the method's own result is passed on; the
// plain notifications return 0.
int AssetEditor::onEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_EDITOPEN: return opened(p);
    case BREVENT_COPYRECORD: loadCopy(p->pRecord); return 0;
    case BREVENT_LOADRECORD: load(p->pRecord); return 0;
    case BREVENT_READDIALOG: return 1;  // the pages are read by the saving
    case BREVENT_CHECKSTORE: return save(p->pRecord);
    // Storing and giving up both end in finishTransaction: true after a successful store, false
    // after a failed store or a cancelled edit. Each way out of the dialog has to reach one of the
    // two.
    case BREVENT_STORED: finishTransaction(true); return 0;
    case BREVENT_STOREFAILED:
    case BREVENT_EDITCANCEL: finishTransaction(false); return 0;
    case BREVENT_CLICK: return clicked(p);
    case BREVENT_CHANGED: return changed(p);
    case BREVENT_LOOKUP: return lookedUp(p);
    case BREVENT_PAGE: return pageShown(p);
    case BREVENT_TABLE:
        // Of the table's cells, just the addition date of the movements page needs filling on
        // entry, because its choices depend on the row's own date.
        if (p->nPage == kMoves && p->nID == k::sHistDatumZu) additionCellEntered(p->nRow);
        return 0;
    case BREVENT_LISTSEL:
        if (p->nID == m::itAfAListe) zoom();
        return 0;
    case BREVENT_CHECKDELETE: return askDeletion(p->pRecord);
    case BREVENT_DELETED: deleted(p->pRecord); return 0;
    default: return 0;
    }
}

// Valid once opened() has stored the frame, since the page is looked up in it by number.
HWND AssetEditor::page(int number) const { return DlgMultiGetDlg(frame_, number); }

// The dialog opened: a copy of an asset with performance depreciation is
// refused; otherwise the pages are prepared.
int AssetEditor::opened(tagBROWSEREVENTPARAMS* p)
{
    // Set before anything else, because page() and the message boxes below depend on it.
    frame_ = p->hDlg;
    if (p->nSubCode == BREDIT_NEW) return 0;  // new assets come through the new-asset wizard
    // Checked before prepare(), so a refused copy leaves the pages untouched. The result 0 is the
    // same one given for a new asset; 1 follows a completed preparation.
    if (p->nSubCode == BREDIT_COPY && qvx::LongField(p->pRecord, k::AnlAbschrArt) == AbschrLeistung) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sLeistungNichtKopieren);
        return 0;
    }
    prepare();
    SetMemoButton(page(kBase), m::itAnlMemo, !qvx::TextField(p->pRecord, k::AnlNotiz).empty());
    return 1;
}

// Sets up what depends on the ledger and not on the single asset: the currency in titles and
// columns, the choices of the drop-downs and the private-share cells. It needs frame_, and it
// fills currencyCode_, which the plan's column titles use further down.
void AssetEditor::prepare()
{
    LONG currency = 0;
    FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &currency);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(currency), code);
    currencyCode_ = code;
    FillComboSchlbez(mainWindow_, page(kBase), k::AnlKostenVSt, ktmain2::kStbezVst, TRUE, nullptr);
    char text[128];
    // The loaded text serves as the format string, so it has to contain exactly one place for a
    // string, which takes the currency code.
    std::snprintf(text, sizeof text, ktutils::LoadText(m::sKostenTitel, Instance()).c_str(), code);
    DlgSetItemValue(page(kKeys), m::itKostenTitel, QVT_TEXT, (std::string(text) + ":").c_str());
    std::snprintf(text, sizeof text, ktutils::LoadText(m::sBetragTitel, Instance()).c_str(), code);
    DlgTableItemSetTitle(page(kMoves), m::itHistorie, k::sHistWert, 1, text);
    // Partial disposals, fair-value write-downs and later costs are not
    // entered here; stored rows of these kinds still show their kind.
    for (const HistoryKind kind : {kPartialDisposal, kFairValue, kLaterCost})
        DlgTableComboWithhold(page(kMoves), m::itHistorie, k::sHistVorgang, static_cast<WORD>(kind));
    // The three amount columns carry the ledger currency in their titles, so the format is put
    // together at run time. The column order has to fit the line texts showPlan inserts.
    const std::string c = currencyCode_;
    const std::string format = "$SO$R'AfAListe'$W[15|65'Periode'|85'Art'|-110'AfA-Betrag [" + c + "]'|-100'Restwert[" +
                               c + "]'|-100'kum. AfA [" + c + "]']";
    DlgItemSetFormat(page(kPlan), m::itAfAListe, format.c_str());
    PERIODE now = 0;
    FibuGetBuchPeriode(mainWindow_, &now);
    LONG cashBasis = 0;
    // Asked for the year of the current posting period, since the setting is kept by year. The
    // private share is shown when it is set; the starting value 0 hides the cells.
    FibuGetInfo(mainWindow_, YearOf(now), ktutils::kInfoIncomeSurplus, &cashBasis);
    show(page(kKeys), {k::AnlPrivatAnteil, m::itPrivatTitel}, cashBasis != 0);
}

// Snapshot of the asset as it was opened. The click and change handlers test loaded_.movable and
// not the cell, so it has to be taken again for each asset. keptLife_ starts with the stored life
// and is what setLife restores after a low-value tick or a performance method is taken back.
void AssetEditor::remember(const tagWUXRECORD* asset)
{
    loaded_ = Loaded{qvx::LongField(asset, k::AnlAbschrArt), flag(asset, k::AnlGering), flag(asset, k::AnlNAbnutzbar),
                     flag(asset, k::AnlVereinfachung), flag(asset, k::AnlBeweglich)};
    keptLife_ = qvx::LongField(asset, k::AnlDauer);
}

// Brings an existing asset into the dialog. The order counts: the effective date is completed
// first, the working copy is taken from the completed record, the first open period is derived
// from that date, and the row commands and the plan then rely on both.
void AssetEditor::load(tagWUXRECORD* asset)
{
    copy_ = false;
    removed_.clear();
    ListViewClear(DlgGetItem(page(kPlan), m::itAfAListe));
    // An asset not marked AnlAlt takes its acquisition date as effective date; a marked one does
    // so when it has none. The effective cost is filled from the cost in the same case, but a
    // value already there is kept.
    if (!flag(asset, k::AnlAlt) || DateEmpty(DateField(asset, k::AnlEffDate))) {
        const tagKDATE acquired = DateField(asset, k::AnlDate);
        SetFieldValue(asset, k::AnlEffDate, &acquired);
        if (qvx::MoneyField(asset, k::AnlEffKosten).Value() == 0)
            qvx::SetMoneyField(asset, k::AnlEffKosten, qvx::MoneyField(asset, k::AnlKosten));
    }
    // From here on two records exist: the browser's own and working_, which the movements, the
    // plan and the checks read. The copy comes after the effective values are filled in, so both
    // start out equal.
    working_.reset(CreateDuplicateRecord(asset));
    CopyRecord(working_.get(), asset);
    // The first period whose depreciation is still open.
    effPeriode_ = PeriodOf(mainWindow_, DateField(asset, k::AnlEffDate));
    // Walks forward from the effective date to the first year still open. With May 2020 as start,
    // 2020 and 2021 closed and 2022 open, it ends at period 1 of 2022. If 2022 does not exist, it
    // steps back to period 1 of 2021. If 2020 itself is open, effPeriode_ stays at the period of
    // the effective date and is not moved to period 1.
    for (LONG year = YearOf(effPeriode_);; ++year) {
        bool exists = false;
        const bool closed = DepreciationClosed(mainWindow_, year, &exists);
        if (!exists && year != YearOf(effPeriode_)) {
            effPeriode_ = MakePeriode(1, static_cast<unsigned>(year - 1));
            break;
        }
        if (!closed) break;
        effPeriode_ = MakePeriode(1, static_cast<unsigned>(year + 1));
    }
    remember(asset);
    showStates(working_.get(), true);
    FillHistoryTable(mainWindow_, page(kMoves), m::itHistorie, working_.get());
    // The drop-down has to be filled before chooseSpecial, which searches its entries for the
    // asset's type.
    FillComboSonder(mainWindow_, page(kMoves), DateField(asset, k::AnlDate).year);
    chooseSpecial(qvx::LongField(asset, k::AnlSonderTyp));
    // Relies on working_ and effPeriode_, so it cannot move above the loop that finds the first
    // open period.
    enableRowCommands();
    plan_.clear();
    // The plan shown at first is the stored one. It is computed anew when the plan page is opened;
    // resetting planComputed_ makes that page ask again before a changed year is overwritten.
    ReadAuswListe(mainWindow_, working_.get(), &plan_);
    planComputed_ = false;
    zoomYear_ = 0;
    showPlan();
}

// A copy takes over the descriptive and depreciation data; its number is
// proposed now and given when it is saved.
void AssetEditor::loadCopy(tagWUXRECORD* asset)
{
    copy_ = true;
    removed_.clear();
    FindNextFreeNumber(mainWindow_, asset);
    // Kept aside because the number field is cleared just below.
    copyNumber_ = qvx::LongField(asset, k::AnlNummer);
    // What belongs to the original's own life is dropped: memo, invoice data, dates, accumulated
    // depreciation, special type and the last posted year. Clearing AnlLastBuchJahr matters for
    // the display too, since showStates would otherwise lock the cells as for a posted asset.
    for (WORD id :
         {k::AnlNummer, k::AnlNotiz, k::AnlBelegNrEink, k::AnlBuchPerEink, k::AnlDate, k::CAfA, k::CSAfA, k::AnlAlt,
          k::AnlPerFertig, k::AnlJahrFertig, k::AnlEffDate, k::AnlSonderTyp, k::AnlLastBuchJahr, k::AnlJahrAfAChanged})
        ClearField(asset, id);
    // Steps through twelve consecutive field ids from each base, offsets 0 to 11, so the ids of
    // both groups have to stay without gaps.
    for (int i = 0; i < 12; ++i) {
        ClearField(asset, static_cast<WORD>(k::CAfA12 + i));
        ClearField(asset, static_cast<WORD>(k::CSAfA12 + i));
    }
    SetFieldValue(asset, k::AnlBuchText, ktutils::LoadText(m::sAnlageeinkauf, Instance()).c_str());
    // Taken after the clearing, so the working copy carries nothing of the original's postings
    // either.
    working_.reset(CreateDuplicateRecord(asset));
    CopyRecord(working_.get(), asset);
    remember(asset);
    DlgTableClear(page(kMoves), m::itHistorie);
    ListViewClear(DlgGetItem(page(kPlan), m::itAfAListe));
    plan_.clear();
    planComputed_ = false;
    showStates(asset, false);
    // Has to follow showStates, which enables the special-depreciation drop-down. A copy has no
    // movements yet, and pageShown likewise leaves the movements and plan pages alone while copy_
    // is set.
    enable(page(kMoves), {m::itZeileLoeschen, m::itZeileEinfuegen, m::itSonderTyp}, false);
    DlgItemEnable(page(kPlan), m::itAfAListe, FALSE);
}

// Which cells the asset lets the user change.
void AssetEditor::showStates(const tagWUXRECORD* a, bool numbered)
{
    const HWND base = page(kBase), keys = page(kKeys);
    for (WORD id : kBaseItems) DlgItemEnable(base, id, TRUE);
    enable(keys, {k::AnlDate, k::AnlKosten, k::AnlDauer, k::AnlLeiEh, k::AnlLeiDim, k::AnlLeiGuessMtl}, true);
    enable(keys,
           {k::AnlAbschrArt, m::itDegressiv, k::AnlWechselAfAArt, k::AnlGering, k::AnlVereinfachung, k::AnlNAbnutzbar,
            k::AnlDegrP},
           true);
    show(keys,
         {m::itAbschrArtRahmen, m::itProzent, m::itSatzTitel, k::AnlDegrP, k::AnlWechselAfAArt, k::AnlAbschrArt,
          m::itDegressiv, k::AnlGering, k::AnlNAbnutzbar, k::AnlVereinfachung},
         true);
    for (WORD id : kPerformanceItems) DlgItemShow(keys, id, TRUE);
    for (WORD id : kPerformanceTitles) DlgItemShow(keys, id, TRUE);
    show(keys, {m::itLeistung, m::itHistorieArt, m::itGwGArt}, false);

    // With a supplier, a stored asset keeps its purchase data and its cost, while a copy may
    // change them. Without a supplier the purchase cells are locked for both, and the group with
    // them.
    const bool supplier = !qvx::TextField(a, k::AnlLief).empty();
    if (supplier && numbered) {
        enable(base, {k::AnlBelegNrEink, k::AnlLief, k::AnlBuchPerEink, k::AnlKostenVSt, k::AnlBuchText}, false);
        DlgItemEnable(keys, k::AnlKosten, FALSE);
    } else if (!supplier) {
        enable(base, {k::AnlBelegNrEink, k::AnlLief, k::AnlBuchPerEink, k::AnlBuchText, k::AnlKostenVSt, k::AnlGruppe},
               false);
    }
    if (numbered) DlgItemEnable(keys, k::AnlDate, FALSE);

    const bool notDepreciable = flag(a, k::AnlNAbnutzbar), movable = flag(a, k::AnlBeweglich);
    // Three exclusive cases decide which flags make sense. A non-depreciable asset shows its own
    // flag, locked. An immovable one shows none of the four. A movable one keeps its movable flag
    // locked and hides the non-depreciable flag.
    if (notDepreciable) {
        DlgItemEnable(keys, k::AnlNAbnutzbar, FALSE);
        show(keys, {k::AnlGering, k::AnlVereinfachung, k::AnlBeweglich}, false);
    } else if (!movable) {
        show(keys, {k::AnlGering, k::AnlVereinfachung, k::AnlBeweglich, k::AnlNAbnutzbar}, false);
    } else {
        DlgItemEnable(keys, k::AnlBeweglich, FALSE);
        DlgItemShow(keys, k::AnlNAbnutzbar, FALSE);
    }

    const int method = qvx::LongField(a, k::AnlAbschrArt);
    const bool lowValue = flag(a, k::AnlGering);
    // Once a year has been posted, the values the depreciation was computed from are fixed; the
    // memo stays open. The method buttons are not in this list: pageShown locks them when the keys
    // page comes up.
    if (qvx::LongField(a, k::AnlLastBuchJahr)) {
        for (WORD id : kBaseItems) DlgItemEnable(base, id, FALSE);
        DlgItemEnable(base, m::itAnlMemo, TRUE);
        enable(keys,
               {k::AnlDate, k::AnlKosten, k::AnlDauer, k::AnlLeiEh, k::AnlLeiDim, k::AnlLeiGuessMtl, k::AnlDegrP,
                k::AnlGering, k::AnlVereinfachung, k::AnlNAbnutzbar, k::AnlWechselAfAArt},
               false);
    } else {
        // Rate and switch belong to declining depreciation, the performance cells to depreciation
        // by performance. Linear closes both groups, and so does an immovable asset, whatever its
        // method.
        const bool rate = movable && method != AbschrLinear && method != AbschrLeistung;
        const bool performance = movable && method != AbschrLinear && method != AbschrDegressiv;
        const bool change = movable && method != AbschrLinear && method != AbschrLeistung;
        DlgItemEnable(keys, k::AnlDegrP, rate);
        for (WORD id : kPerformanceItems) DlgItemEnable(keys, id, performance);
        DlgItemEnable(keys, k::AnlWechselAfAArt, change);
        if (!movable) enable(keys, {k::AnlAbschrArt, m::itDegressiv}, false);
        // The life is fixed in two cases: a linear or immovable low-value asset has one year, and
        // depreciation by performance works without a life in years.
        if ((method == AbschrLinear || !movable) && lowValue) DlgItemEnable(keys, k::AnlDauer, FALSE);
        if (movable && method == AbschrLeistung) DlgItemEnable(keys, k::AnlDauer, FALSE);
    }
    // The last word on visibility: the rate block and the performance cells share the page in
    // turn, so one is hidden when the other is shown. This overrides the general showing at the
    // top of the method.
    const bool performance = method == AbschrLeistung;
    show(keys, {m::itAbschrArtRahmen, m::itProzent, m::itSatzTitel, k::AnlDegrP, k::AnlWechselAfAArt}, !performance);
    if (performance) show(keys, {k::AnlGering, k::AnlNAbnutzbar, k::AnlVereinfachung}, false);
    for (WORD id : kMethodButtons)
        DlgItemShow(keys, id, !performance && (id == k::AnlAbschrArt || id == m::itDegressiv));
    for (WORD id : kPerformanceItems) DlgItemShow(keys, id, performance);
    for (WORD id : kPerformanceTitles) DlgItemShow(keys, id, performance);
    showNames();
    // Starting point for costChanged, which acts when the cost in the cell differs from this one.
    if (!qvx::LongField(a, k::AnlLastBuchJahr)) keptCost_ = qvx::MoneyField(a, k::AnlKosten);
    // A special-depreciation type can be chosen while the asset has none. A type already set locks
    // the drop-down, unless that type no longer exists, in which case another may be picked.
    DlgItemEnable(page(kMoves), m::itSonderTyp, TRUE);
    if (const LONG type = qvx::LongField(a, k::AnlSonderTyp); type && SpecialTypeExists(mainWindow_, type))
        DlgItemEnable(page(kMoves), m::itSonderTyp, FALSE);
}

// The names of the group and the supplier beside their numbers.
void AssetEditor::showNames()
{
    char group[32] = "";
    LONG number = 0;
    DlgGetItemValue(page(kBase), k::AnlGruppe, QVT_LONG, &number);
    // A group number that is not found gives an empty name, so no name of an earlier group remains
    // beside it. An empty supplier cell is treated the same way, without a look-up.
    if (!GetSchlBez(mainWindow_, ktmain2::kAnlagenGruppen, number, group)) group[0] = '\0';
    DlgSetItemValue(page(kBase), m::itGruppenName, QVT_TEXT, group);
    char supplier[16] = "";
    DlgGetItemValue(page(kBase), k::AnlLief, QVT_TEXT, supplier, sizeof supplier);
    std::string name;
    if (supplier[0]) FindKontoKurzBez(mainWindow_, TRUE, supplier, &name);
    DlgSetItemValue(page(kBase), m::itLieferantName, QVT_TEXT, name.c_str());
}

// Rows may be inserted and deleted while the asset's life reaches the
// posting year or its first open period is not before it.
void AssetEditor::enableRowCommands()
{
    PERIODE now = 0;
    FibuGetBuchPeriode(mainWindow_, &now);
    const bool on = YearInAssetLife(mainWindow_, working_.get(), YearOf(now)) || YearOf(effPeriode_) >= YearOf(now);
    enable(page(kMoves), {m::itZeileLoeschen, m::itZeileEinfuegen}, on);
}

// The special-depreciation type in the drop-down; "keine SonderAfA" when
// the type is not offered.
void AssetEditor::chooseSpecial(LONG type)
{
    const int index = DlgListFindIndex(page(kMoves), m::itSonderTyp, type);
    // Entry 0 stands for no special depreciation, and a negative index from the search falls back
    // to it.
    DlgListSetCurIndex(page(kMoves), m::itSonderTyp, index < 0 ? 0 : index);
}

// The plan, one line per year (the zoomed year month by month), each line
// keyed by its year and period.
void AssetEditor::showPlan()
{
    const HWND list = DlgGetItem(page(kPlan), m::itAfAListe);
    ListViewClear(list);
    for (const ktfibu3::AuswListeZeile& line : ktfibu3::AuswListeZeilen(mainWindow_, working_.get(), plan_, zoomYear_))
        ListViewInsertItem(list, -1, line.text.c_str(), line.key);
}

// A year line activated in a ledger with monthly accruals opens the year
// month by month; again, it closes.
void AssetEditor::zoom()
{
    LONG monthly = 0;
    // A ledger without monthly accruals, or one whose setting cannot be read, leaves the list as
    // it is.
    if (!ktfibu::LedgerInfo(mainWindow_, 0, kInfoMonthlyAccruals, &monthly) || !monthly) return;
    const HWND list = DlgGetItem(page(kPlan), m::itAfAListe);
    const LONG row = ListViewGetCurSel(list);
    // With no line selected the key becomes 0, which leads to year 0 below and so to the closed
    // view.
    const LONG key = row < 0 ? 0 : static_cast<LONG>(ListViewGetItemData(list, static_cast<int>(row)));
    LONG year = 0;
    // Period 13 marks a year line, and the hundreds count the years since the acquisition year.
    // For an asset of 2020, key 213 gives 213 % 100 = 13 and 213 / 100 = 2, hence 2022.
    if (key > 0 && key % 100 == 13)
        year = key / 100 + YearOf(PeriodOf(mainWindow_, DateField(working_.get(), k::AnlDate)));
    // The same year again closes the view. A key that is no year line leaves year at 0 and also
    // closes it.
    zoomYear_ = year == zoomYear_ ? 0 : year;
    showPlan();
}

// Depends on the acquisition date in working_, so a changed date has to be written there first.
// The callers treat a result of 0 as no maximum.
Currency AssetEditor::legalRate() const
{
    return LegalDecliningRate(mainWindow_, DateField(working_.get(), k::AnlDate));
}

// A low-value asset: one year of life and, when movable, linear
// depreciation only.
void AssetEditor::lowValueTerms()
{
    const HWND keys = page(kKeys);
    setLife(1, kLockedItem);
    // For an immovable asset there is nothing more to do: showStates and pageShown keep its method
    // cells closed already.
    if (!loaded_.movable) return;
    const LONG linear = AbschrLinear;
    DlgSetItemValue(keys, k::AnlAbschrArt, QVT_CHOICE, &linear);
    enable(keys, {k::AnlAbschrArt, m::itDegressiv}, false);
    // The values in these cells are locked but not cleared, unlike in methodChosen.
    for (WORD id : kPerformanceItems) DlgItemEnable(keys, id, FALSE);
    enable(keys, {k::AnlDegrP, k::AnlWechselAfAArt}, false);
}

// Under declining depreciation a useful life proposes three times its
// whole-number linear rate, at most the legal maximum.
void AssetEditor::proposeDecliningRate(LONG life)
{
    if (chosenMethod() != AbschrDegressiv || life <= 0) return;
    // The inner division is between whole numbers: a life of 30 gives 100 / 30 = 3 and a rate of
    // 9, and a life of 8 gives 12 and 36. With a legal maximum of 25 the latter becomes 25.
    Currency rate = Currency(3 * (100 / life));
    const Currency legal = legalRate();
    if (legal.Value() && rate.Value() > legal.Value()) rate = legal;
    DlgSetItemValue(page(kKeys), k::AnlDegrP, QVT_CURRENCY, &rate.Cy());
}

// What the user sees now, which can be ahead of both records. The cost starts at zero in case the
// cell yields nothing.
Currency AssetEditor::pageCost() const
{
    tagCY cost{};
    DlgGetItemValue(page(kKeys), k::AnlKosten, QVT_CURRENCY, &cost);
    return Currency(cost);
}

LONG AssetEditor::pageLife() const
{
    LONG life = 0;
    DlgGetItemValue(page(kKeys), k::AnlDauer, QVT_LONG, &life);
    return life;
}

// Sets value and lock together, so that a fixed life cannot be left open to typing. keptLife_ is
// not touched; callers that want the old life back have to save it themselves.
void AssetEditor::setLife(LONG life, BYTE state)
{
    DlgSetItemValue(page(kKeys), k::AnlDauer, QVT_LONG, &life);
    DlgItemEnable(page(kKeys), k::AnlDauer, state == kEditableItem);
}

// The method buttons are read as one choice through the first of them, whichever button was
// clicked.
int AssetEditor::chosenMethod() const
{
    LONG method = 0;
    DlgGetItemValue(page(kKeys), k::AnlAbschrArt, QVT_CHOICE, &method);
    return method;
}

// ----------------------------------------------------------------- clicks

int AssetEditor::clicked(tagBROWSEREVENTPARAMS* p)
{
    switch (p->nID) {
    case m::itAnlMemo:
        // The memo is edited directly in the browser's record, so the button's mark is taken from
        // the same record afterwards.
        MemoEdit(p->pRecord, k::AnlNotiz, kMemoTitle);
        SetMemoButton(page(kBase), m::itAnlMemo, !qvx::TextField(p->pRecord, k::AnlNotiz).empty());
        return 0;
    case k::AnlVereinfachung: {
        LONG on = 0;
        DlgGetItemValue(page(kKeys), k::AnlVereinfachung, QVT_BOOL, &on);
        qvx::SetLongField(p->pRecord, k::AnlVereinfachung, on);
        return 1;
    }
    case k::AnlAbschrArt:
    case m::itDegressiv:
    case m::itLeistung: methodChosen(p->pRecord); return 0;
    case k::AnlGering: return lowValueClicked();
    case m::itZeileEinfuegen: insertRow(); return 0;
    case m::itZeileLoeschen: deleteRow(p->pRecord); return 0;
    default: return changed(p);
    }
}

// Adjusts the keys page to the method picked: cells of the other methods are emptied and locked,
// so no rate or performance figure of an abandoned method is stored with the asset. The life is
// carried through keptLife_, because depreciation by performance sets it to 0.
void AssetEditor::methodChosen(tagWUXRECORD* browsed)
{
    const HWND keys = page(kKeys);
    const int method = chosenMethod();
    auto resetPerformance = [&] {
        for (WORD id : kPerformanceItems) {
            DlgClearItem(keys, id);
            DlgItemEnable(keys, id, FALSE);
        }
    };
    auto resetRate = [&] {
        DlgClearItem(keys, k::AnlDegrP);
        DlgItemEnable(keys, k::AnlDegrP, FALSE);
    };
    auto resetSwitch = [&] {
        DlgClearItem(keys, k::AnlWechselAfAArt);
        DlgItemEnable(keys, k::AnlWechselAfAArt, FALSE);
    };
    LONG life = pageLife();
    switch (method) {
    case AbschrLinear:
        resetPerformance();
        resetRate();
        resetSwitch();
        // A life of 0 is what depreciation by performance leaves behind; the life held before it
        // is put back.
        setLife(life ? life : keptLife_, kEditableItem);
        break;
    case AbschrDegressiv: {
        resetPerformance();
        DlgItemEnable(keys, k::AnlDegrP, TRUE);
        DlgItemEnable(keys, k::AnlWechselAfAArt, TRUE);
        // The switch to linear is offered but starts unticked, so the user has to decide on it
        // anew.
        DlgClearItem(keys, k::AnlWechselAfAArt);
        if (!life) life = keptLife_;
        setLife(life, kEditableItem);
        const Currency legal = legalRate();
        Currency rate = legal;
        // Proposes three times the linear rate with decimals: a life of 8 gives 300 / 8 = 37.5,
        // where proposeDecliningRate would give 36. The legal maximum caps it, and with no life at
        // all that maximum is itself the proposal.
        if (life) {
            rate = Currency(300) / static_cast<int>(life);
            rate.Round(2, 0);
        }
        if (legal.Value() && rate.Value() > legal.Value()) rate = legal;
        DlgSetItemValue(keys, k::AnlDegrP, QVT_CURRENCY, &rate.Cy());
        DlgItemSetFocus(keys, k::AnlDegrP);
        break;
    }
    case AbschrLeistung:
        for (WORD id : kPerformanceItems) DlgItemEnable(keys, id, TRUE);
        resetRate();
        resetSwitch();
        // Saved before the cell is set to 0; after the next line the life could no longer be read
        // from the page.
        if (life) keptLife_ = life;
        setLife(0, kLockedItem);
        break;
    // An unknown choice leaves before the record is written, so only the three methods above reach
    // it.
    default: return;
    }
    qvx::SetLongField(browsed, k::AnlAbschrArt, method);
}

int AssetEditor::lowValueClicked()
{
    // For an asset marked AnlAlt the click is accepted without checking the limit or changing
    // other cells.
    if (flag(working_.get(), k::AnlAlt)) return 1;
    const HWND keys = page(kKeys);
    LONG ticked = 0;
    DlgGetItemValue(keys, k::AnlGering, QVT_BOOL, &ticked);
    // The limit itself still counts as low value: with a limit of 800, a cost of 800.00 passes and
    // 800.01 is refused, with the focus moved to the cost.
    if (ticked && pageCost().Value() > LedgerAmount(mainWindow_, kInfoLowValueLimit).Value()) {
        focus(kKeys, k::AnlKosten);
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sGwGAktiviert, GetFieldTitle(working_.get(), k::AnlGering));
        return 0;
    }
    const bool movable = loaded_.movable;
    if (ticked) {
        DlgItemEnable(keys, k::AnlNAbnutzbar, FALSE);
        lowValueTerms();
    } else {
        // Undoes lowValueTerms as far as the life and the method buttons go. The method stays
        // linear until the user picks another, which then opens the cells it needs.
        setLife(keptLife_, kEditableItem);
        DlgItemEnable(keys, k::AnlNAbnutzbar, TRUE);
        if (movable) enable(keys, {k::AnlAbschrArt, m::itDegressiv}, true);
    }
    return 1;
}

// ---------------------------------------------------------------- changes

int AssetEditor::changed(tagBROWSEREVENTPARAMS* p)
{
    // A change with a row on the movements page concerns the history table and is handled by row;
    // everything below is about single cells.
    if (p->nPage == kMoves && p->nRow >= 0) {
        historyChanged(p);
        return 0;
    }
    const HWND base = page(kBase), keys = page(kKeys);
    switch (p->nID) {
    case k::AnlOrt: {
        char shortName[64] = "", first[64] = "", place[64] = "";
        DlgGetItemValue(base, k::AnlKurzBez, QVT_TEXT, shortName, sizeof shortName);
        DlgGetItemValue(base, k::AnlBez1, QVT_TEXT, first, sizeof first);
        DlgGetItemValue(base, k::AnlOrt, QVT_TEXT, place, sizeof place);
        // Leaving the place proposes a short name, but an existing one is kept. "Drehbank" and
        // "Halle 2" give "Drehbank - Halle 2"; without a place the first description stands alone.
        if (!shortName[0] && first[0]) {
            std::string proposal = first;
            if (place[0]) proposal += std::string(" - ") + place;
            if (proposal.size() > kShortNameSize - 1) proposal.resize(kShortNameSize - 1);
            DlgSetItemValue(base, k::AnlKurzBez, QVT_TEXT, proposal.c_str());
        }
        return 1;
    }
    case k::AnlGruppe:
    case k::AnlLief: showNames(); return 1;
    case k::AnlDate: {
        tagKDATE date{};
        DlgGetItemValue(keys, k::AnlDate, QVT_DATE, &date);
        if (flag(working_.get(), k::AnlAlt) || DateEmpty(date)) return 0;
        // A date in a year whose depreciation is closed is turned down, and working_ keeps the old
        // date.
        if (DepreciationClosed(mainWindow_, YearOf(PeriodOf(mainWindow_, date)))) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sAnschaffungZuAlt);
            return 0;
        }
        // Has to come before setEndOfLife, which counts from the acquisition date in working_.
        SetFieldValue(working_.get(), k::AnlDate, &date);
        setEndOfLife(p->pRecord, qvx::LongField(working_.get(), k::AnlDauer));
        return 0;
    }
    case k::AnlKosten: costChanged(); return 1;
    case k::AnlDauer: lifeChanged(p->pRecord); return 0;
    default: return 0;
    }
}

// Writes the last period and its year to both records, so that the browser's record and the
// working copy agree on when the asset is written off. The start is read from working_ alone.
void AssetEditor::setEndOfLife(tagWUXRECORD* browsed, LONG life)
{
    const PERIODE end = EndOfLife(PeriodOf(mainWindow_, DateField(working_.get(), k::AnlDate)), life);
    for (tagWUXRECORD* r : {browsed, working_.get()}) {
        qvx::SetLongField(r, k::AnlPerFertig, static_cast<LONG>(end));
        qvx::SetLongField(r, k::AnlJahrFertig, YearOf(end));
    }
}

// A cost within the low-value limit ticks the low-value flag and fixes the
// useful life at one year; above it, the life is the user's again.
void AssetEditor::costChanged()
{
    const Currency cost = pageCost();
    // Without this test, a change event with the same amount would set the low-value tick again
    // and discard what the user had chosen since.
    if (cost == keptCost_) return;
    keptCost_ = cost;
    const HWND keys = page(kKeys);
    const bool lowValue = cost.Value() <= LedgerAmount(mainWindow_, kInfoLowValueLimit).Value();
    const LONG tick = lowValue ? 1 : 0;
    DlgSetItemValue(keys, k::AnlGering, QVT_BOOL, &tick);
    const bool movable = loaded_.movable;
    if (lowValue) {
        lowValueTerms();
        return;
    }
    DlgItemEnable(keys, k::AnlDauer, TRUE);
    // A life of one year is taken as left over from the low-value rule and gives way to the kept
    // life, if that is longer. A longer life in the cell stays.
    if (pageLife() <= 1 && keptLife_ > 1) setLife(keptLife_, kEditableItem);
    if (!movable) return;
    enable(keys, {k::AnlAbschrArt, m::itDegressiv}, true);
    const int method = chosenMethod();
    DlgItemEnable(keys, k::AnlWechselAfAArt, method == AbschrDegressiv);
    if (method != AbschrDegressiv) DlgClearItem(keys, k::AnlWechselAfAArt);
    // Closes the life again, which the lines above have just opened, because depreciation by
    // performance has none.
    if (method == AbschrLeistung) setLife(0, kLockedItem);
}

// A new useful life moves the end of life and, for declining depreciation,
// proposes three times the linear rate (at most the legal maximum).
void AssetEditor::lifeChanged(tagWUXRECORD* browsed)
{
    const HWND keys = page(kKeys);
    const LONG life = pageLife();
    // 0 is an empty cell or depreciation by performance; neither moves the end of life.
    if (life == 0) return;
    LONG lowValue = 0;
    DlgGetItemValue(keys, k::AnlGering, QVT_BOOL, &lowValue);
    // One year is reserved for low-value assets. Above the limit the entry is refused before
    // keptLife_ or the end of life changes; within it, the low-value tick is set for the user and
    // the life locked.
    if (life <= 1 && !lowValue) {
        if (pageCost().Value() > LedgerAmount(mainWindow_, kInfoLowValueLimit).Value()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sMindestensZweiJahre);
            return;
        }
        const LONG tick = 1;
        DlgSetItemValue(keys, k::AnlGering, QVT_BOOL, &tick);
        setLife(1, kLockedItem);
        DlgItemEnable(keys, k::AnlNAbnutzbar, FALSE);
    }
    keptLife_ = life;
    const PERIODE end = EndOfLife(PeriodOf(mainWindow_, DateField(working_.get(), k::AnlDate)), life);
    // When the end stays in the same year, nothing is proposed, so entering the same life again
    // does not overwrite a rate the user typed.
    if (PeriodeGetJahr(end) == PeriodeGetJahr(static_cast<PERIODE>(qvx::LongField(working_.get(), k::AnlPerFertig))))
        return;
    proposeDecliningRate(life);
    setEndOfLife(browsed, life);
}

// ---------------------------------------------------------------- look-ups

int AssetEditor::lookedUp(tagBROWSEREVENTPARAMS* p)
{
    const HWND base = page(kBase);
    if (p->nID == k::AnlLief) {
        qvx::RecordPtr person(CreateRecord(mainWindow_, nullptr, "*sPersKto"));
        char typed[16] = "";
        DlgGetItemValue(base, k::AnlLief, QVT_TEXT, typed, sizeof typed);
        if (person && BrowsePersKto(mainWindow_, person.get(), typed, 'K') == 1) {
            DlgSetItemValue(base, k::AnlLief, QVT_TEXT, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
            showNames();
        }
    } else if (p->nID == k::AnlGruppe) {
        qvx::RecordPtr group(CreateRecord(mainWindow_, nullptr, "*sSchlbez"));
        if (group && BrowseSchlBez(mainWindow_, group.get(), ktmain2::kAnlagenGruppen) == 1) {
            const LONG number = qvx::LongField(group.get(), k::SchlbezNr);
            DlgSetItemValue(base, k::AnlGruppe, QVT_LONG, &number);
            showNames();
        }
    } else if (p->nID == k::AnlKosten) {
        LONG currency = 0;
        FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &currency);
        KtWaehrungsRechner(page(kKeys), k::AnlKosten, static_cast<int>(currency), nullptr);
    } else if (p->nPage == kMoves && p->nID == k::sHistKonto && p->nRow >= 0) {
        const HWND moves = page(kMoves);
        LONG kind = 0;
        DlgTableItemGetValue(moves, m::itHistorie, p->nRow, k::sHistVorgang, QVT_CHOICE, &kind);
        std::string chosen;
        // What the account cell offers depends on the row's kind: an addition looks among the same
        // persons as the supplier cell, a disposal or sale among the others, and a transfer among
        // ledger accounts. Other kinds offer nothing, and the cell keeps its text.
        if (kind == kAddition || kind == kPartialDisposal || kind == kSale) {
            qvx::RecordPtr person(CreateRecord(mainWindow_, nullptr, "*sPersKto"));
            if (person && BrowsePersKto(mainWindow_, person.get(), "", kind == kAddition ? 'K' : 'D') == 1)
                chosen = qvx::TextField(person.get(), k::PersKtoNummer);
        } else if (kind == kTransfer) {
            qvx::RecordPtr account(CreateRecord(mainWindow_, nullptr, "*sSachKto"));
            if (account && BrowseSachKto(mainWindow_, account.get(), "", "BF") == 1)
                chosen = qvx::TextField(account.get(), k::SachKtoNummer);
        }
        if (!chosen.empty())
            DlgTableItemSetValue(moves, m::itHistorie, p->nRow, k::sHistKonto, QVT_TEXT, chosen.c_str());
    }
    return 0;
}

// ------------------------------------------------------------------ pages

int AssetEditor::pageShown(tagBROWSEREVENTPARAMS* p)
{
    tagWUXRECORD* browsed = p->pRecord;
    switch (p->nPage) {
    case kKeys: {
        const bool posted = qvx::LongField(working_.get(), k::AnlLastBuchJahr) != 0;
        if (posted || !loaded_.movable) enable(page(kKeys), {k::AnlAbschrArt, m::itDegressiv}, false);
        const bool open = !DepreciationClosed(mainWindow_,
                                              YearOf(PeriodOf(mainWindow_, DateField(working_.get(), k::AnlEffDate))));
        // Low value can be ticked while the asset is depreciable and movable and the year of its
        // effective date is still open. All of these have to hold.
        DlgItemEnable(page(kKeys), k::AnlGering, !loaded_.notDepreciable && loaded_.movable && open);
        return 0;
    }
    case kMoves:
        if (copy_) return 0;
        enable(page(kMoves), {m::itSonderTyp}, true);
        enableRowCommands();
        // Comes before the tests below because they read working_, which has to hold the entries
        // of the other pages by then.
        collect(browsed);
        // While no year has been posted, the first row follows the acquisition data of the keys
        // page; afterwards it stays as posted.
        if (!qvx::LongField(working_.get(), k::AnlLastBuchJahr))
            UpdateFirstHistoryRow(page(kMoves), m::itHistorie, working_.get());
        // The types offered depend on the year, so while none is chosen the list is filled again
        // for the year of the effective date. A chosen type keeps the list as loaded.
        if (!qvx::LongField(working_.get(), k::AnlSonderTyp)) {
            const tagKDATE eff = DateField(working_.get(), k::AnlEffDate);
            FillComboSonder(mainWindow_, page(kMoves), YearOf(PeriodOf(mainWindow_, eff)));
            chooseSpecial(0);
        }
        return 0;
    case kPlan: {
        if (copy_) return 0;
        DlgItemEnable(page(kPlan), m::itAfAListe, TRUE);
        collect(browsed);
        // The plan is not computed from rows that fail the check; the plan shown before stays.
        if (!historyOk()) return 1;
        const LONG changedYear = qvx::LongField(working_.get(), k::AnlJahrAfAChanged);
        // Asked when a year changed by hand lies in the open range and would be recomputed: with
        // 2022 as first open year, a change in 2023 asks and one in 2021 does not. After a yes it
        // is not asked again for this asset; after any other answer it comes up at the next visit.
        if (!planComputed_ && changedYear && changedYear >= YearOf(effPeriode_) &&
            DLLMsgBox(Instance(), kQuestionBox, frame_, m::sJahresAfAUeberschreiben, changedYear) != IDYES)
            return 0;
        planComputed_ = true;
        // The computation reads the rows as they stand in the table, so movements not yet stored
        // already count in the plan.
        ktfibu3::DialogHistoryTable history(page(kMoves), m::itHistorie);
        Auswertung(mainWindow_, working_.get(), effPeriode_, &history, &plan_);
        showPlan();
        return 0;
    }
    default: return 0;
    }
}

// --------------------------------------------------------------- movements

void AssetEditor::historyChanged(tagBROWSEREVENTPARAMS* p)
{
    const HWND moves = page(kMoves);
    const int row = p->nRow;
    if (p->nID == k::sHistDatum) {
        tagKDATE date{};
        DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistDatum, QVT_DATE, &date);
        if (DateEmpty(date)) return;
        LONG last = 0;
        FibuGetFirstLastJahr(mainWindow_, nullptr, &last);
        const LONG year = YearOf(PeriodOf(mainWindow_, date));
        // A date before the first open year is replaced by the start of effPeriode_. A date after
        // the ledger's last year is left in the cell, with the focus returned to it.
        if (year < YearOf(effPeriode_)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sNurAktuellesJahr);
            tagKDATE first{};
            PeriodeToDate(mainWindow_, effPeriode_, &first);
            DlgTableItemSetValue(moves, m::itHistorie, row, k::sHistDatum, QVT_DATE, &first);
        } else if (year > last) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sJahrFehlt);
            DlgTableItemSetFocus(moves, m::itHistorie, row, k::sHistDatum);
        }
    } else if (p->nID == k::sHistVorgang) {
        tagKDATE date{};
        DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistDatum, QVT_DATE, &date);
        if (DateEmpty(date)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sFeldLeer, "Datum");
            return;
        }
        // Finds the method in force at the row's date: the asset's own, or linear once a row above
        // switched to it earlier. After a switch on 1 January 2022, a row of 30 June 2022 counts
        // as linear, while one of the same 1 January does not, since the comparison is strict.
        int method = qvx::LongField(working_.get(), k::AnlAbschrArt);
        for (int i = 1; i < row; ++i) {
            LONG kind = 0;
            tagKDATE before{};
            DlgTableItemGetValue(moves, m::itHistorie, i, k::sHistVorgang, QVT_CHOICE, &kind);
            DlgTableItemGetValue(moves, m::itHistorie, i, k::sHistDatum, QVT_DATE, &before);
            if (kind == kSwitchLinear && DateCmp(&before, &date) < 0) method = AbschrLinear;
        }
        ShowHistoryRow(mainWindow_, moves, m::itHistorie, row, method, false);
    } else if (p->nID == k::sHistKonto) {
        char account[16] = "";
        DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistKonto, QVT_TEXT, account);
        const std::string own = qvx::TextField(working_.get(), k::AnlKonto);
        // An asset's movement cannot be posted against its own account; the user is told and sent
        // back to the cell.
        if (account[0] && own == account) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sKontenGleich, account);
            DlgTableItemSetFocus(moves, m::itHistorie, row, k::sHistKonto);
        }
    }
}

// The "Zugang war am" cell of a partial disposal with a date offers the
// dates of the additions up to it; the cell keeps its text when it is one
// of them.
void AssetEditor::additionCellEntered(int row)
{
    const HWND moves = page(kMoves);
    LONG kind = 0;
    tagKDATE date{};
    DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistVorgang, QVT_CHOICE, &kind);
    DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistDatum, QVT_DATE, &date);
    // Row 0 is the acquisition and has no earlier addition to refer to.
    if (row <= 0 || kind != kPartialDisposal || DateEmpty(date)) return;
    char text[13] = "";
    DlgTableItemGetValue(moves, m::itHistorie, row, k::sHistDatumZu, QVT_TEXT, text);
    std::string kept = text;
    // The choices are limited by the row's date, so they are rebuilt on each entry; the date may
    // have changed since the last time.
    UpdateComboMitDatumZugang(mainWindow_, moves, m::itHistorie, k::sHistDatumZu, date, kept);
    DlgTableItemSetValue(moves, m::itHistorie, row, k::sHistDatumZu, QVT_TEXT, kept.c_str());
}

// A new row: a sale at the document date, or at the start of the first open
// period when the document date lies in another year.
void AssetEditor::insertRow()
{
    const HWND moves = page(kMoves);
    tagKDATE date{};
    FibuGetBuchDatum(mainWindow_, &date);
    if (YearOf(PeriodOf(mainWindow_, date)) != YearOf(effPeriode_)) PeriodeToDate(mainWindow_, effPeriode_, &date);
    qvx::RecordPtr row(CreateRecord(mainWindow_, nullptr, "*sAnlHist"));
    if (!row) return;
    SetFieldValue(row.get(), k::sHistDatum, &date);
    // The kind is a starting value the user can change. ShowHistoryRow then sets the row's cells
    // to fit it, which needs the row to be in the table already.
    qvx::SetLongField(row.get(), k::sHistVorgang, kSale);
    const int at = DlgTableAddRecord(moves, m::itHistorie, row.get(), -1);
    if (at < 0) return;
    ShowHistoryRow(mainWindow_, moves, m::itHistorie, at, qvx::LongField(working_.get(), k::AnlAbschrArt), false);
    DlgTableItemSetFocus(moves, m::itHistorie, at, k::sHistDatum);
}

// Deleting a row: the acquisition, a takeover and rows of closed years stay.
// A posted addition, disposal, sale or loss keeps its posting until the
// asset is saved; a removed special depreciation takes the asset's type.
void AssetEditor::deleteRow(tagWUXRECORD* browsed)
{
    const HWND moves = page(kMoves);
    const int row = DlgTableGetCurIndex(moves, m::itHistorie);
    qvx::RecordPtr r(CreateRecord(mainWindow_, nullptr, "*sAnlHist"));
    // Row 0 is the acquisition and a negative index means no selection; both end here. The row is
    // copied into r, so its data can still be used by the cases below.
    if (row <= 0 || !r || DlgTableGetRecord(moves, m::itHistorie, r.get(), row) < 0) return;
    const int kind = qvx::LongField(r.get(), k::sHistVorgang);
    const tagKDATE date = DateField(r.get(), k::sHistDatum);
    if (kind == kTakeover || (!DateEmpty(date) && DepreciationClosed(mainWindow_, YearOf(PeriodOf(mainWindow_, date)))))
        return;
    // Takes over the entries of the pages before the cases below change the life or the special
    // type.
    collect(browsed);
    const DWORD posting = static_cast<DWORD>(qvx::LongField(r.get(), k::sHistBuchNr));
    switch (kind) {
    case kUsefulLife: {
        // The life that holds without this row: the last life given before
        // it, counted from the addition that started it.
        LONG life = 0;
        tagKDATE start = DateField(working_.get(), k::AnlDate);
        // Goes upward from the deleted row. With an addition of 2018 for 10 years, then lives of
        // 12 and 15, deleting the last row finds 12 first and goes on to the addition for the
        // start, so the end is 12 years from 2018. If no addition is met, the start stays the
        // acquisition date.
        for (int i = row - 1; i >= 0; --i) {
            LONG k2 = 0, n = 0;
            DlgTableItemGetValue(moves, m::itHistorie, i, k::sHistVorgang, QVT_CHOICE, &k2);
            DlgTableItemGetValue(moves, m::itHistorie, i, k::sHistND, QVT_LONG, &n);
            if (!life && (k2 == kUsefulLife || k2 == kAddition) && n > 0) life = n;
            if (life && k2 == kAddition) {
                DlgTableItemGetValue(moves, m::itHistorie, i, k::sHistDatum, QVT_DATE, &start);
                break;
            }
        }
        // When no earlier row gives a life, the one on the keys page holds.
        if (!life) life = pageLife();
        const PERIODE end = EndOfLife(PeriodOf(mainWindow_, start), life);
        proposeDecliningRate(life);
        qvx::SetLongField(browsed, k::AnlPerFertig, static_cast<LONG>(end));
        qvx::SetLongField(browsed, k::AnlJahrFertig, YearOf(end));
        break;
    }
    case kAddition:
    case kPartialDisposal:
    case kSale:
    case kLoss:
        // Number and period have to be noted now, because the row that carries them is about to
        // go. A row without a posting number leaves nothing to follow up.
        if (posting) removed_.push_back({posting, static_cast<PERIODE>(qvx::LongField(r.get(), k::sHistBuchPer))});
        // Taking back a posted sale or loss changes how the other rows are shown, so they are set
        // up again. The acquisition in row 0 and the row being deleted are left out.
        if (posting && (kind == kSale || kind == kLoss)) {
            const int count = DlgTableGetSize(moves, m::itHistorie);
            for (int i = 1; i < count; ++i)
                if (i != row) ShowHistoryRow(mainWindow_, moves, m::itHistorie, i, chosenMethod(), false);
        }
        break;
    case kSpecial:
        // Type and drop-down are reset together; otherwise the asset would keep a type without a
        // row for it.
        ClearField(working_.get(), k::AnlSonderTyp);
        DlgListSetCurIndex(moves, m::itSonderTyp, 0);
        break;
    default: break;
    }
    // Removed last, because the cases above still address the table by the old row numbers. The
    // row above exists, as row 0 cannot be deleted, so it can take the focus.
    DlgTableDelIndex(moves, m::itHistorie, row);
    DlgTableItemSetFocus(moves, m::itHistorie, row - 1, k::sHistDatum);
}

}  // namespace buchhaltmain
