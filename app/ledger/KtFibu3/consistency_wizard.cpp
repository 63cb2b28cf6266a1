// The consistency-check wizard: its pages, the chart templates offered for
// re-reading parameters, the protocol and the call of the chosen service.
#include "KtFibu3/consistency_wizard.h"

#include <array>
#include <string>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/master_reread.h"
#include "KtFibu/closing/op_reconciliation.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/wizard_items.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "host/protokoll.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu3::check {
namespace {

namespace s = ids::KtFibu3;

// Walks the user through a wizard that picks one of four ledger functions, collects its options
// and runs it on OK. Clicks on the choice page set action_, and OnSelPage turns each page change
// into a target computed by backFrom or forwardFrom, which go then shows with matching buttons. OK
// is enabled on pages that end a path, so the options copied into members on the way there are
// ready when OnOk calls run. Afterwards the wizard returns to the choice page for another
// function. setUp has to fill the pages after they are added and before the first one is shown.
enum Page : int { kStart, kChoice, kMasterData, kPostings, kBalances, kParameters, kRebuildYear, kCompareItems };

// The position in this array is the page number: create adds the pages in this order, and every
// page argument is a Page value. A page inserted here needs its enumerator at the same place.
constexpr std::array<const char*, 8> kPageNames = {"CheckWizStart",  "CheckWizAuswahl", "CheckWizStamm",
                                                   "CheckWizBuchOp", "CheckWizSalden",  "CheckWizParam",
                                                   "CheckWizSaldenJahr", "CheckWizSaldenOP"};

// The values follow the pages from kMasterData on, because forwardFrom adds the action to
// kMasterData: kCheckPostings is 1, and 2 + 1 gives kPostings. Reordering either enum sends the
// user to the wrong page.
enum Action : int { kCheckMasterData, kCheckPostings, kBalanceFunction, kReReadParameters };

// Passed to FibuCheckLog as one mask, so a single run covers all of these areas. The postings
// check is left out because it is an action of its own.
constexpr DWORD kMasterDataChecks = ktfibu::kCheckOutputTax | ktfibu::kCheckInputTax | ktfibu::kCheckFixedAccounts |
                                    ktfibu::kCheckSupplierGroups | ktfibu::kCheckCustomerGroups |
                                    ktfibu::kCheckAssetConstants | ktfibu::kCheckAssets |
                                    ktfibu::kCheckGeneralAccounts;
constexpr WORD kYear = s::tDlgBuchJahr;
// Rebuilding balances and overwriting parameters change the books: they
// need the ledger's closing right.
constexpr int kLedgerRights = 1;
constexpr DWORD kClosingRight = 0x20;
constexpr int kViewerFlags = 11;

// The chart a country's companies are offered when their own one has no
// template.
std::string DefaultChart(LONG country)
{
    // fillTemplates compares these texts with the names of the charts on offer, ignoring case but
    // nothing else. A spelling that differs from the chart's name finds no default, and the first
    // row of the list is preselected instead.
    switch (country) {
    case 49: return "SKR03 für Personengesellschaften und Einzelunternehmen";
    case 43: return "RLG-Kontenrahmen (Stat. wahlweise)";
    case 41: return "Kontenrahmen 4 nach Dr. Käfer für AG's";
    default: return "";
    }
}

// Date and time as text. OnOk calls it once for the protocol's heading and again for its closing
// line, so the two show when the run began and ended.
std::string Now()
{
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    char day[32] = "", clock[32] = "";
    DateToStr(&date, day);
    TimeToStr(&time, clock);
    return std::string(day) + " " + clock;
}

// The findings of a logged check, one line each, into the protocol.
class ProtocolLog : public ConsistencyLog {
public:
    // Keeps only the pointer, so the protocol must outlive this object. OnOk declares the protocol
    // first for that reason.
    explicit ProtocolLog(CProtokoll* protocol) : protocol_(protocol) {}
    void WriteLine(const char* line) override { protocol_->Write((std::string(line) + "\n").c_str()); }

private:
    CProtokoll* protocol_;
};

// The notice that the company's chart has no template; the lines naming
// charts the country does not have are hidden.
class UnsupportedChartNotice : public CDlg {
public:
    explicit UnsupportedChartNotice(LONG country) : country_(country) {}
    int OnInitDialog() override
    {
        // Country 49 sees only the first line, 41 only the second and 43 neither; any other
        // country sees both.
        const bool skr03 = country_ != 41 && country_ != 43, kmu = country_ != 43 && country_ != 49;
        DlgItemShow(m_hWnd, s::itWarnSkr03, skr03);
        DlgItemShow(m_hWnd, s::itWarnKmu, kmu);
        return 1;
    }

private:
    LONG country_;
};

class ConsistencyWizard : public CMultiDlg {
public:
    explicit ConsistencyWizard(HWND main) : main_(main) {}

    // False as soon as the window or one page cannot be made; the wizard must not be run then.
    bool create()
    {
        if (!Open(main_, Instance(), Text(s::sCheckTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        for (const char* name : kPageNames)
            if (!AddPage(Instance(), name)) return false;
        setUp();
        go(kStart);
        return true;
    }

    // Decides where a page change really leads. The page asked for only gives the direction; the
    // target comes from the page being left and the choices made there.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int wanted = p->nPage, from = p->nPrevPage;
        // Lets through the selection go itself makes, the first page shown and a change to the
        // same page. Without the test against going_, a selection reported back from go would be
        // redirected again.
        if (wanted == going_ || from < 0 || wanted == from) {
            going_ = -1;
            return 0;
        }
        go(wanted < from ? backFrom(from) : forwardFrom(from));
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case s::itCheckStammdaten:
        case s::itCheckBuchungen:
            action_ = p->nItemID == s::itCheckStammdaten ? kCheckMasterData : kCheckPostings;
            // The two checks report findings, so the protocol is switched on and may be chosen.
            // The other two functions take no log, so their branch clears and locks the option,
            // which also keeps OnOk from opening a protocol for them.
            setLong(kChoice, s::itCheckProtokoll, 1);
            enable(kChoice, s::itCheckProtokoll, true);
            return 1;
        case s::itCheckSalden:
        case s::itCheckParameter:
            action_ = p->nItemID == s::itCheckSalden ? kBalanceFunction : kReReadParameters;
            setLong(kChoice, s::itCheckProtokoll, 0);
            enable(kChoice, s::itCheckProtokoll, false);
            // The flag is set in fillTemplates. The notice only informs: the function stays
            // chosen, and it appears again on a further click.
            if (action_ == kReReadParameters && templateUnsupported_) warnUnsupported();
            return 1;
        case s::itCheckAuswertung:
        case s::itCheckUstTexte:
        case s::itCheckGevo:
        case s::itCheckKontenrahmen:
            action_ = kReReadParameters;
            readParameters();
            readTemplate();
            // OK follows every click on this page: clearing the last of the three areas disables
            // it at once.
            EnableOk(parametersComplete());
            return 1;
        default: return 0;
        }
    }

    int OnDblClick(tagDLGEVENTPARAMS*) override { return 0; }
    int OnExit(tagDLGEVENTPARAMS*) override { return 0; }

    int OnOk() override
    {
        const bool logging = itemLong(kChoice, s::itCheckProtokoll) != 0;
        CProtokoll protocol;
        // A protocol that was asked for but cannot be opened stops the run before anything is
        // checked, and the wizard stays on its page.
        if (logging && !protocol.Open(main_, "qvx", 1)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, nullptr, s::sCheckKeinProtokoll);
            return 1;
        }
        if (logging) {
            char company[260] = "";
            GetMandantInfo(main_, 0, company, nullptr, sizeof company);
            protocol.Write(Instance(), s::sCheckKopf, company, Now().c_str());
            protocol.Write("\n");
        }
        ProtocolLog log(&protocol);
        // Null tells run that no protocol is wanted; the log object exists either way.
        const LONG result = run(logging ? &log : nullptr);
        if (logging) {
            // A check that found something did not end successfully, even
            // though it ran to its end.
            if (result && log.findings() > 0)
                protocol.Write(Instance(), s::sCheckMitBefunden, log.findings(), Now().c_str());
            else
                protocol.Write(Instance(), result ? s::sCheckErfolgreich : s::sCheckNichtErfolgreich, Now().c_str());
            protocol.Write("\n");
            protocol.Close();
            protocol.Display(Text(s::sCheckResultate).c_str(), kViewerFlags);
        }
        // Back to the choice page, so another function can be started without reopening the
        // wizard.
        go(kChoice);
        return 1;
    }

private:
    LONG itemLong(int page, WORD item) { return PageLong(*this, page, item); }
    void setLong(int page, WORD item, LONG value) { SetPageLong(*this, page, item, value); }
    void enable(int page, WORD item, bool on) { EnablePageItem(*this, page, item, on); }

    void setUp()
    {
        PERIODE first = 0, last = 0;
        FibuGetFirstLastBuchPeriode(main_, &first, &last);
        // Without a first period the last one serves for both ends, so the range holds a single
        // year. Years 2001 to 2003 give "$W[2001;2003]", with 2001 preset.
        const LONG firstYear = static_cast<LONG>(PeriodeGetJahr(first ? first : last));
        const LONG lastYear = static_cast<LONG>(PeriodeGetJahr(last));
        const std::string range = "$W[" + std::to_string(firstYear) + ";" + std::to_string(lastYear) + "]";
        SetItemFormat(kYear, range.c_str(), kRebuildYear);
        setLong(kRebuildYear, kYear, firstYear);
        setLong(kBalances, s::itCheckSaldenaufbau, 1);
        setLong(kChoice, s::itCheckStammdaten, 1);
        setLong(kChoice, s::itCheckProtokoll, 1);
        // Must agree with the option preselected above, since OnOk goes by action_ and a user who
        // just presses Next never triggers OnClick.
        action_ = kCheckMasterData;
        templateUnsupported_ = false;
        fillTemplates();
    }

    // The templates of the company's country (a cash-basis company sees only
    // those made for it); the company's own chart is chosen, else the
    // country's default one with the chart marked unsupported.
    void fillTemplates()
    {
        tagWUXRECORD* constants = nullptr;
        // If the constants cannot be read, the list stays unfilled and template_ remains 0.
        if (!KtGetFKonst(main_, &constants, FALSE)) return;
        const bool cashBasis = qvx::LongField(constants, ids::KtrWin::FKonstIstVersteuerung) != 0;
        const std::string own = qvx::TextField(constants, ids::KtrWin::FKonstKontenrahmen);
        ListClear(s::itCheckKontenrahmen, kParameters);
        const LONG country = KtGetLand(main_);
        const std::string defaultName = DefaultChart(country);
        const ktutils::CountryCharts charts = ktutils::ChartsOfCountry(main_, country);
        if (charts.charts.empty()) return;
        char defaultCode = 0;
        bool found = false;
        for (const ktutils::ChartOfAccounts& chart : charts.charts) {
            // The filter also applies to the company's own chart: if it is not made for cash basis
            // and the company is, it is not listed and counts as unsupported.
            if ((cashBasis && !chart.cashBasis) || chart.name.empty()) continue;
            // The chart's id is stored with the row; readTemplate and the search for the default
            // row rely on it.
            const int row = ListAddStringIdx(s::itCheckKontenrahmen, chart.name.c_str(), chart.id, kParameters);
            if (qvx::compareNoCase(chart.name, defaultName) == 0) defaultCode = chart.id;
            if (qvx::compareNoCase(chart.name, own) == 0) {
                template_ = chart.id;
                ListSetCurIndex(s::itCheckKontenrahmen, row, kParameters);
                found = true;
            }
        }
        if (found) return;
        const HWND page = GetPage(kParameters);
        // Without a default code, or when its row is not found, row 0 is selected. template_ may
        // then still be 0 until readTemplate takes over the id of the selected row.
        const int row = defaultCode ? DlgListFindIndex(page, s::itCheckKontenrahmen, defaultCode) : -1;
        ListSetCurIndex(s::itCheckKontenrahmen, row < 0 ? 0 : row, kParameters);
        template_ = defaultCode;
        templateUnsupported_ = true;
    }

    void warnUnsupported()
    {
        UnsupportedChartNotice notice(KtGetLand(main_));
        if (notice.Open(main_, Instance(), "WarnNoSuppTemplate")) notice.Run();
    }

    void readParameters()
    {
        evaluationTexts_ = itemLong(kParameters, s::itCheckAuswertung);
        vatTexts_ = itemLong(kParameters, s::itCheckUstTexte);
        businessTransactions_ = itemLong(kParameters, s::itCheckGevo);
    }

    // The chart chosen in the list, the one whose parameters are read.
    void readTemplate()
    {
        const HWND page = GetPage(kParameters);
        const int row = DlgListGetCurIndex(page, s::itCheckKontenrahmen);
        // With no row selected the previous template_ is kept.
        if (row >= 0) template_ = static_cast<char>(DlgListGetItemData(page, s::itCheckKontenrahmen, row));
    }

    bool parametersComplete() const
    {
        // At least one of the three areas and a chart are needed before OK is allowed.
        return (evaluationTexts_ || vatTexts_ || businessTransactions_) && template_ != 0;
    }

    // Steps back along the branches: pages 2 to 5 return to the choice, the two pages behind
    // kBalances return to it, and the start page stays where it is.
    static int backFrom(int from)
    {
        if (from <= kChoice) return kStart;
        if (from <= kParameters) return kChoice;
        return kBalances;
    }

    int forwardFrom(int from)
    {
        if (from == kStart) return kChoice;
        if (from == kChoice) {
            if (action_ != kReReadParameters) return kMasterData + action_;
            // Read before the page is shown, because go asks parametersComplete whether OK may be
            // enabled.
            readParameters();
            readTemplate();
            return kParameters;
        }
        if (from == kBalances) {
            // Remembered here for balances(). OK is disabled on kBalances, so the user has to pass
            // this line to reach a page where the function can run.
            rebuild_ = itemLong(kBalances, s::itCheckSaldenaufbau) != 0;
            return rebuild_ ? kRebuildYear : kCompareItems;
        }
        // The remaining pages end their path; going forward shows the same page again.
        return from;
    }

    // Shows the page and sets the buttons it allows.
    void go(int page)
    {
        // Set before SelectPage so that OnSelPage recognises the change as the wizard's own, and
        // cleared afterwards so that the next one counts as the user's.
        going_ = page;
        SelectPage(page);
        going_ = -1;
        const bool choosing = page == kStart || page == kChoice || page == kBalances;
        EnablePrev(page != kStart);
        EnableNext(choosing);
        EnableOk(!choosing && (page != kParameters || parametersComplete()));
    }

    bool asked(UINT question) { return DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, question) == IDYES; }
    void inform(UINT text) { DLLMsgBox(Instance(), ktutils::kInfoBox, main_, text); }

    bool mayChange()
    {
        if (HasModuleRight(main_, kLedgerRights, kClosingRight)) return true;
        inform(s::sCheckKeinRecht);
        return false;
    }

    // The chosen function; its result (1 also when the user said no).
    LONG run(ProtocolLog* log)
    {
        // Only the checks receive the log. Their result tells whether the check ran to its end;
        // whether it found anything is judged in OnOk from the log's findings.
        switch (action_) {
        case kCheckMasterData:
        case kCheckPostings: {
            const bool master = action_ == kCheckMasterData;
            if (log) log->WriteLine(Text(master ? s::sCheckStammdaten : s::sCheckBuchungen).c_str());
            return FibuCheckLog(main_, master ? kMasterDataChecks : ktfibu::kCheckPostings, log);
        }
        case kBalanceFunction: return balances();
        default: return reRead();
        }
    }

    LONG balances()
    {
        // The right is checked before the question, so a user without it is told so and not asked
        // to confirm first. Refusal gives 0, while answering no gives 1.
        if (!mayChange()) return 0;
        if (rebuild_) {
            const LONG year = itemLong(kRebuildYear, kYear);
            return asked(s::sCheckSaldenaufbauFrage) ? FibuRebuildSalden(main_, year) : 1;
        }
        if (!asked(s::sCheckOpAbgleichFrage)) return 1;
        const LONG done = OPsAbgleich(main_);
        inform(done ? s::sCheckOpAbgleichOk : s::sCheckOpAbgleichFehler);
        return done;
    }

    LONG reRead()
    {
        if (!mayChange()) return 0;
        if (!asked(s::sCheckParameterFrage)) return 1;
        // The chart chosen last, also when the list was changed on the page.
        readTemplate();
        // The business transactions come before the VAT texts here, unlike on the page. All three
        // are LONG, so the compiler would not notice a swap.
        const LONG done = KtFibuReReadEx(main_, evaluationTexts_, businessTransactions_, vatTexts_, template_);
        // One result covers the whole call, so each chosen area gets its own message but all
        // report the same outcome.
        if (evaluationTexts_) inform(done ? s::sCheckAuswertungOk : s::sCheckAuswertungFehler);
        if (vatTexts_) inform(done ? s::sCheckUstOk : s::sCheckUstFehler);
        if (businessTransactions_) inform(done ? s::sCheckGevoOk : s::sCheckGevoFehler);
        return done;
    }

    HWND main_;
    // The page go is just selecting, -1 at all other times.
    int going_ = -1;
    int action_ = kCheckMasterData;
    LONG evaluationTexts_ = 0, businessTransactions_ = 0, vatTexts_ = 0;
    // Id of the chosen chart; 0 means none and keeps OK disabled on the parameter page.
    char template_ = 0;
    bool rebuild_ = true, templateUnsupported_ = false;
};

}  // namespace
}  // namespace ktfibu3::check

// 0 when the window or a page could not be made, otherwise the code Run returns. The wizard and
// its choices last only for this call, so each start begins with the presets of setUp.
int KonsistenzPruefung(HWND mainWindow)
{
    ktfibu3::check::ConsistencyWizard wizard(mainWindow);
    if (!wizard.create()) return 0;
    return wizard.Run();
}
