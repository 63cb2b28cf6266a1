// The balance dialog of an account and the list of the posting lines behind
// a period.
#include "KtFibu/postings/balance_lines.h"

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/balances.h"
#include "KtUtils/currencies.h"
#include "KtUtils/periods.h"
#include "br/br.h"
#include "ids/KtFibu.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// The computed columns of the list and their widths.
enum : WORD { kColumnTyp = 1, kColumnText = 2, kColumnWaehrung = 3 };
constexpr int kTypWidth = 10, kTextWidth = 20, kWaehrungWidth = 20;

// Stands in for the period in the upper bound when no single period is chosen. It is combined with
// the same year as the lower bound, so the range does not reach into the next year.
constexpr unsigned kLastPeriodOfYear = 0xFFFF;

// The state behind one open list. BrowseSaldenBuchSub keeps it on its stack and hands its address
// to the browser, and lineEvent and personalLineFilter cast it back, so it must outlive the
// browser.
struct LineList {
    HWND mainWindow;
    SaldenLineSelection selection;
    SaldenLookups lookups;
    qvx::RecordPtr header;  // the posting headers, for their texts and accounts

    // The header of the line's posting into `header`; false when it is missing.
    bool findHeader(const tagWUXRECORD* line) const
    {
        // Without an opened header table every look-up fails: the text column stays empty and a
        // customer's or supplier's list shows no lines.
        if (!header) return false;
        const DWORD number = detail::ValueOf<DWORD>(line, f::BSubBuchungsNr);
        const PERIODE periode = detail::ValueOf<PERIODE>(line, f::BSubPeriode);
        // The record is reused for every line, so the previous header is cleared before period and
        // number are set as the key. Callers must read `header` before the next call replaces its
        // content.
        ClearRecord(header.get());
        SetFieldValue(header.get(), f::BuchPeriode, &periode);
        SetFieldValue(header.get(), f::BuchBuchungsNr, &number);
        return dbFind(header.get(), f::BuchMainIndex);
    }
    std::string columnText(WORD column, const tagWUXRECORD* line) const
    {
        switch (column) {
        case kColumnTyp: return lookups.flagText ? lookups.flagText(detail::ValueOf<LONG>(line, f::BSubFlag)) : "";
        case kColumnText: return findHeader(line) ? qvx::TextField(header.get(), f::BuchBuchungsText) : "";
        case kColumnWaehrung: {
            const LONG currency = detail::ValueOf<LONG>(line, f::BSubBelegWaehrung);
            char code[ktutils::kWaehrungCodeSize] = {};
            // A line with currency -1 is not looked up; the zeroed buffer then gives an empty
            // column.
            if (currency != -1) KtGetWaehrungCode(currency, code, sizeof code);
            return code;
        }
        default: return "";
        }
    }
};

int lineEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    if (event != BREVENT_COLUMNTEXT || !p->pszText || !p->pRecord) return 0;
    const LineList& list = *reinterpret_cast<const LineList*>(user);
    qvx::copyText(p->pszText, p->nTextSize, list.columnText(p->nID, p->pRecord));
    return 1;
}

// A customer's or supplier's lines: only those of postings on that account.
int personalLineFilter(tagWUXRECORD* line, LPARAM user)
{
    const LineList& list = *reinterpret_cast<const LineList*>(user);
    // A line without a header cannot be tied to a personal account, so it is hidden rather than
    // shown under the wrong one.
    if (!list.findHeader(line)) return BRFILTER_SKIP;
    const std::string konto = qvx::TextField(list.header.get(), f::BuchKonto);
    return qvx::compareNoCase(konto, list.selection.konto) == 0 ? BRFILTER_SHOW : BRFILTER_SKIP;
}

// The dialog's callback has no parameter of its own: the running dialog's
// data, on the user-interface thread.
struct SaldenDialogRun {
    HWND mainWindow;
    SaldenLineSelection selection;
    SaldenLookups lookups;
};
// Set by FibuBrowseSalden around the dialog call and null outside it. It points to a local
// variable there, so nothing may keep it beyond that call.
thread_local const SaldenDialogRun* currentRun = nullptr;

int periodChosen(int event, tagDLGEVENTPARAMS*, SaldenDialogData* data)
{
    if (event != kSaldenEventPeriod || !currentRun) return 1;
    PERIODE chosen = 0;
    PromptSaldenGetSel(data, &chosen);
    // Works on a copy, so the running dialog keeps its own year and its period 0 for the next
    // button pressed.
    SaldenLineSelection selection = currentRun->selection;
    selection.year = static_cast<LONG>(PeriodeGetJahr(chosen));
    selection.period = PeriodeGetPeriode(chosen);
    BrowseSaldenBuchSub(currentRun->mainWindow, selection, currentRun->lookups);
    return 1;
}

bool ledgerCollectiveAccount(HWND mainWindow, const char* personalAccount, std::string* collective)
{
    return GetPersSammelKonto(mainWindow, nullptr, nullptr, personalAccount, collective) != 0;
}

std::string ledgerFlagText(LONG flag)
{
    std::string text;
    GetBuchFlagText(flag, &text);
    return text;
}

}  // namespace

// Only the capital letters count: "D1000" is personal, "d1000" and "1000" are general-ledger
// accounts, and so is an empty text.
bool IsPersonalAccount(const std::string& konto) { return !konto.empty() && (konto[0] == 'D' || konto[0] == 'K'); }

int BrowseSaldenBuchSub(HWND mainWindow, const SaldenLineSelection& selection, const SaldenLookups& lookups)
{
    LineList list{mainWindow, selection, lookups, detail::OpenForReading(mainWindow, "$bBuchung")};
    HBROWSER browser = BrowserOpen(mainWindow, Instance(), "SaldenBuchSub", nullptr, 0,
                                   reinterpret_cast<LPARAM>(&list));
    if (!browser) return 0;
    BrowserOnEvent(browser, lineEvent);
    BrowserSetFieldTitle(browser, kColumnTyp, Text(f::sSaldenSpalteTyp).c_str(), kTypWidth);
    BrowserSetFieldTitle(browser, kColumnText, Text(f::sSaldenSpalteText).c_str(), kTextWidth);
    BrowserSetFieldTitle(browser, kColumnWaehrung, Text(f::sSaldenSpalteWaehrung).c_str(), kWaehrungWidth);
    // Period 5 gives 5 as both bounds and so a single period; period 0 gives the range 0 to
    // kLastPeriodOfYear of the same year.
    const unsigned first = selection.period ? selection.period : 0;
    const unsigned last = selection.period ? selection.period : kLastPeriodOfYear;
    const auto year = static_cast<unsigned>(selection.year);
    BrowserSetSQLFilter(browser, sql::kSaldenZeilen,
                        {selection.sammelKonto, MakePeriode(first, year), MakePeriode(last, year)});
    // The query selects by collective account, which many persons share, so a personal account
    // needs the second filter. That filter finds the header by the line's number and period, the
    // two fields named here.
    if (IsPersonalAccount(selection.konto)) {
        BrowserSetFilterFields(browser, std::vector<WORD>{f::BSubBuchungsNr, f::BSubPeriode});
        BrowserSetFilter(browser, personalLineFilter);
    }
    BrowserDo(browser, f::BSubSekundaerIndex, selection.sammelKonto.c_str());
    BrowserClose(browser);
    return 1;
}

int FibuBrowseSalden(HWND mainWindow, LONG year, const char* konto, const char* caption, const SaldenLookups& lookups)
{
    if (!konto) return 0;
    SaldenDialogRun run{mainWindow, {konto, konto, year, 0}, lookups};
    // Both accounts start out as konto, which is already right for a general-ledger account. For a
    // person the look-up replaces sammelKonto, and a missing look-up function counts as a failed
    // one.
    if (IsPersonalAccount(run.selection.konto) &&
        (!lookups.collectiveAccount || !lookups.collectiveAccount(mainWindow, konto, &run.selection.sammelKonto)))
        return 0;
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &first, &last)) first = last = 0;
    // The previous pointer is put back afterwards, so a balance dialog opened from within another
    // one leaves the outer one working.
    const SaldenDialogRun* outer = currentRun;
    currentRun = &run;
    PromptSaldenEx(mainWindow, konto, year, first, last, periodChosen, caption);
    currentRun = outer;
    return 1;
}

int FibuBrowseSalden(HWND mainWindow, LONG year, const char* konto, const char* caption)
{
    static constexpr SaldenLookups kLedgerLookups{ledgerCollectiveAccount, ledgerFlagText};
    return FibuBrowseSalden(mainWindow, year, konto, caption, kLedgerLookups);
}

}  // namespace ktfibu
