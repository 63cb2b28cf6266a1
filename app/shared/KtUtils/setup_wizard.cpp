/*
 * Leads the user through nine pages and creates a company file from the answers. RunSetupWizard
 * hangs one Wizard struct on the frame, build opens and presets the pages and registers the
 * handlers, and each handler fetches that struct back through stateOf. onPage judges a page change
 * and either selects another page or lets arrive prepare the new one. Country, taxation and profit
 * method decide which charts are listed, so a change to them ends in fillCharts. onOk collects the
 * fields and calls CreateCompanyFile, and only its success fills the path that RunSetupWizard
 * hands back.
 */
#include "KtUtils/setup_wizard.h"

#include <cstring>
#include <vector>

#include "KtUtils/company_dialog.h"
#include "KtUtils/company_files.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/shipped_charts.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

constexpr char kStateProperty[] = "KtCreateMandant";

// State of one run. It lives on the stack of RunSetupWizard while the frame keeps a bare pointer
// to it, so the frame must be closed before that function returns.
struct Wizard {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    qvx::RecordPtr konst;
    LONG country = 49;
    CountryCharts charts;
    // The part of charts that fits the chosen methods, in the order of the list box: the data of a
    // list item is its index here.
    std::vector<ChartOfAccounts> listed;
    bool cashBasis = false;
    bool incomeSurplus = false;
    // The furthest page reached so far; it never falls when the user goes back. chooseMethods uses
    // it to stop presetting buttons the user may already have set.
    int highestPage = 0;
    std::string file;
    // Stays empty until CreateCompanyFile has succeeded, which is how RunSetupWizard tells a
    // finished company from a closed dialog.
    std::string created;
};

// Dereferences the property without a test, so it must be set on the frame before a handler can
// run.
Wizard& stateOf(HWND frame) { return *static_cast<Wizard*>(GetProp(frame, kStateProperty)); }
HWND page(const Wizard& w, int index) { return DlgMultiGetDlg(w.frame, index); }

LONG wizardYear(const Wizard& w)
{
    // Starts at 0, which lies below the 1980 that leaveYear accepts.
    LONG year = 0;
    DlgGetItemValue(page(w, kWizYear), u::itWizJahr, QVT_LONG, &year);
    return year;
}

// A negative result means no choice: updateNameNext then keeps the next button closed, and onOk
// falls back to the euro.
LONG wizardCurrency(const Wizard& w) { return SelectedData(page(w, kWizName), u::itWizWaehrung, -1); }

void normaliseFile(Wizard& w)
{
    const HWND name = page(w, kWizName);
    const std::string text(qvx::trim(ItemText(name, u::itWizDatei)));
    if (text.empty()) return;
    DlgSetItemValue(name, u::itWizDatei, QVT_TEXT, NormaliseCompanyFileName(text).c_str());
}

bool onServer(const Wizard& w) { return IsChecked(page(w, kWizName), u::itWizServer); }

// The server database the name page names (its fields trimmed).
qvx::DbServerName serverName(const Wizard& w)
{
    const HWND name = page(w, kWizName);
    auto field = [&](WORD item) { return std::string(qvx::trim(ItemText(name, item))); };
    // The order must match DbServerName; all four are texts, so a swapped pair would still
    // compile.
    return {field(u::itWizServerHost), field(u::itWizServerPort), field(u::itWizServerDatenbank),
            field(u::itWizServerBenutzer)};
}

// The server's fields are open only while the data go onto a server.
void showWhere(Wizard& w)
{
    const HWND name = page(w, kWizName);
    for (WORD item : {u::itWizServerHostText, u::itWizServerHost, u::itWizServerPortText, u::itWizServerPort,
                      u::itWizServerDatenbankText, u::itWizServerDatenbank, u::itWizServerBenutzerText,
                      u::itWizServerBenutzer})
        DlgItemEnable(name, item, onServer(w));
}

// Opens the next button once name, file, country and currency are given. For a server only the
// database is required as well: an empty host is shown as localhost in the summary, and port and
// user may stay blank.
void updateNameNext(Wizard& w)
{
    const HWND name = page(w, kWizName);
    const bool filled = !std::string(qvx::trim(ItemText(name, k::FKonstKurzbez))).empty() &&
                        !ItemText(name, u::itWizDatei).empty() && SelectedData(name, u::itWizLand, 0) != 0 &&
                        wizardCurrency(w) >= 0 && (!onServer(w) || !serverName(w).database.empty());
    DlgMultiEnableNext(w.frame, filled);
}

// Rebuilds the list box and w.listed together, since the item data index into that vector.
// Clearing the list also drops the selection, so the state of the next button has to be worked out
// again afterwards.
void fillCharts(Wizard& w)
{
    const HWND chart = page(w, kWizChart);
    DlgListClear(chart, u::itWizKontenrahmen);
    w.listed = ChartsFor(w.charts, w.cashBasis, w.incomeSurplus);
    for (std::size_t i = 0; i < w.listed.size(); ++i)
        DlgListAddString(chart, u::itWizKontenrahmen, w.listed[i].name.c_str(), static_cast<LONG>(i));
    // Depends on all charts of the country, not on the filtered list: charts that merely do not
    // fit the methods give an empty list without the note. Writing the empty text removes a note
    // left by the previous country.
    const std::string note = w.charts.charts.empty() ? LoadText(u::sKeineKontenrahmen) : "";
    DlgSetItemValue(chart, u::itWizKontenrahmenHinweis, QVT_TEXT, note.c_str());
}

// The pointer leads into w.listed and is valid only until the next fillCharts replaces that
// vector. Without a selection the index is -1 and the result null.
const ChartOfAccounts* chosenChart(const Wizard& w)
{
    const LONG index = SelectedData(page(w, kWizChart), u::itWizKontenrahmen, -1);
    return index >= 0 && index < static_cast<LONG>(w.listed.size()) ? &w.listed[index] : nullptr;
}

// Refills everything that hangs on the country. The charts must be fetched before fillCharts,
// which filters them by the methods chosen so far.
void changeCountry(Wizard& w)
{
    w.country = SelectedData(page(w, kWizName), u::itWizLand, 49);
    tagKDATE today{};
    GetCurDate(&today);
    FillSetupCurrencies(page(w, kWizName), u::itWizWaehrung, w.country, today.year);
    w.charts = ChartsOfCountry(w.mainWindow, w.country);
    fillCharts(w);
    ProposeVatId(w.mainWindow, page(w, kWizTaxOffice), w.country);
}

// Taxation and profit method from what the country's charts offer.
void chooseMethods(Wizard& w)
{
    const HWND info = page(w, kWizTaxation);
    // The button counts only where the country's charts offer the method, so a mark left from
    // another country has no effect.
    w.cashBasis = w.charts.offersCashBasis() && IsChecked(info, u::itWizIst);
    if (!w.charts.offersIncomeSurplus())
        w.incomeSurplus = false;
    else
        w.incomeSurplus = IsChecked(info, u::itWizEuer) || !w.charts.offersBalanceSheet();
    // Until the user has been past the address page he cannot have chosen on the taxation page, so
    // its buttons may be preset. Later his own marks stay.
    if (w.highestPage <= kWizAddress) {
        SetChecked(info, w.cashBasis ? u::itWizIst : u::itWizSoll, true);
        SetChecked(info, w.incomeSurplus ? u::itWizEuer : u::itWizBilanz, true);
    }
    fillCharts(w);
}

// Arriving at the address page from the name page; false to stay.
bool leaveName(Wizard& w)
{
    const HWND name = page(w, kWizName);
    if (std::string(qvx::trim(ItemText(name, k::FKonstKurzbez))).empty()) return false;
    // Has to come before the path is built, so that the question about overwriting names the same
    // file that is created later.
    normaliseFile(w);
    const std::string path = CompanyPathInDataFolder(w.mainWindow, ItemText(name, u::itWizDatei));
    // Refusing returns before w.file is changed. Agreeing is the only consent to overwrite, as
    // onOk does not ask again.
    if (FileExist(path.c_str()) &&
        DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, w.frame, u::sDateiUeberschreiben, path.c_str()) != IDYES)
        return false;
    w.file = path;
    chooseMethods(w);
    return true;
}

// Leaving the year page forward: a year not starting in January is
// confirmed, and from 2002 on (2001 with a later start) the ledger books in
// euro; false to stay.
bool leaveYear(Wizard& w)
{
    const HWND year = page(w, kWizYear);
    const LONG month = SelectedData(year, u::itWizMonat, 1);
    const LONG first = wizardYear(w);
    // Stays on the page without a message; 1980 and 2080 themselves are accepted.
    if (first < 1980 || first > 2080) return false;
    if (month > 1 && !ConfirmAbweichendesJahr(w.frame, month)) return false;
    // A year starting in July 2001 ends in 2002 and needs the euro, while one starting in January
    // 2001 ends before and may keep the national currency.
    const bool euroNeeded = first >= 2002 || (first == 2001 && month > 1);
    if (w.country != kSchweiz && euroNeeded && wizardCurrency(w) == kNational) {
        if (DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, w.frame, u::sEuroErforderlich) != IDYES) return false;
        const HWND name = page(w, kWizName);
        // Changes the selection on the name page itself, because summary and onOk both read the
        // currency from there.
        DlgListSetCurIndex(name, u::itWizWaehrung, DlgListFindIndex(name, u::itWizWaehrung, kEuro));
    }
    return true;
}

// Builds the text from the controls and the state as they are now, so it must be made anew each
// time the summary page is reached. The two formatted strings may be null and are tested before
// use.
std::string summary(const Wizard& w)
{
    const HWND name = page(w, kWizName);
    const ChartOfAccounts* chart = chosenChart(w);
    char month[32] = "";
    GetLongMonName(static_cast<int>(SelectedData(page(w, kWizYear), u::itWizMonat, 1)), month);
    qvx::StringPtr begin(
        StringLoadf(nullptr, Instance(), u::sSumBeginn, FALSE, month, static_cast<int>(wizardYear(w))));
    qvx::StringPtr currency(
        StringLoadf(nullptr, Instance(), u::sSumWaehrung, FALSE, SelectedText(name, u::itWizWaehrung).c_str()));
    const char* crlf = "\r\n";
    std::string text = LoadText(u::sSumDatei) + w.file + crlf;
    if (onServer(w)) {
        const qvx::DbServerName server = serverName(w);
        text += LoadText(u::sSumServer) + (server.host.empty() ? "localhost" : server.host) + " / " + server.database +
                (server.user.empty() ? "" : " (" + server.user + ")") + crlf;
    }
    text += crlf;
    text += LoadText(u::sSumName) + ItemText(name, k::FKonstKurzbez) + crlf;
    text += LoadText(u::sSumLand) + SelectedText(name, u::itWizLand) + crlf;
    text += LoadText(u::sSumKontenrahmen) + (chart ? chart->name : "-") + " / " + crlf;
    text += LoadText(w.incomeSurplus ? u::sSumEuer : u::sSumBilanz) + crlf;
    text += LoadText(w.cashBasis ? u::sSumIst : u::sSumSoll) + crlf;
    text += std::string(currency ? currency.get() : "") + crlf + crlf;
    text += begin ? begin.get() : "";
    return text;
}

// Sets the buttons for the given page. The name page has conditions of its own and returns early;
// OK opens only on the summary, where the next button closes.
void updateNext(Wizard& w, int current)
{
    bool next = true;
    if (current == kWizName) {
        updateNameNext(w);
        return;
    }
    if (current == kWizTaxation)
        next = IsChecked(page(w, kWizTaxation), u::itWizSoll) || IsChecked(page(w, kWizTaxation), u::itWizIst);
    // An empty list does not block the wizard: the company is then created with a null chart.
    if (current == kWizChart) next = chosenChart(w) != nullptr || w.listed.empty();
    DlgMultiEnableNext(w.frame, current < kWizSummary && next);
    DlgMultiEnableOk(w.frame, current == kWizSummary);
}

// Prepares a page that onPage has accepted. Fields that do not apply to the country are hidden
// here, on arrival, because the country may have changed since the last visit.
void arrive(Wizard& w, int current)
{
    if (current == kWizAdviser && w.country == kSchweiz)
        DlgSetItemValue(page(w, kWizAdviser), u::itSteuerUeberschrift, QVT_TEXT, LoadText(u::sTreuhaender).c_str());
    if (current == kWizTaxOffice) {
        const HWND office = page(w, kWizTaxOffice);
        DlgItemShow(office, k::FKonstBundeslandD, w.country == 49);
        DlgItemShow(office, u::itBundeslandText, w.country == 49);
        DlgItemShow(office, k::FKonstReferatNr, w.country == kOesterreich);
        DlgItemShow(office, u::itReferatText, w.country == kOesterreich);
    }
    if (current == kWizTaxation) {
        const HWND info = page(w, kWizTaxation);
        const bool cash = w.charts.offersCashBasis(), surplus = w.charts.offersIncomeSurplus();
        for (WORD item : {u::itWizVersteuerungText, u::itWizSoll, u::itWizIst}) DlgItemShow(info, item, cash);
        for (WORD item : {u::itWizGewinnText, u::itWizBilanz, u::itWizEuer}) DlgItemShow(info, item, surplus);
    }
    if (current == kWizSummary)
        DlgSetItemValue(page(w, kWizSummary), u::itWizZusammenfassung, QVT_TEXT, summary(w).c_str());
    // Raised only after the page was accepted; a refused change returns from onPage before arrive
    // is called.
    if (current > w.highestPage) w.highestPage = current;
    updateNext(w, current);
}

// The checks run in a fixed order: the tax number is tested before the taxation page is skipped,
// so skipping cannot bypass it.
int onPage(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    const int current = p->nPage, previous = p->nPrevPage;
    auto stay = [&](int target) {
        DlgMultiSelect(w.frame, target);
        return 1;
    };
    if (previous == kWizName && current == kWizAddress && !leaveName(w)) return stay(previous);
    // Catches a jump across the tax office page too: going from the address (2) to the charts (6)
    // returns to page 4 if the number is refused.
    if (previous <= kWizTaxOffice && current > kWizTaxOffice && !AcceptTaxNumber(w.frame, kWizTaxOffice, w.country))
        return stay(kWizTaxOffice);
    if (previous == kWizYear && current == kWizSummary && !leaveYear(w)) return stay(previous);
    // Countries without a choice of taxation or profit method skip that page.
    if (current == kWizTaxation && !w.charts.offersCashBasis() && !w.charts.offersIncomeSurplus())
        return stay(current > previous ? kWizChart : kWizTaxOffice);
    arrive(w, current);
    return 1;
}

int onNameChanged(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    // The file name is put in shape when it is left, not while it is typed.
    if (p->nItemID == u::itWizDatei && event == DLGEVENT_EXIT) normaliseFile(w);
    // Must precede updateNameNext, since the currency list is refilled here and its selection is
    // part of that test.
    if (p->nItemID == u::itWizLand) changeCountry(w);
    if (p->nItemID == u::itWizLokal || p->nItemID == u::itWizServer) showWhere(w);
    updateNameNext(w);
    return 0;
}

int onBrowse(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    // Serves as both proposal and result: it goes in with the text of the field and is written
    // back only if the file dialog returns true.
    std::string path = ItemText(p->hDlg, u::itWizDatei);
    if (NewMandantFile(w.mainWindow, p->hDlg, path)) {
        DlgSetItemValue(p->hDlg, u::itWizDatei, QVT_TEXT, NormaliseCompanyFileName(path).c_str());
        updateNameNext(w);
    }
    return 1;
}

// Each pair of buttons changes only its own flag, so choosing the taxation leaves the profit
// method alone. The list of charts then follows at once.
int onMethod(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    if (p->nItemID == u::itWizSoll || p->nItemID == u::itWizIst) w.cashBasis = p->nItemID == u::itWizIst;
    if (p->nItemID == u::itWizBilanz || p->nItemID == u::itWizEuer) w.incomeSurplus = p->nItemID == u::itWizEuer;
    fillCharts(w);
    updateNext(w, kWizTaxation);
    return 0;
}

int onChart(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    updateNext(w, kWizChart);
    // A double click with the mouse moves on; Space only chooses.
    if (event == DLGEVENT_DBLCLICK && p->lParam == 0 && chosenChart(w)) DlgMultiSelect(w.frame, kWizYear);
    return 0;
}

// Returns 1 when something was refused and 0 once the file exists.
int onOk(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    Wizard& w = stateOf(p->hFrame);
    if (!AcceptTaxNumber(w.frame, kWizTaxOffice, w.country)) return 1;
    // Moves the page fields into the record; CreateCompanyFile gets that record, so this must come
    // first.
    DlgMultiGetRecord(w.frame, -1, w.konst.get());
    NewCompany c;
    c.path = w.file;
    c.country = w.country;
    c.currency = wizardCurrency(w) < 0 ? kEuro : wizardCurrency(w);
    c.firstYear = wizardYear(w);
    c.startMonth = SelectedData(page(w, kWizYear), u::itWizMonat, 1);
    c.cashBasis = w.cashBasis;
    c.incomeSurplus = w.incomeSurplus;
    // Points into w.listed, which is not refilled before CreateCompanyFile has returned.
    c.chart = chosenChart(w);
    c.chartFolder = w.charts.folder;
    if (onServer(w)) c.server = serverName(w);
    // The overwrite was confirmed when the file was named.
    if (!CreateCompanyFile(w.mainWindow, w.konst.get(), c, false)) return 1;
    w.created = w.file;
    return 0;
}

// The order matters: pages first, because page() looks them up, then the record, then the presets
// that must outlast it. The handlers come last, so presetting cannot run them.
void build(Wizard& w)
{
    // The names must stand in the order of SetupPage, as its values are used as page indexes.
    for (const char* name : {"FKonstWizStart", "FKonstWizName", "FKonstWizEdit", "FKonstSteuer", "FKonstFinanz",
                             "FKonstWizInfo1", "FKonstWizSkr", "FKonstWizBuJahr", "FKonstWizInfo2"})
        DlgMultiSubOpen(w.frame, Instance(), name);
    FillFederalStates(page(w, kWizTaxOffice), k::FKonstBundeslandD);
    DlgMultiSetRecord(w.frame, -1, w.konst.get());
    // A new company has no federal state until the user chooses one.
    DlgListSetCurIndex(page(w, kWizTaxOffice), k::FKonstBundeslandD, -1);
    const HWND name = page(w, kWizName);
    const std::string proposed = NormaliseCompanyFileName(LoadText(u::sNeuerMandant));
    DlgSetItemValue(name, u::itWizDatei, QVT_TEXT, proposed.c_str());
    SetChecked(name, u::itWizLokal, true);
    showWhere(w);
    const std::vector<Country> countries = SetupCountries(w.mainWindow);
    FillCountryList(name, u::itWizLand, countries, DefaultCountry(w.mainWindow));
    // Called by hand because the click handler is not registered yet; it reads the country just
    // preselected.
    changeCountry(w);

    const HWND year = page(w, kWizYear);
    for (int month = 1; month <= 12; ++month) {
        char text[32] = "";
        GetLongMonName(month, text);
        // The item data are the months 1 to 12, whereas list positions start at 0, so position 0
        // below is January.
        DlgListAddString(year, u::itWizMonat, text, month);
    }
    DlgListSetCurIndex(year, u::itWizMonat, 0);
    tagKDATE today{};
    GetCurDate(&today);
    // Copied into a LONG because the value is passed by address as QVT_LONG.
    const LONG current = today.year;
    DlgSetItemValue(year, u::itWizJahr, QVT_LONG, &current);
    w.incomeSurplus = w.charts.offersIncomeSurplus() && !w.charts.offersBalanceSheet();

    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_SELPAGE, onPage);
    for (WORD item : {WORD(k::FKonstKurzbez), WORD(u::itWizDatei), WORD(u::itWizServerDatenbank)})
        DlgMultiOnEvent(w.frame, kWizName, item, DLGEVENT_EXIT | DLGEVENT_CHANGE, onNameChanged);
    for (WORD item : {u::itWizLand, u::itWizLokal, u::itWizServer})
        DlgMultiOnEvent(w.frame, kWizName, item, DLGEVENT_CLICK, onNameChanged);
    DlgMultiOnEvent(w.frame, kWizName, u::itWizWaehrung, DLGEVENT_CLICK, onNameChanged);
    DlgMultiOnEvent(w.frame, kWizName, u::itWizDurchsuchen, DLGEVENT_CLICK, onBrowse);
    for (WORD item : {u::itWizSoll, u::itWizIst, u::itWizBilanz, u::itWizEuer})
        DlgMultiOnEvent(w.frame, kWizTaxation, item, DLGEVENT_CLICK, onMethod);
    DlgMultiOnEvent(w.frame, kWizChart, u::itWizKontenrahmen, DLGEVENT_CLICK | DLGEVENT_DBLCLICK, onChart);
    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_OK, onOk);
}

}  // namespace

bool RunSetupWizard(HWND mainWindow, std::string& path)
{
    // The charts shipped in the data folder are offered unless the user
    // configured the country's charts; the shipped countries fill an empty
    // country table.
    RegisterShippedCharts(mainWindow);
    // Both imports must run before build, which reads the countries and their charts.
    ImportShippedCountries(mainWindow);
    Wizard w;
    w.mainWindow = mainWindow;
    w.konst.reset(CreateRecord(mainWindow, nullptr, "*sFKonst"));
    if (!w.konst) return false;
    w.frame = DlgMultiOpen(mainWindow, Instance(), LoadText(u::sMandantAnlegen).c_str(), DLGMULTI_WIZARD, nullptr,
                           nullptr, nullptr);
    if (!w.frame) return false;
    // Must come before build, whose handlers rely on the property.
    SetProp(w.frame, kStateProperty, &w);
    build(w);
    const int code = DlgMultiDo(w.frame);
    DlgMultiClose(w.frame);
    // Both conditions are needed, and path is left untouched on failure. The record is freed only
    // when w goes out of scope, after the frame has been closed.
    if (code != 1 || w.created.empty()) return false;
    path = w.created;
    return true;
}

}  // namespace ktutils

BOOL KtCreateMandant(HWND mainWindow, char* path)
{
    std::string created;
    // A null buffer ends the call before the wizard opens. The longest path that fits is 259 bytes
    // plus the terminating zero.
    if (!path || !ktutils::RunSetupWizard(mainWindow, created) || created.size() >= 260) return FALSE;
    std::memcpy(path, created.c_str(), created.size() + 1);
    return TRUE;
}
