// The print of the evaluation lists: one job with the balance sheet, the
// profit and loss and the BWA as asked, each laid out row by row from its
// definitions, optionally followed by its account detail; the balance sheet
// may end with the difference between assets and liabilities.
#include <string>

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

constexpr int kListHeadRecord = 5045;
constexpr int kListLineRecord = 5046;
// Blocks: header, rows by form block (+2), separators, account line,
// footer.
enum {
    // Blocks of the print form. The form block number in a definition row is 2 lower: form block 1
    // is the caption block 3, form block 8 the end block 10.
    kListHeadBlock = 1,
    kListCaptionBlock = 3,
    kListEndBlock = 10,
    kListAccountBlock = 13,
    kListSumRule = 15,
    kListEndRule = 16,
    kListFootBlock = 17
};
// Form block numbers as the definition rows hold them. From 3 on a row can be left out when it is
// zero; amount rows of 7 and 8 get a rule above them.
enum { kFormBlockLine = 3, kFormBlockArea = 7, kFormBlockEnd = 8 };
enum { kAdvanceNone = 0, kAdvancePage = 1, kAdvanceLine = 2 };

using detail::SetMoney;

// The difference of current and comparison value in percent of the
// comparison's size; cleared when the comparison is zero.
void SetDiffPercent(tagWUXRECORD* line, const LineValues& v)
{
    if (v.comparison == Currency()) {
        ClearField(line, f::fbBlzZeileDiff);
        return;
    }
    // Dividing by the absolute value keeps the direction of the change: 120 after 100 gives 20,
    // and -50 after -100 gives 50, not -50.
    SetMoney(line, f::fbBlzZeileDiff, (v.current - v.comparison) * 100 / Abs(v.comparison));
}

void SetLineValues(tagWUXRECORD* line, const LineValues& v)
{
    SetMoney(line, f::fbBlzZeileWert1, v.current);
    SetMoney(line, f::fbBlzZeileWert2, v.comparison);
}

LineValues Negated(const LineValues& v) { return {-v.current, -v.comparison}; }

// Both values must be zero, so a row that has only a comparison value is still printed when zeros
// are suppressed.
bool Zero(const LineValues& v) { return v.current == Currency() && v.comparison == Currency(); }

// Runs one print job: each list opens its form and prints its header, is summed, and then prints
// its rows and, if asked, its account detail. The single sums_ object lasts for the whole job, so
// the balance sheet can take over the profit and loss result. Summing and printing walk the same
// definitions record, so they must follow each other and never interleave.
class BalanceListPrint {
public:
    BalanceListPrint(HWND mainWindow, const BalanceListOptions& options, bool detail, bool suppressZero,
                     bool roundingDifference)
        : mainWindow_(mainWindow),
          sums_(mainWindow, options),
          detail_(detail),
          suppressZero_(suppressZero),
          roundingDifference_(roundingDifference)
    {
        head_.reset(CreateRecord(mainWindow, Instance(), kListHeadRecord));
        line_.reset(CreateRecord(mainWindow, Instance(), kListLineRecord));
        // Separate from the accounts record of sums_, since the account detail reopens this one
        // with a query for every definition row.
        detailAccounts_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        LONG incomeSurplus = 0;
        // A failed query counts as no cash basis. The flag selects titles only; the sums do not
        // depend on it.
        cashBasis_ = FibuGetInfo(mainWindow, PeriodeGetJahr(options.start), ktutils::kInfoIncomeSurplus,
                                 &incomeSurplus) &&
                     incomeSurplus != 0;
        // Without all records no form is created; a null form_ makes run() return at once and the
        // destructor skip FormExit.
        if (ready()) form_ = FormInit(mainWindow, Text(f::sEvalAuftrag).c_str());
    }

    ~BalanceListPrint()
    {
        if (form_) FormExit(form_);
    }

    bool ready() const { return sums_.ready() && head_ && line_ && detailAccounts_; }

    // The lists of the mask in their order; the result tells whether a list
    // header was printed.
    bool run(int lists)
    {
        if (!form_) return false;
        // The balance sheet comes first, and its failure sets abort_, which makes the loop below
        // pass over the other lists.
        if (lists & (1 << kListBilanz)) printBalanceSheet();
        for (const int list : {kListGuV, kListBWA}) {
            if (abort_ || !(lists & (1 << list))) continue;
            // A later list whose form does not open is passed over alone. If it was the first form
            // of the job, abort_ is set and the rest is dropped too.
            if (!startListForm(list)) continue;
            MouseWait();
            if (list == kListBWA)
                sums_.sumAccounts(kListBWA);
            else
                sumProfitAndLoss();
            printListLines(list);
            if (detail_) printAccountDetail(list);
            MouseNormal();
        }
        FormClose(form_);
        // After an abort the job is closed but not put out, while result_ stays true if a header
        // had already been printed.
        if (!abort_ && formOpened_) FormPrint(form_);
        return result_;
    }

private:
    // The balance sheet: its summation failing aborts the whole run.
    void printBalanceSheet()
    {
        if (!startListForm(kListBilanz)) {
            abort_ = true;
            return;
        }
        MouseWait();
        // Has to precede the balance sheet's summation, whose sum references read the profit and
        // loss table.
        sumProfitAndLoss();
        if (!sums_.sumAccounts(kListBilanz))
            abort_ = true;
        else {
            printListLines(kListBilanz);
            if (detail_) printAccountDetail(kListBilanz);
        }
        MouseNormal();
    }

    // The profit and loss is summed once per run, before the balance sheet
    // needs its result.
    void sumProfitAndLoss()
    {
        // Both the balance sheet and the profit and loss list call this. Without the guard an
        // account of 500 would stand in the tables as 1000.
        if (profitAndLossSummed_) return;
        // Set before the summation, so one that stopped early is not repeated on top of its
        // partial sums and its message does not appear twice.
        profitAndLossSummed_ = true;
        sums_.sumAccounts(kListGuV);
    }

    std::string formName(int list) const
    {
        // The resource text holds the form names separated by semicolons, in the order of the list
        // numbers 0 to 2. A text with fewer names makes at() throw.
        const std::vector<std::string> names = qvx::split(Text(f::sEvalFormulare), ';');
        return names.at(static_cast<std::size_t>(list));
    }

    bool startListForm(int list)
    {
        if (!formOpened_) {
            // Set before the attempt: only the first form of a job brings up the print dialog,
            // even if opening it fails.
            formOpened_ = true;
            if (!FormOpen(form_, kFormLibrary, formName(list).c_str(), kShowPrintDialog)) {
                abort_ = true;
                return false;
            }
        } else {
            if (abort_) return false;
            // The previous list's form is closed before the next one opens; all of them belong to
            // the same job in form_.
            FormClose(form_);
            // A later list that cannot be opened is left out.
            if (!FormOpen(form_, kFormLibrary, formName(list).c_str(), 0)) return false;
        }
        const BalanceListOptions& o = sums_.options();
        ClearRecord(head_.get());
        SetFieldValue(head_.get(), f::fbBlzKopfVonPeriode, &o.start);
        SetFieldValue(head_.get(), f::fbBlzKopfBisPeriode, &o.end);
        const LONG year = PeriodeGetJahr(o.start);
        SetFieldValue(head_.get(), f::fbBlzKopfJahr, &year);
        SetFieldValue(head_.get(), f::fbBlzKopfVergleich,
                      Text(o.previousYear ? f::sEvalVorjahr : f::sEvalBudget).c_str());
        setTitle(listTitle(list));
        // The last but one argument is the reverse of the convert option: with the option on, the
        // summation has already brought the amounts into the print currency.
        FormSetSysFields(mainWindow_, form_, static_cast<const char*>(nullptr), sums_.startCurrency(), o.printCurrency,
                         o.convert ? FALSE : TRUE, -1);
        // Done again for each list, since each opens its own form. The records are bound once and
        // refilled before each print call.
        FormSetRecord(form_, SETFIRSTHEADER, kListHeadBlock, head_.get());
        FormSetRecord(form_, SETHEADER, kListHeadBlock, head_.get());
        FormSetRecord(form_, SETFOOTER, kListFootBlock, head_.get());
        FormSetRecord(form_, SETLASTFOOTER, kListFootBlock, head_.get());
        // Covers blocks 2 to 10, which are the form blocks 0 to 8 of the definition rows. The
        // account line has its own block, and the two rules are printed without a record.
        for (int block = kListHeadBlock + 1; block <= kListEndBlock; ++block)
            FormSetRecord(form_, SETBLOCK, block, line_.get());
        FormSetRecord(form_, SETBLOCK, kListAccountBlock, line_.get());
        // Must precede the header, so that each list begins with page 1 again.
        setPageOne();
        FormPrintHeader(form_);
        result_ = true;
        return true;
    }

    std::string listTitle(int list) const
    {
        UINT title = f::sEvalTitelBilanz;
        if (list == kListGuV) title = cashBasis_ ? f::sEvalTitelEUR : f::sEvalTitelGuV;
        if (list == kListBWA) title = f::sEvalTitelBWA;
        std::string text = Text(title);
        // The suffix names the value kind; a kind outside the three leaves the plain title.
        switch (sums_.options().valueKind) {
        case kOpeningValues: return text + Text(f::sEvalMitEroeffnung);
        case kMovementValues: return text + Text(f::sEvalMitBewegung);
        case kClosingValues: return text + Text(f::sEvalMitAbschluss);
        default: return text;
        }
    }

    void setTitle(const std::string& title) { SetFieldValue(head_.get(), f::fbBlzKopfListenArt, title.c_str()); }

    void setPageOne()
    {
        const int one = 1;
        FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &one);
    }

    void printBlock(int formBlock) { FormPrintBlock(form_, formBlock + 2); }

    // The rows of the list; false on a cancel (no footer then).
    bool printListLines(int list)
    {
        const char letter = ListLetter(list);
        tagWUXRECORD* row = sums_.definitions();
        ProgressWindow progress(mainWindow_, EvaluationProgressTitle(f::sEvalGeneriere, list, f::sEvalListenWorte),
                                dbGetRecordCount(row));
        // The starting values let the first row print its empty line, as if a shown row of the
        // highest level stood before it.
        long previousBlock = 0, step = 0;
        bool previousShown = true, pageFeed = false;
        for (BOOL more = FirstDefinitionRow(row, letter); more; more = NextDefinitionRow(row, letter)) {
            const LONG kind = qvx::LongField(row, k::BilanzTxtPosArt);
            // Auxiliary rows are not printed here, but their codes still collect values that other
            // rows can refer to.
            if (kind != kRowAuxiliary) {
                const LONG block = qvx::LongField(row, k::BilanzTxtFormblock);
                const LONG advance = qvx::LongField(row, k::BilanzTxtIsFF);
                const std::string reference = EvaluationCode(row, k::BilanzTxtSummenbezug);
                // A row other than text shows the values of its sum reference if it has one: a row
                // BA9 that refers to BA prints the total of BA.
                const std::string lookup = kind != kRowText && !reference.empty() ? reference
                                                                                  : EvaluationCode(row, k::BilanzTxtKz);
                // Stays pending when this row is left out, so the page break moves on to the next
                // row that is printed.
                if (advance == kAdvancePage) pageFeed = true;
                // An empty line, except after an omitted row when this row
                // neither climbs to a higher level nor is a heading.
                if (advance == kAdvanceLine && !(!previousShown && previousBlock <= block && block >= kFormBlockLine))
                    FormPrintLineFeed(form_);
                LineValues values;
                sums_.lookUpLineValues(list, lookup, &values);
                // Form blocks below 3 are never left out, whatever their values.
                const bool shown = !(suppressZero_ && block >= kFormBlockLine && Zero(values));
                previousShown = shown;
                if (kind == kRowText || shown) {
                    ClearRecord(line_.get());
                    SetFieldValue(line_.get(), f::fbBlzZeilePos, qvx::TextField(row, k::BilanzTxtPosNummer).c_str());
                    SetFieldValue(line_.get(), f::fbBlzZeileText, qvx::TextField(row, k::BilanzTxtText).c_str());
                    if (kind != kRowText) {
                        // Turns the sign for the print only; the tables keep the ledger sign. It
                        // comes before the percentage, so that -120 after -100, shown as 120 after
                        // 100, reads as 20 and not -20.
                        if (qvx::LongField(row, k::BilanzTxtIsVorzeichen)) values = Negated(values);
                        SetLineValues(line_.get(), values);
                        SetDiffPercent(line_.get(), values);
                    }
                    if (pageFeed) FormPrintFormFeed(form_);
                    pageFeed = false;
                    // The rule is printed right before its row and only for rows with amounts, so
                    // a text row in these blocks stands without one.
                    if (kind != kRowText && block == kFormBlockArea) FormPrintBlock(form_, kListSumRule);
                    if (kind != kRowText && block == kFormBlockEnd) FormPrintBlock(form_, kListEndRule);
                    printBlock(block);
                    previousBlock = block;
                }
            }
            if (!progress.step(++step)) return false;
        }
        if (letter == 'B' && roundingDifference_) printRoundingDifference();
        FormPrintFooter(form_);
        return true;
    }

    // Assets plus liabilities, whose balances carry opposite signs.
    void printRoundingDifference()
    {
        // Assets of 1000.00 and liabilities of -999.99 leave a difference of 0.01; a balanced
        // sheet gives zero.
        LineValues difference, liabilities;
        // If either side has no values, both are set to zero, so that one whole side is not shown
        // as a difference.
        if (!sums_.lookUpLineValues(kListBilanz, "BA", &difference) ||
            !sums_.lookUpLineValues(kListBilanz, "BP", &liabilities))
            difference = liabilities = LineValues{};
        difference += liabilities;
        if (suppressZero_ && Zero(difference)) return;
        ClearRecord(line_.get());
        SetFieldValue(line_.get(), f::fbBlzZeileText, Text(f::sEvalDifferenz).c_str());
        SetLineValues(line_.get(), difference);
        FormPrintLineFeed(form_);
        // Goes to the end block directly, not through the row printing, so no rule appears above
        // it. The percentage stays empty, as only the two amounts are set.
        FormPrintBlock(form_, kListEndBlock);
    }

    std::string detailTitle(int list) const
    {
        if (list == kListBilanz) return Text(f::sEvalNachweisBilanz);
        if (list == kListGuV) return Text(cashBasis_ ? f::sEvalNachweisEUR : f::sEvalNachweisGuV);
        return Text(f::sEvalNachweisBWA);
    }

    // Every account under its row; false on a cancel (no footer then).
    bool printAccountDetail(int list)
    {
        const char letter = ListLetter(list);
        tagWUXRECORD* row = sums_.definitions();
        ProgressWindow progress(mainWindow_, EvaluationProgressTitle(f::sEvalBearbeite, list), dbGetRecordCount(row));
        // The header record is already bound to the form, so the next header shows the new title
        // without opening a form again.
        setTitle(detailTitle(list));
        setPageOne();
        bool headerDue = true;
        char previousSecond = '\0';
        long step = 0;
        for (BOOL more = FirstDefinitionRow(row, letter); more; more = NextDefinitionRow(row, letter)) {
            const std::string code = EvaluationCode(row, k::BilanzTxtKz);
            const char second = code.size() > 1 ? code[1] : '\0';
            // The second character marks a section: going from BA codes to BP codes asks for a new
            // header. It stays due until an account is really printed, so sections without
            // accounts get none.
            if (step == 0 || second != previousSecond) headerDue = true;
            previousSecond = second;
            const bool negate = qvx::LongField(row, k::BilanzTxtIsVorzeichen) != 0;
            const std::string text = qvx::TextField(row, k::BilanzTxtText);
            LineValues sum;
            bool captioned = false;
            // The first pass takes the accounts that name this row in their first code, the second
            // those that name it in their second. Both add to the same caption and total.
            for (const int pass : {1, 2}) {
                // A query that cannot be opened drops this pass only; the other one still runs.
                if (!dbOpenQuerySQL(detailAccounts_.get(), ktutils::kOpenRead,
                                    pass == 1 ? sql::kEvalKontenKz1 : sql::kEvalKontenKz2, {code}))
                    continue;
                for (BOOL a = dbStepFirst(detailAccounts_.get()); a; a = dbStepNext(detailAccounts_.get())) {
                    const std::string number = qvx::TextField(detailAccounts_.get(), k::SachKtoNummer);
                    LineValues values = sums_.accountValues(number);
                    // Tested before the caption is printed, so a row whose accounts are all left
                    // out prints neither a caption nor a total.
                    if (suppressZero_ && Zero(values)) continue;
                    if (letter == 'B' && listedUnderOtherCode(pass, values.current)) continue;
                    if (!captioned) {
                        if (headerDue) FormPrintHeader(form_);
                        headerDue = false;
                        ClearRecord(line_.get());
                        SetFieldValue(line_.get(), f::fbBlzZeileText, text.c_str());
                        FormPrintBlock(form_, kListCaptionBlock);
                        captioned = true;
                    }
                    // Must follow the test for the other code, which needs the ledger sign. The
                    // total below adds the turned values and so agrees with the lines above it.
                    if (negate) values = Negated(values);
                    sum += values;
                    ClearRecord(line_.get());
                    SetFieldValue(line_.get(), f::fbBlzZeileKonto, ktutils::AccountDisplayNumber(number).c_str());
                    SetFieldValue(line_.get(), f::fbBlzZeileText,
                                  qvx::TextField(detailAccounts_.get(), k::SachKtoBezeichnung).c_str());
                    SetLineValues(line_.get(), values);
                    SetDiffPercent(line_.get(), values);
                    FormPrintBlock(form_, kListAccountBlock);
                }
            }
            // The total uses the account line's block with number, text and percentage left empty.
            if (captioned) {
                FormPrintBlock(form_, kListSumRule);
                ClearRecord(line_.get());
                SetLineValues(line_.get(), sum);
                FormPrintBlock(form_, kListAccountBlock);
                FormPrintLineFeed(form_);
            }
            if (!progress.step(++step)) return false;
        }
        FormPrintFooter(form_);
        return true;
    }

    // In the balance sheet each account is listed once, under the code the
    // sign of its current value selects.
    bool listedUnderOtherCode(int pass, const Currency& current) const
    {
        tagWUXRECORD* a = detailAccounts_.get();
        // An account of -500 with the codes BA12 and BP31 is skipped in pass 1 and printed in pass
        // 2 under BP31; with 500 it is the other way round. An account with a single code is
        // printed there whatever its sign. The sign test has to stay in step with chooseListCode,
        // or the detail would no longer explain the row totals.
        if (pass == 1) return current < Currency() && !EvaluationCode(a, k::SachKtoSysAuswertKz2).empty();
        return current >= Currency() && !EvaluationCode(a, k::SachKtoSysAuswertKz1).empty();
    }

    HWND mainWindow_;
    BalanceListSums sums_;
    bool detail_, suppressZero_, roundingDifference_;
    bool cashBasis_ = false;
    qvx::RecordPtr head_, line_, detailAccounts_;
    HFORM form_ = nullptr;
    // abort_ stops the remaining lists and the output; formOpened_ records the first attempt to
    // open a form; result_ turns true with the first header and is not reset.
    bool abort_ = false, formOpened_ = false, result_ = false, profitAndLossSummed_ = false;
};

}  // namespace
}  // namespace ktfibu

int BilanzListen(HWND mainWindow, PERIODE start, PERIODE end, int valueKind, int lists, int previousYear,
                 int accountDetail, int suppressZero, int roundingDifference, int printCurrency)
{
    ktfibu::BalanceListOptions options;
    options.start = start;
    options.end = end;
    options.valueKind = valueKind;
    options.previousYear = previousYear != 0;
    options.printCurrency = printCurrency;
    DWORD convert = 0;
    // When the profile value cannot be read, conversion is off here and the amounts reach the form
    // in the start year's currency.
    options.convert = RegistryGetValue(mainWindow, "Profile", "BlzConv", &convert, QVT_BOOL, 1) && convert;
    ktfibu::BalanceListPrint print(mainWindow, options, accountDetail != 0, suppressZero != 0, roundingDifference != 0);
    // Checked before run(), so records that could not be opened end the call with 0 and no print
    // dialog.
    if (!print.ready()) return 0;
    return print.run(lists) ? 1 : 0;
}
