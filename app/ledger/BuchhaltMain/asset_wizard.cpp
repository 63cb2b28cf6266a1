// The new-asset wizard: its pages, the navigation that passes the pages
// that do not apply, the check of every page before the user may go on,
// the result page with the computed depreciation, and the saving.
#include <map>
#include <string>
#include <vector>

#include "BuchhaltMain/asset_history_checks.h"
#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/asset_schedule.h"
#include "BuchhaltMain/asset_wizard_save.h"
#include "BuchhaltMain/list_forms.h"
#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/statutory_depreciation.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu3/driver.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/listview.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// The numbers index kWizardPages and are the page numbers the dialog reports, so enum and array
// must keep the same order. OnSelPage also tells forward from back by comparing them.
enum Page { kStart, kGeneral, kKind, kLowValue, kTable, kDetails, kMethod, kPosting, kHistory, kPast, kResult };
constexpr const char* kWizardPages[] = {"AnWizardStart", "AnWizard",   "AnWizard1",  "AnWizard1b",
                                        "AnWizard1a",    "AnWizard0a", "AnWizard2",  "AnWizard3",
                                        "AnWizard3a",    "AnWizard3b", "AnWizard4"};
// Item numbers handed to LedgerInfo: the first two give amounts read in build, the last a LONG
// flag that OnDblClick asks for before it opens a year.
constexpr int kInfoGwGLimit = 7, kInfoThreshold = 10, kInfoMonthly = 11;
constexpr LONG kCountrySwitzerland = 41, kCountryAustria = 43;
// Markers of the result list's first column: a year that can be opened,
// the first row of the opened year.
constexpr char kClosedYear[] = "\x05";
constexpr char kOpenYear[] = "\x04";
// Pictures of the depreciation table's tree: a heading, a kind of asset.
constexpr int kHeadingImage = 0, kKindImage = 2;
// Index of the chapter in a table code's level array and the size of that array; a smaller index
// lies deeper in the tree.
constexpr int kChapter = 9, kCodeLevels = 10;

Currency ledgerAmount(HWND main, int item)
{
    Currency value;
    ktfibu::LedgerInfo(main, 0, item, value.CyPtr());
    return value;
}

// Runs the wizard around one asset record. Pages hold what the user typed, collect() rereads them
// into asset_, and the checks, the computation and the saving work on that record. The flags
// takeover_ and lowValue_ and the method decide which pages apply. Because collect() clears the
// record first, a value set by code must also be written to its page item or held in a member, or
// the next collect() loses it.
class AssetWizard : public CMultiDlg {
public:
    explicit AssetWizard(HWND main) : main_(main) {}
    // Must return true before Run(); it creates the records and pages that the event handlers use
    // without testing them again.
    bool build();
    bool saved() const { return saved_; }

    int OnSelPage(tagDLGEVENTPARAMS* p) override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnDblClick(tagDLGEVENTPARAMS* p) override;
    int OnEvent(int event, tagDLGEVENTPARAMS* p) override;
    int OnOk() override;

private:
    // Used by the navigation to pass a page and by check() to accept one that was passed, so both
    // follow the same rule.
    bool applies(int page) const;
    // With tell false the check runs silently to enable or disable "Weiter"; with tell true, on
    // going forward, it may show the reason for a refusal. It is not a pure test: it also updates
    // takeover_ and lowValue_ and fills in page items.
    bool check(int page, bool tell);
    bool checkDetails(bool tell);
    bool checkMethod();
    bool acquisitionDateFits(bool tell);
    bool historyMakesSense(bool tell);
    bool checkPosting();
    void fillTableTree();
    void applyTableEntry();
    Currency linearRate() const;
    bool groupName(LONG group, std::string& name) const;
    bool showGroupName(LONG group);
    LONG lowValueGroup() const;
    void arrive(int page);
    void collect();
    void setMethod(LONG method);
    void detailsTexts();
    void showAccountName();
    void defaultPostingPeriod();
    void fillHistoryTable();
    void fillPastTable();
    std::vector<PastDepreciation> pastRows();
    std::vector<WizardMovement> movementRows();
    void fillResult(bool recompute);
    PERIODE acquisitionPeriod() const;
    LONG itemLong(WORD item, int page);
    Currency itemMoney(WORD item, int page);
    std::string itemText(WORD item, int page);
    LONG taxKey();
    void proposeTax();
    bool numberUsed(LONG number);
    void enableNextFor(int page) { DlgMultiEnableNext(GetSafeHwnd(), check(page, false)); }

    HWND main_;
    // asset_ holds the asset being entered. hist_ and past_ are only row buffers for the two
    // tables, overwritten by each function that reads or fills rows.
    qvx::RecordPtr asset_, hist_, past_;
    // The page the user stands on as far as OnSelPage has processed it; during a page change it
    // still names the page being left.
    int current_ = kStart;
    bool takeover_ = false, lowValue_ = false, saved_ = false;
    bool toldBeforeOpen_ = false, toldNoYear_ = false;
    // The method starts at -1, which is no valid choice, so that the first setMethod() in build
    // differs from it and really sets the buttons. Country and currency are replaced in build.
    LONG method_ = -1, country_ = 49, currency_ = 0;
    Currency gwgLimit_, threshold_;
    // The open periods are read once in build. start_ comes from CompleteWizardAsset with each
    // collect(); the result list shows past years before it and the computed plan from it on.
    PERIODE firstOpen_ = 0, lastOpen_ = 0, start_ = 0;
    tagKDATE firstOpenDay_{}, lastOpenDay_{};
    std::string currencyCode_;
    // The fiscal year whose months the result list shows, or 0 when all years are closed.
    LONG expandedYear_ = 0;
    // The chosen entry of the depreciation table (life 0: none) and the
    // codes of the entries that can be chosen, indexed by the tree's data.
    LONG tableLife_ = 0;
    Currency tableRate_;
    std::vector<tagTREEVAL> tableCodes_;
    // Both are keyed by period and refilled together on arriving at the result page: the plan that
    // OnOk saves, and the second plan shown beside it.
    AuswertungMap result_, comparison_;
};

bool AssetWizard::build()
{
    asset_.reset(CreateRecord(main_, nullptr, "*sAnlagen"));
    hist_.reset(CreateRecord(main_, nullptr, "*sAnlHist"));
    past_.reset(CreateRecord(main_, Instance(), 5020));
    if (!asset_ || !hist_ || !past_) return false;
    if (!Open(main_, Instance(), ModuleText(m::sWizardTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
        return false;
    // The pages are added in enum order, which gives each one the number the rest of the class
    // uses. One page that cannot be added ends the build.
    for (const char* name : kWizardPages)
        if (!AddPage(Instance(), name)) return false;
    country_ = KtGetLand(main_);
    gwgLimit_ = ledgerAmount(main_, kInfoGwGLimit);
    threshold_ = ledgerAmount(main_, kInfoThreshold);
    FibuGetInfo(main_, 0, ktutils::kInfoLedgerCurrency, &currency_);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(currency_), code);
    currencyCode_ = code;

    // The defaults go into the record first and reach the pages through SetRecord below, so this
    // block has to come after the pages were added.
    FindNextFreeNumber(main_, asset_.get());
    tagKDATE today{};
    FibuGetBuchDatum(main_, &today);
    SetFieldValue(asset_.get(), k::AnlDate, &today);
    qvx::SetLongField(asset_.get(), k::AnlBeweglich, 1);
    SetFieldValue(asset_.get(), k::AnlBuchText, ModuleText(m::sAnlageeinkauf).c_str());
    SetRecord(asset_.get(), -1);
    // Matches the initial takeover_ = false: the wizard opens for a newly bought asset.
    CheckButton(m::itWizNeu, TRUE);
    setMethod(AbschrLinear);
    FillComboSchlbez(main_, GetPage(kPosting), m::itWizVSt, ktmain2::kSteuerSachkonten, TRUE, nullptr);
    // Six columns: marker, period, then kind and amount twice, for the plan and for its
    // comparison. fillResult joins its rows with tabs in this order. The currency code must have
    // been read by now because it stands in the headings.
    const std::string layout = "$SO$R'AnWizardAfA'$W[15|58'Periode'|68'Art'|-110'AfA-Betrag [" + currencyCode_ +
                               "]'|68'Art'|-110'AfA-Betrag [" + currencyCode_ + "]']";
    SetItemFormat(m::itWizErgebnis, layout.c_str(), kResult);
    FibuGetFirstLastBuchPeriode(main_, &firstOpen_, &lastOpen_);
    PeriodeToDate(main_, firstOpen_, &firstOpenDay_);
    // The upper limit for a new asset's date is the end of the last open period's fiscal year, not
    // the end of that period.
    lastOpenDay_ = YearEndDate(main_, static_cast<LONG>(PeriodeGetJahr(lastOpen_)));
    char mask[64];
    // Limits the posting period item to the open periods, written as period and year without a
    // separator: 1/2024 to 12/2024 gives "$W[012024;122024]".
    std::snprintf(mask, sizeof mask, "$SS$FP$W[%02u%04u;%02u%04u]", PeriodeGetPeriode(firstOpen_),
                  PeriodeGetJahr(firstOpen_), PeriodeGetPeriode(lastOpen_), PeriodeGetJahr(lastOpen_));
    SetItemFormat(k::AnlBuchPerEink, mask, kPosting);
    for (WORD item : {k::AnlKosten, k::AnlEffKosten}) SetItemFormat(item, "$SR$F$$SB", kDetails);
    KtSetDlgWaehrung(GetPage(kDetails), static_cast<int>(currency_));
    // The country does not change while the wizard runs, so these items are hidden once here and
    // not on each arrival at the page.
    if (country_ == kCountrySwitzerland)
        for (WORD item : {WORD(m::itWizVereinfText1), WORD(m::itWizVereinfText2), WORD(m::itWizVereinfText3),
                          WORD(m::itWizVereinfText4), WORD(k::AnlVereinfachung)})
            DlgItemShow(GetPage(kLowValue), item, FALSE);
    detailsTexts();
    // Needs country_. It also fills tableCodes_, and an empty tableCodes_ is what makes applies()
    // pass the table page.
    fillTableTree();
    // The start page accepts either choice, so "Weiter" can be enabled without a check.
    DlgMultiEnableNext(GetSafeHwnd(), TRUE);
    return true;
}

// ------------------------------------------------------ depreciation table

// The country's table as a tree, in code order: an entry starts a new
// chapter at the root when its chapter changes, and otherwise goes below
// the entry that last stood on a deeper level than its own.
void AssetWizard::fillTableTree()
{
    const HWND tree = GetItem(m::itWizAfABaum, kTable);
    qvx::RecordPtr table(dbCreateOpenRecord(main_, nullptr, "AfATabel", ktutils::kOpenRead));
    if (!tree || !table) return;
    // parents[n] is the node under which entries of level n are inserted; null means the root.
    HTREEITEM parents[kCodeLevels] = {};
    HTREEITEM previous = nullptr;
    int previousLevel = kChapter;
    bool first = true;
    WORD chapter = 0;
    std::string group;
    qvx::SetLongField(table.get(), k::AfATabelleLand, country_);
    // Begins at the first entry found from this country on and stops at the first one of another
    // country, so a country without entries leaves the tree and tableCodes_ empty.
    for (bool found = dbFindGreaterEq(table.get(), k::AfATabelleLandCode) != 0;
         found && qvx::LongField(table.get(), k::AfATabelleLand) == country_;
         found = dbGetNext(table.get(), k::AfATabelleLandCode) != 0) {
        const tagTREEVAL code = qvx::FieldValue<tagTREEVAL>(table.get(), k::AfATabelleCode);
        int level = StatutoryChildLevel(code);
        // An entry ten levels deep has no level of its own: it goes below
        // the entry before it.
        if (level < 0) level = 0;
        if (first) chapter = code.level[kChapter];
        first = false;
        // A new chapter is forced to the top level and to the root, whatever level its code gave,
        // so it cannot end up below the last entry of the chapter before.
        if (code.level[kChapter] != chapter) {
            level = kChapter;
            parents[kChapter] = nullptr;
            chapter = code.level[kChapter];
        } else if (level < previousLevel) {
            // Going deeper makes the previous entry the parent. After a level 9 entry a level 8
            // one goes below it; a second level 8 reuses parents[8]; a level 7 goes below that
            // second one; a later level 8 finds the level 9 entry again.
            parents[level] = previous;
        }
        const LONG life = qvx::LongField(table.get(), k::AfATabelleND);
        std::string text = qvx::TextField(table.get(), k::AfATabelleName);
        // A life of 0 marks a heading. It keeps -1 as its data, which applyTableEntry rejects as
        // an index.
        LPARAM data = -1;
        if (life) {
            const std::string rate = qvx::MoneyField(table.get(), k::AfATabelleP).ToStr(2, 0);
            text += ": " + std::to_string(life) + " Jahre/" + rate + " %";
            if (groupName(qvx::LongField(table.get(), k::AfATabelleGr), group)) text += " (" + group + ")";
            // The index is taken before the push, so the first entry that can be chosen gets 0 and
            // the node's data always points at its own code.
            data = static_cast<LPARAM>(tableCodes_.size());
            tableCodes_.push_back(code);
        }
        const int image = life ? kKindImage : kHeadingImage;
        previous = TreeViewInsertItemEx(tree, TVI_LAST, parents[level], text.c_str(), data, image, image);
        previousLevel = level;
    }
}

// The chosen kind of asset gives the useful life (unless the asset is a
// low-value one), the asset group and the linear rate; a heading chooses
// nothing.
void AssetWizard::applyTableEntry()
{
    const HWND tree = GetItem(m::itWizAfABaum, kTable);
    const HTREEITEM chosen = tree ? TreeViewGetCurSel(tree) : nullptr;
    // Without a selection the earlier choice stays as it is; the reset comes only after this test.
    if (!chosen) return;
    // Reset before anything is looked up: a heading, or an entry that cannot be read, leaves the
    // life at 0, and check() then refuses to leave the table page.
    tableLife_ = 0;
    tableRate_ = Currency();
    const LPARAM index = TreeViewGetItemData(tree, chosen);
    if (index < 0 || index >= static_cast<LPARAM>(tableCodes_.size())) return;
    qvx::RecordPtr table(dbCreateOpenRecord(main_, nullptr, "AfATabel", ktutils::kOpenRead));
    if (!table) return;
    qvx::SetLongField(table.get(), k::AfATabelleLand, country_);
    SetFieldValue(table.get(), k::AfATabelleCode, &tableCodes_[static_cast<std::size_t>(index)]);
    if (!dbFind(table.get(), k::AfATabelleLandCode)) return;
    const LONG life = qvx::LongField(table.get(), k::AfATabelleND);
    const LONG group = qvx::LongField(table.get(), k::AfATabelleGr);
    // The life of a low-value asset was set to 1 by its check box and must not be overwritten by
    // the table's.
    if (!itemLong(k::AnlGering, kLowValue)) SetItemValue(k::AnlDauer, QVT_LONG, &life, kDetails);
    SetItemValue(k::AnlGruppe, QVT_LONG, &group, kDetails);
    tableLife_ = life;
    tableRate_ = qvx::MoneyField(table.get(), k::AfATabelleP);
    // A group number from the table that the company does not have is removed again, so
    // checkDetails refuses the page until the user gives an existing group.
    if (!showGroupName(group)) ClearItem(k::AnlGruppe, kDetails);
}

// The linear rate: the chosen table entry's while its useful life stays,
// otherwise 100 divided by the life.
Currency AssetWizard::linearRate() const
{
    // Reads the life from asset_, not from the page, so it is as current as the last collect().
    const LONG life = qvx::LongField(asset_.get(), k::AnlDauer);
    if (tableLife_ && life == tableLife_) return tableRate_;
    Currency linear(100);
    // A life of 8 gives 12.5. A life still at 0 counts as 1 and gives 100, which avoids a division
    // by zero.
    linear /= Currency(std::max<LONG>(1, life));
    return linear;
}

// ------------------------------------------------------------ page values

LONG AssetWizard::itemLong(WORD item, int page)
{
    LONG value = 0;
    GetItemValue(item, QVT_LONG, &value, page);
    return value;
}

Currency AssetWizard::itemMoney(WORD item, int page)
{
    tagCY value{};
    GetItemValue(item, QVT_CURRENCY, &value, page);
    return Currency(value);
}

std::string AssetWizard::itemText(WORD item, int page)
{
    char buffer[128] = "";
    GetItemValue(item, QVT_TEXT, buffer, page, sizeof buffer);
    return buffer;
}

// Searches the stored assets through a record of its own, so asset_ with the user's entries is not
// disturbed. If the table cannot be opened, the number counts as unused.
bool AssetWizard::numberUsed(LONG number)
{
    qvx::RecordPtr assets(dbCreateOpenRecord(main_, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets) return false;
    qvx::SetLongField(assets.get(), k::AnlNummer, number);
    return dbFind(assets.get(), k::AnlNummer) != 0;
}

// The pages into the asset record, completed with its dates.
void AssetWizard::collect()
{
    // Clearing first keeps nothing from an earlier state of the pages. Method and tax key are then
    // added by hand, since one is held in method_ and the other in the data of the chosen combo
    // entry.
    ClearRecord(asset_.get());
    GetRecord(asset_.get(), -1);
    qvx::SetLongField(asset_.get(), k::AnlAbschrArt, method_);
    qvx::SetLongField(asset_.get(), k::AnlKostenVSt, taxKey());
    // Only a takeover has a remaining value of its own. For a purchase it equals the cost: 1,000
    // bought means 1,000 still to depreciate.
    if (!takeover_) qvx::SetMoneyField(asset_.get(), k::AnlEffKosten, qvx::MoneyField(asset_.get(), k::AnlKosten));
    // An immovable asset is linear whatever the method page still holds from an earlier choice,
    // and the degressive rate goes to zero with it.
    if (!qvx::LongField(asset_.get(), k::AnlBeweglich)) {
        qvx::SetLongField(asset_.get(), k::AnlAbschrArt, AbschrLinear);
        qvx::SetMoneyField(asset_.get(), k::AnlDegrP, Currency());
    }
    // Comes last because it works on the finished record; what it returns moves the boundary
    // between past years and plan.
    start_ = CompleteWizardAsset(main_, asset_.get(), takeover_, firstOpenDay_);
}

// The key is the data of the chosen list entry; no choice gives 0.
LONG AssetWizard::taxKey()
{
    const HWND page = GetPage(kPosting);
    const int chosen = DlgListGetCurIndex(page, m::itWizVSt);
    return chosen < 0 ? 0 : DlgListGetItemData(page, m::itWizVSt, chosen);
}

// The input tax of the chosen key on the cost, at the rate of the
// acquisition date.
void AssetWizard::proposeTax()
{
    // Works on date and cost in asset_, so the callers run collect() first. The result is a
    // proposal: OnOk reads the amount back from the page, and a figure the user typed over it
    // counts.
    Currency rate;
    const tagKDATE date = qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate);
    // A key without a rate for that date proposes a tax of zero.
    if (!GetVStSatz(main_, taxKey(), &date, &rate)) rate = Currency();
    Currency tax = qvx::MoneyField(asset_.get(), k::AnlKosten).GetPercent(rate, 1);
    tax.Round(2, 0);
    SetItemValue(k::sHistSteuer, QVT_CURRENCY, &tax.Cy(), kPosting);
}

void AssetWizard::setMethod(LONG method)
{
    // Choosing the current method again changes nothing, which protects a degressive rate the user
    // has already typed.
    if (method == method_) return;
    method_ = method;
    CheckButton(m::itWizLinear, method == AbschrLinear);
    CheckButton(m::itWizDegressiv, method == AbschrDegressiv);
    const HWND page = GetPage(kMethod);
    if (method == AbschrDegressiv) {
        // Proposes three times the linear rate, cut to the maximum for the acquisition date. A
        // life of 10 without a table entry gives 10, tripled 30; with a maximum of 20 the proposal
        // is 20. A maximum of zero means there is no cap. checkMethod applies the same limits.
        Currency rate = linearRate();
        rate *= Currency(3);
        rate.Round(2, 0);
        Currency maximum;
        AnbuGetInfo(main_, 1, qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate), maximum.CyPtr());
        if (maximum != Currency() && rate > maximum) rate = maximum;
        SetItemValue(k::AnlDegrP, QVT_CURRENCY, &rate.Cy(), kMethod);
    } else {
        ClearItem(k::AnlDegrP, kMethod);
    }
    // Each change of method switches this option on again, while only the degressive method lets
    // the user alter it.
    const LONG on = 1;
    SetItemValue(k::AnlWechselAfAArt, QVT_BOOL, &on, kMethod);
    DlgItemEnable(page, k::AnlDegrP, method == AbschrDegressiv);
    DlgItemEnable(page, k::AnlWechselAfAArt, method == AbschrDegressiv);
}

// ------------------------------------------------------------- navigation

bool AssetWizard::applies(int page) const
{
    // The answer rests on asset_, the two flags and the table read in build, so a page can apply
    // on the way forward and no longer on the way back.
    const bool movable = qvx::LongField(asset_.get(), k::AnlBeweglich) != 0;
    switch (page) {
    case kLowValue: return movable;
    // A country without kinds of assets in its table has nothing to choose:
    // the page is passed and the life and group are typed on the next one.
    case kTable: return !lowValue_ && !tableCodes_.empty();
    case kMethod: return movable && !lowValue_;
    // The posting page needs a purchase with a contra account; an empty account is accepted on the
    // general page and leads past this one.
    case kPosting: return !takeover_ && !qvx::TextField(asset_.get(), k::AnlLief).empty();
    case kHistory:
    case kPast: return takeover_;
    default: return true;
    }
}

int AssetWizard::OnSelPage(tagDLGEVENTPARAMS* p)
{
    const int to = p->nPage, from = current_;
    // A call for the page that is already current ends here, so the page is neither checked nor
    // filled a second time.
    if (to == from) return 1;
    const bool forward = to > from;
    // Only going forward demands a complete page; the user may go back from a half-filled one.
    if (forward && !check(from, true)) {
        SelectPage(from);
        return 1;
    }
    // Happens in both directions. An empty short name takes over the first description, and
    // SetRecord shows the completed record on the pages, where the next collect() finds it again.
    if (from == kGeneral) {
        collect();
        if (qvx::TextField(asset_.get(), k::AnlKurzBez).empty())
            SetFieldValue(asset_.get(), k::AnlKurzBez, qvx::TextField(asset_.get(), k::AnlBez1).c_str());
        SetRecord(asset_.get(), -1);
    }
    // The sum of the past years is tested here and not in check(), so "Weiter" stays enabled on
    // that page and a mismatch is explained when the user tries to go on.
    if (from == kPast && forward &&
        !PastDepreciationFits(pastRows(), qvx::MoneyField(asset_.get(), k::AnlKosten),
                              qvx::MoneyField(asset_.get(), k::AnlEffKosten))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sAfASummeFalsch);
        SelectPage(from);
        return 1;
    }
    // Set before the test below so that passing goes on from the passed page in the same
    // direction. For a low-value asset, going from page 3 to 4 leads on to 5. The first and the
    // last page always apply, so the stepping ends inside the page range.
    current_ = to;
    if (!applies(to)) {
        SelectPage(forward ? to + 1 : to - 1);
        return 1;
    }
    // Going back leaves the pages as the user left them; tables and result are rebuilt only on the
    // way forward, when earlier entries may have changed.
    if (forward) arrive(to);
    enableNextFor(to);
    return 1;
}

// Prepares a page from the entries made so far. It runs before enableNextFor, because a default
// set here can already make the page complete.
void AssetWizard::arrive(int page)
{
    switch (page) {
    case kGeneral: {
        const HWND general = GetPage(kGeneral);
        // A takeover is not bought from anyone in this ledger, so an account typed before the
        // choice changed is removed together with its name.
        if (takeover_) {
            ClearItem(k::AnlLief, kGeneral);
            SetItemValue(m::itWizKontoName, QVT_TEXT, "", kGeneral);
        }
        DlgItemEnable(general, k::AnlLief, !takeover_);
        break;
    }
    // A takeover cannot be marked as low-value: the choice is hidden here, and checkDetails
    // switches the flag off as well.
    case kLowValue:
        for (WORD item : {WORD(m::itWizGwGText1), WORD(m::itWizGwGText2), WORD(k::AnlGering),
                          WORD(m::itWizGwGText3), WORD(m::itWizGwGText4)})
            DlgItemShow(GetPage(kLowValue), item, !takeover_);
        break;
    case kDetails: detailsTexts(); break;
    case kPosting: defaultPostingPeriod(); break;
    case kHistory: fillHistoryTable(); break;
    case kPast: fillPastTable(); break;
    case kResult: fillResult(true); break;
    default: break;
    }
}

// The same page serves purchase and takeover, with different labels and one more amount for the
// takeover. Called from build, on arrival and when the choice on the start page changes.
void AssetWizard::detailsTexts()
{
    const HWND page = GetPage(kDetails);
    // The amount is held in ten-thousandths: 1,000.00 is 10,000,000 and is shown as 1000, with any
    // cents cut off. The temporary strings live until the call has returned, so passing their
    // c_str() is valid.
    SetItemValue(m::itWizSchwelle, QVT_TEXT,
                 takeover_ ? "" : ModuleTextF(m::sAbSchwelle, static_cast<int>(threshold_.Value() / 10000)).c_str(), kDetails);
    SetItemValue(m::itWizAbsetzung, QVT_TEXT, ModuleText(takeover_ ? m::sAbsetzungAlt : m::sAbsetzungNeu).c_str(),
                 kDetails);
    SetItemValue(m::itWizDatumTitel, QVT_TEXT, ModuleText(m::sAnschaffungAm).c_str(), kDetails);
    SetItemValue(m::itWizKostenTitel, QVT_TEXT,
                 ModuleTextF(takeover_ ? m::sKostenAlt : m::sKostenNeu, currencyCode_.c_str()).c_str(), kDetails);
    SetItemValue(m::itWizRestTitel, QVT_TEXT,
                 takeover_ ? ModuleTextF(m::sRestzeitwert, currencyCode_.c_str()).c_str() : ModuleText(m::sLeer).c_str(),
                 kDetails);
    DlgItemShow(page, k::AnlEffKosten, takeover_);
    SetItemValue(m::itWizDauerTitel, QVT_TEXT, ModuleText(takeover_ ? m::sNutzungsdauerAlt : m::sNutzungsdauerNeu).c_str(),
                 kDetails);
}

void AssetWizard::defaultPostingPeriod()
{
    // A period already in the record stays, including one the user chose.
    if (qvx::LongField(asset_.get(), k::AnlBuchPerEink)) return;
    PERIODE p = 0;
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate);
    DateToPeriode(main_, &bought, &p);
    // The period of purchase is moved into the open range: bought in 3/2023 with 1/2024 as the
    // first open period proposes 1/2024. The date check allows a whole fiscal year, so the upper
    // limit is needed too.
    if (p < firstOpen_) p = firstOpen_;
    if (p > lastOpen_) p = lastOpen_;
    // Written to the record and to the page, since the next collect() reads the page only.
    qvx::SetLongField(asset_.get(), k::AnlBuchPerEink, static_cast<LONG>(p));
    SetItemValue(k::AnlBuchPerEink, QVT_PERIODE, &p, kPosting);
}

// The acquisition row first and the takeover row last, both fixed; the
// rows between them stay as the user typed them.
void AssetWizard::fillHistoryTable()
{
    const HWND page = GetPage(kHistory);
    const int rows = DlgTableGetSize(page, m::itWizHistorie);
    std::vector<WizardMovement> between;
    // Two rows or more mean the table was filled before. Its first and last row are dropped and
    // built anew below, because date, cost or remaining value may have changed since; only the
    // rows between are carried over.
    if (rows >= 2) {
        std::vector<WizardMovement> all = movementRows();
        between.assign(all.begin() + 1, all.end() - 1);
    }
    DlgTableClear(page, m::itWizHistorie);
    // The flag selects the row: false for the acquisition, true for the takeover further down.
    // Both use hist_ as buffer, so each row is added before the next one is prepared.
    FillWizardHistoryRow(main_, asset_.get(), hist_.get(), false);
    DlgTableAddRecord(page, m::itWizHistorie, hist_.get(), -1);
    for (const WizardMovement& mv : between) {
        ClearRecord(hist_.get());
        SetFieldValue(hist_.get(), k::sHistDatum, &mv.date);
        qvx::SetLongField(hist_.get(), k::sHistVorgang, mv.kind);
        qvx::SetMoneyField(hist_.get(), k::sHistWert, mv.amount);
        qvx::SetMoneyField(hist_.get(), k::sHistMenge, mv.quantity);
        DlgTableAddRecord(page, m::itWizHistorie, hist_.get(), -1);
    }
    FillWizardHistoryRow(main_, asset_.get(), hist_.get(), true);
    DlgTableAddRecord(page, m::itWizHistorie, hist_.get(), -1);
    // Taken after all rows were added, so it is the takeover row however many movements lie
    // between.
    const int last = DlgTableGetSize(page, m::itWizHistorie) - 1;
    for (int row : {0, last})
        for (WORD field : {k::sHistDatum, k::sHistVorgang, k::sHistWert, k::sHistMenge})
            DlgTableItemSetState(page, m::itWizHistorie, static_cast<WORD>(row), field, 6);
}

// Reads the table in its order, leaving out rows without a valid date. The button for a new row
// compares the length of this list with the table's size to find a row that is still empty.
std::vector<WizardMovement> AssetWizard::movementRows()
{
    const HWND page = GetPage(kHistory);
    std::vector<WizardMovement> rows;
    const int count = DlgTableGetSize(page, m::itWizHistorie);
    for (int i = 0; i < count; ++i) {
        ClearRecord(hist_.get());
        DlgTableGetRecord(page, m::itWizHistorie, hist_.get(), i);
        const tagKDATE date = qvx::FieldValue<tagKDATE>(hist_.get(), k::sHistDatum);
        if (!DateIsValid(&date)) continue;
        rows.push_back({date, qvx::LongField(hist_.get(), k::sHistVorgang), qvx::MoneyField(hist_.get(), k::sHistWert),
                        qvx::MoneyField(hist_.get(), k::sHistMenge)});
    }
    return rows;
}

// One row per calendar year from the acquisition up to the year before
// the first open period, at most as many as the useful life; amounts the
// user typed stay.
void AssetWizard::fillPastTable()
{
    const HWND page = GetPage(kPast);
    // The typed amounts are saved by year before the table is cleared; reading them afterwards
    // would find nothing.
    std::map<LONG, Currency> typed;
    for (const PastDepreciation& p : pastRows()) typed[p.year] = p.amount;
    DlgTableClear(page, m::itWizAfA);
    // The fiscal years from the one of the acquisition to the one before
    // the first open period: the years whose depreciation row is stored.
    const auto first = static_cast<LONG>(PeriodeGetJahr(acquisitionPeriod()));
    const auto open = static_cast<LONG>(PeriodeGetJahr(firstOpen_));
    const LONG life = qvx::LongField(asset_.get(), k::AnlDauer);
    // Acquired in fiscal year 2019 with 2024 the first open one: a life of 8 gives the five rows
    // 2019 to 2023, a life of 3 only 2019 to 2021.
    for (LONG year = first; year < open && year - first < life; ++year) {
        ClearRecord(past_.get());
        qvx::SetLongField(past_.get(), m::tAuswJahr, year);
        // A year without an earlier entry is created in the map with a default amount, so new rows
        // need no case of their own.
        qvx::SetMoneyField(past_.get(), m::tAuswAfAGes, typed[year]);
        DlgTableAddRecord(page, m::itWizAfA, past_.get(), -1);
    }
}

// Returns every row of the table, including those whose amount is still zero; the caller compares,
// shows or saves them.
std::vector<PastDepreciation> AssetWizard::pastRows()
{
    const HWND page = GetPage(kPast);
    std::vector<PastDepreciation> rows;
    const int count = DlgTableGetSize(page, m::itWizAfA);
    for (int i = 0; i < count; ++i) {
        ClearRecord(past_.get());
        DlgTableGetRecord(page, m::itWizAfA, past_.get(), i);
        rows.push_back({qvx::LongField(past_.get(), m::tAuswJahr), qvx::MoneyField(past_.get(), m::tAuswAfAGes)});
    }
    return rows;
}

// ------------------------------------------------------------------ checks

// A page that does not apply was passed and holds nothing to check.
bool AssetWizard::check(int page, bool tell)
{
    if (!applies(page)) return true;
    switch (page) {
    case kStart:
        // Read from the page again and not taken from the last click, so the flag agrees with the
        // button at the moment of leaving.
        takeover_ = itemLong(m::itWizAlt, kStart) != 0;
        return true;
    case kGeneral: {
        if (itemText(k::AnlBez1, kGeneral).empty()) return false;
        const LONG number = itemLong(k::AnlNummer, kGeneral);
        // 0 is not looked up; any other number must still be free.
        if (number != 0 && numberUsed(number)) return false;
        const std::string account = itemText(k::AnlLief, kGeneral);
        if (account.empty()) return true;
        // Looks the name up now, because the account may have been typed without the field being
        // left. An unknown account leaves the name empty, and that is what refuses the page.
        showAccountName();
        return !itemText(m::itWizKontoName, kGeneral).empty();
    }
    case kLowValue: lowValue_ = itemLong(k::AnlGering, kLowValue) != 0; return true;
    case kTable: return tableLife_ != 0;
    case kDetails: return checkDetails(tell);
    case kMethod: return checkMethod();
    case kPosting: return checkPosting();
    case kHistory: return historyMakesSense(tell);
    // The last page has nothing after it, so "Weiter" stays disabled; the wizard ends through
    // OnOk.
    case kResult: return false;
    default: return true;
    }
}

bool AssetWizard::checkDetails(bool tell)
{
    collect();
    const Currency cost = qvx::MoneyField(asset_.get(), k::AnlKosten);
    // A purchase that is not low-value must cost more than the threshold. With a threshold of
    // 1,000 an asset at exactly 1,000 is refused and one at 1,000.01 goes on.
    if (!takeover_ && !lowValue_ && cost <= threshold_) return false;
    // Above the limit, or for a takeover, the mark is withdrawn in the member, on the page and in
    // the record. Left on the page alone, it would return with the next collect(). The normal rule
    // of at least two years then applies below.
    if (cost > gwgLimit_ || takeover_) {
        lowValue_ = false;
        const LONG off = 0;
        SetItemValue(k::AnlGering, QVT_BOOL, &off, kLowValue);
        qvx::SetLongField(asset_.get(), k::AnlGering, 0);
    }
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate);
    if (!DateIsValid(&bought)) return false;
    const LONG life = qvx::LongField(asset_.get(), k::AnlDauer);
    // The life is corrected without a message instead of refusing the page, and again on page and
    // record together.
    if (lowValue_) {
        if (life != 1) {
            const LONG one = 1;
            SetItemValue(k::AnlDauer, QVT_LONG, &one, kDetails);
            qvx::SetLongField(asset_.get(), k::AnlDauer, 1);
        }
    } else if (life < 2) {
        // Silent checks run with every change of the page, so the message is kept for the attempt
        // to go on.
        if (tell) DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sMindestensZweiJahre);
        return false;
    }
    if (takeover_) {
        // The remaining value may equal the cost but not exceed it, and the acquisition may fall
        // on the first open day but not after it.
        if (qvx::MoneyField(asset_.get(), k::AnlEffKosten) > cost) return false;
        if (DateCmp(&bought, &firstOpenDay_) > 0) return false;
    } else if (!acquisitionDateFits(tell)) {
        return false;
    }
    const LONG group = qvx::LongField(asset_.get(), k::AnlGruppe);
    // The lookup also refreshes the name beside the number, so the page shows at once whether the
    // group exists.
    return group != 0 && showGroupName(group);
}

// name is changed only on success; a caller that goes on after false still has the old text in it.
bool AssetWizard::groupName(LONG group, std::string& name) const
{
    char text[32] = "";
    if (!GetSchlBez(main_, ktmain2::kAnlagenGruppen, group, text)) return false;
    name = text;
    return true;
}

// The first asset group, in number order, described "GwG" in any case; 0
// when the company has none.
LONG AssetWizard::lowValueGroup() const
{
    qvx::RecordPtr groups(dbCreateOpenRecord(main_, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!groups) return 0;
    // The search starts at type and number 1 and ends where the type changes, so only asset groups
    // are compared.
    qvx::SetLongField(groups.get(), k::SchlbezTyp, ktmain2::kAnlagenGruppen);
    qvx::SetLongField(groups.get(), k::SchlbezNr, 1);
    for (BOOL found = dbFindGreaterEq(groups.get(), k::SchlbezTypNr);
         found && qvx::LongField(groups.get(), k::SchlbezTyp) == ktmain2::kAnlagenGruppen;
         found = dbGetNext(groups.get(), k::SchlbezTypNr))
        if (qvx::asciiLower(qvx::TextField(groups.get(), k::SchlbezBez)) == "gwg")
            return qvx::LongField(groups.get(), k::SchlbezNr);
    return 0;
}

// The group's name beside its number; false (and no name) when there is
// no such asset group.
bool AssetWizard::showGroupName(LONG group)
{
    std::string name;
    const bool found = groupName(group, name);
    // Written in both cases: for an unknown group the empty text removes the name of the group
    // shown before.
    SetItemValue(m::itWizGruppeName, QVT_TEXT, name.c_str(), kDetails);
    return found;
}

// A new asset's acquisition date lies in the open periods of a created
// fiscal year; each of the two messages is shown once until its date is
// corrected.
bool AssetWizard::acquisitionDateFits(bool tell)
{
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate);
    if (DateCmp(&bought, &firstOpenDay_) < 0) {
        // The silent checks neither show nor count as shown. The flag is set only by a call with
        // tell, so typing does not use up the one message.
        if (tell && !toldBeforeOpen_) DLLMsgBox(Instance(), ktutils::kInfoBox, main_, m::sDatumVorOffen);
        toldBeforeOpen_ = toldBeforeOpen_ || tell;
        return false;
    }
    // Reached only when the date is not too early, which makes that message available again. The
    // other flag is reset only when both limits hold.
    toldBeforeOpen_ = false;
    if (DateCmp(&bought, &lastOpenDay_) > 0) {
        if (tell && !toldNoYear_) DLLMsgBox(Instance(), ktutils::kInfoBox, main_, m::sJahrAnlegen, int{bought.year});
        toldNoYear_ = toldNoYear_ || tell;
        return false;
    }
    toldNoYear_ = false;
    return true;
}

// The earlier movements of a takeover make sense as an asset history.
bool AssetWizard::historyMakesSense(bool tell)
{
    // Translates the wizard's table into the rows that HistoryNonsense judges; every row gets the
    // asset's own life and account, since the table has no columns for them.
    collect();
    const tagWUXRECORD* a = asset_.get();
    HistoryAsset asset;
    asset.acquired = qvx::FieldValue<tagKDATE>(a, k::AnlDate);
    DateToPeriode(main_, &asset.acquired, &asset.acquiredPeriod);
    asset.endPeriod = static_cast<PERIODE>(qvx::LongField(a, k::AnlPerFertig));
    asset.takenOver = true;
    // The wizard knows a single method, so the method at the start and the present one are the
    // same.
    asset.method = asset.methodAtStart = static_cast<int>(method_);
    asset.austria = country_ == kCountryAustria;
    asset.life = qvx::LongField(a, k::AnlDauer);
    asset.account = qvx::TextField(a, k::AnlKonto);
    std::vector<HistoryRow> rows;
    for (const WizardMovement& mv : movementRows()) {
        HistoryRow row;
        row.kind = static_cast<int>(mv.kind);
        row.date = mv.date;
        DateToPeriode(main_, &mv.date, &row.period);
        // Movements before the first open period count as lying in a closed year.
        row.closedYear = row.period < firstOpen_;
        row.amount = mv.amount;
        row.life = asset.life;
        row.account = asset.account;
        rows.push_back(row);
    }
    const std::optional<HistoryRefusal> refusal = HistoryNonsense(rows, asset);
    // The row is counted from 0 and shown to the user from 1: a refusal in row 0 is reported as
    // row 1.
    if (refusal && tell) DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), refusal->message, refusal->row + 1);
    return !refusal;
}

// Repeats the limits of setMethod's proposal, because the rate may have been typed over, or life
// or date changed after the proposal. With a life of 10 and a maximum of 20, 20 passes and 25 does
// not; a rate of zero is refused.
bool AssetWizard::checkMethod()
{
    if (method_ != AbschrDegressiv) return true;
    const Currency rate = itemMoney(k::AnlDegrP, kMethod);
    if (rate == Currency()) return false;
    Currency triple = linearRate();
    triple *= Currency(3);
    triple.Round(2, 0);
    Currency maximum;
    AnbuGetInfo(main_, 1, qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate), maximum.CyPtr());
    return rate <= triple && (maximum == Currency() || rate <= maximum);
}

bool AssetWizard::checkPosting()
{
    PERIODE p = 0;
    GetItemValue(k::AnlBuchPerEink, QVT_PERIODE, &p, kPosting);
    // An empty period is filled with the default and read again, so the range test sees what the
    // page now shows.
    if (!p) {
        defaultPostingPeriod();
        GetItemValue(k::AnlBuchPerEink, QVT_PERIODE, &p, kPosting);
    }
    if (p < firstOpen_ || p > lastOpen_) return false;
    return !itemText(k::AnlBelegNrEink, kPosting).empty() && !itemText(k::AnlBuchText, kPosting).empty();
}

// ------------------------------------------------------------------ events

void AssetWizard::showAccountName()
{
    const std::string account = itemText(k::AnlLief, kGeneral);
    std::string name;
    const char kind = account.empty() ? 0 : account[0];
    // The first letter of the account chooses the table: K for person accounts, S for ledger
    // accounts. Anything else finds no name.
    if (kind == 'K' || kind == 'S') {
        const bool person = kind == 'K';
        qvx::RecordPtr r(dbCreateOpenRecord(main_, nullptr, person ? "*sPersKto" : "*sSachKto", ktutils::kOpenRead));
        if (r) {
            SetFieldValue(r.get(), person ? k::PersKtoNummer : k::SachKtoNummer, account.c_str());
            if (dbFind(r.get(), person ? k::PersKtoNummer : k::SachKtoNummer))
                name = qvx::TextField(r.get(), person ? k::PersKtoKurzbez : k::SachKtoBezeichnung);
        }
    }
    // Written even when nothing was found, so that the name of an earlier account disappears and
    // check() refuses the page.
    SetItemValue(m::itWizKontoName, QVT_TEXT, name.c_str(), kGeneral);
}

// Cases that break go on to update "Weiter"; those that return 1 leave it alone, and an unknown
// item returns 0.
int AssetWizard::OnClick(tagDLGEVENTPARAMS* p)
{
    const HWND kind = GetPage(kKind);
    switch (p->nItemID) {
    // Both buttons take the same path; the state of the second one decides.
    case m::itWizNeu:
    case m::itWizAlt:
        takeover_ = itemLong(m::itWizAlt, kStart) != 0;
        if (takeover_) {
            lowValue_ = false;
            ClearItem(k::AnlLief, kGeneral);
            SetItemValue(m::itWizKontoName, QVT_TEXT, "", kGeneral);
        }
        DlgItemShow(GetPage(kGeneral), k::AnlLief, !takeover_);
        DlgItemShow(GetPage(kGeneral), m::itWizGegenkontoText, !takeover_);
        DlgItemShow(GetPage(kGeneral), m::itWizUebernahmeText, takeover_);
        detailsTexts();
        break;
    case m::itWizNeueZeile: {
        const std::vector<WizardMovement> rows = movementRows();
        const HWND page = GetPage(kHistory);
        // Fewer dated rows than table rows means one is still empty, so no further one is added:
        // three rows with two valid dates leave the table as it is.
        if (static_cast<int>(rows.size()) < DlgTableGetSize(page, m::itWizHistorie)) return 1;
        ClearRecord(hist_.get());
        // The position of the takeover row, which has to stay last. With two rows the new one gets
        // index 1 and the takeover moves to 2.
        const int at = DlgTableGetSize(page, m::itWizHistorie) - 1;
        DlgTableAddRecord(page, m::itWizHistorie, hist_.get(), at);
        DlgTableSetCurIndex(page, m::itWizHistorie, at);
        return 1;
    }
    case m::itWizZeileLoeschen: {
        const HWND page = GetPage(kHistory);
        const int row = DlgTableGetCurIndex(page, m::itWizHistorie);
        // The first and the last row are fixed and cannot be deleted; having no row selected fails
        // the test as well.
        if (row > 0 && row < DlgTableGetSize(page, m::itWizHistorie) - 1) DlgTableDelIndex(page, m::itWizHistorie, row);
        return 1;
    }
    // This mark and AnlNAbnutzbar exclude each other: setting one clears and disables the other.
    // Without it only the linear method remains.
    case k::AnlBeweglich:
        if (itemLong(k::AnlBeweglich, kKind)) {
            const LONG off = 0;
            SetItemValue(k::AnlNAbnutzbar, QVT_BOOL, &off, kKind);
        } else {
            setMethod(AbschrLinear);
        }
        DlgItemEnable(kind, k::AnlNAbnutzbar, !itemLong(k::AnlBeweglich, kKind));
        break;
    case k::AnlNAbnutzbar:
        // Something that is not depreciated needs no choice of method, so the method falls back to
        // linear.
        if (itemLong(k::AnlNAbnutzbar, kKind)) {
            const LONG off = 0;
            SetItemValue(k::AnlBeweglich, QVT_BOOL, &off, kKind);
            setMethod(AbschrLinear);
        }
        DlgItemEnable(kind, k::AnlBeweglich, !itemLong(k::AnlNAbnutzbar, kKind));
        break;
    case k::AnlGering: {
        lowValue_ = itemLong(k::AnlGering, kLowValue) != 0;
        const HWND details = GetPage(kDetails);
        // A low-value asset goes to the group named "GwG" when there is one,
        // lives one year and is depreciated linearly.
        const LONG group = lowValue_ ? lowValueGroup() : 0;
        if (lowValue_) {
            const LONG one = 1;
            // The threshold is only a starting amount. The user may raise it up to gwgLimit_;
            // OnExit cuts a higher cost back to that limit.
            SetItemValue(k::AnlKosten, QVT_CURRENCY, &threshold_.Cy(), kDetails);
            SetItemValue(k::AnlDauer, QVT_LONG, &one, kDetails);
            setMethod(AbschrLinear);
            if (group) {
                SetItemValue(k::AnlGruppe, QVT_LONG, &group, kDetails);
                showGroupName(group);
            } else {
                ClearItem(k::AnlGruppe, kDetails);
                SetItemValue(m::itWizGruppeName, QVT_TEXT, "", kDetails);
            }
        } else {
            // Taking the mark away brings back life and group of the chosen table entry, which the
            // low-value settings had replaced.
            applyTableEntry();
        }
        DlgItemEnable(details, k::AnlDauer, !lowValue_);
        // The group is locked only when a fitting one was found; otherwise the user has to choose
        // it.
        DlgItemEnable(details, k::AnlGruppe, group == 0);
        break;
    }
    case m::itWizAfABaum: applyTableEntry(); break;
    case m::itWizLinear: setMethod(AbschrLinear); break;
    case m::itWizDegressiv: setMethod(AbschrDegressiv); break;
    case k::AnlWechselAfAArt:
        if (!itemLong(k::AnlWechselAfAArt, kMethod))
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sWechselSinnvoll);
        break;
    case m::itWizVSt:
        // proposeTax reads cost and date from the record, which may be older than the pages.
        collect();
        proposeTax();
        return 1;
    default: return 0;
    }
    enableNextFor(current_);
    return 1;
}

int AssetWizard::OnExit(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case k::AnlNummer:
        if (numberUsed(itemLong(k::AnlNummer, kGeneral))) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sNummerVergeben);
            // The free number is written into asset_ and copied from there to the page, replacing
            // the one already in use.
            FindNextFreeNumber(main_, asset_.get());
            const LONG next = qvx::LongField(asset_.get(), k::AnlNummer);
            SetItemValue(k::AnlNummer, QVT_LONG, &next, kGeneral);
        }
        break;
    case k::AnlLief: showAccountName(); break;
    case k::AnlDate:
        collect();
        // Called for its message only; the result is used when "Weiter" is updated below.
        if (!takeover_) acquisitionDateFits(true);
        break;
    case k::AnlOrt:
        // Suggests a short name only where none was typed: "Drehbank" at "Halle 2" becomes
        // "Drehbank - Halle 2", and without a place just "Drehbank".
        if (itemText(k::AnlKurzBez, kGeneral).empty() && !itemText(k::AnlBez1, kGeneral).empty()) {
            std::string name = itemText(k::AnlBez1, kGeneral);
            const std::string place = itemText(k::AnlOrt, kGeneral);
            if (!place.empty()) name += " - " + place;
            SetItemValue(k::AnlKurzBez, QVT_TEXT, name.c_str(), kGeneral);
        }
        break;
    case k::AnlKosten:
        collect();
        if (lowValue_ && qvx::MoneyField(asset_.get(), k::AnlKosten) > gwgLimit_) {
            SetItemValue(k::AnlKosten, QVT_CURRENCY, &gwgLimit_.Cy(), kDetails);
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sGwGLimit);
            // The limit was written to the page only; without rereading it the tax below would be
            // computed on the higher cost.
            collect();
        }
        // The purchase's input tax follows the cost it is computed on.
        if (!takeover_) proposeTax();
        break;
    case k::AnlDauer:
        // A life below two years goes back to the chosen table entry's.
        if (!lowValue_ && itemLong(k::AnlDauer, kDetails) < 2) {
            if (tableLife_) SetItemValue(k::AnlDauer, QVT_LONG, &tableLife_, kDetails);
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sMindestensZweiJahre);
        }
        if (lowValue_ && itemLong(k::AnlDauer, kDetails) == 0) {
            const LONG one = 1;
            SetItemValue(k::AnlDauer, QVT_LONG, &one, kDetails);
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sGwGEinJahr);
        }
        break;
    default:
        // The history table is left out here and in OnEvent: a row half typed does not disable
        // "Weiter", and going forward checks the rows with a message instead.
        if (current_ != kHistory) enableNextFor(current_);
        return 0;
    }
    if (current_ != kHistory) enableNextFor(current_);
    return 1;
}

// "Weiter" follows typing, not only a field that was left.
int AssetWizard::OnEvent(int event, tagDLGEVENTPARAMS*)
{
    if (event != DLGEVENT_CHANGE || current_ == kHistory) return 0;
    enableNextFor(current_);
    return 0;
}

int AssetWizard::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == k::AnlGruppe) {
        qvx::RecordPtr group(CreateRecord(main_, nullptr, "*sSchlbez"));
        if (group && BrowseSchlBez(main_, group.get(), ktmain2::kAnlagenGruppen)) {
            const LONG number = qvx::LongField(group.get(), k::SchlbezNr);
            SetItemValue(k::AnlGruppe, QVT_LONG, &number, kDetails);
            SetItemValue(m::itWizGruppeName, QVT_TEXT, qvx::TextField(group.get(), k::SchlbezBez).c_str(), kDetails);
        }
    } else if (p->nItemID == k::AnlLief) {
        const std::string typed = itemText(k::AnlLief, kGeneral);
        // Typing "S*" asks for the ledger accounts; any other text goes to the person accounts,
        // with the text handed to that browser. If nothing is chosen, the typed text stays.
        const bool ledger = typed == "S*";
        qvx::RecordPtr r(CreateRecord(main_, nullptr, ledger ? "*sSachKto" : "*sPersKto"));
        const bool chosen = r && (ledger ? BrowseSachKto(main_, r.get(), nullptr, "BF")
                                         : BrowsePersKto(main_, r.get(), typed.c_str(), 'K'));
        if (chosen) {
            const std::string number = qvx::TextField(r.get(), ledger ? k::SachKtoNummer : k::PersKtoNummer);
            SetItemValue(k::AnlLief, QVT_TEXT, number.c_str(), kGeneral);
            showAccountName();
        }
    } else {
        return 0;
    }
    enableNextFor(current_);
    return 1;
}

// --------------------------------------------------------------- result

// The fiscal period of the acquisition date: the result list counts its
// years from that period's fiscal year, which lies one before the calendar
// year when the fiscal year starts later than the month of acquisition.
PERIODE AssetWizard::acquisitionPeriod() const
{
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset_.get(), k::AnlDate);
    PERIODE p = 0;
    DateToPeriode(main_, &bought, &p);
    return p;
}

// Arrival computes the plans anew; opening or closing a year passes false and only draws the list
// again from the stored ones.
void AssetWizard::fillResult(bool recompute)
{
    collect();
    if (recompute) {
        comparison_.clear();
        // A low-value asset gets no comparison, so its last two columns stay empty.
        if (!lowValue_) AuswertungDummy(main_, asset_.get(), start_, &comparison_);
        result_.clear();
        AuswertungWiz(main_, asset_.get(), start_, &result_);
    }
    const HWND list = GetItem(m::itWizErgebnis, kResult);
    // Remembered through the row's data and not its index, because the rows shift when a year
    // opens or closes.
    const LONG current = ListViewGetCurSel(list);
    const LONG selected = current >= 0 ? static_cast<LONG>(ListViewGetItemData(list, static_cast<int>(current))) : -1;
    ListViewClear(list);
    PERIODE p = acquisitionPeriod();
    const LONG boughtYear = static_cast<LONG>(PeriodeGetJahr(p));
    // The same period as the acquisition, one life later: period 4/2021 with a life of 5 ends in
    // 4/2026.
    const PERIODE end = MakePeriode(PeriodeGetPeriode(p), PeriodeGetJahr(p) +
                                                              static_cast<unsigned>(qvx::LongField(asset_.get(), k::AnlDauer)));
    const bool depreciable = !qvx::LongField(asset_.get(), k::AnlNAbnutzbar);
    char method[32] = "";
    GetAbschreibungsartText(AbschrHistorie, method);
    const std::vector<PastDepreciation> past = takeover_ ? pastRows() : std::vector<PastDepreciation>{};
    // What is left of the cost after the past years listed so far; the last past year is derived
    // from it.
    Currency running = qvx::MoneyField(asset_.get(), k::AnlKosten);
    auto periodText = [](PERIODE q) {
        char t[16];
        std::snprintf(t, sizeof t, "%02u/%04u", PeriodeGetPeriode(q), PeriodeGetJahr(q));
        return std::string(t);
    };
    // The marker: a year that is not opened on its row, the first row of
    // the opened year; past years of a takeover have none.
    bool openedMarked = false;
    auto add = [&](PERIODE q, const std::string& columns, bool pastYear = false) {
        const LONG year = static_cast<LONG>(PeriodeGetJahr(q));
        const bool opened = year == expandedYear_;
        std::string marker = " ";
        if (!pastYear && !opened)
            marker = kClosedYear;
        else if (!pastYear && !openedMarked)
            marker = kOpenYear, openedMarked = true;
        // The row's data holds the year counted from the acquisition times 100 plus the period:
        // bought in 2021, the year row 13/2023 gets 213 and the month 4/2023 gets 204. OnDblClick
        // and the selection below take it apart again.
        ListViewInsertItem(list, -1, (marker + "\t" + periodText(q) + "\t" + columns).c_str(),
                           (year - boughtYear) * 100 + static_cast<LONG>(PeriodeGetPeriode(q)));
    };
    // Years before the plan appear with their year row only, which has period 13. The loop leaves
    // p where the plan begins, and the second loop goes on from there.
    for (; p < start_; p = ktfibu3::NextPeriode(p)) {
        if (PeriodeGetPeriode(p) != 13) continue;
        const LONG year = static_cast<LONG>(PeriodeGetJahr(p));
        Currency amount;
        for (const PastDepreciation& d : past)
            if (d.year == year) amount = d.amount;
        // The year just before the plan gets whatever leads to the remaining value, not the typed
        // amount. Cost 10,000, two earlier years of 2,000 each and a remaining value of 4,500
        // leave 1,500 for it.
        if (year + 1 == static_cast<LONG>(PeriodeGetJahr(start_))) {
            amount = running;
            amount -= qvx::MoneyField(asset_.get(), k::AnlEffKosten);
        } else {
            running -= amount;
        }
        add(p, std::string(method) + "\t" + amount.ToStr(2, 1) + "\t\t", true);
    }
    // Amounts are shown without their sign. The comparison columns are added only where that plan
    // has the same period.
    auto planColumns = [&](const MonatsAuswertung& row, PERIODE q) {
        char methodText[32] = "";
        GetAbschreibungsartText(row.GetAbschrArt(), methodText);
        std::string columns = std::string(methodText) + "\t" + row.GetAfAGes().Abs().ToStr(2, 1);
        auto other = comparison_.find(q);
        if (other != comparison_.end()) {
            char otherText[32] = "";
            GetAbschreibungsartText(other->second.GetAbschrArt(), otherText);
            columns += std::string("\t") + otherText + "\t" + other->second.GetAfAGes().Abs().ToStr(2, 1);
        }
        return columns;
    };
    for (; p <= end; p = ktfibu3::NextPeriode(p)) {
        // Year rows are always listed, months only for the opened year.
        const bool shown = PeriodeGetPeriode(p) == 13 || static_cast<LONG>(PeriodeGetJahr(p)) == expandedYear_;
        // An asset that is not depreciated shows a fixed text in each row and does not need an
        // entry in result_.
        if (!depreciable) {
            if (shown) add(p, ModuleText(m::sNichtAbnutzbar) + "\t \t\t");
            continue;
        }
        auto row = result_.find(p);
        if (row == result_.end() || !shown) continue;
        add(p, planColumns(row->second, p));
    }
    // The plan ends inside the year after the last full one: its year row,
    // after the months up to the end, closes the list.
    const PERIODE finalYear = ktfibu3::YearRow(PeriodeGetJahr(end));
    // With the end in 4/2026 the loop above stops at that month and never reaches 13/2026, so that
    // row is added here.
    if (auto row = result_.find(finalYear); depreciable && row != result_.end())
        add(finalYear, planColumns(row->second, finalYear));
    // The selection stays on its year: on the first row of the year just
    // opened, else on the year's row.
    const LONG yearIndex = selected < 0 ? 0 : selected / 100;
    const bool inOpened = selected >= 0 && expandedYear_ && yearIndex == expandedYear_ - boughtYear;
    for (int i = 0; i < static_cast<int>(ListViewGetItemCount(list)); ++i) {
        const LONG data = static_cast<LONG>(ListViewGetItemData(list, i));
        if (data / 100 == yearIndex && (inOpened || data % 100 == 13)) {
            if (selected >= 0) ListViewSetCurSel(list, i);
            break;
        }
    }
}

int AssetWizard::OnDblClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != m::itWizErgebnis) return 0;
    LONG monthly = 0;
    ktfibu::LedgerInfo(main_, 0, kInfoMonthly, &monthly);
    // Without the ledger's monthly flag no year can be opened; the double click still counts as
    // handled.
    if (!monthly) return 1;
    const HWND list = GetItem(m::itWizErgebnis, kResult);
    const LONG data = static_cast<LONG>(ListViewGetItemData(list, static_cast<int>(ListViewGetCurSel(list))));
    const LONG year = static_cast<LONG>(PeriodeGetJahr(acquisitionPeriod())) + data / 100;
    // A year row opens its year: with 2021 as the first year, 213 gives 2023. The same row again
    // closes it, and so does a double click on a month, whose data does not end in 13.
    expandedYear_ = data > 0 && data % 100 == 13 && expandedYear_ != year ? year : 0;
    fillResult(false);
    return 1;
}

// Saves the plan already computed for the result page and does not compute it again. The data only
// points at asset_ and result_, which must stay unchanged until SaveNewAsset returns.
int AssetWizard::OnOk()
{
    collect();
    NewAsset data;
    data.asset = asset_.get();
    data.plan = qvx::LongField(asset_.get(), k::AnlNAbnutzbar) ? nullptr : &result_;
    data.takeover = takeover_;
    // Movements and past years exist only for a takeover, the input tax only for a purchase; it is
    // taken from the page because the user may have changed the proposal.
    if (takeover_) {
        data.movements = movementRows();
        data.past = pastRows();
    } else {
        data.purchaseTax = itemMoney(k::sHistSteuer, kPosting);
    }
    if (SaveNewAsset(main_, data)) {
        // Set only after a successful save, and it decides the result of AnlageWizard2. A failure
        // shows a message and returns 1 with the entries still in place.
        saved_ = true;
        return 0;
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sSpeichernFehler);
    return 1;
}

}  // namespace

}  // namespace buchhaltmain

// Returns 1 only if an asset was saved. A wizard that could not be built and one that was left
// without saving both give 0.
int AnlageWizard2(HWND mainWindow)
{
    buchhaltmain::AssetWizard wizard(mainWindow);
    if (!wizard.build()) return 0;
    wizard.Run();
    return wizard.saved() ? 1 : 0;
}
