// The sheets of the account-sheet run: a sheet opens at its account's
// first printed line on a page of its own with the account's page number,
// prints posting and collective lines with the running balance and ends
// with its totals; a final print notes each account's print state.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KtFibu/evaluation/account_sheet_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/account_display.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::detail {

bool AccountSheetRun::openSheet(bool collective)
{
    // The line methods call this for every line they print; once the account's header is out, the
    // call ends here.
    if (sheetOpen_) return true;
    // The form is opened by the first sheet that needs it, so a run without a line to print never
    // calls openForm.
    if (!job_.withoutPrinting && !formOpened_ && !openForm()) return false;
    // The page is looked up without printing too, because endSheet then records it unchanged as
    // the next page.
    firstPage_ = firstPage();
    ClearRecord(sheet_.get());
    // Example for the collective case: with v_ at 100 after carry-forward postings of 30 debit and
    // 10 credit, the header shows 100 - 30 + 10 = 80; with s_ at 500 and cs_ at 200 it shows 300.
    if (collective)
        setSheetTotals(v_ - vs_ + vh_, s_ - cs_, h_ - ch_);
    else
        setSheetTotals();
    SetFieldValue(sheet_.get(), f::tKontoblattNummer,
                  ktutils::AccountDisplayNumber(qvx::TextField(master_, tables_.number)).c_str());
    SetFieldValue(sheet_.get(), f::tKontoblattBezeichnung, qvx::TextField(master_, tables_.name).c_str());
    if (job_.withoutPrinting) return true;
    FormSetSysFields(main_, form_, title().c_str(), yearCurrency_, job_.printCurrency, TRUE, -1);
    // The final print files each account's sheets on their own, continuing
    // the account's pages; an information print numbers its pages through.
    if (!job_.info) {
        const LONG page = static_cast<LONG>(firstPage_);
        FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &page);
    }
    // Without footers the header starts a page of its own.
    FormSetRecord(form_, SETFOOTER, 0, nullptr);
    FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
    const BOOL ok = FormPrintHeader(form_);
    // The footers are attached again before the result is tested, so the form has them back after
    // a failed header as well. From here on they print whatever sheet_ holds at that moment, which
    // is why the totals in it have to be kept up to date.
    FormSetRecord(form_, SETFOOTER, kFuss, sheet_.get());
    FormSetRecord(form_, SETLASTFOOTER, kEndFuss, sheet_.get());
    if (!ok) {
        error_ = true;
        return false;
    }
    // Set only once the header is printed, so a failed attempt does not count as an open sheet.
    sheetOpen_ = true;
    return true;
}

bool AccountSheetRun::openForm()
{
    // A form that does not open sets both flags: the run counts as failed and as cancelled.
    if (!FormOpen(form_, kSheetLibrary, kSheetForm, job_.info ? kInfoOpen : kFinalOpen)) {
        error_ = true;
        cancelled_ = true;
        return false;
    }
    formOpened_ = true;
    // The records are attached once for the whole run; later code only refills sheet_ and line_.
    // The two footer blocks are missing here because openSheet switches them off and on around
    // each header.
    FormSetRecord(form_, SETFIRSTHEADER, kErstKopf, sheet_.get());
    FormSetRecord(form_, SETHEADER, kKopf, sheet_.get());
    FormSetRecord(form_, SETBLOCK, kZeile, line_.get());
    FormSetRecord(form_, SETBLOCK, kSammelzeile, line_.get());
    return true;
}

std::string AccountSheetRun::title() const
{
    return Text(f::sKtoBlTitel) + " " + periodText(from_) + " - " + periodText(job_.periodTo);
}

std::string AccountSheetRun::periodText(LONG period) const
{
    char text[256] = "";
    const PERIODE value = MakePeriode(period, job_.year);
    ValueToStr(QVT_PERIODE, &value, text);
    return text;
}

DWORD AccountSheetRun::firstPage() const
{
    const LONG current = static_cast<LONG>(PeriodeGetPeriode(currentPeriod_));
    // The search goes back from the current period, at most from 13, to the first element that is
    // not 0. If the elements of periods 5 and 4 are 0 and that of period 3 holds 7, a sheet in
    // period 5 starts on page 7. The value is already the next page, as endSheet stored it, so
    // nothing is added.
    for (LONG p = std::min(current, LONG{13}); p >= 1; --p) {
        DWORD page = 0;
        GetVectorFieldValue(salden_.get(), k::SaldenLetzteSeitenNr, static_cast<int>(p - 1), &page);
        if (page != 0) return page;
    }
    return 1;
}

void AccountSheetRun::setSheetTotals(const Currency& v, const Currency& s, const Currency& h)
{
    // The balance is carry-forward plus debit less credit: 100, 50 and 30 give 120. The same four
    // amounts go into a second set of fields, so both sets always agree.
    const Currency saldo = v + s - h;
    SetMoney(sheet_.get(), f::tKontoblattEBWert, v);
    SetMoney(sheet_.get(), f::tKontoblattSummeSoll, s);
    SetMoney(sheet_.get(), f::tKontoblattSummeHaben, h);
    SetMoney(sheet_.get(), f::tKontoblattSaldo, saldo);
    SetMoney(sheet_.get(), f::tKontoblattEndEBWert, v);
    SetMoney(sheet_.get(), f::tKontoblattEndSummeSoll, s);
    SetMoney(sheet_.get(), f::tKontoblattEndSummeHaben, h);
    SetMoney(sheet_.get(), f::tKontoblattEndSaldo, saldo);
}

void AccountSheetRun::endSheet()
{
    if (!job_.info) {
        SheetBalanceState state;
        state.konto = qvx::TextField(master_, tables_.number);
        state.vortrag = v_;
        state.soll = s_;
        state.haben = h_;
        state.lastPosting = lastPosting_;
        // Without printing no page was used and the account keeps its page. Otherwise the next
        // sheet follows the form's current page: after page 7 the state holds 8, which firstPage
        // finds in the next final print.
        if (job_.withoutPrinting) {
            state.nextPage = firstPage_;
        } else {
            int page = 0;
            FormGetInfo(form_, &page, nullptr, nullptr);
            state.nextPage = static_cast<DWORD>(page + 1);
        }
        // The state is only collected here; WriteSheetFinalRecord stores it later together with
        // the rest of the run.
        record_.balances.push_back(state);
    }
    if (!job_.withoutPrinting) FormPrintFooter(form_);
}

bool AccountSheetRun::printBlock(int block)
{
    // Without printing the line counts as done, but no row is kept for the run table.
    if (job_.withoutPrinting) return true;
    if (!FormPrintBlock(form_, block)) return false;
    // The row is kept only after the block has printed, so the run table holds no line that failed
    // on paper.
    if (austria_) keepRunRow();
    return true;
}

void AccountSheetRun::setCounterAccount(const std::string& stored)
{
    // keepRunRow takes the account from this member, because the line record holds only the
    // display form.
    counterAccount_ = stored;
    SetFieldValue(line_.get(), f::fbKtoGegenKonto, ktutils::AccountDisplayNumber(stored).c_str());
}

void AccountSheetRun::keepRunRow()
{
    SheetRunRow row;
    // Most values are read back from the line record, so a caller has to fill the line completely,
    // corrected amounts included, before it calls printBlock.
    tagWUXRECORD* l = line_.get();
    row.konto = qvx::TextField(master_, tables_.number);
    row.kontoBez = qvx::TextField(master_, tables_.name);
    row.periode = ValueOf<PERIODE>(l, f::fbKtoPeriode);
    row.buchungsNr = qvx::TextField(l, f::fbKtoBuchungsNr);
    row.belegDatum = ValueOf<tagKDATE>(l, f::fbKtoBelegDatum);
    row.belegNr = qvx::TextField(l, f::fbKtoBelegNr);
    row.gegenKonto = counterAccount_;
    row.stArt = qvx::CharField(l, f::fbKtoStArt);
    row.stSchl = qvx::TextField(l, f::fbKtoStSchl);
    row.stSatz = qvx::TextField(l, f::fbKtoStSatz);
    row.soll = MoneyOf(l, f::fbKtoSollBetrag);
    row.haben = MoneyOf(l, f::fbKtoHabenBetrag);
    row.buchungstext = qvx::TextField(l, f::fbKtoBuchungstext);
    record_.runRows.push_back(std::move(row));
}

std::string AccountSheetRun::Reference(char mark, DWORD number, LONG line, int lineDigits)
{
    char text[32] = "";
    std::snprintf(text, sizeof text, "%c%06lu/%0*ld", mark, static_cast<unsigned long>(number), lineDigits,
                  static_cast<long>(line));
    return text;
}

bool AccountSheetRun::printSachLine(tagWUXRECORD* row, bool single)
{
    // The sheet opens before the row is added up, so its header shows the totals without this row.
    // For a collective account nothing opens yet; the filled line record waits for
    // printCollective.
    if (single && !openSheet()) return false;
    const bool journalled = Yes(row, f::BuchJouIsGedruckt);
    const LONG lfdNr = qvx::LongField(row, f::BSubLfdNr);
    const Currency soll = MoneyOf(row, f::BSubSollBetrag), haben = MoneyOf(row, f::BSubHabenBetrag);
    tagWUXRECORD* l = line_.get();
    ClearRecord(l);
    // A journalled posting is shown with E and its journal number, any other with V and its
    // posting number.
    SetFieldValue(l, f::fbKtoBuchungsNr,
                  Reference(journalled ? 'E' : 'V',
                            ValueOf<DWORD>(row, journalled ? f::BuchJournalBuchNr : f::BuchBuchungsNr), lfdNr, 2)
                      .c_str());
    const auto periode = ValueOf<PERIODE>(row, f::BSubPeriode);
    SetFieldValue(l, f::fbKtoPeriode, &periode);
    // The running balance moves before the line is printed, so the line shows the balance
    // including itself.
    r_ += soll - haben;
    SetFieldValue(l, f::fbKtoStSchl, std::to_string(qvx::LongField(row, f::BSubStSchl)).c_str());
    SetMoney(l, f::fbKtoSollBetrag, soll);
    SetMoney(l, f::fbKtoHabenBetrag, haben);
    setCounterAccount(qvx::TextField(row, f::BSubGegenKonto));
    SetFieldValue(l, f::fbKtoBuchungstext, qvx::TextField(row, f::BuchBuchungsText).c_str());
    const auto datum = ValueOf<tagKDATE>(row, f::BuchBelegDatum);
    SetFieldValue(l, f::fbKtoBelegDatum, &datum);
    SetFieldValue(l, f::fbKtoBelegNr, qvx::TextField(row, f::BuchBelegNr).c_str());
    SetMoney(l, f::fbKtoLFDSaldo, r_);
    // A line block that does not print is passed over.
    if (single) printBlock(kZeile);
    // A carry-forward posting goes net into v_, and its two sides into vs_ and vh_; an ordinary
    // one goes into the account's and the period's debit and credit. The split lets
    // printCollective print the two groups apart and openSheet take them out again.
    if (Yes(row, f::BuchSvBuchung)) {
        v_ += soll - haben;
        vs_ += soll;
        vh_ += haben;
    } else {
        s_ += soll;
        cs_ += soll;
        h_ += haben;
        ch_ += haben;
    }
    return true;
}

bool AccountSheetRun::printPersLine(tagWUXRECORD* row)
{
    tagWUXRECORD* l = line_.get();
    ClearRecord(l);
    SetFieldValue(l, f::fbKtoBuchungstext, qvx::TextField(row, f::BuchBuchungsText).c_str());
    const auto datum = ValueOf<tagKDATE>(row, f::BuchBelegDatum);
    SetFieldValue(l, f::fbKtoBelegDatum, &datum);
    SetFieldValue(l, f::fbKtoBelegNr, qvx::TextField(row, f::BuchBelegNr).c_str());
    // This has to come before the amounts are added below, or the header would already contain
    // this posting.
    if (!openSheet()) return false;
    const auto journal = ValueOf<DWORD>(row, f::BuchJournalBuchNr);
    // Here a journal number of 0 marks a posting that is not journalled; there is no line number,
    // so the reference ends in "/000".
    SetFieldValue(
        l, f::fbKtoBuchungsNr,
        Reference(journal ? 'E' : 'V', journal ? journal : ValueOf<DWORD>(row, f::BuchBuchungsNr), 0, 3).c_str());
    const auto periode = ValueOf<PERIODE>(row, f::BuchPeriode);
    SetFieldValue(l, f::fbKtoPeriode, &periode);
    const char stArt = qvx::CharField(row, f::BuchStArt);
    SetFieldValue(l, f::fbKtoStArt, &stArt);
    setTaxKey(row, stArt, datum);
    Currency soll = MoneyOf(row, f::BuchSollBetrag), haben = MoneyOf(row, f::BuchHabenBetrag);
    if (Yes(row, f::BuchSvBuchung)) {
        v_ += soll - haben;
        vs_ += soll;
        vh_ += haben;
        r_ += soll - haben;
    } else {
        Currency skonto = MoneyOf(row, f::BuchSkontoSumme);
        // The discount changes its sign for such a posting: 98 with a discount of 2 becomes 96
        // instead of 100.
        if (Yes(row, f::BuchGeneralUm)) skonto = -skonto;
        const Currency differenz = MoneyOf(row, f::BuchWhrgDiffBetrag);
        // Only a side that has an amount is corrected, otherwise the empty side would show the
        // discount as a posting of its own. A credit of 98 with discount 2 and difference 1
        // becomes 98 + 2 - 1 = 99, and the debit stays 0.
        if (soll != Currency()) soll = soll + skonto - differenz;
        if (haben != Currency()) haben = haben + skonto - differenz;
        s_ += soll;
        cs_ += soll;
        h_ += haben;
        ch_ += haben;
        r_ += soll - haben;
    }
    // The corrected amounts are printed, the same ones that went into the totals and the running
    // balance.
    SetMoney(l, f::fbKtoSollBetrag, soll);
    SetMoney(l, f::fbKtoHabenBetrag, haben);
    setCounterAccount(qvx::TextField(row, f::BuchGegenKonto));
    SetMoney(l, f::fbKtoLFDSaldo, r_);
    // A block that does not print ends the run here, unlike in printSachLine, which goes on.
    if (!printBlock(kZeile)) error_ = true;
    return !error_;
}

void AccountSheetRun::setTaxKey(tagWUXRECORD* row, char stArt, const tagKDATE& datum)
{
    // -1 means an empty place, and it is also what remains when the field delivers nothing; 0 is
    // therefore a valid key.
    LONG first = -1, second = -1;
    GetVectorFieldValue(row, f::BuchTopfIdx, 0, &first);
    GetVectorFieldValue(row, f::BuchTopfIdx, 1, &second);
    std::string key = "0", rate = "0";
    if (second != -1) {
        key = rate = "*";
    } else if (first != -1) {
        key = std::to_string(first);
        Currency value;
        // The rate is looked up with the voucher date. If the lookup fails, the key is still
        // printed, with a rate of zero.
        if (!GetStTabSatz(main_, stTab_.get(), stArt, first, &datum, &value, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, 0))
            value = Currency();
        rate = value.ToStr(2, 0);
    }
    SetFieldValue(line_.get(), f::fbKtoStSchl, key.c_str());
    SetFieldValue(line_.get(), f::fbKtoStSatz, rate.c_str());
}

void AccountSheetRun::printCollective(bool journalled)
{
    // The period's sums must still be in place here, as openSheet subtracts them for the header.
    // When it fails, it has already set error_.
    if (!openSheet(true)) return;
    tagWUXRECORD* l = line_.get();
    SetFieldValue(l, f::fbKtoBuchungsNr, Text(journalled ? f::sKtoBlEDiverse : f::sKtoBlVDiverse).c_str());
    SetFieldValue(l, f::fbKtoPeriode, &currentPeriod_);
    // Either side is enough, so a carry-forward of 50 debit and 50 credit still prints although
    // its net is zero.
    if (vs_ != Currency() || vh_ != Currency()) collectiveLine(vs_, vh_, f::sKtoBlSaldovortrag);
    const Currency zero;
    if (cs_ != zero || ch_ != zero) {
        UINT text = f::sKtoBlSammelSollHaben;
        // At least one side is not zero here, so the tests are unambiguous: 80 and 0 take the
        // debit text, 0 and 80 the credit text, 80 and 80 the balanced one, and 80 and 30 the text
        // for both sides.
        if (ch_ == zero)
            text = f::sKtoBlSammelSoll;
        else if (cs_ == zero)
            text = f::sKtoBlSammelHaben;
        else if (cs_ == ch_)
            text = f::sKtoBlSammelAusgeglichen;
        collectiveLine(cs_, ch_, text);
    }
    SetFieldValue(l, f::fbKtoBuchungstext, "");
    // The next period collects from zero; without this its line would repeat these amounts.
    clearCollective();
    // Only now do the sheet's totals include this period, so a footer printed from here on shows
    // them.
    if (sheetOpen_) setSheetTotals();
}

void AccountSheetRun::collectiveLine(const Currency& soll, const Currency& haben, UINT text)
{
    // Only amounts and text change; the other fields stay as the last posting left them, so two
    // collective lines of a period share them.
    SetMoney(line_.get(), f::fbKtoSollBetrag, soll);
    SetMoney(line_.get(), f::fbKtoHabenBetrag, haben);
    SetFieldValue(line_.get(), f::fbKtoBuchungstext, Text(text).c_str());
    printBlock(kSammelzeile);
}

}  // namespace ktfibu::detail
