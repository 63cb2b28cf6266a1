/*
 * Leads the user through the choices for a euro conversion and starts the run when the last page
 * is confirmed. The entry points at the end fill an EuroRun with their start values and hand it to
 * runWizard(), which opens the frame, attaches the state as a window property and builds the
 * pages. From then on the event handlers drive everything: they read the current page into the
 * run, check it, and pick the next page from the variant and the date instead of the plain page
 * order. The summary page alone enables OK, which passes the collected run to RunEuroConversion().
 */
#include "KtUtils/euro_conversion_wizard.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "KtUtils/company_dialog.h"
#include "KtUtils/company_files.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/euro_conversion_run.h"
#include "KtUtils/periods.h"
#include "KtUtils/upgrade.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Name of the window property under which runWizard() stores the EuroWizard and euroStateOf()
// finds it again.
constexpr char kEuroStateProperty[] = "EuroCnvWizard";

// The values reach the text's placeholders unchanged, so callers pass c_str() and int, not
// std::string or LONG.
std::string formatted(UINT id, auto... values)
{
    return qvx::LoadFormatted(Instance(), id, values...);
}

// Relies on twelve consecutive text ids: month 3 loads sEuroMonat1 + 2. The month must be 1 to 12.
std::string monthName(LONG month) { return LoadText(static_cast<UINT>(u::sEuroMonat1 + month - 1)); }
std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// Inside the company or from a closing only the existing company can be
// converted.
bool newCompanyOffered(const EuroRun& r) { return EuroLedger().convertFiBu && !r.inCompany && !r.fromClosing; }

// State of one wizard session. It lives on the stack of runWizard() and is reached by the handlers
// through the frame's property, so it must stay in place until the frame is closed.
struct EuroWizard {
    EuroRun run;
    HWND frame = nullptr;
    // Set once in fill() from today's date; it removes the master data page from the path.
    bool after2001 = false;
    int shown = kEuroWelcome;  // the page the user is on
    // Set while onEuroPage() selects a page by itself, so that the resulting page event is
    // accepted without another check.
    bool redirecting = false;  // a page change of the wizard itself
    // True on the summary page only; onEuroOk() does nothing without it.
    bool finished = false;
    bool converted = false;
    bool yearMessageShown = false;  // the year pages' refusal is told once until a page is passed
    // Name of the source company, from which both copy pages derive their proposals.
    std::string companyName;
};

// Dereferences the property without a test, so SetProp() must come before any handler is
// registered.
EuroWizard& euroStateOf(HWND frame) { return *static_cast<EuroWizard*>(GetProp(frame, kEuroStateProperty)); }
HWND euroPage(const EuroWizard& w, int index) { return DlgMultiGetDlg(w.frame, index); }

LONG selectedYear(const EuroWizard& w, int index, WORD item) { return SelectedData(euroPage(w, index), item, 0); }

// Compares resolved paths, so that a relative or roundabout spelling of the same file is
// recognised even if the file does not exist. When either path cannot be resolved, both are
// compared as normalised text.
bool samePath(const std::string& a, const std::string& b)
{
    std::error_code ec1, ec2;
    const fs::path x = fs::weakly_canonical(a, ec1), y = fs::weakly_canonical(b, ec2);
    return ec1 || ec2 ? fs::path(a).lexically_normal() == fs::path(b).lexically_normal() : x == y;
}

// Why the file cannot take the copy ("" when it can): the copy is written
// over its file, so it must not be the company's own file, and its folder
// must exist.
// What is wrong with the copy's file: the message and the path it names
// (message 0: nothing).
struct CopyFileProblem {
    UINT message = 0;
    std::string path;
};

// The company's own file is tested first, since the copy would overwrite its source. A bare file
// name has no parent folder and passes the folder test.
CopyFileProblem copyFileProblem(const EuroRun& r, const std::string& file)
{
    if (samePath(file, r.companyFile)) return {u::sEuroKopieIstMandant, file};
    const fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) return {u::sEuroKopieOrdnerFehlt, folder.string()};
    return {};
}

// Shows the problem, the path as typed (never read as a format).
void showCopyFileProblem(HWND owner, const CopyFileProblem& problem)
{
    if (problem.message) DLLMsgBox(Instance(), kInfoBox, owner, problem.message, problem.path.c_str());
}

// Reads the page into the run; false when it is not valid.
bool checkPage(EuroWizard& w, int index)
{
    // Also called just to decide whether Next is enabled, on arrival and after each change, so it
    // shows no message. Values go into the run even when the page is then refused; mayLeave() uses
    // them to choose its message.
    const HWND p = euroPage(w, index);
    EuroRun& r = w.run;
    switch (index) {
    case kEuroChecks:
        r.backup = IsChecked(p, u::itEuroSicherung);
        r.rebuildBalances = IsChecked(p, u::itEuroSaldenaufbau);
        r.checkOPs = IsChecked(p, u::itEuroOpAbgleich);
        return true;
    case kEuroVariant:
        if (IsChecked(p, u::itEuroNeuerMandant))
            r.variant = 1;
        else if (IsChecked(p, u::itEuroImMandant))
            r.variant = 2;
        else
            return false;
        return true;
    case kEuroCopy:
    case kEuroSafetyCopy: {
        r.copyName = std::string(qvx::trim(ItemText(p, u::itEuroKopieName)));
        std::string file(qvx::trim(ItemText(p, u::itEuroKopieDatei)));
        if (r.copyName.empty() || file.empty()) return false;
        // A name without any separator or colon is placed in the data folder, and the full path is
        // written back so the user sees where the copy goes. "D:Copy" has a colon and is taken as
        // typed.
        if (file.find_first_of("\\/:") == std::string::npos) {
            file = CompanyPathInDataFolder(r.mainWindow, file);
            DlgSetItemValue(p, u::itEuroKopieDatei, QVT_TEXT, file.c_str());
        }
        r.copyFile = file;
        return copyFileProblem(r, file).message == 0;
    }
    case kEuroYears:
        r.histYear = selectedYear(w, index, u::itEuroHistJahr);
        r.euroYear = selectedYear(w, index, u::itEuroJahr);
        r.euroMonth = SelectedData(p, u::itEuroMonat, 1);
        // The history has to start before the euro year: 2000 with 2001 is valid, 2001 with 2001
        // is not.
        return r.histYear < r.euroYear;
    case kEuroItems:
        // Each group of buttons becomes 1 for the first choice, 2 for the second and 0 for none. A
        // single 0 makes the page invalid.
        r.opTerms = IsChecked(p, u::itEuroZkdStamm) ? 1 : IsChecked(p, u::itEuroZkdOps) ? 2 : 0;
        r.opDunning = IsChecked(p, u::itEuroMahnNeu) ? 1 : IsChecked(p, u::itEuroMahnMax) ? 2 : 0;
        r.opDue = IsChecked(p, u::itEuroFaelligHeute) ? 1 : IsChecked(p, u::itEuroFaelligMax) ? 2 : 0;
        return r.opTerms && r.opDunning && r.opDue;
    case kEuroMasterData:
        r.convPersons = IsChecked(p, u::itEuroPersonen);
        r.convPrices = IsChecked(p, u::itEuroPreise);
        r.convHouseBanks = IsChecked(p, u::itEuroHausbanken);
        return true;
    case kEuroYear2:
        r.euroYear = selectedYear(w, index, u::itEuroJahr);
        // This page has no month to choose, so variant 2 starts with the first month.
        r.euroMonth = 1;
        return r.euroYear != 0;
    case kEuroWelcome: w.yearMessageShown = false; return true;
    case kEuroSummary: return true;
    default: return false;
    }
}

// Whether the ledger lets the books start in the euro year. In product
// variant 7 the periods of the last national year must be closable (on the
// years page of variant 1 always, on the year page of variant 2 when a
// closing started the wizard; the ledger names the closed periods). In the
// other variants the first euro year must not be finally closed (message
// 9529 names it). The refusal is told once until a year is accepted or the
// welcome page is passed again.
bool yearAccepted(EuroWizard& w, int index)
{
    // When the ledger library lacks the function for the product variant, the year is accepted.
    const EuroRun& r = w.run;
    bool ok = true;
    if (r.appType == 7) {
        const auto& can = EuroLedger().canPeriodenAbschluss;
        // The last argument asks the ledger to give its message only if the refusal has not been
        // told yet. The year tested is the one before the euro year, 2001 for a start in 2002.
        if (can && (index == kEuroYears || r.fromClosing))
            ok = can(r.mainWindow, r.euroYear - 1, r.periods, w.yearMessageShown ? 0 : 1);
    } else if (const auto& check = EuroLedger().checkJahrAbschluss) {
        ok = check(r.mainWindow, r.euroYear, r.fromClosing, r.newYear) == 0;
        if (!ok && !w.yearMessageShown)
            DLLMsgBox(Instance(), kInfoBox, w.frame, u::sEuroJahrAbgeschlossen, static_cast<int>(r.euroYear));
    }
    // A first refusal sets the flag and a second try stays silent; an accepted year clears it.
    w.yearMessageShown = !ok;
    return ok;
}

// The preconditions; on a problem one message, and the wizard ends.
bool preconditionsHold(EuroWizard& w, bool checkFile)
{
    // All problems are collected before the message, so the user sees them together. The false
    // result also keeps mayLeave() from moving on while the wizard is ending.
    const std::string problems = EuroPreconditionProblems(w.run, checkFile);
    if (problems.empty()) return true;
    const std::string text = LoadText(u::sEuroVoraussetzungen) + problems + LoadText(u::sEuroWirdAbgebrochen);
    DLLMsgBox(Instance(), kInfoBox, w.frame, "%s", text.c_str());
    DlgMultiEnd(w.frame, 0);
    return false;
}

// Leaving page forward: the checks that decide whether the user may go on.
bool mayLeave(EuroWizard& w, int index)
{
    // The page's own values come first. For the years and the copy's file a message explains the
    // refusal; other invalid pages are refused silently.
    if (!checkPage(w, index)) {
        if (index == kEuroYears && w.run.histYear >= w.run.euroYear)
            DLLMsgBox(Instance(), kInfoBox, w.frame, u::sEuroJahrVorHistorie);
        if ((index == kEuroCopy || index == kEuroSafetyCopy) && !w.run.copyFile.empty()) {
            showCopyFileProblem(w.frame, copyFileProblem(w.run, w.run.copyFile));
        }
        return false;
    }
    switch (index) {
    case kEuroCopy:
    // The file is checked on leaving a copy page only, so the question about overwriting is not
    // repeated on the year pages.
    case kEuroSafetyCopy: return preconditionsHold(w, true);
    case kEuroYears:
    // The order counts: a refused year lets the user choose again, while a failed precondition
    // ends the wizard.
    case kEuroYear2: return yearAccepted(w, index) && preconditionsHold(w, false);
    default: return true;
    }
}

void arriveEuroPage(EuroWizard& w, int index)
{
    // The summary is built on each arrival, so it shows choices changed after going back.
    if (index == kEuroSummary)
        DlgSetItemValue(euroPage(w, index), u::itEuroZusammenfassung, QVT_TEXT,
                        EuroSummary(w.run, w.after2001).c_str());
    // Going back from the summary clears the flag and with it the OK button.
    w.finished = index == kEuroSummary;
    DlgMultiEnableNext(w.frame, !w.finished && checkPage(w, index));
    DlgMultiEnableOk(w.frame, w.finished);
    w.shown = index;
}

// The page number in the event tells only the direction. The real target comes from the page
// functions: Next on the variant page leads to kEuroSafetyCopy in variant 2, whatever page the
// frame proposed. If mayLeave() refuses, the target is the page being left.
int onEuroPage(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EuroWizard& w = euroStateOf(p->hFrame);
    if (w.redirecting || p->nPage == w.shown) {
        arriveEuroPage(w, p->nPage);
        return 1;
    }
    const int from = w.shown;
    int target = p->nPage;
    if (p->nPage > from)
        target = mayLeave(w, from) ? EuroPageAfter(from, w.run.variant, w.after2001) : from;
    else
        target = EuroPageBefore(from, w.run.variant, w.after2001);
    if (target != p->nPage) {
        // The page event of this selection must find the flag set; otherwise it would count as a
        // user's step and be checked and redirected again.
        w.redirecting = true;
        DlgMultiSelect(w.frame, target);
        w.redirecting = false;
    } else {
        arriveEuroPage(w, target);
    }
    return 1;
}

int onChange(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EuroWizard& w = euroStateOf(p->hFrame);
    if (p->nItemID == u::itEuroNeuerMandant || p->nItemID == u::itEuroImMandant) {
        // The two variant buttons are set as a pair, so exactly one is checked after a click.
        const bool newCompany = p->nItemID == u::itEuroNeuerMandant;
        SetChecked(p->hDlg, u::itEuroNeuerMandant, newCompany);
        SetChecked(p->hDlg, u::itEuroImMandant, !newCompany);
    }
    // On the copy pages this runs when a field is left, and may complete a bare file name through
    // checkPage().
    DlgMultiEnableNext(w.frame, !w.finished && checkPage(w, w.shown));
    return 0;
}

int onEuroBrowse(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EuroWizard& w = euroStateOf(p->hFrame);
    std::string path = ItemText(p->hDlg, u::itEuroKopieDatei);
    // The typed path is the starting value of the file dialog. If the user cancels it, page and
    // run stay as they were.
    if (!NewMandantFile(w.run.mainWindow, p->hDlg, path)) return 1;
    const CopyFileProblem problem = copyFileProblem(w.run, path);
    if (problem.message) {
        showCopyFileProblem(w.frame, problem);
        return 1;
    }
    w.run.copyFile = path;
    DlgSetItemValue(p->hDlg, u::itEuroKopieDatei, QVT_TEXT, path.c_str());
    // A good file alone is not enough: checkPage() keeps Next disabled while the copy's name is
    // empty.
    DlgMultiEnableNext(w.frame, checkPage(w, w.shown));
    return 1;
}

int onEuroOk(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EuroWizard& w = euroStateOf(p->hFrame);
    if (!w.finished) return 1;
    // The protocol gets the text built from the same run as the summary page. The result is kept
    // for runWizard() to return after the dialog ends.
    w.converted = RunEuroConversion(w.run, EuroSummary(w.run, w.after2001));
    return 0;
}

void fillYears(HWND dialog, WORD item, LONG first, LONG last)
{
    // The year is both the text and the data of the entry; selectedYear() reads the data back. If
    // first is greater than last, the list stays empty.
    for (LONG year = first; year <= last; ++year) DlgListAddString(dialog, item, std::to_string(year).c_str(), year);
    DlgListSetCurIndex(dialog, item, 0);
}

void fillCopyPage(EuroWizard& w, int index, const char* prefix)
{
    const HWND p = euroPage(w, index);
    const fs::path file(w.run.companyFile);
    // The proposal lies beside the company's file, with the prefix put before the file name and
    // not before the whole path.
    const std::string copy = (file.parent_path() / MakeCopyName(file.filename().string(), prefix)).string();
    DlgSetItemValue(p, u::itEuroAktDatei, QVT_TEXT, w.run.companyFile.c_str());
    DlgSetItemValue(p, u::itEuroKopieName, QVT_TEXT, MakeCopyName(w.companyName, prefix).c_str());
    DlgSetItemValue(p, u::itEuroKopieDatei, QVT_TEXT, copy.c_str());
}

// Presets all pages from the company and the ledger library. The pages must already be open,
// because the values go straight into their items.
void fill(EuroWizard& w)
{
    EuroRun& r = w.run;
    char path[260] = "", name[260] = "";
    GetMandantInfo(r.mainWindow, 0, path, name, sizeof path, sizeof name);
    r.companyFile = path;
    w.companyName = name;
    fillCopyPage(w, kEuroCopy, "EURO");
    fillCopyPage(w, kEuroSafetyCopy, "ORG");
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(r.mainWindow, &first, &last);
    // With books from 1999 to 2001 the history list offers 1999 to 2002, and the euro year becomes
    // 2002. The last entry fails the test in checkPage(), as it equals the euro year.
    fillYears(euroPage(w, kEuroYears), u::itEuroHistJahr, first, last + 1);
    r.histYear = first;
    r.newYear = true;
    // A closing has already set its euro year in startValues(), which must not be replaced.
    if (!r.fromClosing) r.euroYear = last + 1;
    // Both year lists hold a single entry, so the euro year is shown but cannot be changed.
    for (int index : {int(kEuroYears), int(kEuroYear2)})
        fillYears(euroPage(w, index), u::itEuroJahr, r.euroYear, r.euroYear);
    for (LONG month = 1; month <= 12; ++month)
        DlgListAddString(euroPage(w, kEuroYears), u::itEuroMonat, monthName(month).c_str(), month);
    DlgListSetCurIndex(euroPage(w, kEuroYears), u::itEuroMonat, 0);

    // The variants this build can run; inside the company or from a
    // closing only the existing company.
    const bool newOffered = newCompanyOffered(r);
    const bool inPlaceOffered = static_cast<bool>(EuroLedger().convertFiBu2);
    // Converting in place is preferred when both ways are offered; variant 1 is preset only if it
    // is the sole one available.
    r.variant = inPlaceOffered || !newOffered ? 2 : 1;
    const HWND variant = euroPage(w, kEuroVariant);
    SetChecked(variant, r.variant == 1 ? u::itEuroNeuerMandant : u::itEuroImMandant, true);
    DlgItemEnable(variant, u::itEuroNeuerMandant, newOffered);
    DlgItemEnable(variant, u::itEuroImMandant, inPlaceOffered);
    // The backup is preset off, and its box disabled, only for a closing started outside the
    // company.
    r.backup = !r.fromClosing || r.inCompany;
    DlgItemEnable(euroPage(w, kEuroChecks), u::itEuroSicherung, r.backup);

    // The checks of the ledger are offered when the ledger library has them.
    const bool checks = static_cast<bool>(EuroLedger().checkSaldenOPs);
    r.rebuildBalances = r.checkOPs = checks;
    const HWND pre = euroPage(w, kEuroChecks);
    SetChecked(pre, u::itEuroSicherung, r.backup);
    SetChecked(pre, u::itEuroSaldenaufbau, checks);
    SetChecked(pre, u::itEuroOpAbgleich, checks);
    DlgItemEnable(pre, u::itEuroSaldenaufbau, checks);
    DlgItemEnable(pre, u::itEuroOpAbgleich, checks);
    // The first choice of each group, which checkPage() reads as 1.
    for (WORD item : {u::itEuroZkdStamm, u::itEuroMahnNeu, u::itEuroFaelligHeute})
        SetChecked(euroPage(w, kEuroItems), item, true);
    for (WORD item : {u::itEuroPersonen, u::itEuroPreise, u::itEuroHausbanken})
        SetChecked(euroPage(w, kEuroMasterData), item, true);
    tagKDATE today{};
    GetCurDate(&today);
    // 31 December 2001 still gives false, 1 January 2002 gives true.
    w.after2001 = today.year >= 2002;
}

void buildEuroWizard(EuroWizard& w)
{
    // The order of the names fixes the page indices used by the kEuro constants, so a new page
    // must be added in both places. EuroCnvWiz02 is opened twice, once for each kind of copy.
    for (const char* name : {"EuroCnvWiz01", "EuroCnvWiz08", "EuroCnvWiz06", "EuroCnvWiz02", "EuroCnvWiz02",
                             "EuroCnvWiz03", "EuroCnvWiz04", "EuroCnvWizZusatz", "EuroCnvWiz07", "EuroCnvWiz05"})
        DlgMultiSubOpen(w.frame, Instance(), name);
    // The presets are written before any handler is registered, so they do not start the page
    // logic.
    fill(w);
    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_SELPAGE, onEuroPage);
    for (WORD item : {u::itEuroNeuerMandant, u::itEuroImMandant})
        DlgMultiOnEvent(w.frame, kEuroVariant, item, DLGEVENT_CLICK, onChange);
    for (int index : {int(kEuroCopy), int(kEuroSafetyCopy)}) {
        for (WORD item : {u::itEuroKopieName, u::itEuroKopieDatei})
            DlgMultiOnEvent(w.frame, index, item, DLGEVENT_EXIT, onChange);
        DlgMultiOnEvent(w.frame, index, u::itEuroDurchsuchen, DLGEVENT_CLICK, onEuroBrowse);
    }
    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_OK, onEuroOk);
}

void addLine(std::string& text, int& number, const std::string& line)
{
    // The number is raised before use: starting from 0, the first line begins with "1. ".
    text += std::to_string(++number) + ". " + line + "\r\n\r\n";
}

}  // namespace

// Makes a name that differs from the given one, even if that is already a copy. With the prefix
// "EURO", "Firma" becomes "EUROFirma", then "EURO(2)Firma", then "EURO(3)Firma".
std::string MakeCopyName(const std::string& name, const std::string& prefix)
{
    if (name.compare(0, prefix.size(), prefix) != 0) return prefix + name;
    const std::string rest = name.substr(prefix.size());
    if (!rest.empty() && rest[0] == '(') {
        char* end = nullptr;
        const long number = std::strtol(rest.c_str() + 1, &end, 10);
        // For "(2)Firma" the number ends at the closing bracket, which end + 1 skips to leave
        // "Firma". If the text stops right after the number, nothing follows.
        const std::string after = *end ? std::string(end + 1) : std::string();
        return prefix + "(" + std::to_string(number + 1) + ")" + after;
    }
    return prefix + "(2)" + rest;
}

// Variant 1 goes through the copy, years and items pages, with master data between the last two
// unless after2001 is set. Variant 2 takes the safety copy and its own year page straight to the
// summary. The summary leads to itself.
int EuroPageAfter(int page, int variant, bool after2001)
{
    switch (page) {
    case kEuroWelcome: return kEuroChecks;
    case kEuroChecks: return kEuroVariant;
    case kEuroVariant: return variant == 2 ? kEuroSafetyCopy : kEuroCopy;
    case kEuroCopy: return kEuroYears;
    case kEuroSafetyCopy: return kEuroYear2;
    case kEuroYears: return after2001 ? kEuroItems : kEuroMasterData;
    case kEuroMasterData: return kEuroItems;
    default: return kEuroSummary;
    }
}

// Mirrors EuroPageAfter() and must change together with it, or Back would lead to a page the user
// never saw.
int EuroPageBefore(int page, int variant, bool after2001)
{
    switch (page) {
    case kEuroChecks: return kEuroWelcome;
    case kEuroVariant: return kEuroChecks;
    case kEuroCopy:
    case kEuroSafetyCopy: return kEuroVariant;
    case kEuroYears: return kEuroCopy;
    case kEuroItems: return after2001 ? kEuroYears : kEuroMasterData;
    case kEuroMasterData: return kEuroYears;
    case kEuroYear2: return kEuroSafetyCopy;
    // The two paths meet on the summary, so only the variant tells where the user came from.
    case kEuroSummary: return variant == 2 ? kEuroYear2 : kEuroItems;
    default: return kEuroWelcome;
    }
}

std::string EuroSummary(const EuroRun& r, bool after2001)
{
    std::string text;
    int n = 0;
    // The master data boxes are checked by default even if their page is skipped, so after2001 has
    // to suppress their lines here.
    const std::pair<bool, UINT> options[] = {
        {r.backup, u::sEuroSumSichern},
        {r.rebuildBalances, u::sEuroSumSalden},
        {r.checkOPs, u::sEuroSumOps},
        {r.convPersons && !after2001, u::sEuroSumPersonen},
        {r.convHouseBanks && !after2001, u::sEuroSumHausbanken},
        {r.convPrices && !after2001, u::sEuroSumPreise},
    };
    // Numbers are given only to lines that are printed, so they run on without gaps when options
    // are off.
    for (const auto& [on, id] : options)
        if (on) addLine(text, n, LoadText(id));
    const std::string company = fileName(r.companyFile), copy = fileName(r.copyFile);
    addLine(text, n, formatted(u::sEuroSumKopieren, company.c_str(), copy.c_str()));
    const std::string month = monthName(r.euroMonth);
    if (r.variant == 1) {
        addLine(text, n, LoadText(u::sEuroSumStatAbf));
        addLine(text, n, formatted(u::sEuroSumStatFibu, static_cast<int>(r.histYear)));
        addLine(text, n, formatted(u::sEuroSumVortraege, month.c_str(), static_cast<int>(r.euroYear)));
        addLine(text, n, LoadText(u::sEuroSumOpKriterien));
        // The three criteria belong to the numbered line above and get no number of their own.
        // Anything but 1 selects the second text; checkPage() does not let a 0 pass.
        for (UINT id : {r.opTerms == 1 ? u::sEuroSumZkdStamm : u::sEuroSumZkdOps,
                        r.opDunning == 1 ? u::sEuroSumMahnNeu : u::sEuroSumMahnMax,
                        r.opDue == 1 ? u::sEuroSumFaelligHeute : u::sEuroSumFaelligMax})
            text += LoadText(id) + "\r\n";
    } else {
        if (r.fromClosing || r.newYear) addLine(text, n, formatted(u::sEuroSumNeuesJahr, static_cast<int>(r.euroYear)));
        addLine(text, n, LoadText(u::sEuroSumStatAlle));
        addLine(text, n,
                formatted(u::sEuroSumVortraegeIm, company.c_str(), month.c_str(), static_cast<int>(r.euroYear)));
        addLine(text, n, LoadText(u::sEuroSumAbgleich));
        addLine(text, n, LoadText(u::sEuroSumRundung));
    }
    return text;
}

// Returns the texts of all failed conditions joined together, empty when the conversion may go on.
// With checkFile it can also ask the user a question, so it is not a mere query.
std::string EuroPreconditionProblems(const EuroRun& r, bool checkFile)
{
    std::string problems;
    tagWUXRECORD* konst = nullptr;
    if (KtGetFKonst(r.mainWindow, &konst, FALSE) && LongField(konst, k::FKonstFibuWaehrung) == kEuro)
        problems += LoadText(u::sEuroSchonEuro);
    double rate = 0;
    // Needs at least two currencies and a rate above zero for the national one, since amounts
    // cannot be converted without it.
    if (KtGetWaehrungCount() < 2 || !KtGetWaehrungsKurs(kNational, &rate) || rate <= 0)
        problems += LoadText(u::sEuroKeinKurs);
    // Checked for the conversion in place only, and only if the ledger library has the function;
    // codes other than 1 and 2 add no text.
    if (r.variant == 2 && EuroLedger().checkWaehrungsKto) {
        const int code = EuroLedger().checkWaehrungsKto(r.mainWindow);
        if (code == 1) problems += LoadText(u::sEuroKeinRundVerweis);
        if (code == 2) problems += LoadText(u::sEuroKeinRundKonto);
    }
    // The question appears only when the file exists. Yes allows overwriting, any other answer
    // counts as a problem and so ends the wizard.
    if (checkFile && FileExist(r.copyFile.c_str()) &&
        DLLMsgBox(Instance(), kYesNoBox, r.mainWindow, u::sDateiUeberschreiben, r.copyFile.c_str()) != IDYES)
        problems += formatted(u::sEuroMandantVorhanden, r.copyFile.c_str());
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(r.companyFile, ec);
    const fs::path folder = fs::path(r.copyFile).parent_path();
    // Free space is measured where the copy will be written, which may be another drive than the
    // company's. A bare file name stands for the current folder.
    const fs::space_info space = fs::space(folder.empty() ? fs::path(".") : folder, ec);
    if (!ec && !EnoughSpaceForUpgrade(size, space.available)) problems += LoadText(u::sEuroKeinPlatz) + "\n";
    return problems;
}

namespace {

// The wizard on the start values of its entry point.
bool runWizard(const EuroRun& start)
{
    const HWND mainWindow = start.mainWindow;
    EuroWizard w;
    w.run = start;
    w.run.appType = KtGetAppType(mainWindow);
    w.run.periods = (w.run.appType == 5 || w.run.appType == 7) ? 12 : 13;
    // With neither variant available there is nothing to choose, so the user is told before a
    // frame is opened.
    if (!newCompanyOffered(w.run) && !EuroLedger().convertFiBu2) {
        DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sEuroNichtVerfuegbar, LoadText(u::sEuroFktFibu2).c_str());
        return false;
    }
    dbReOpenNormal(mainWindow);
    w.frame = DlgMultiOpen(mainWindow, Instance(), LoadText(u::sEuroTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr,
                           nullptr);
    if (!w.frame) return false;
    // Must come before buildEuroWizard(), whose handlers fetch the state from this property.
    SetProp(w.frame, kEuroStateProperty, &w);
    buildEuroWizard(w);
    DlgMultiDo(w.frame);
    DlgMultiClose(w.frame);
    // Still false when the user left the wizard without OK or the run failed.
    return w.converted;
}

// The start values of an entry point; a closing year: started by a closing.
EuroRun startValues(HWND mainWindow, LONG closingYear)
{
    EuroRun start;
    start.mainWindow = mainWindow;
    // Year 0 means no closing. Any other year marks the run as started by one and is kept as the
    // euro year by fill().
    start.fromClosing = closingYear != 0;
    start.euroYear = closingYear;
    return start;
}

}  // namespace

// The plain start: year 0 and no closing data make it a run without a closing.
bool RunEuroCnvWizard(HWND mainWindow, bool inCompany) { return RunEuroCnvWizard(mainWindow, inCompany, 0, nullptr); }

bool RunEuroCnvWizard(HWND mainWindow, bool inCompany, LONG closingYear, void* closingData)
{
    EuroRun start = startValues(mainWindow, closingYear);
    start.inCompany = inCompany;
    start.closingData = closingData;
    return runWizard(start);
}

bool RunEuroCnvWizard(HWND mainWindow, LONG closingYear, const EuroPeriodClosing& closing)
{
    EuroRun start = startValues(mainWindow, closingYear);
    start.fromPeriodClosing = true;
    // The closing's details travel inside the run, which runWizard() copies into the wizard's
    // state.
    start.periodClosing = closing;
    return runWizard(start);
}

}  // namespace ktutils

// The functions outside the namespace turn the bool result into 1 for a converted company and 0
// for a cancelled or failed run.
LONG EuroCnvWizard(HWND mainWindow) { return ktutils::RunEuroCnvWizard(mainWindow, false) ? 1 : 0; }
LONG EuroCnvWizardInMandant(HWND mainWindow) { return ktutils::RunEuroCnvWizard(mainWindow, true) ? 1 : 0; }

// A year of 0 would be treated as a start without a closing, so callers pass the real euro year.
LONG EuroCnvMitAbschluss(HWND mainWindow, LONG year, void* closingData)
{
    return ktutils::RunEuroCnvWizard(mainWindow, false, year, closingData) ? 1 : 0;
}

LONG EuroCnvMitPeriodenAbschluss(HWND mainWindow, LONG year, const ktutils::EuroPeriodClosing& closing)
{
    return ktutils::RunEuroCnvWizard(mainWindow, year, closing) ? 1 : 0;
}
