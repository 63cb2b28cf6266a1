// The account balance list through the form "Saldenliste".
#include "KtFibu/evaluation/balance_list.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "KtFibu/closing/stored_balances.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/balances.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "db/text.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

using print::SetMoney;

constexpr char kBalanceListForm[] = "Saldenliste";
constexpr int kRecord = 5044;
// Block numbers of the form. startSection ties them to records, and the year methods print them by
// number.
enum {
    kBalancePersonKopf = 1,
    kBalanceSachKopf = 2,
    kBalancePersonZeile = 3,
    kBalanceGruppe = 4,
    kBalanceSachZeile = 5,
    kBalanceZwischensumme = 6,
    kBalanceFuss = 7,
    kBalanceEndFuss = 8,
    kBalanceGesamtsumme = 9
};
constexpr DWORD kInfoOptions = 14;
constexpr DWORD kFinalOptions = 6;
constexpr int kSubtitleField = 9;
constexpr UINT kOkCancelQuestion = MB_OKCANCEL | MB_ICONQUESTION;
// Any other sort value orders by name.
constexpr LONG kSortByNumber = 1;

// The four amounts of a line. The same type serves for single accounts and for group, subtotal,
// section and grand totals.
struct Values {
    Currency vortrag, soll, haben, saldo;

    // Decides whether an account is left out. All four amounts must be zero: debit 100 against
    // credit 100 leaves a balance of 0 but is still printed.
    bool empty() const
    {
        return vortrag == Currency() && soll == Currency() && haben == Currency() && saldo == Currency();
    }
    Values& operator+=(const Values& o)
    {
        vortrag += o.vortrag;
        soll += o.soll;
        haben += o.haben;
        saldo += o.saldo;
        return *this;
    }
};

// The line, subtotal and section total records share one layout, so this fills the amounts of all
// three.
void SetValues(tagWUXRECORD* r, const Values& v)
{
    SetMoney(r, f::fbSaldenSaldoVortrag, v.vortrag);
    SetMoney(r, f::fbSaldenSoll, v.soll);
    SetMoney(r, f::fbSaldenHaben, v.haben);
    SetMoney(r, f::fbSaldenSaldo, v.saldo);
}

// Periods count from 1 and both ends are included: 3 to 5 adds slots 2, 3 and 4. Both must lie
// within 1 and kPeriods; if last is before first, the sum is zero.
Currency SlotSum(const std::array<Currency, ktmain2::kPeriods>& slots, int first, int last)
{
    Currency sum;
    for (int p = first; p <= last; ++p) sum += slots[static_cast<size_t>(p - 1)];
    return sum;
}

// One section: which accounts, its text.
struct Section {
    LONG bit;
    UINT text;
    // Chooses the path in run(): personYear, which filters by letter and group range, or
    // generalYear, which ignores the group range.
    bool persons;
    char letter;  // persons: 'K' or 'D'; general: the evaluation mark letter, 0 for all
    LONG groupFrom, groupTo;
};

// Builds the list section by section into one form. ready() must succeed first, then
// setSelection() and one run() for each section; the caller closes and prints the form afterwards.
// The balance rows read, the grand total and the agreed currency are kept across sections, while
// section and group totals start anew.
class BalanceList {
public:
    BalanceList(HWND mainWindow, PERIODE first, PERIODE last, bool info, LONG sort, int printCurrency)
        : main_(mainWindow), first_(first), last_(last), info_(info), sort_(sort), printCurrency_(printCurrency)
    {
    }
    // Releases the form on every way out, including lists that stopped before anything was opened.
    // The caller therefore has to finish FormClose and FormPrint while the object still exists.
    ~BalanceList()
    {
        if (form_) FormExit(form_);
    }
    // A copy would hold the same form handle and release it a second time.
    BalanceList(const BalanceList&) = delete;
    BalanceList& operator=(const BalanceList&) = delete;

    // The three records already exist from the member initializers; the form is created here. If
    // any of them is missing, the list must not be run.
    bool ready()
    {
        form_ = FormInit(main_, Text(f::sSlTitel).c_str());
        return line_ && subtotal_ && totals_ && form_;
    }

    // A null or empty selection means no filter. The digit is a position in the account number
    // counted from 0, and values of 0 or below switch subtotals off.
    void setSelection(const char* selection, LONG digit)
    {
        selection_ = selection ? selection : "";
        digit_ = digit;
    }

    // False when the list stops (the form did not open, the currency
    // question was cancelled, a year's balance rows could not be read).
    // last: the list's last section, whose last footer carries the grand
    // total when the list has general-ledger accounts.
    bool run(const Section& s, bool restartPages, bool last)
    {
        lastSection_ = last;
        // Only the state of one section is reset. The grand total, the accounts already counted in
        // it and the opened form carry on from the section before.
        sectionStarted_ = false;
        sectionTotals_ = Values{};
        groups_.clear();
        // The header is printed once for each section, so the lines of later years continue under
        // it.
        for (LONG year = PeriodeGetJahr(first_); year <= static_cast<LONG>(PeriodeGetJahr(last_)); ++year) {
            // Called here just to have the year read before the check below; the lines then take
            // their amounts from the stored result.
            yearValues(year);
            if (unreadableYear_) return false;
            const bool ok = s.persons ? personYear(s, year, restartPages) : generalYear(s, year, restartPages);
            if (!ok) return false;
        }
        return true;
    }

    bool printed() const { return printed_; }
    // The year whose balance rows could not be read; 0 when all could.
    LONG unreadableYear() const { return unreadableYear_; }
    // Set when the form could not be opened or the user cancelled the currency question, so that
    // the caller does not report missing data on top.
    bool stoppedSilently() const { return stoppedSilently_; }
    HFORM form() const { return form_; }

private:
    // The values of the account for the year; false without a balance row.
    bool values(const std::string& konto, LONG year, bool person, Values* v)
    {
        const std::unordered_map<std::string, Values>& figures = yearValues(year);
        // The keys were stored in upper case, so the account has to be converted the same way to
        // be found.
        const auto found = figures.find(qvx::textToUpper(konto));
        if (found == figures.end()) return false;
        *v = found->second;
        // Changes the caller's copy, not the stored figures. For example, 100 carried forward plus
        // 50 debit less 30 credit gives 120.
        if (!person) v->saldo = v->vortrag + v->soll - v->haben;
        return true;
    }

    // The values of every balance row of the year by account (upper case,
    // as the key of the rows compares), read once per year: the periods
    // printed summed, or the figures of the final print. The balance is the
    // one stored; a general account's is computed by values().
    const std::unordered_map<std::string, Values>& yearValues(LONG year)
    {
        const auto kept = years_.find(year);
        if (kept != years_.end()) return kept->second;
        // The entry is created before reading, so a second call for the same year does not read
        // again, even after a failure. References into the map stay valid when further years are
        // added.
        std::unordered_map<std::string, Values>& figures = years_[year];
        // The first and last year are cut to the periods asked for, years between them count in
        // full: from period 10 of one year to period 3 of the next gives 10 to kPeriods, then 1 to
        // 3.
        const int from = year == static_cast<LONG>(PeriodeGetJahr(first_)) ? PeriodeGetPeriode(first_) : 1;
        const int to = year == static_cast<LONG>(PeriodeGetJahr(last_)) ? PeriodeGetPeriode(last_) : ktmain2::kPeriods;
        // A list without the figures of a year it could not read would look
        // complete: run() stops on it.
        const bool read = EachStoredBalance(main_, year, [&](const StoredBalance& r) {
            // The amounts are assigned, not added, so should two rows give the same key, the later
            // one stands.
            Values& v = figures[qvx::textToUpper(r.konto)];
            if (info_) {
                v.vortrag = SlotSum(r.vortrag, from, to);
                v.soll = SlotSum(r.soll, from, to);
                v.haben = SlotSum(r.haben, from, to);
                v.saldo = SlotSum(r.saldo, from, to);
            } else {
                // The final print takes the stored print figures as they are; the period range
                // computed above plays no part in it.
                v.vortrag = r.druckVortrag;
                v.soll = r.druckSoll;
                v.haben = r.druckHaben;
                v.saldo = r.druckSaldo;
            }
            return true;
        });
        // The year is remembered rather than reported here; run() stops on it and
        // KontenSaldenListe shows the message.
        if (!read) unreadableYear_ = year;
        return figures;
    }

    // Prints the customers or suppliers of one year, then the group totals and a footer. The same
    // record serves for account lines and group lines.
    bool personYear(const Section& s, LONG year, bool restartPages)
    {
        qvx::RecordPtr persons(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        // The letter and its successor bound the account numbers in the query: 'K' gives "K" and
        // "L", 'D' gives "D" and "E".
        const std::string from(1, s.letter), to(1, static_cast<char>(s.letter + 1));
        if (!persons || !dbOpenQuerySQL(persons.get(), ktutils::kOpenRead,
                                        sort_ == kSortByNumber ? sql::kSlPersonenNummer : sql::kSlPersonenName,
                                        {from, to, s.groupFrom, s.groupTo}))
            return true;
        for (BOOL row = dbStepFirst(persons.get()); row; row = dbStepNext(persons.get())) {
            const std::string konto = qvx::TextField(persons.get(), k::PersKtoNummer);
            Values v;
            // This test comes before startSection, so a section without amounts prints no header.
            if (!values(konto, year, true, &v) || v.empty()) continue;
            if (!startSection(s, year, restartPages)) return false;
            const LONG group = qvx::LongField(persons.get(), k::PersKtoGruppe);
            // The record is reused for each line, and without clearing it, values of the line
            // before could remain in fields not set here.
            ClearRecord(line_.get());
            SetFieldValue(line_.get(), f::fbSaldenKonto, ktutils::AccountDisplayNumber(konto).c_str());
            SetFieldValue(line_.get(), f::fbSaldenBezeichnung,
                          qvx::TextField(persons.get(), k::PersKtoKurzbez).c_str());
            SetFieldValue(line_.get(), f::fbSaldenKontenKreis, &group);
            SetValues(line_.get(), v);
            FormPrintBlock(form_, kBalancePersonZeile);
            // Kept over the years of the section and printed in ascending group number, the order
            // of the map.
            groups_[group] += v;
            addToSection(v);
        }
        // Also true when an earlier year started the section.
        if (sectionStarted_) {
            // Group totals over every year of the section so far.
            for (const auto& [group, totals] : groups_) {
                ClearRecord(line_.get());
                SetFieldValue(line_.get(), f::fbSaldenKontenKreis, &group);
                SetFieldValue(line_.get(), f::fbSaldenBezeichnung,
                              Formatted(f::sSlGruppe, static_cast<int>(group)).c_str());
                SetValues(line_.get(), totals);
                FormPrintBlock(form_, kBalanceGruppe);
            }
            FormPrintFooter(form_);
        }
        return true;
    }

    // Prints the general-ledger accounts of one year, with subtotals whenever the chosen digit of
    // the account number changes.
    bool generalYear(const Section& s, LONG year, bool restartPages)
    {
        qvx::RecordPtr accounts(dbCreateOpenRecord(main_, nullptr, "*sSachKto", ktutils::kOpenRead));
        if (!accounts || !dbOpenQuerySQL(accounts.get(), ktutils::kOpenRead,
                                         sort_ == kSortByNumber ? sql::kSlSachkontenNummer : sql::kSlSachkontenName))
            return true;
        // Each year walks through the accounts from the beginning, so subtotals must not carry
        // over from the year before.
        subtotals_ = Values{};
        bool pending = false;
        char previous = 0;
        for (BOOL row = dbStepFirst(accounts.get()); row; row = dbStepNext(accounts.get())) {
            const std::string konto = qvx::TextField(accounts.get(), k::SachKtoNummer);
            // An empty selection keeps all accounts; otherwise the account's mark has to equal it,
            // ignoring case.
            if (!selection_.empty() &&
                qvx::compareNoCase(qvx::TextField(accounts.get(), k::SachKtoSelektionsKz), selection_) != 0)
                continue;
            // Searching from position 0 tests whether a code begins with the letter. One of the
            // two codes is enough, and a letter of 0 takes accounts without this test.
            if (s.letter && qvx::TextField(accounts.get(), k::SachKtoSysAuswertKz1).rfind(s.letter, 0) != 0 &&
                qvx::TextField(accounts.get(), k::SachKtoSysAuswertKz2).rfind(s.letter, 0) != 0)
                continue;
            // An account number too short for the position yields 0, which counts as having no
            // digit.
            const char digit = digit_ > 0 && static_cast<std::size_t>(digit_) < konto.size() ? konto[digit_] : 0;
            // With position 1, the accounts 1000, 1200 and 1210 give '0', '2', '2': a subtotal is
            // printed before 1200, and the one for the last two follows after the loop.
            if (digit_ > 0 && previous && digit != previous && pending) {
                printSubtotal();
                pending = false;
            }
            // Updated before the amounts are looked at, so an account without a balance also ends
            // a group. The pending flag then prevents a subtotal without lines in front of the
            // next group.
            previous = digit;
            Values v;
            if (!values(konto, year, false, &v) || v.empty()) continue;
            if (!startSection(s, year, restartPages)) return false;
            ClearRecord(line_.get());
            SetFieldValue(line_.get(), f::fbSaldenKonto, ktutils::AccountDisplayNumber(konto).c_str());
            SetFieldValue(line_.get(), f::fbSaldenBezeichnung,
                          qvx::TextField(accounts.get(), k::SachKtoBezeichnung).c_str());
            SetValues(line_.get(), v);
            FormPrintBlock(form_, kBalanceSachZeile);
            // An account in two separate sections counts once.
            if (grandCounted_.insert({year, konto}).second) grand_ += v;
            subtotals_ += v;
            // A subtotal is due only after a line has been printed, and only when subtotals are
            // switched on.
            pending = digit_ > 0;
            addToSection(v);
        }
        // The last group has no following account that would trigger its subtotal.
        if (pending) printSubtotal();
        if (sectionStarted_) {
            // The grand total replaces the ordinary last footer and has to be registered before
            // the footer is printed. It uses the record that also holds the section totals, so
            // that both can appear in it.
            if (lastSection_ && year == static_cast<LONG>(PeriodeGetJahr(last_))) {
                SetMoney(totals_.get(), f::fbSaldenGesamtVortrag, grand_.vortrag);
                SetMoney(totals_.get(), f::fbSaldenGesamtSoll, grand_.soll);
                SetMoney(totals_.get(), f::fbSaldenGesamtHaben, grand_.haben);
                SetMoney(totals_.get(), f::fbSaldenGesamtSaldo, grand_.saldo);
                FormSetRecord(form_, SETLASTFOOTER, kBalanceGesamtsumme, totals_.get());
            }
            FormPrintFooter(form_);
        }
        return true;
    }

    // Uses its own record, which startSection ties to the block, so a section must have started.
    // The sums are cleared afterwards for the next group.
    void printSubtotal()
    {
        ClearRecord(subtotal_.get());
        SetFieldValue(subtotal_.get(), f::fbSaldenBezeichnung, Text(f::sSlZwischensumme).c_str());
        SetValues(subtotal_.get(), subtotals_);
        FormPrintBlock(form_, kBalanceZwischensumme);
        subtotals_ = Values{};
    }

    // The footers show the section's totals through the last line printed.
    void addToSection(const Values& v)
    {
        // Called after the line has been printed, so a footer that comes up while printing a line
        // does not yet include that line's amounts.
        sectionTotals_ += v;
        SetValues(totals_.get(), sectionTotals_);
    }

    // Opens the form at the first line of the list and prints the section's
    // header once; false when the list stops.
    bool startSection(const Section& s, LONG year, bool restartPages)
    {
        // Called before each line; after the first one in a section it does nothing.
        if (sectionStarted_) return true;
        if (!form_) return false;
        // The form is opened at the first line with amounts, so a list without data never opens
        // it. Later sections continue in the same form.
        if (!opened_) {
            if (!FormOpen(form_, kFormLibrary, kBalanceListForm, info_ ? kInfoOptions : kFinalOptions)) {
                stoppedSilently_ = true;
                return false;
            }
            opened_ = true;
        }
        // Comes before the records are changed, because the user can still cancel here.
        if (!setHeader(s, year)) return false;
        if (restartPages) FormSetSysFieldStr(form_, kPageNumberField, "1");
        const int block = s.persons ? kBalancePersonKopf : kBalanceSachKopf;
        // The footers of the section before are taken out while the new header is printed, and the
        // new ones are registered after it. Otherwise the old footers would still be in place when
        // their totals are cleared.
        FormSetRecord(form_, SETFOOTER, 0, nullptr);
        FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
        FormSetRecord(form_, SETFIRSTHEADER, block, nullptr);
        FormSetRecord(form_, SETHEADER, block, nullptr);
        // One record feeds all three blocks, so it must be filled again just before each of them
        // is printed.
        for (int b : {kBalancePersonZeile, kBalanceGruppe, kBalanceSachZeile})
            FormSetRecord(form_, SETBLOCK, b, line_.get());
        FormSetRecord(form_, SETBLOCK, kBalanceZwischensumme, subtotal_.get());
        ClearRecord(totals_.get());
        FormPrintHeader(form_);
        FormSetRecord(form_, SETFOOTER, kBalanceFuss, totals_.get());
        FormSetRecord(form_, SETLASTFOOTER, kBalanceEndFuss, totals_.get());
        sectionStarted_ = true;
        printed_ = true;
        return true;
    }

    // Title, subtitle and currencies; a final print in another currency
    // than the year's asks to switch.
    bool setHeader(const Section& s, LONG year)
    {
        LONG firstPeriod = PeriodeGetPeriode(first_), lastPeriod = PeriodeGetPeriode(last_);
        LONG lastYear = PeriodeGetJahr(last_);
        // A final print covers period 1 up to the last period printed, as recorded for the year of
        // the start period. If that year is not found, the title names period 1 as the end.
        if (!info_) {
            firstPeriod = 1;
            lastYear = PeriodeGetJahr(first_);
            qvx::RecordPtr header(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenRead));
            lastPeriod = header && ktutils::FindFiscalYear(header.get(), lastYear)
                             ? qvx::LongField(header.get(), k::FKopfKontenblGedrBis)
                             : 1;
        }
        const std::string title = Text(info_ ? f::sSlInfoTitel : f::sSlTitel) +
                                  Formatted(f::sJouTitelPerioden, static_cast<int>(firstPeriod),
                                            static_cast<int>(PeriodeGetJahr(first_)), static_cast<int>(lastPeriod),
                                            static_cast<int>(lastYear));
        // -1 stands for an unknown currency.
        LONG yearCurrency = -1;
        if (!FibuGetInfo(main_, year, ktutils::kInfoYearCurrency, &yearCurrency)) yearCurrency = -1;
        // An information list does not ask, nor does a call without a print currency, which is
        // passed as a negative number. Cancelling stops the whole list.
        if (!info_ && printCurrency_ >= 0 && printCurrency_ != yearCurrency) {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(static_cast<int>(yearCurrency), code, sizeof code);
            if (DLLMsgBox(Instance(), kOkCancelQuestion, main_, f::sSlWaehrungUmschalten, code) != IDOK) {
                stoppedSilently_ = true;
                return false;
            }
            // The agreed currency is remembered, so later sections in the same currency do not ask
            // again.
            printCurrency_ = static_cast<int>(yearCurrency);
        }
        // An information list passes on the currency asked for, a final print that of the year.
        FormSetSysFields(main_, form_, title.c_str(), static_cast<int>(yearCurrency),
                         info_ ? printCurrency_ : static_cast<int>(yearCurrency), TRUE, -1);
        FormSetSysFieldStr(
            form_, kSubtitleField,
            (Text(s.text) + Text(sort_ == kSortByNumber ? f::sSlNachNummer : f::sSlNachBezeichnung)).c_str());
        return true;
    }

    qvx::RecordPtr newRecord() const { return qvx::RecordPtr(CreateRecord(main_, Instance(), kRecord)); }

    // Must stay declared before the records, whose initializers use it through newRecord().
    HWND main_;
    PERIODE first_, last_;
    bool info_;
    LONG sort_;
    int printCurrency_;
    std::string selection_;
    LONG digit_ = 0;
    // A map keeps its elements in place, which the references returned by yearValues() depend on.
    std::map<LONG, std::unordered_map<std::string, Values>> years_;
    LONG unreadableYear_ = 0;
    qvx::RecordPtr line_ = newRecord(), subtotal_ = newRecord(), totals_ = newRecord();
    HFORM form_ = nullptr;
    bool opened_ = false, stoppedSilently_ = false, printed_ = false, sectionStarted_ = false;
    Values sectionTotals_, subtotals_;
    std::map<LONG, Values> groups_;
    // The grand total of the general-ledger lines, each account and year once.
    Values grand_;
    // Year and account together form the key: an account in both the balance sheet and the BWA
    // section adds to the grand total once for each year.
    std::set<std::pair<LONG, std::string>> grandCounted_;
    bool lastSection_ = false;
};

}  // namespace
}  // namespace ktfibu

// Puts the sections together in a fixed order, runs them and prints the form at the end. Returns 1
// when the list was handed to printing, otherwise 0.
LONG KontenSaldenListe(HWND mainWindow, PERIODE first, PERIODE last, LONG sections, LONG customerGroupFrom,
                       LONG customerGroupTo, LONG supplierGroupFrom, LONG supplierGroupTo, const char* selection,
                       LONG subtotalDigit, LONG sort, BOOL info, LONG printCurrency)
{
    using ktfibu::Section;
    ktfibu::BalanceList list(mainWindow, first, last, info != 0, sort, static_cast<int>(printCurrency));
    if (!list.ready()) return 0;
    list.setSelection(selection, subtotalDigit);
    std::vector<std::pair<Section, bool>> run;  // section, pages restart at 1
    if (sections & kSaldenLieferanten)
        run.push_back(
            {{kSaldenLieferanten, ids::KtFibu::sSlLieferanten, true, 'K', supplierGroupFrom, supplierGroupTo}, true});
    if (sections & kSaldenKunden)
        run.push_back({{kSaldenKunden, ids::KtFibu::sSlKunden, true, 'D', customerGroupFrom, customerGroupTo}, true});
    // With all bits of kSaldenSachkonten set, the general accounts form one section without a
    // letter filter. Otherwise each chosen part becomes its own section, and an account can appear
    // in more than one of them.
    if ((sections & kSaldenSachkonten) == kSaldenSachkonten) {
        run.push_back({{kSaldenSachkonten, ids::KtFibu::sSlSachkonten, false, 0, 0, 0}, true});
    } else {
        for (auto [bit, text, letter] : {std::tuple{kSaldenGuV, ids::KtFibu::sSlGuVKonten, 'G'},
                                         std::tuple{kSaldenBilanz, ids::KtFibu::sSlBilanzkonten, 'B'},
                                         std::tuple{kSaldenBwa, ids::KtFibu::sSlBwaKonten, 'W'}})
            if (sections & bit) run.push_back({{bit, text, false, letter, 0, 0}, false});
    }
    // The flag for the last section depends on the position in the vector, so it also fits when a
    // single section was chosen. The first section that stops ends the whole list.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (!list.run(run[i].first, run[i].second, i + 1 == run.size())) break;
    // Checked before printing: if a year could not be read, sections already built are not printed
    // either.
    if (list.unreadableYear()) {
        DLLMsgBox(ktfibu::Instance(), ktutils::kWarningBox, mainWindow, ids::KtFibu::sSlSaldenNichtLesbar,
                  static_cast<int>(list.unreadableYear()));
        return 0;
    }
    // Cancelling in a later section also discards the sections before it. The form has to be
    // closed before it is printed.
    if (list.printed() && !list.stoppedSilently()) {
        FormClose(list.form());
        FormPrint(list.form());
        return 1;
    }
    // Reached without a message when the user cancelled or the form failed to open; otherwise the
    // text names the missing data according to the kind of list.
    if (!list.stoppedSilently())
        DLLMsgBox(ktfibu::Instance(), ktutils::kInfoBox, mainWindow,
                  info ? ids::KtFibu::sSlKeineDaten : ids::KtFibu::sSlKeineDatenEndgueltig);
    return 0;
}
