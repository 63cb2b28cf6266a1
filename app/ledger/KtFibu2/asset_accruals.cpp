// The accrual of unpaid asset acquisitions and disposals for income-surplus
// accounting: the list of the asset open items still open at the year end
// (customer items are disposals, all others acquisitions) with the tax they
// contain, the two accrual postings of the year and their removal.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu2 {
namespace accruals {
namespace {

namespace f = ids::KtFibu;
namespace d = ids::KtFibu2;

// Runs a dialog in which a year's list has to be printed before its accruals can be posted.
// Printing reads the later payments, then the open items, works out what each item owed at the
// year end and the tax in it, and leaves the year and two net totals in the dialog. Posting uses
// exactly these values, so they must stay in step with the last printed list. The postings and the
// year's mark share one transaction, and the mark decides whether a year offers printing or
// removal. Removal finds the postings again by origin, voucher and period.
constexpr int kPots = 10;
// Serves both as the cut-off for the list and as the period of the postings, so the two cannot
// drift apart.
constexpr LONG kClosingPeriod = 13;
constexpr DWORD kAccrualOrigin = 2;
// Written into the postings and used again, with the origin, to find them for removal. After a
// change of this text, postings made earlier would no longer be found.
constexpr char kVoucher[] = "Abgrenzung";
constexpr char kNoTax = '-';
constexpr int kYearCurrency = -1;
// Item numbers for LedgerInfo. The three accounts are read as text with year 0, the mark as a
// number for a given year.
constexpr int kInfoAccrualAccount = 23, kInfoAcquisitionAccount = 29, kInfoDisposalAccount = 30,
              kInfoAccrualsPosted = 33;
constexpr char kForm[] = "EÜR-Anlagenabgr.";
// Block numbers of the print form. Each section has its own header for its first page and another
// for the following pages.
enum Block : int { kDisposalsFirst = 1, kAcquisitionsFirst, kDisposalsPage, kAcquisitionsPage, kItem, kFooter, kLastFooter };
constexpr int kYearField = 8;
// The dictionary records of the list row and of the posting numbers.
constexpr int kRowRecord = 5024, kNumberRecord = 5025;

std::string Account(HWND main, int item)
{
    // The buffer holds 15 characters and the terminator. It starts out empty, so an account that
    // is not filled in comes back as an empty string, which accountsExist rejects.
    char account[16] = "";
    ktfibu::LedgerInfo(main, 0, item, account);
    return account;
}

LONG AccrualsPosted(HWND main, LONG year)
{
    // Starts at 0, so a mark that is not delivered counts as not posted.
    LONG value = 0;
    ktfibu::LedgerInfo(main, year, kInfoAccrualsPosted, &value);
    return value;
}

// Writes the year's mark that its accruals are posted (inside a posting
// handle's transaction when one is open); false when the year is missing or
// the mark could not be written.
bool SetAccrualsPosted(HWND main, LONG year, LONG posted)
{
    qvx::RecordPtr header(dbCreateOpenRecord(main, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    // The update below needs the record of the year to be loaded first, as just one of its fields
    // is changed before it is written back.
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) return false;
    qvx::SetLongField(header.get(), ids::KtrWin::FKopfAbgrGebucht, posted);
    return dbUpdate(header.get(), ids::KtrWin::FKopfBuchJahr) != 0;
}

// An asset open item as the list shows it.
struct AccrualItem {
    std::string account, number;
    tagKDATE invoiced{}, due{};
    // remaining is the balance as stored now, later the payments after the year, and openAtYearEnd
    // their sum. The list, the tax and the postings are based on openAtYearEnd.
    Currency gross, remaining, later, openAtYearEnd, tax;
    // The part of openAtYearEnd that falls to each pot, tax included; keys holds the tax key at
    // the same index.
    std::array<Currency, kPots> potShares{};
    std::array<LONG, kPots> keys{};
    bool disposal = false;
};

// The payments after the year, per account and item number.
using LaterPayments = std::map<std::pair<std::string, std::string>, Currency>;

// Adds up several payments of one item under the same account and number, the pair by which
// ReadAccrualItems looks them up.
bool ReadLaterPayments(HWND main, PERIODE after, LaterPayments* payments)
{
    qvx::RecordPtr r(CreateRecord(main, ktfibu::Instance(), "$bOpoSub"));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kAbgrSpaetereZahlungen, {after})) return false;
    for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get()))
        (*payments)[{qvx::TextField(r.get(), f::OpSubKonto), qvx::TextField(r.get(), f::OpSubNummer)}] +=
            qvx::MoneyField(r.get(), f::OpSubBetrag);
    return true;
}

// The tax contained in the item's share of each pot, at the rate of the
// pot's tax key on the invoice date (output tax for disposals, input tax
// for acquisitions); a pot without a key contains none.
Currency ContainedTax(HWND main, const AccrualItem& item)
{
    Currency tax;
    for (int i = 0; i < kPots; ++i) {
        if (item.keys[i] <= 0) continue;
        Currency rate;
        const LONG found = item.disposal ? GetUStSatz(main, item.keys[i], &item.invoiced, &rate)
                                         : GetVStSatz(main, item.keys[i], &item.invoiced, &rate);
        // A key without a rate on the invoice date adds no tax, and the item is still listed.
        if (!found) continue;
        tax += item.potShares[i].GetPercent(rate, 0);
        // The running sum is rounded after each pot, not once at the end, so the next pot is added
        // to an already rounded amount.
        tax.Round(2, 0, 1);
    }
    return tax;
}

// The asset open items invoiced up to the year's last day that were open at
// its end (an item without later payments is listed as it stands), in
// account order: customer items first. False when they cannot be read.
bool ReadAccrualItems(HWND main, LONG year, std::vector<AccrualItem>* items)
{
    tagKDATE yearEnd{};
    if (!PeriodeToDate(main, MakePeriode(kClosingPeriod, year), &yearEnd)) return false;
    LaterPayments later;
    // Read completely before the items, because each item needs its later payments to work back to
    // the year end.
    if (!ReadLaterPayments(main, MakePeriode(kClosingPeriod, year), &later)) return false;
    qvx::RecordPtr r(CreateRecord(main, ktfibu::Instance(), "$bOpoMain"));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kAbgrAnlagenOPs, {yearEnd})) return false;
    for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) {
        AccrualItem item;
        item.account = qvx::TextField(r.get(), f::OpMainKonto);
        item.number = qvx::TextField(r.get(), f::OpMainNummer);
        const auto paid = later.find({item.account, item.number});
        item.gross = qvx::MoneyField(r.get(), f::OpMainBruttoBetrag);
        item.remaining = qvx::MoneyField(r.get(), f::OpMainRestBetrag);
        item.later = paid == later.end() ? Currency() : paid->second;
        // Undoes the payments made since: 190 remaining now and 1000 paid after the year mean that
        // 1190 was open at the year end.
        item.openAtYearEnd = item.remaining + item.later;
        // The end iterator marks an item without later payments; such an item stays in the list
        // even with a zero balance.
        if (paid != later.end() && item.openAtYearEnd == Currency()) continue;
        GetFieldValue(r.get(), f::OpMainRgDatum, &item.invoiced);
        GetFieldValue(r.get(), f::OpMainFaelligDatum, &item.due);
        // The first letter of the account decides the section, the tax table used and the total
        // the item is added to.
        item.disposal = !item.account.empty() && item.account[0] == 'D';
        for (int i = 0; i < kPots; ++i) {
            GetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopfIdx, i, &item.keys[i]);
            tagCY pot{};
            GetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopf, i, &pot);
            // With a gross of zero no proportion can be formed; the shares then stay zero and the
            // item contains no tax.
            if (item.gross != Currency()) {
                Currency share(pot);
                // Multiplied before it is divided, to avoid rounding a small quotient first. A pot
                // of 595 in a gross of 1190 with 476 open gives 595 * 476 / 1190 = 238.
                share *= item.openAtYearEnd;
                share /= item.gross;
                item.potShares[i] = share;
            }
        }
        // Needs the invoice date, the section, the keys and the shares, so it has to follow the
        // loop above.
        item.tax = ContainedTax(main, item);
        items->push_back(std::move(item));
    }
    return true;
}

// The totals of one section of the list.
struct SectionTotals {
    Currency gross, open, tax;
    // The amount that is posted: 1190 open with 190 tax gives 1000.
    Currency net() const { return open - tax; }
};

// Holds the state between printing and posting. The buttons enforce the order: printing enables
// posting, and choosing another year disables it again.
class AccrualDialog : public CDlg {
public:
    explicit AccrualDialog(HWND main) : main_(main) {}

    int OnInitDialog() override
    {
        PERIODE first = 0, last = 0;
        FibuGetFirstLastBuchPeriode(main_, &first, &last);
        LONG firstYear = 0, lastYear = 0;
        FibuGetFirstLastJahr(main_, &firstYear, &lastYear);
        // When there are posting periods, the list starts at the year of the first one; otherwise
        // it starts at the first fiscal year.
        if (first) firstYear = static_cast<LONG>(PeriodeGetJahr(first));
        // The check of firstYear keeps the list empty when no year is known; without it the loop
        // would count up from 0. The year is stored as item data, from where chosenYear reads it.
        for (LONG year = firstYear; firstYear && year <= lastYear; ++year)
            ListAddString(d::itAbgrJahr, std::to_string(year).c_str(), year);
        if (ListGetSize(d::itAbgrJahr) > 0) DlgListSetCurIndex(m_hWnd, d::itAbgrJahr, 0);
        yearChanged();
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case d::itAbgrJahr: yearChanged(); return 0;
        case d::itAbgrDrucken:
            // A failed or cancelled print also switches posting off, as printList has then cleared
            // the totals.
            EnableItem(d::itAbgrBuchen, printList());
            return 0;
        case d::itAbgrBuchen:
            // After a failure the dialog stays open with its totals, so posting can be tried
            // again.
            if (post()) End(1);
            return 0;
        case d::itAbgrReset: reset(); return 0;
        default: return 0;
        }
    }

private:
    LONG chosenYear()
    {
        const int index = ListGetCurIndex(d::itAbgrJahr);
        return index >= 0 ? DlgListGetItemData(m_hWnd, d::itAbgrJahr, index) : 0;
    }

    // The chosen year; 0 after the message when there is none.
    LONG validYear()
    {
        const LONG year = chosenYear();
        // Also catches the 0 that chosenYear returns when nothing is selected.
        if (year >= 1900) return year;
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, d::sAbgrKeinJahr, static_cast<int>(year));
        return 0;
    }

    void yearChanged()
    {
        // A posted year can be reset but not printed, which prevents posting it twice.
        const bool posted = AccrualsPosted(main_, chosenYear()) != 0;
        EnableItem(d::itAbgrReset, posted);
        EnableItem(d::itAbgrDrucken, !posted);
        // The totals held belong to the list printed before, so posting has to wait for a new
        // print.
        EnableItem(d::itAbgrBuchen, FALSE);
    }

    // Prints the list of the year and keeps its two totals for the
    // postings; true when it was printed.
    bool printList()
    {
        // Cleared before anything can fail, so that no early return leaves the totals of an
        // earlier list behind.
        disposals_ = acquisitions_ = Currency();
        year_ = validYear();
        if (!year_) return false;
        std::vector<AccrualItem> items;
        if (!ReadAccrualItems(main_, year_, &items)) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, m_hWnd, d::sAbgrLesefehler);
            return false;
        }
        if (items.empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, d::sAbgrKeineOPs);
            return false;
        }
        SectionTotals disposals, acquisitions;
        // Collected in local variables first; a cancelled print has already summed some items, and
        // these sums must not reach the members.
        if (!print(items, &disposals, &acquisitions)) return false;
        disposals_ = disposals.net();
        acquisitions_ = acquisitions.net();
        return true;
    }

    bool print(const std::vector<AccrualItem>& items, SectionTotals* disposals, SectionTotals* acquisitions)
    {
        // Three records of the same layout: the current item, the sums carried to a following
        // page's header, and the sums for the footers. The form is given them once or per section,
        // and they are refilled while printing.
        qvx::RecordPtr row(CreateRecord(main_, Instance(), kRowRecord));
        qvx::RecordPtr running(CreateRecord(main_, Instance(), kRowRecord));
        qvx::RecordPtr total(CreateRecord(main_, Instance(), kRowRecord));
        if (!row || !running || !total) return false;
        HFORM form = FormInit(main_, Text(d::sAbgrTitel).c_str());
        if (!form) return false;
        if (!FormOpen(form, "KtFibu2", kForm, ktutils::kFormOptions)) {
            FormExit(form);
            return false;
        }
        FormSetRecord(form, SETBLOCK, kItem, row.get());
        FormSetRecord(form, SETFOOTER, kFooter, total.get());
        FormSetRecord(form, SETLASTFOOTER, kLastFooter, total.get());
        const LONG year = year_;
        FormSetSysFieldValue(form, kYearField, QVT_LONG, &year);
        CProgressDlg progress(d::sAbgrTitel, Instance());
        progress.Create(m_hWnd);
        progress.SetRange(0, static_cast<int>(items.size()));
        bool cancelled = false, started = false;
        SectionTotals* section = nullptr;
        for (const AccrualItem& item : items) {
            progress.OffsetPos(1);
            if (progress.CheckCancelButton()) {
                cancelled = true;
                break;
            }
            // Relies on the reading order, customer items first. If the sections were mixed, each
            // change would start a new header and clear the printed sums.
            SectionTotals* wanted = item.disposal ? disposals : acquisitions;
            if (wanted != section) {
                // Must come before the records are cleared, because the footer still takes the
                // finished section's sums from total.
                if (started) FormPrintFooter(form);
                section = wanted;
                ClearRecord(running.get());
                ClearRecord(total.get());
                FormSetRecord(form, SETFIRSTHEADER, item.disposal ? kDisposalsFirst : kAcquisitionsFirst, nullptr);
                FormSetRecord(form, SETHEADER, item.disposal ? kDisposalsPage : kAcquisitionsPage, running.get());
                FormPrintHeader(form);
                progress.SetStatus(Text(item.disposal ? d::sAbgrAbgaenge : d::sAbgrZugaenge).c_str());
                started = true;
            }
            fillRow(row.get(), item);
            FormPrintBlock(form, kItem);
            // Added after the block is printed, so a page change during the printing of an item
            // still shows the sums up to the item before it.
            section->gross += item.gross;
            section->open += item.openAtYearEnd;
            section->tax += item.tax;
            // Takes over the item's other fields as well; setTotals then replaces the four amounts
            // by the section's sums.
            CopyRecord(running.get(), row.get());
            setTotals(running.get(), *section);
            setTotals(total.get(), *section);
        }
        progress.DestroyWindow();
        int printed = 0;
        if (!cancelled) {
            // The loop prints a footer when the section changes, so the last section's footer is
            // still due here.
            FormPrintFooter(form);
            FormPrint(form);
            FormGetInfo(form, nullptr, nullptr, &printed);
        }
        FormExit(form);
        // Stays 0 after a cancel, and also when the form reports nothing printed; in both cases
        // printList returns false and posting stays disabled.
        return printed != 0;
    }

    static void fillRow(tagWUXRECORD* row, const AccrualItem& item)
    {
        ClearRecord(row);
        SetFieldValue(row, d::OpMainKonto, item.account.c_str());
        SetFieldValue(row, d::OpMainNummer, item.number.c_str());
        SetFieldValue(row, d::OpMainRgDatum, &item.invoiced);
        SetFieldValue(row, d::OpMainFaelligDatum, &item.due);
        qvx::SetMoneyField(row, d::OpMainBruttoBetrag, item.gross);
        for (int i = 0; i < kPots; ++i) {
            const tagCY share = item.potShares[i].Cy();
            SetVectorFieldValue(row, d::OpMainRestBruttoTopf, i, &share);
            SetVectorFieldValue(row, d::OpMainBruttoTopfIdx, i, &item.keys[i]);
        }
        // This field holds the amount open at the year end, unlike the field of the same name in
        // the item query, which holds the present balance.
        qvx::SetMoneyField(row, d::OpMainRestBetrag, item.openAtYearEnd);
        qvx::SetMoneyField(row, d::OpMainZahlBetrag, item.later);
        qvx::SetMoneyField(row, d::OpMainRestSteuer, item.tax);
        qvx::SetMoneyField(row, d::OpMainRestNetto, item.openAtYearEnd - item.tax);
    }

    static void setTotals(tagWUXRECORD* r, const SectionTotals& totals)
    {
        qvx::SetMoneyField(r, d::OpMainBruttoBetrag, totals.gross);
        qvx::SetMoneyField(r, d::OpMainRestBetrag, totals.open);
        qvx::SetMoneyField(r, d::OpMainRestSteuer, totals.tax);
        qvx::SetMoneyField(r, d::OpMainRestNetto, totals.net());
    }

    // One accrual posting of the year; false after the engine's message.
    bool postOne(BUCHHANDLE handle, const std::string& debit, const std::string& credit, const Currency& amount)
    {
        DWORD number = 0;
        tagKDATE today{};
        GetCurDate(&today);
        const std::string text = Text(d::sAbgrTitel);
        // Posted without tax keys on either side, since the amounts are already net, and into the
        // closing period of the printed year although the date is today's.
        if (BuchungWriteSingleSatz(handle, &number, kAccrualOrigin, MakePeriode(kClosingPeriod, year_), kVoucher, today,
                                   text.c_str(), nullptr, debit.c_str(), credit.c_str(), amount.Cy(), kNoTax, kNoTax,
                                   0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                   kYearCurrency))
            return true;
        std::string reason;
        BuchungGetError(handle, &reason);
        // The engine's text is passed as an argument to a fixed format, so a percent sign in it is
        // not read as a placeholder.
        DLLMsgBox(Instance(), ktutils::kWarningBox, m_hWnd, "%s", reason.c_str());
        return false;
    }

    // Posts the disposals and the acquisitions total of the last list in
    // one transaction and marks the year; true when both are posted.
    bool post()
    {
        BUCHHANDLE handle = nullptr;
        if (!BuchungOpen(main_, 0, &handle)) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, m_hWnd, d::sAbgrNichtErstellt);
            SetAccrualsPosted(main_, year_, 0);
            return false;
        }
        const std::string accrual = Account(main_, kInfoAccrualAccount);
        bool ok = true;
        // A section without an amount gets no posting and does not need its account. If both
        // totals are zero, the year is still marked.
        if (disposals_ != Currency()) {
            const std::string disposal = Account(main_, kInfoDisposalAccount);
            // Accrual account in debit against the disposal account; the acquisitions below use
            // the accrual account on the credit side. The accounts are checked first, so a missing
            // one stops before anything is written.
            ok = accountsExist(handle, {disposal, accrual}) && postOne(handle, accrual, disposal, disposals_);
        }
        if (ok && acquisitions_ != Currency()) {
            const std::string acquisition = Account(main_, kInfoAcquisitionAccount);
            ok = accountsExist(handle, {acquisition, accrual}) && postOne(handle, acquisition, accrual, acquisitions_);
        }
        // The mark goes with the postings: both are saved or neither.
        ok = ok && SetAccrualsPosted(main_, year_, 1);
        // The close stands before the && so that it also runs after a failure, where the 0
        // discards what was written under the handle.
        ok = BuchungClose(handle, ok ? 1 : 0) != 0 && ok;
        if (!ok) SetAccrualsPosted(main_, year_, 0);
        return ok;
    }

    bool accountsExist(BUCHHANDLE handle, std::initializer_list<std::string> accounts)
    {
        for (const std::string& account : accounts)
            if (account.empty() || !BuchungExistsKonto(handle, account.c_str())) {
                DLLMsgBox(Instance(), ktutils::kWarningBox, m_hWnd, d::sAbgrKontenFehlen);
                return false;
            }
        return true;
    }

    // Removes the accrual postings of the year and clears its mark in one
    // transaction (the mark also when there is no posting to remove).
    void reset()
    {
        // Takes the year selected now, not year_, since a posted year can be reset without having
        // printed a list.
        const LONG year = validYear();
        if (!year) return;
        const PERIODE periode = MakePeriode(kClosingPeriod, year);
        std::vector<DWORD> numbers;
        qvx::RecordPtr r(CreateRecord(main_, Instance(), kNumberRecord));
        bool ok = r && dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kAbgrBuchungen,
                                      {LONG{kAccrualOrigin}, std::string(kVoucher), periode});
        // The numbers are gathered before the posting handle is opened, so nothing is removed
        // while the query is still being read.
        for (BOOL row = ok ? dbStepFirst(r.get()) : FALSE; row; row = dbStepNext(r.get()))
            numbers.push_back(static_cast<DWORD>(qvx::LongField(r.get(), d::AbgrBuchungsNr)));
        BUCHHANDLE handle = nullptr;
        if (ok) ok = BuchungOpen(main_, 0, &handle) != 0;
        // After the first failure the remaining removals are skipped, and the close below gives up
        // those already made.
        for (DWORD number : numbers) ok = ok && BuchungRemove(handle, number, periode) != 0;
        // Written while the handle is open, so the mark and the removals take effect together.
        ok = ok && SetAccrualsPosted(main_, year, 0);
        // The handle is still null when the query failed or the engine did not open; otherwise it
        // has to be closed on success and failure alike.
        if (handle) ok = BuchungClose(handle, ok ? 1 : 0) != 0 && ok;
        if (!ok) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, m_hWnd, d::sAbgrNichtZurueckgesetzt);
            return;
        }
        // The year counts as not posted again, so printing is offered and posting waits for a
        // fresh list.
        EnableItem(d::itAbgrDrucken, TRUE);
        EnableItem(d::itAbgrReset, FALSE);
        EnableItem(d::itAbgrBuchen, FALSE);
    }

    HWND main_;
    // The year of the last print attempt, 0 when none was valid. post uses it instead of the
    // current selection.
    LONG year_ = 0;
    Currency disposals_, acquisitions_;
};

}  // namespace
}  // namespace accruals

LONG AnlagenAbgrenzung(HWND main)
{
    // Returns the dialog's result, which is 1 after a successful posting; 0 also stands for a
    // dialog that could not be opened.
    accruals::AccrualDialog dialog(main);
    if (!dialog.Open(main, Instance(), "Abgrenzung")) return 0;
    return dialog.Run();
}

}  // namespace ktfibu2
