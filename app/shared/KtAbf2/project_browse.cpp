/*
 * Runs the project list and the edit dialog behind it, with the browser's events arriving in
 * OnEvent. Opening an edit hands over the dialog frame (editOpened), showing a record fills the
 * pages and the statistics (shown), and reading the dialog puts the pages and the budget back into
 * the record (readPages). The budget, ordered and report figures are held in members between these
 * events, the times in minutes whatever unit is displayed. The correspondence page is optional and
 * follows the project: loaded when it is shown, written once it is stored, undone when the edit is
 * cancelled.
 */
#include "KtAbf2/project_browse.h"

#include <array>
#include <memory>
#include <string>

#include "KtAbf/article_deletion.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_correspondence.h"
#include "KtAbf2/project_history.h"
#include "KtAbf2/project_prints.h"
#include "KtAbf2/projects.h"
#include "KtMain1/code_tables.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

constexpr WORD kFertig = 1263, kDetails = 1264, kCurrencyColumn = 1;
constexpr DWORD kListFlags = 0x24000 | BRF_EDIT | BRF_DELETE | BRF_COPY | BRF_CHOOSE | BRF_SEARCH | BRF_PRINT | BRF_NEW;
// The project page: the currency, the statistics and the unit of its times.
constexpr WORD kCurrencyText = 3000, kInDays = 3001, kInMinutes = 3002, kStatistics = 28672;
// The project page is the first dialog added in open, hence number 0; adding another one before it
// would shift it.
constexpr int kProjectPage = 0;
// The rows of the statistics.
enum StatRow : int { kBudget, kOrdered, kDelivered, kInvoiced, kProfit, kReports, kDifference, kStatRows };
constexpr BYTE kDisplayCell = 6;  // shown, not editable

int openOnly(tagWUXRECORD* record, LPARAM) { return IsFinished(record) ? BRFILTER_SKIP : BRFILTER_SHOW; }

class ProjectList : public CBrowser {
public:
    explicit ProjectList(HWND mainWindow) : mainWindow_(mainWindow), korres_(mainWindow) {}
    bool open(tagWUXRECORD* project);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    // Null while no edit dialog has been opened, and for the number -1 that stands for a
    // correspondence page not offered.
    HWND page(int number) const { return number >= 0 && frame_ ? DlgMultiGetDlg(frame_, number) : nullptr; }
    int command(WORD id, tagBROWSEREVENTPARAMS* p);
    void editOpened(HWND frame);
    int shown(int event, tagWUXRECORD* project);
    void showCurrency(LONG index);
    void fillStatistics(const tagWUXRECORD* project);
    void showTimes();
    void readBudget();
    void setUnit(bool days);
    void readPages(tagWUXRECORD* project);
    void customerLeft();
    void lookUp(WORD item);
    bool takeCustomer(const std::string& number);

    HWND mainWindow_;
    ProjectCorrespondence korres_;
    // Stays -1 when the correspondence page is not offered; the handlers test this before they use
    // korres_ for loading, storing or undoing.
    int korresPage_ = -1;
    HWND frame_ = nullptr;
    std::string customer_;  // the customer number last confirmed in its cell
    bool inDays_ = false;
    // The figures behind the statistics table. The two times stay in minutes even while days are
    // shown, so changing the unit back and forth loses nothing to rounding.
    Currency budget_, budgetMinutes_, ordered_, reportCosts_, reportMinutes_;
    qvx::RecordPtr row_;  // a row of the statistics
};

bool ProjectList::open(tagWUXRECORD* project)
{
    // The project record may be null: the list then opens with BRF_NORECORD.
    if (!Open(mainWindow_, Instance(), "BRPROJEKT", project, kListFlags | (project ? DWORD(0) : DWORD(BRF_NORECORD))))
        return false;
    row_.reset(CreateRecord(mainWindow_, Instance(), 5009));
    AddEditDlg(Instance(), "PROJEKT");
    if (ProjectCorrespondenceOffered(mainWindow_)) korresPage_ = AddEditDlg(Instance(), "PROJEKTKORRES");
    HBROWSER list = GetSafeHwnd();
    BrowserSetMemoField(list, k::ABFProjText);
    BrowserSetFieldTitle(list, kCurrencyColumn, Text(s::sProjWaehrung).c_str(), 5);
    BrowserSetFilterFields(list, {WORD(k::ABFProjEnde), WORD(k::ABFProjWaehrungIdx)});
    // The statistics cannot be filled without this row record, so a failed creation counts as a
    // failed open, and BrowseProjektEx closes the list again.
    return row_ != nullptr;
}

int ProjectList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: PrintProjectList(mainWindow_, BrowserGetBrowserRecord(p->hBrowser)); return 1;
    // "Fertig" acts on the current project, so it is enabled only while there is one.
    case BREVENT_SELCHANGE: BrowserEnableCommand(p->hBrowser, kFertig, p->pRecord != nullptr); return 0;
    case BREVENT_COMMAND: return command(p->nID, p);
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: return p->pRecord ? shown(event, p->pRecord) : 0;
    case BREVENT_READDIALOG:
        if (!p->pRecord) return 0;
        readPages(p->pRecord);
        return 1;
    case BREVENT_STORED:
        // The rows are written after the project itself and under the number in the stored record,
        // not the one the page was loaded with.
        if (korresPage_ >= 0 && p->pRecord) korres_.store(qvx::TextField(p->pRecord, k::ABFProjNr));
        return 1;
    case BREVENT_EDITCANCEL:
        if (korresPage_ >= 0) korres_.undo();
        return 1;
    case BREVENT_CLICK:
        if (p->nID == kInDays || p->nID == kInMinutes) {
            setUnit(p->nID == kInDays);
            return 1;
        }
        // Item ids alone do not say which page was clicked, so the window is compared before the
        // click goes to the correspondence page.
        return korresPage_ >= 0 && p->hDlg == page(korresPage_) ? korres_.onClick(p->nID) : 0;
    case BREVENT_CHANGED:
        if (p->nID == k::ABFProjKundenNr) customerLeft();
        // Value and time of the budget are both reread when either cell changes, which also brings
        // the difference of the times up to date.
        if (p->nID == s::ProjStatWert || p->nID == s::ProjStatZeit) readBudget();
        return 1;
    case BREVENT_LOOKUP: lookUp(p->nID); return 1;
    case BREVENT_COLUMNTEXT: {
        // The currency column is computed: the record holds only an index, which is turned into
        // the currency code here and copied within the caller's buffer size.
        if (p->nID != kCurrencyColumn || !p->pRecord || !p->pszText) return 0;
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(int(qvx::LongField(p->pRecord, k::ABFProjWaehrungIdx)), code);
        qvx::copyText(p->pszText, p->nTextSize, code);
        return 1;
    }
    default: return CBrowser::OnEvent(event, p);
    }
}

// "Fertig" sets the current project finished or open again, "Details" shows
// its history.
int ProjectList::command(WORD id, tagBROWSEREVENTPARAMS* p)
{
    if (!p->pRecord || (id != kFertig && id != kDetails)) return 0;
    const std::string number = qvx::TextField(p->pRecord, k::ABFProjNr);
    if (id == kDetails) {
        BrowseProjInfo(mainWindow_, number.c_str());
        return 1;
    }
    tagKDATE today{};
    GetCurDate(&today);
    // The list row is refreshed only when the toggle succeeded; otherwise the project stands as it
    // was.
    if (ToggleFinished(mainWindow_, number, today)) BrowserUpdateCurSel(p->hBrowser);
    return 1;
}

void ProjectList::editOpened(HWND frame)
{
    // Must be set before anything else here, since page() finds its windows through the frame.
    frame_ = frame;
    HWND data = page(kProjectPage);
    FillComboSchlbez(mainWindow_, data, k::ABFProjVersand, ktmain2::kVersandArten, TRUE, nullptr);
    DlgItemEnable(data, k::ABFProjEnde, FALSE);  // set by "Fertig"
    // Passes null when the page is not offered, which the correspondence object accepts as having
    // no page.
    korres_.attach(page(korresPage_));
}

// A new project, a copy or the current one shown: the new ones numbered and
// started today, a copy without the figures of the project it copies.
int ProjectList::shown(int event, tagWUXRECORD* project)
{
    if (event == BREVENT_COPYRECORD)
        for (WORD field : {k::ABFProjBestellt, k::ABFProjGeliefert, k::ABFProjBerechnet, k::ABFProjBudget,
                           k::ABFProjRoherloes, k::ABFProjDBR})
            qvx::SetMoneyField(project, field, Currency());
    // A copy passes through this block as well as the one above. Clearing the end date matters for
    // it: the copy of a finished project would otherwise start out finished.
    if (event != BREVENT_LOADRECORD) {
        const tagKDATE none{};
        SetFieldValue(project, k::ABFProjEnde, &none);
        tagKDATE today{};
        GetCurDate(&today);
        InitNewProject(mainWindow_, project, today);
    }
    // The number in the record counts as confirmed, so leaving the cell unchanged later causes no
    // lookup and no message.
    customer_ = qvx::TextField(project, k::ABFProjKundenNr);
    DlgMultiSetRecord(frame_, -1, project);
    showCurrency(qvx::LongField(project, k::ABFProjWaehrungIdx));
    fillStatistics(project);
    if (korresPage_ >= 0) korres_.show(qvx::TextField(project, k::ABFProjNr), customer_);
    return 1;
}

void ProjectList::showCurrency(LONG index)
{
    HWND data = page(kProjectPage);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(index), code);
    DlgSetItemValue(data, kCurrencyText, QVT_TEXT, (Text(s::sProjWaehrung) + ": " + code).c_str());
    KtSetDlgWaehrung(data, int(index));
}

void ProjectList::fillStatistics(const tagWUXRECORD* project)
{
    budget_ = qvx::MoneyField(project, k::ABFProjBudget);
    budgetMinutes_ = qvx::MoneyField(project, k::ABFProjBudgetZeit);
    ordered_ = qvx::MoneyField(project, k::ABFProjBestellt);
    reportCosts_ = qvx::MoneyField(project, k::ABFProjRappKosten);
    reportMinutes_ = qvx::MoneyField(project, k::ABFProjRappZeit);
    // The values stand in the order of StatRow, because the loop below uses one index for value,
    // caption and table row. The last one is ordered minus report costs: 10000 ordered and 4000 of
    // reports show 6000.
    const std::array<Currency, kStatRows> values{budget_,
                                                 ordered_,
                                                 qvx::MoneyField(project, k::ABFProjGeliefert),
                                                 qvx::MoneyField(project, k::ABFProjBerechnet),
                                                 qvx::MoneyField(project, k::ABFProjRoherloes),
                                                 reportCosts_,
                                                 ordered_ - reportCosts_};
    HWND data = page(kProjectPage);
    // The rows are appended, so the table has to be empty for the row numbers to match StatRow.
    DlgTableClear(data, kStatistics);
    for (int r = 0; r < kStatRows; ++r) {
        ClearRecord(row_.get());
        SetFieldValue(row_.get(), s::ProjStatZeile, Text(UINT(s::sProjZeileBudget + r)).c_str());
        qvx::SetMoneyField(row_.get(), s::ProjStatWert, values[r]);
        DlgTableAddRecord(data, kStatistics, row_.get(), -1);
        DlgTableItemSetState(data, kStatistics, WORD(r), s::ProjStatZeile, kDisplayCell);
        // Only the budget row stays open for typing, in value and time, and it is the only row
        // readBudget reads.
        if (r != kBudget) DlgTableItemSetState(data, kStatistics, WORD(r), s::ProjStatWert, kDisplayCell);
        if (r != kBudget) DlgTableItemSetState(data, kStatistics, WORD(r), s::ProjStatZeit, kDisplayCell);
    }
    // Each project shown starts in minutes. This call also fills the time column, which the rows
    // added above leave blank.
    setUnit(false);
}

// The time column in the unit chosen: budget, work reports and what the
// reports left of the budget.
void ProjectList::showTimes()
{
    HWND data = page(kProjectPage);
    const auto show = [&](int r, const Currency& minutes) {
        const tagCY value = (inDays_ ? ManDays(minutes) : minutes).Cy();
        DlgTableItemSetValue(data, kStatistics, r, s::ProjStatZeit, QVT_CURRENCY, &value);
    };
    // Only three rows have a time. With a budget of 960 minutes and reports of 240 the difference
    // row shows 720; a budget overrun comes out negative.
    show(kBudget, budgetMinutes_);
    show(kReports, reportMinutes_);
    show(kDifference, budgetMinutes_ - reportMinutes_);
    DlgTableItemSetTitle(data, kStatistics, s::ProjStatZeit, 1,
                         Text(inDays_ ? s::sProjZeitTage : s::sProjZeitMinuten).c_str());
}

// Switches the display only: the minutes held in the members are not touched. Both buttons are set
// explicitly, and inDays_ must change before showTimes, which reads it for values and column
// title.
void ProjectList::setUnit(bool days)
{
    HWND data = page(kProjectPage);
    const BOOL inDays = days, inMinutes = !days;
    DlgSetItemValue(data, kInDays, QVT_BOOL, &inDays);
    DlgSetItemValue(data, kInMinutes, QVT_BOOL, &inMinutes);
    inDays_ = days;
    showTimes();
}

// The budget row as typed: its value, and its time in the unit shown.
void ProjectList::readBudget()
{
    HWND data = page(kProjectPage);
    tagCY value{}, time{};
    // The cells are read into zeroed values in the currency type, the same type showTimes writes
    // them with.
    DlgTableItemGetValue(data, kStatistics, kBudget, s::ProjStatWert, QVT_CURRENCY, &value);
    DlgTableItemGetValue(data, kStatistics, kBudget, s::ProjStatZeit, QVT_CURRENCY, &time);
    budget_ = Currency(value);
    // A time left as shown keeps its minutes: days shown are rounded.
    const Currency shown = inDays_ ? ManDays(budgetMinutes_) : budgetMinutes_;
    if (Currency(time) != shown) budgetMinutes_ = inDays_ ? MinutesOfManDays(Currency(time)) : Currency(time);
    // Writes the time column again so that the difference follows the new budget: 600 minutes
    // typed against 200 reported gives 400.
    showTimes();
}

// Collects the pages into the record before it is stored. The statistics table is filled by hand
// rather than from the project record, so the budget and its minutes are written back separately,
// after the pages, from cells read once more.
void ProjectList::readPages(tagWUXRECORD* project)
{
    DlgMultiGetRecord(frame_, -1, project);
    readBudget();
    qvx::SetMoneyField(project, k::ABFProjBudget, budget_);
    qvx::SetMoneyField(project, k::ABFProjBudgetZeit, budgetMinutes_);
}

// A customer number left in its cell: an empty one clears the customer, an
// unknown one is refused and the last one confirmed comes back.
void ProjectList::customerLeft()
{
    HWND data = page(kProjectPage);
    const std::string typed = ktabf::TrimmedItemText(data, k::ABFProjKundenNr);
    // Three cases: empty clears the customer, a number equal to the confirmed one apart from upper
    // and lower case is left alone without a lookup, and anything else must be found by
    // takeCustomer.
    if (typed.empty()) {
        DlgSetItemValue(data, k::ABFProjKundeKurzbez, QVT_TEXT, "");
        customer_.clear();
    } else if (qvx::compareNoCase(typed, customer_) != 0 && !takeCustomer(typed)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, data, s::sProjKundeFehlt, typed.c_str());
        DlgSetItemValue(data, k::ABFProjKundenNr, QVT_TEXT, customer_.c_str());
    }
    // Reached in all three cases, so new correspondence goes to the customer now confirmed, or to
    // none after clearing.
    korres_.setCustomer(customer_);
}

// The customer's number, short name and address into the page; false when
// there is no such person account.
bool ProjectList::takeCustomer(const std::string& number)
{
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, number.c_str());
    // The lookup comes before the first change to the page. On false the cells and customer_ are
    // therefore untouched, which customerLeft relies on to bring the last number back.
    if (!dbFind(person.get(), k::PersKtoNummer)) return false;
    HWND data = page(kProjectPage);
    // Pairs of page cell and account field. The account's address becomes the project's delivery
    // address, replacing what stood in those cells.
    const std::pair<WORD, WORD> taken[] = {{k::ABFProjKundenNr, k::PersKtoNummer},
                                           {k::ABFProjKundeKurzbez, k::PersKtoKurzbez},
                                           {k::ABFProjLiefStrasse, k::PersKtoStrasse},
                                           {k::ABFProjLiefLandPlz, k::PersKtoLandPlz},
                                           {k::ABFProjLiefOrt, k::PersKtoOrt}};
    for (const auto& [item, field] : taken)
        DlgSetItemValue(data, item, QVT_TEXT, qvx::TextField(person.get(), field).c_str());
    // Taken from the account found and not from the argument, so the confirmed number has the
    // stored spelling.
    customer_ = qvx::TextField(person.get(), k::PersKtoNummer);
    return true;
}

// The customer cell looks the customer up in the customer list, the city
// cell the town in the postal codes.
void ProjectList::lookUp(WORD item)
{
    HWND data = page(kProjectPage);
    const std::string typed = ktabf::TrimmedItemText(data, item);
    if (item == k::ABFProjKundenNr) {
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        // Only a choice (result 1) changes the customer. The number is then looked up again by
        // takeCustomer, so choosing from the list and typing fill the page the same way.
        if (person && BrowsePersKto(mainWindow_, person.get(), typed.c_str(), 'D') == 1)
            takeCustomer(qvx::TextField(person.get(), k::PersKtoNummer));
        korres_.setCustomer(customer_);
    } else if (item == k::ABFProjLiefOrt) {
        qvx::RecordPtr town(dbCreateOpenRecord(mainWindow_, nullptr, "sPlz", ktutils::kOpenRead));
        // Without a choice both town cells keep their text; with one, city and postal code are
        // replaced together so that they match.
        if (!town || BrowsePlz(mainWindow_, town.get(), typed.c_str(), k::PlzOrtPlz) != 1) return;
        DlgSetItemValue(data, k::ABFProjLiefOrt, QVT_TEXT, qvx::TextField(town.get(), k::PlzOrt).c_str());
        DlgSetItemValue(data, k::ABFProjLiefLandPlz, QVT_TEXT, qvx::TextField(town.get(), k::PlzLandPlz).c_str());
    }
}

}  // namespace
}  // namespace ktabf2::projects

LONG BrowseProjektEx(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start, BOOL onlyOpen)
{
    using namespace ktabf2::projects;
    ProjectList list(mainWindow);
    if (!list.open(project)) {
        // The list may already be open when a later step of open failed, so it is closed here too.
        // The caller gets 0, the same as for a cancelled list.
        list.Close();
        return 0;
    }
    // Set before Run so that the list starts out filtered. Without a project record no filter is
    // set, and finished projects are listed as well even when onlyOpen is given.
    if (onlyOpen && project) BrowserSetFilter(list.GetSafeHwnd(), openOnly);
    const LONG result = list.Run(key, start);
    list.Close();
    return result;
}

LONG BrowseProjekt(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start)
{
    return BrowseProjektEx(mainWindow, project, key, start, TRUE);
}
