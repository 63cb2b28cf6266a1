// The overview of the investment allowance of a fiscal year: the additions
// of the year with their allowance and its sum, then the allowances that
// disposals of the year take back, grouped by the fiscal year of their
// addition. The history is only read.
#include <string>

#include "BuchhaltMain/investment_allowance.h"
#include "BuchhaltMain/list_forms.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu2/dialog_support.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Prints a list from the asset history in two parts, through one form that is opened only when the
// first row is to be printed. run first fixes the date bounds that forEachOfYear relies on, then
// prints the additions as they are read, while disposals are collected first and printed
// afterwards with a sum per group. The print methods fill a line record, bind it to its band and
// print it at once, so they need an open form. If no form was opened, run returns 0 and IFBListe
// shows its no-data message.
constexpr int kLineRecord = 5016;
enum : int { kBandHeader = 1, kBandAddition = 2, kBandDisposal = 3, kBandSum = 4 };

// One object serves one run. The constructor only tries to open its records; run checks them
// through ready before it touches any.
class AllowanceOverview {
public:
    AllowanceOverview(HWND mainWindow, LONG year, int printCurrency)
        : main_(mainWindow), year_(year), printCurrency_(printCurrency),
          assets_(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead)),
          history_(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlHist", ktutils::kOpenRead)),
          addition_(CreateRecord(mainWindow, Instance(), kLineRecord)),
          disposal_(CreateRecord(mainWindow, Instance(), kLineRecord)),
          sum_(CreateRecord(mainWindow, Instance(), kLineRecord))
    {
    }
    ~AllowanceOverview()
    {
        // run sets form_ to null after FinishListForm, so a finished form is not closed a second
        // time here.
        if (form_) FormExit(form_);
    }
    bool ready() const { return assets_ && history_ && addition_ && disposal_ && sum_; }
    // 1 when a list was printed.
    int run();

private:
    bool open();
    template <typename Visit>
    void forEachOfYear(LONG kind, Visit visit);
    void printAddition();
    void printDisposal(const DisposalEntry& e);
    void printSum(const Currency& sum, LONG year);

    HWND main_;
    LONG year_;
    int printCurrency_;
    qvx::RecordPtr assets_, history_, addition_, disposal_, sum_;
    HFORM form_ = nullptr;
    // Remembers a failed opening, so that the remaining rows do not try it again one by one.
    bool failed_ = false;
    // Bounds of the fiscal year, both inclusive; run sets them before the first walk.
    tagKDATE first_{}, last_{};
};

// Called before each detail row, so a year without rows never starts a list. Later calls return
// the form already open.
bool AllowanceOverview::open()
{
    if (form_) return true;
    if (failed_) return false;
    form_ = OpenListForm(main_, ModuleText(m::sIFBListe), "IFB-Übersicht", printCurrency_, kBandHeader);
    failed_ = !form_;
    return form_ != nullptr;
}

// The rows of the kind dated within the fiscal year, in date order.
template <typename Visit>
void AllowanceOverview::forEachOfYear(LONG kind, Visit visit)
{
    tagWUXRECORD* h = history_.get();
    ClearRecord(h);
    qvx::SetLongField(h, k::sHistVorgang, kind);
    SetFieldValue(h, k::sHistDatum, &first_);
    // The index orders by kind and then date, so the search lands on the first row of the kind
    // dated first_ or later. That order is also why the walk may stop at the first other kind or
    // the first date after last_.
    for (BOOL row = dbFindGreaterEq(h, k::HistVorDatumId); row && qvx::LongField(h, k::sHistVorgang) == kind;
         row = dbGetNext(h, k::HistVorDatumId)) {
        const tagKDATE date = qvx::FieldValue<tagKDATE>(h, k::sHistDatum);
        if (DateCmp(&date, &last_) > 0) break;
        // dbGetNext goes on from the record's current position, and visit may move it. Without the
        // restore, rows could be skipped or read twice.
        const DWORD at = dbSavePos(h);
        visit(h);
        dbRestorePos(h, at);
    }
}

// Reads the row on which forEachOfYear has just placed history_, so it is only to be called from
// within a visit.
void AllowanceOverview::printAddition()
{
    const tagWUXRECORD* h = history_.get();
    const LONG asset = qvx::LongField(h, k::wAnlID);
    ClearRecord(assets_.get());
    qvx::SetLongField(assets_.get(), k::AnlNummer, asset);
    // An asset that is not found gives an empty name; its addition is still printed, because its
    // amount is already in the sum.
    const std::string name = dbFind(assets_.get(), k::AnlNummer) ? qvx::TextField(assets_.get(), k::AnlKurzBez) : "";
    tagWUXRECORD* r = addition_.get();
    ClearRecord(r);
    qvx::SetLongField(r, m::AnlID, asset);
    SetFieldValue(r, m::KurzbezAnl, name.c_str());
    const tagKDATE date = qvx::FieldValue<tagKDATE>(h, k::sHistDatum);
    SetFieldValue(r, m::Zugangsdatum, &date);
    qvx::SetMoneyField(r, m::Zugangswert, qvx::MoneyField(h, k::sHistWert));
    qvx::SetMoneyField(r, m::SatzIFB, qvx::MoneyField(h, k::sHistIFBSatz));
    qvx::SetLongField(r, m::FristIFB, qvx::LongField(h, k::sHistIFBFrist));
    qvx::SetMoneyField(r, m::BetragIFB, qvx::MoneyField(h, k::sHistIFBBetrag));
    FormSetRecord(form_, SETBLOCK, kBandAddition, r);
    FormPrintBlock(form_, kBandAddition);
}

void AllowanceOverview::printDisposal(const DisposalEntry& e)
{
    tagWUXRECORD* r = disposal_.get();
    ClearRecord(r);
    qvx::SetLongField(r, m::AnlID, e.asset);
    SetFieldValue(r, m::KurzbezAnl, e.name.c_str());
    SetFieldValue(r, m::Zugangsdatum, &e.added);
    SetFieldValue(r, m::Abgangsdatum, &e.disposed);
    qvx::SetMoneyField(r, m::BetragIFB, e.amount);
    FormSetRecord(form_, SETBLOCK, kBandDisposal, r);
    FormPrintBlock(form_, kBandDisposal);
}

void AllowanceOverview::printSum(const Currency& sum, LONG year)
{
    tagWUXRECORD* r = sum_.get();
    ClearRecord(r);
    qvx::SetMoneyField(r, m::Summe, sum);
    qvx::SetLongField(r, m::AktuellesJahr, year);
    FormSetRecord(form_, SETBLOCK, kBandSum, r);
    FormPrintBlock(form_, kBandSum);
}

int AllowanceOverview::run()
{
    if (!ready() || !PeriodeToDate(main_, MakePeriode(1, static_cast<unsigned>(year_)), &first_) ||
        !PeriodeToDate(main_, MakePeriode(12, static_cast<unsigned>(year_)), &last_))
        return 0;
    // Extends the bound to the end of the month of period 12. It only serves as a limit for
    // DateCmp, so it need not exist in a shorter month: with a year ending in June, a row of 30
    // June still lies before day 31.
    last_.day = 31;
    Currency sum;
    forEachOfYear(kIfbZugang, [&](const tagWUXRECORD* h) {
        if (!open()) return;
        sum += qvx::MoneyField(h, k::sHistIFBBetrag);
        printAddition();
    });
    // Additions without any allowance are listed too, but a total of zero gets no sum line.
    if (sum != Currency() && form_) printSum(sum, year_);
    DisposalList entries;
    // All three kinds of disposal go into one list, so a group's sum can mix partial disposals,
    // sales and losses.
    for (LONG kind : {kIfbTeilabgang, kIfbVerkauf, kIfbVerlust}) {
        forEachOfYear(kind, [&](const tagWUXRECORD* h) {
            tagKDATE added{};
            // The disposal row keeps the date of its addition as text, so it has to be converted
            // before it can serve for grouping.
            StrToDate(qvx::TextField(h, k::sHistDatumZu).c_str(), &added);
            PutAbgangInPtrList(main_, h, added, &entries, kind);
        });
    }
    Currency group;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!open()) break;
        printDisposal(entries[i]);
        group += entries[i].amount;
        PERIODE p = 0, next = 0;
        DateToPeriode(main_, &entries[i].added, &p);
        if (i + 1 < entries.size()) DateToPeriode(main_, &entries[i + 1].added, &next);
        // A group ends at the last entry or where the next one was added in another fiscal year.
        // Amounts 100 and 50 added in 2021 and 70 in 2022 give 150 after the second line and 70
        // after the third. Only neighbours are compared, so entries of one year must stand
        // together in the list.
        if (i + 1 == entries.size() || PeriodeGetJahr(next) != PeriodeGetJahr(p)) {
            printSum(group, static_cast<LONG>(PeriodeGetJahr(p)));
            group = Currency();
        }
    }
    if (!form_) return 0;
    FinishListForm(form_);
    form_ = nullptr;
    return 1;
}

}  // namespace

int PrintAllowanceOverview(HWND mainWindow, LONG year, int printCurrency)
{
    AllowanceOverview overview(mainWindow, year, printCurrency);
    return overview.run();
}

}  // namespace buchhaltmain

using namespace buchhaltmain;

int IFBListe(HWND mainWindow)
{
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), 5023));
    if (!record) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "IFBListe", 0);
    if (!dialog) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKeineDaten);
        return 0;
    }
    PERIODE closed = 0;
    FibuGetLastAbgBuchJahr(mainWindow, &closed);
    // Proposes the year after the last closed one, so closed 2023 gives 2024; the user may change
    // it.
    const LONG proposed = static_cast<LONG>(PeriodeGetJahr(closed)) + 1;
    ktfibu2::SetItemLong(dialog, m::tDlgBuJ, proposed);
    LONG ledgerCurrency = 0;
    // The currency offered first is the ledger currency of the proposed year. The combo is filled
    // once, before another year can be typed.
    FibuGetInfo(mainWindow, proposed, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    FillComboWaehrung(mainWindow, dialog, m::itIFBWaehrung, static_cast<int>(ledgerCurrency), FALSE, nullptr);
    // A cancelled dialog returns 0 without a message, unlike a year with nothing to print.
    if (!DlgDo(dialog)) {
        DlgClose(dialog);
        return 0;
    }
    // Both choices are read while the dialog still exists; printing starts only after it is
    // closed.
    const LONG year = ktfibu2::ItemLong(dialog, m::tDlgBuJ);
    const int currency = static_cast<int>(ktfibu2::ChosenData(dialog, m::itIFBWaehrung));
    DlgClose(dialog);
    const int printed = PrintAllowanceOverview(mainWindow, year, currency);
    if (!printed) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKeineDaten);
    return printed;
}
