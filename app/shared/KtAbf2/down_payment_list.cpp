/*
 * Prints down-payment requests as a list grouped by customer and shows them as rows in a second
 * dialog. For the print, the dialog's bounds and switch become a selection, the selection becomes
 * query parameters, and one pass over the rows prints a line per request while it adds up the
 * customer's sums. A change of customer number closes the group, so the totals are right only if
 * the query delivers a customer's rows together. The second dialog runs its own query and turns
 * each row into one separated text line.
 */
#include "KtAbf2/down_payment_list.h"

#include <vector>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/list_print_p.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;

namespace ktabf2 {

namespace akonto {

using namespace lists;

constexpr char kAkontoForm[] = "Akontoliste";
// Number of a record layout that CreateRecord builds from this module's instance; the record only
// carries the sums to the form and is not opened from the database.
constexpr int kTotalsRecord = 5015;
// Blocks of the form: header, request line, customer total, footer.
constexpr int kHeaderBlock = 1, kLineBlock = 2, kTotalBlock = 3, kFooterBlock = 4;

// Running sums of one customer group: requests of 1000.00 and 500.00 with 200.00 and 0.00 paid
// give total 1500.00 and paid 200.00.
struct AkontoSums {
    Currency total, net, tax, paid;

    void add(const tagWUXRECORD* request)
    {
        total += qvx::MoneyField(request, k::ABFDocSumme);
        net += qvx::MoneyField(request, k::ABFDocNetto);
        tax += qvx::MoneyField(request, k::ABFDocSteuer);
        paid += qvx::MoneyField(request, k::ABFDocRoherloes);
    }
};

// Overwrites all the fields it uses on each call, so one record can serve group after group.
void FillTotals(tagWUXRECORD* totals, const std::string& customer, const AkontoSums& sums)
{
    SetFieldValue(totals, t::AKtoKdNr, customer.c_str());
    qvx::SetMoneyField(totals, t::AKtoSumAKto, sums.total);
    qvx::SetMoneyField(totals, t::AKtoSumAKtoNetto, sums.net);
    qvx::SetMoneyField(totals, t::AKtoSumSteuer, sums.tax);
    qvx::SetMoneyField(totals, t::AKtoSumZahlung, sums.paid);
}

// True means the query already stands on its first row; a failed query and an empty result both
// give false. The parameters are positional and must keep the order the statement expects. Each
// bound follows a flag that tells whether it applies: from "10000" with an empty upper bound and
// openOnly set gives kind, 1, 1, "10000", 0, "".
bool OpenSelection(tagWUXRECORD* query, const AkontoSelection& s)
{
    const std::vector<qvx::SqlValue> params{std::int64_t(doc_kind::kAkontoforderung),
                                            std::int64_t(s.openOnly ? 1 : 0),
                                            std::int64_t(s.from.empty() ? 0 : 1),
                                            s.from,
                                            std::int64_t(s.to.empty() ? 0 : 1),
                                            s.to};
    return dbOpenQuerySQL(query, ktutils::kOpenRead, sql::kAkontoListe, params) && dbStepFirst(query);
}

// A negative index reads a plain money field, an index from 0 up reads that element of a vector
// field.
std::string Money2(const tagWUXRECORD* r, WORD field, int index = -1)
{
    if (index < 0) return qvx::MoneyField(r, field).ToStr(2, 0);
    tagCY value{};
    GetVectorFieldValue(r, field, index, &value);
    return Currency(value).ToStr(2, 0);
}

// A null date becomes an empty text and is not passed to the formatter.
std::string DateText(const tagWUXRECORD* r, WORD field)
{
    return FieldValueIsNull(r, field) ? std::string() : ktfibu::dunning::DateText(qvx::FieldValue<tagKDATE>(r, field));
}

}  // namespace akonto


// The query is opened before the form, so an empty selection ends with the message and without a
// print dialog. The records free themselves, but the form handle does not: each return after a
// successful FormInit has to call FormExit.
int PrintAkontoListe(HWND mainWindow, const AkontoSelection& selection)
{
    qvx::RecordPtr query(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    qvx::RecordPtr totals(CreateRecord(mainWindow, Instance(), akonto::kTotalsRecord));
    if (!query || !totals) return 0;
    if (!akonto::OpenSelection(query.get(), selection)) {
        DLLMsgBox(Instance(), lists::kNoDataStyle, mainWindow, t::sAkKeineDaten);
        return 0;
    }
    const std::string title = Text(t::sAkAkontoliste);
    HFORM form = FormInit(mainWindow, title.c_str());
    if (!form) return 0;
    if (!FormOpen(form, lists::kFormFile, akonto::kAkontoForm, lists::kShowPrintDialog)) {
        FormExit(form);
        return 0;
    }
    FormSetSysFields(mainWindow, form, title.c_str(), -1, -1, TRUE, -1);
    FormSetRecord(form, SETFIRSTHEADER, akonto::kHeaderBlock, nullptr);
    FormSetRecord(form, SETHEADER, akonto::kHeaderBlock, nullptr);
    FormSetRecord(form, SETFOOTER, akonto::kFooterBlock, nullptr);
    FormSetRecord(form, SETLASTFOOTER, akonto::kFooterBlock, nullptr);
    FormPrintHeader(form);
    // Both blocks are bound once, to records whose contents change later: the line block to the
    // query's current row, the total block to the totals record. A record must therefore hold the
    // right values at the moment its block is printed.
    FormSetRecord(form, SETBLOCK, akonto::kLineBlock, query.get());
    FormSetRecord(form, SETBLOCK, akonto::kTotalBlock, totals.get());

    // Starting with the first row's customer keeps the first pass from printing a total for a
    // group that has no lines.
    std::string customer = qvx::TextField(query.get(), k::ABFDocKundenNr);
    akonto::AkontoSums sums;
    // The first row is already current here; stepping before the first pass would lose it.
    do {
        const std::string rowCustomer = qvx::TextField(query.get(), k::ABFDocKundenNr);
        // The finished group's total must go out before this row is added. With rows of customers
        // 100, 100, 200 the total of 100 is printed on reaching the third row, and the sums then
        // start again for 200.
        if (rowCustomer != customer) {
            akonto::FillTotals(totals.get(), customer, sums);
            FormPrintBlock(form, akonto::kTotalBlock);
            FormPrintLineFeed(form);
            customer = rowCustomer;
            sums = {};
        }
        sums.add(query.get());
        FormPrintBlock(form, akonto::kLineBlock);
    } while (dbStepNext(query.get()));
    // No further row follows the last group to trigger its total, so it is printed here.
    akonto::FillTotals(totals.get(), customer, sums);
    FormPrintBlock(form, akonto::kTotalBlock);
    FormPrintFooter(form);
    FormClose(form);
    FormPrint(form);
    FormExit(form);
    return 1;
}

// Joins eight parts with the separator from the string table and puts none at the end; a request
// without a due date leaves the last column empty. The tax rate is element 0 of its vector field.
std::string AcontoAusgleichRow(const tagWUXRECORD* r)
{
    const std::string tab = Text(t::sAkTrenner);
    return qvx::TextField(r, k::ABFDocKundenNr) + tab + qvx::TextField(r, k::ABFDocKundeKurzbez) + tab +
           qvx::TextField(r, k::ABFDocAuftragNr) + tab + qvx::TextField(r, k::ABFDocErfNr) + tab +
           akonto::Money2(r, k::ABFDocSumme) + tab + akonto::Money2(r, k::ABFDocRoherloes) + tab +
           akonto::Money2(r, k::ABFDocSteuerSatz, 0) + tab + akonto::DateText(r, k::ABFDocTermin);
}

}  // namespace ktabf2

namespace {

class PrintAkontoDialog : public CDlg {
public:
    explicit PrintAkontoDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        const BOOL on = TRUE;
        SetItemValue(t::itAkNurOffene, QVT_BOOL, &on);
        DlgItemSetFocus(m_hWnd, t::itAkNurOffene);
        return 0;
    }

    // Serves the two customer bounds and returns 0 for other items. The typed text is where the
    // browse starts, and the field is overwritten only when the browse returns 1, so otherwise the
    // typed text stays.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p || (p->nItemID != t::itAkVon && p->nItemID != t::itAkBis)) return 0;
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        const std::string typed = ktutils::ItemText(m_hWnd, p->nItemID);
        if (person && BrowsePersKto(mainWindow_, person.get(), typed.c_str(), 'D') == 1)
            SetItemValue(p->nItemID, QVT_TEXT, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
        return 1;
    }

    // Runs the whole print inside the click, while the dialog and its items still exist to be
    // read.
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != t::itAkDruck) return 0;
        ktabf2::AkontoSelection selection;
        selection.from = ktutils::ItemText(m_hWnd, t::itAkVon);
        selection.to = ktutils::ItemText(m_hWnd, t::itAkBis);
        // GetItemValue stores a BOOL, so the value goes through a local variable; the bool member
        // differs in size.
        BOOL openOnly = FALSE;
        GetItemValue(t::itAkNurOffene, QVT_BOOL, &openOnly);
        selection.openOnly = openOnly != FALSE;
        ktabf2::PrintAkontoListe(mainWindow_, selection);
        return 0;  // the button then ends the dialog

    }

private:
    // Owner for the records, the browse and the print; the dialog's own items are reached through
    // m_hWnd instead.
    HWND mainWindow_;
};

}  // namespace

LONG PrnAkto(HWND mainWindow)
{
    PrintAkontoDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktabf2::Instance(), "PrintAkonto")) return 0;
    return dialog.Run();
}

// The documents argument is only tested for null to choose the result when the table cannot be
// opened; the rows come from the record opened here. A dialog that does not open still gives 1.
LONG DoAcontoAusgleich(HWND mainWindow, tagWUXRECORD* documents)
{
    // The requests are read by their kind: they are not grouped together by
    // any index of the document table.
    qvx::RecordPtr query(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    if (!query) return documents ? 1 : 0;
    CDlg dialog;
    if (!dialog.Open(mainWindow, ktabf2::Instance(), "ActoAusgleich")) return 1;
    // The list is filled between Open, which creates it, and Run. If the query fails or finds
    // nothing, the dialog appears with an empty list.
    if (dbOpenQuerySQL(query.get(), ktutils::kOpenRead, ktabf2::sql::kAkontoForderungen,
                       {std::int64_t(ktabf2::doc_kind::kAkontoforderung)}))
        for (BOOL row = dbStepFirst(query.get()); row; row = dbStepNext(query.get()))
            dialog.ListAddString(t::itAkForderungen, ktabf2::AcontoAusgleichRow(query.get()).c_str(), 0);
    dialog.Run();
    return 1;
}
