// The down-payment requests of the SKR 03 company: the list "Akontoliste"
// printed as a PDF over requests with and without payments (open only or
// all, customer ranges, customer totals) and the request list of
// "ActoAusgleich", which finds the requests by their kind among other
// documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/down_payment_list.h"
#include "KtAbf2/tests/document_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain2/tests/dialog_store.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace down_payment_list_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;

using ktabf2::test::PrintedText;


// One down-payment request as the tests write it. The net amount is not given but derived when
// storing: a total of 1190 with 190 tax makes 1000 net.
struct Request {
    const char* customer;
    const char* name;
    const char* order;
    double total, tax, paid;
};

// Stores requests in the company's document table and reads the printed list back as text.
// Messages and dialog scripts are kept outside the fixture, so SetUp resets both and a test can
// count its own messages.
class DownPaymentList : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        if (HasFatalFailure()) return;
        // The company exists only after the base SetUp, so the forms folder can be set no earlier
        // than here.
        company().frame().global_forms = KONTORA_FORMS;
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
    }

    // A stored document of the kind for the customer with its total, tax
    // and what was paid on it.
    void store(LONG kind, const Request& r)
    {
        tagWUXRECORD* d = documents();
        // All documents are written through the same record, so it is cleared first; otherwise
        // fields of the previous document would be stored again.
        ClearRecord(d);
        qvx::SetLongField(d, k::ABFDocVisType, kind);
        SetFieldValue(d, k::ABFDocKundenNr, r.customer);
        SetFieldValue(d, k::ABFDocKundeKurzbez, r.name);
        SetFieldValue(d, k::ABFDocAuftragNr, r.order);
        // The entry number is the order number with an "A" in front, so order 1001 gets A1001 and
        // both columns can be told apart in the print.
        SetFieldValue(d, k::ABFDocErfNr, (std::string("A") + r.order).c_str());
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(d, k::ABFDocDatum, &today);
        qvx::SetMoneyField(d, k::ABFDocSumme, Currency(r.total));
        qvx::SetMoneyField(d, k::ABFDocSteuer, Currency(r.tax));
        qvx::SetMoneyField(d, k::ABFDocNetto, Currency(r.total) - Currency(r.tax));
        // The amount paid is kept in this field for a request: the 595 stored here for order 1002
        // comes back in the last column of the list.
        qvx::SetMoneyField(d, k::ABFDocRoherloes, Currency(r.paid));
        ASSERT_TRUE(ktabf2::StoreNewDocument(window(), d));
    }
    // Three requests and one order: 1001 is unpaid, 1002 paid in full, 1003 paid in part with 100
    // of 238. Order 1004 belongs to the same customer as the first two, so it would show up in
    // their totals if the kind were not checked.
    void requests()
    {
        store(ktabf2::doc_kind::kAkontoforderung, {"D000001", "Maier GmbH", "1001", 1190, 190, 0});
        store(ktabf2::doc_kind::kAkontoforderung, {"D000001", "Maier GmbH", "1002", 595, 95, 595});
        store(ktabf2::doc_kind::kAkontoforderung, {"D000002", "Huber KG", "1003", 238, 38, 100});
        store(ktabf2::doc_kind::kAuftrag, {"D000001", "Maier GmbH", "1004", 5000, 0, 0});
    }
    // The expected number stands for both the return value and the count of print jobs: 1 for a
    // printed list, 0 when nothing was selected. The name becomes that of the PDF, so each print
    // of a test gets its own.
    std::string print(const char* name, const ktabf2::AkontoSelection& selection, int expected = 1)
    {
        // Output is caught only while this object lives, so it has to be created before the print
        // call.
        PrintedText out(name, "ktabf2");
        EXPECT_EQ(ktabf2::PrintAkontoListe(window(), selection), expected);
        EXPECT_EQ(out.jobs, expected);
        return out.text;
    }
};

TEST_F(DownPaymentList, OpenRequestsAreListedByCustomerWithTheirTotals)
{
    requests();
    // Two empty bounds leave the customer range open on both sides; the last value asks for open
    // requests only.
    const std::string text = print("akontoliste_offen", {"", "", true});
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000001", "Maier GmbH", "1001", "A1001", "1.190,00", "1.000,00", "190,00", "0,00"}))
        << text;
    EXPECT_EQ(text.find("1002"), std::string::npos) << "a request paid in full is not open\n" << text;
    // The customer's total equals request 1001 alone: the paid request 1002 is missing from the
    // sums as well as from the rows.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe", "D000001", "1.190,00", "1.000,00", "190,00", "0,00"})) << text;
    // A request paid in part still counts as open and is listed with its full total of 238, with
    // the 100 paid beside it.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000002", "Huber KG", "1003", "238,00", "200,00", "38,00", "100,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe", "D000002", "238,00", "200,00", "38,00", "100,00"})) << text;
    EXPECT_EQ(text.find("1004"), std::string::npos) << "an order is no request\n" << text;
}

TEST_F(DownPaymentList, AllRequestsOfARangeWithPaymentsSummedPerCustomer)
{
    requests();
    // With only the upper bound set, the range runs from the first customer up to and including
    // D000001.
    std::string text = print("akontoliste_alle", {"", "D000001", false});
    EXPECT_TRUE(qvx::testing::HasLine(text, {"1002", "595,00", "500,00", "95,00", "595,00"})) << text;
    // The sums take in both requests: 1190 + 595 = 1785, net 1000 + 500 = 1500, tax 190 + 95 =
    // 285, paid 0 + 595 = 595.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe", "D000001", "1.785,00", "1.500,00", "285,00", "595,00"})) << text;
    EXPECT_EQ(text.find("D000002"), std::string::npos) << text;

    text = print("akontoliste_ab", {"D000002", "", false});
    EXPECT_EQ(text.find("D000001"), std::string::npos) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe", "D000002", "238,00"})) << text;

    // A bound with quotes is compared as the text it is, never read as SQL.
    text = print("akontoliste_quote", {"", "D000001\" OR ABFDocKundenNr > \"", false});
    // Taken as text, the bound sorts after D000001, which it begins with, and before D000002. The
    // range therefore still ends with the first customer; had the quotes ended the string, the
    // condition after them would have let in D000002.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe", "D000001", "1.785,00"})) << text;
    EXPECT_EQ(text.find("D000002"), std::string::npos) << text;
}

TEST_F(DownPaymentList, NothingSelectedShowsTheMessageAndPrintsNothing)
{
    // The only request is paid in full, so asking for open ones selects nothing.
    store(ktabf2::doc_kind::kAkontoforderung, {"D000001", "Maier GmbH", "1002", 595, 95, 595});
    print("akontoliste_leer", {"", "", true}, 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Daten im selektierten Bereich vorhanden.");
}

TEST_F(DownPaymentList, DialogTakesTheBoundFromTheCustomerListAndPrints)
{
    requests();
    // The requests carry just the customer's number and name. The list of customers needs a stored
    // person to find, so one is added under the same number.
    masterdata::test::StoreNewPerson(window(), "D000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Huber KG");
        SetFieldValue(r, k::PersKtoKurzbez, "Huber KG");
    });
    // The customer list opens inside the lookup of the print dialog, so its script is registered
    // before the dialog runs.
    qvx::ScriptBrowser("BrKunden", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("D000002"));
        EXPECT_TRUE(list.choose());
    });
    std::string from;
    qvx::ScriptDialog("PrintAkonto", [&](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.checked(t::itAkNurOffene), 1) << "open requests only, unless switched off";
        EXPECT_TRUE(dlg.lookup(t::itAkVon));
        from = dlg.text(t::itAkVon);
        EXPECT_TRUE(dlg.click(t::itAkDruck));
    });
    PrintedText out("akontoliste_dialog", "ktabf2");
    EXPECT_EQ(PrnAkto(window()), 1);
    EXPECT_EQ(from, "D000002");
    EXPECT_EQ(out.jobs, 1);
    EXPECT_TRUE(qvx::testing::HasLine(out.text, {"Summe", "D000002", "238,00"})) << out.text;
    // Only the lower bound was filled from the list. D000001 lies below it and drops out, even
    // though its request 1001 is open.
    EXPECT_EQ(out.text.find("D000001"), std::string::npos) << out.text;
}

TEST_F(DownPaymentList, PaymentListShowsEveryRequestFoundByItsKind)
{
    requests();
    std::vector<std::string> rows;
    qvx::ScriptDialog("ActoAusgleich", [&](qvx::DlgDriver& dlg) {
        rows = dlg.entries(t::itAkForderungen);
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(DoAcontoAusgleich(window(), nullptr), 1);
    // Unlike the printed list of open requests, this one also shows the request paid in full. Only
    // the order 1004 is missing, which makes three rows.
    ASSERT_EQ(rows.size(), 3u);
    // The search starts at "A1001" and stops at the tab behind it, so the first four columns are
    // compared and the rest of the row is left open.
    EXPECT_EQ(rows[0].substr(0, rows[0].find("\t", rows[0].find("A1001"))),
              "D000001\tMaier GmbH\t1001\tA1001");
    // Total and paid amount stand side by side; the tabs around them make sure that whole columns
    // are matched.
    EXPECT_NE(rows[1].find("\t595,00\t595,00\t"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("\t238,00\t100,00\t"), std::string::npos) << rows[2];
}

}  // namespace
}  // namespace down_payment_list_test
