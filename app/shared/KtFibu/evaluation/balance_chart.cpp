// The values of the balance chart: accounts by code prefix with their year
// and period values, the children of a row for the stock chart, and the
// cutting rule of the chart's texts.
#include "KtFibu/evaluation/balance_chart.h"

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/text.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// The period values of the value kind.
std::array<Currency, kChartPeriods> PeriodValues(const tagWUXRECORD* balances, int valueKind)
{
    // An array sized to kChartPeriods lets the callers add these values index by index to the
    // budget and period sums of ChartAccounts.
    std::array<Currency, kChartPeriods> v{};
    for (int i = 0; i < kChartPeriods; ++i) v[i] = ValueKindElement(balances, valueKind, i);
    return v;
}

bool SameCode(const std::string& a, const char* b) { return qvx::compareNoCase(a, b) == 0; }

}  // namespace

int CollectChartAccounts(HWND mainWindow, const std::string& code, int pass, LONG year, int valueKind,
                         ChartAccounts& into)
{
    // An empty code would become the pattern "*" and match accounts without regard to their code.
    // The letters are compared in upper case.
    if (code.empty() || (code[0] == 'G' && pass != 1) || (code[0] == 'W' && pass != 2)) return 0;
    qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    qvx::RecordPtr balances(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    // On a failed open or query the sums in into stay untouched. The escape makes wildcard
    // characters in the code match literally; the appended "*" turns it into a prefix search.
    if (!accounts || !balances ||
        !dbOpenQuerySQL(accounts.get(), ktutils::kOpenRead, pass == 1 ? sql::kGrafikKontenKz1 : sql::kGrafikKontenKz2,
                        {qvx::jetLikeEscape(code) + "*"}))
        return 0;
    const WORD other = pass == 1 ? k::SachKtoSysAuswertKz2 : k::SachKtoSysAuswertKz1;
    const bool bySign = code[0] == 'B' || code[0] == 'A';
    int found = 0;
    for (BOOL more = dbStepFirst(accounts.get()); more; more = dbStepNext(accounts.get())) {
        // Account and year must both be set before dbFind, which looks the row up by them. An
        // account without a balance row for the year adds nothing, not even to the count.
        SetFieldValue(balances.get(), k::SaldenKonto, qvx::TextField(accounts.get(), k::SachKtoNummer).c_str());
        SetFieldValue(balances.get(), k::SaldenJahr, &year);
        if (!dbFind(balances.get(), k::SaldenMainIndex)) continue;
        const std::array<Currency, kChartPeriods> periods = PeriodValues(balances.get(), valueKind);
        Currency value;
        for (const Currency& p : periods) value += p;
        // An account with both codes counts in one pass: with -50 pass 1 skips it and pass 2 takes
        // it; with 50 or 0 it is the other way round. If the other code is empty, the sign does
        // not matter and the account counts here.
        const bool otherEmpty = EvaluationCode(accounts.get(), other).empty();
        if (bySign && (pass == 1 ? value < Currency() && !otherEmpty : !(value < Currency() || otherEmpty))) continue;
        // The year value stays unset until an account is found, so callers can tell "no accounts"
        // from accounts whose values add up to zero.
        into.year = into.year.value_or(Currency()) + value;
        for (int i = 0; i < kChartPeriods; ++i) {
            into.periods[i] += periods[i];
            into.budget[i] += BalanceElement(balances.get(), k::SaldenBudget, i);
        }
        ++found;
    }
    // The count in into grows over several calls on the same object, while the result covers this
    // call alone.
    into.count += found;
    return found;
}

std::vector<StockSlice> StockChartSlices(HWND mainWindow, const std::string& code, LONG year, int valueKind,
                                         Currency* total)
{
    std::vector<StockSlice> slices;
    *total = Currency();
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", ktutils::kOpenRead));
    if (!rows || code.empty()) return slices;
    SetFieldValue(rows.get(), k::BilanzTxtKz, code.c_str());
    // The rows come in code order from the first one not below the code, so those sharing the
    // prefix lie together and the first other row ends the walk. For "BA", the row "BA" itself is
    // too short, "BAA" is taken, "BAAA" is too long and "BB" stops the loop.
    for (BOOL more = dbFindGreaterEq(rows.get(), k::BilanzTxtKz); more; more = dbGetNext(rows.get(), k::BilanzTxtKz)) {
        const std::string child = EvaluationCode(rows.get(), k::BilanzTxtKz);
        if (child.compare(0, code.size(), code) != 0) break;
        if (child.size() != code.size() + 1 || qvx::LongField(rows.get(), k::BilanzTxtPosArt) == kRowSum) continue;
        // A fresh object for each row, since up to three calls below add into it.
        ChartAccounts accounts;
        // The liabilities hold the year's result.
        if (SameCode(child, "BP") || SameCode(child, "BPA"))
            CollectChartAccounts(mainWindow, "G", 1, year, valueKind, accounts);
        // The reference replaces the code for the account search alone; the slice keeps the
        // child's own code and text.
        const std::string reference = EvaluationCode(rows.get(), k::BilanzTxtSummenbezug);
        const std::string lookup = reference.empty() ? child : reference;
        CollectChartAccounts(mainWindow, lookup, 1, year, valueKind, accounts);
        CollectChartAccounts(mainWindow, lookup, 2, year, valueKind, accounts);
        if (!accounts.year) continue;
        Currency value = *accounts.year;
        // The sign is turned before adding, so the total matches the slices shown: -300 becomes a
        // slice of 300 and raises the total by 300.
        if (qvx::LongField(rows.get(), k::BilanzTxtIsVorzeichen)) value = -value;
        *total += value;
        slices.push_back({child, qvx::TextField(rows.get(), k::BilanzTxtText), value});
    }
    return slices;
}

std::string CutChartText(const std::string& text, std::size_t n)
{
    // Lengths count characters, and utf8Offset turns the position into a byte offset for find.
    // With n = 5, "Kasse Bank" becomes "Kasse..." and "Kassenbuch", having no blank, becomes
    // "Kassenbuch...". A text of exactly n characters already takes this path.
    if (qvx::utf8Length(text) < n) return text;
    const std::size_t blank = text.find(' ', qvx::utf8Offset(text, n));
    return (blank == std::string::npos ? text : text.substr(0, blank)) + "...";
}

}  // namespace ktfibu
