// Reversing the posting of an invoice on a company made from the shipped
// SKR 03: the invoice made of an order through the document interface,
// numbered and posted as its final print does, then reversed; every table
// the posting wrote is compared with what it held before.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AuftragLib/collection.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/tests/order_document_test.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/tests/closing_support.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docrev_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
using ktabf2::test::kArticle;

// The ledger asks with Ok and Cancel before it deletes a posting.
constexpr int kConfirm = IDOK, kDecline = IDCANCEL;

// The tables a posting writes besides the document.
const char* const kPostedTables[] = {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub",
                                     "*ArtStat",  "*AbfStat",  "*RABuch",   "*TUBuch"};

// The balances of the accounts, a line per account and year that holds
// an amount (a row whose amounts went back to zero counts as none).
std::string Balances(HWND window)
{
    std::string text;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bSalden", 3));
    EXPECT_TRUE(r);
    for (BOOL on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0)) {
        std::string amounts;
        bool any = false;
        for (WORD field : {k::SaldenVortrag, k::SaldenSoll, k::SaldenHaben, k::SaldenSaldo})
            for (int slot = 0; slot < 13; ++slot) {
                tagCY value{};
                GetVectorFieldValue(r.get(), field, slot, &value);
                any = any || value.int64 != 0;
                amounts += " " + Currency(value).ToStr(2, 0);
            }
        if (any)
            text += qvx::TextField(r.get(), k::SaldenKonto) + " " +
                    std::to_string(qvx::LongField(r.get(), k::SaldenJahr)) + amounts + "\n";
    }
    return text;
}

class Reversal : public auftraglib::test::OrderDocumentTest {
protected:
    void SetUp() override
    {
        OrderDocumentTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        invoice_ = makeInvoice();
    }

    // An invoice of an order of 4 cables, numbered as the final print
    // numbers it.
    LONG makeInvoice()
    {
        const LONG id = documentOfOrder(kind::kRechnung, 4);
        qvx::RecordPtr r = editable(id);
        EXPECT_EQ(SetRechnungNr(window(), r.get()), 1);
        return id;
    }
    // The document on a record open for writing, as the lists hand it over.
    qvx::RecordPtr editable(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(r.get(), k::ABFDocId)) << id;
        return r;
    }
    // Posts the invoice and stores the record again, as the final print does.
    void post()
    {
        qvx::RecordPtr r = editable(invoice_);
        ASSERT_EQ(BuchSingleDoc(window(), r.get(), nullptr), 1);
        ASSERT_TRUE(dbUpdate(r.get(), k::ABFDocId));
    }
    LONG reverse() { return UnBuchSingleDoc(window(), editable(invoice_).get()); }

    std::map<std::string, std::string> tables()
    {
        std::map<std::string, std::string> prints;
        for (const char* table : kPostedTables) prints[table] = ledger::test::TableFingerprint(window(), table);
        prints["*bSalden"] = Balances(window());
        return prints;
    }
    // The posting marks of the invoice.
    std::string marks()
    {
        qvx::RecordPtr r = document(invoice_);
        PERIODE period = 0;
        if (!FieldValueIsNull(r.get(), k::ABFDocBuchPeriode)) GetFieldValue(r.get(), k::ABFDocBuchPeriode, &period);
        return std::string(FieldValueIsNull(r.get(), k::ABFDocOptGebucht) ? "offen" : "gebucht") + " Nr " +
               std::to_string(qvx::LongField(r.get(), k::ABFDocBuchungsNr)) + " Periode " + std::to_string(period);
    }
    static void expectSame(const std::map<std::string, std::string>& was, const std::map<std::string, std::string>& is)
    {
        for (const auto& [table, print] : was) EXPECT_EQ(is.at(table), print) << table;
    }

    LONG invoice_ = 0;
};

TEST_F(Reversal, ReversedInvoiceLeavesEveryTableAsBeforeItsPosting)
{
    const auto before = tables();
    const std::string unposted = marks();
    post();
    const auto posted = tables();
    for (const char* table : {"$bBuchung", "*bSalden", "*ArtStat", "*AbfStat", "*RABuch", "*TUBuch"})
        EXPECT_NE(posted.at(table), before.at(table)) << table << " is written by the posting";

    qvx::HeadlessMessages().answer(kConfirm);
    EXPECT_EQ(reverse(), 1);
    expectSame(before, tables());
    EXPECT_EQ(marks(), unposted);

    // Reversed once, the invoice counts as never posted.
    EXPECT_EQ(reverse(), 1);
    expectSame(before, tables());
    EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
}

TEST_F(Reversal, DecliningTheConfirmationOrLackingARightChangesNothing)
{
    post();
    const auto posted = tables();
    const std::string marked = marks();
    qvx::HeadlessMessages().answer(kDecline);
    EXPECT_EQ(reverse(), 0);
    expectSame(posted, tables());
    EXPECT_EQ(marks(), marked);

    const struct {
        int module;
        DWORD rights;
    } lacking[] = {{2, 2}, {1, 0}};
    for (const auto& c : lacking) {
        SCOPED_TRACE(c.module);
        const DWORD all = 0xFFFFFFFF;
        ASSERT_TRUE(SetModuleRights(window(), 1, &all));
        ASSERT_TRUE(SetModuleRights(window(), 2, &all));
        ASSERT_TRUE(SetModuleRights(window(), c.module, &c.rights));
        EXPECT_EQ(reverse(), 0);
        EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
                  "Sie haben keine Berechtigung, die Buchung eines Vorgangs "
                  "zurückzunehmen.");
        expectSame(posted, tables());
        EXPECT_EQ(marks(), marked);
    }
}

// Without the ledger link the posting number is -1: the reversal takes out
// statistics and journal rows and asks nothing.
TEST_F(Reversal, DocumentPostedWithoutLedgerLink)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    qvx::SetLongField(constants, k::FKAbfErlKtoAufbau, 0);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    const auto before = tables();
    post();
    ASSERT_EQ(qvx::LongField(document(invoice_).get(), k::ABFDocBuchungsNr), -1);
    EXPECT_NE(tables().at("*AbfStat"), before.at("*AbfStat"));

    const auto shown = qvx::HeadlessMessages().shown().size();
    EXPECT_EQ(reverse(), 1);
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), shown) << "no question without a ledger posting";
    expectSame(before, tables());
    EXPECT_EQ(marks(), "offen Nr 0 Periode 0");
}

// The cash-book rows of the cash sales: currency and deleted mark, a line
// each.
std::vector<std::string> CashBookRows(HWND window)
{
    std::vector<std::string> rows;
    qvx::RecordPtr r = auftraglib::OpenCashHandover(window, 3);
    EXPECT_TRUE(r);
    for (BOOL on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0))
        rows.push_back(std::to_string(qvx::LongField(r.get(), k::AbfKbBelegWaehrung)) +
                       (FieldValueIsNull(r.get(), k::AbfKbBuchungGeloescht) ? " eingenommen" : " entnommen"));
    return rows;
}

// A cash sale paid in marks: its reversal withdraws the cash from the cash
// book under the document's currency, the euro.
TEST_F(Reversal, CashSaleWithdrawsItsCashUnderTheDocumentCurrency)
{
    int euro = 0, mark = 0;
    ASSERT_TRUE(KtGetWaehrungIndex("EUR", &euro));
    ASSERT_TRUE(KtGetWaehrungIndex("DEM", &mark));
    Doc sale = records();
    ASSERT_TRUE(create(sale, kind::kBarverkauf, 0));
    tagCY four = Currency(4).Cy();
    ASSERT_TRUE(ABFDocAddPosition(sale.handle, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &four,
                                  0, nullptr));
    LONG id = 0;
    ASSERT_NE(commit(sale, &id), "");
    qvx::RecordPtr r = editable(id);
    ASSERT_EQ(qvx::LongField(r.get(), k::ABFDocWaehrungIdx), euro);
    ASSERT_EQ(SetRechnungNr(window(), r.get()), 1);
    qvx::RecordPtr collection(CreateRecord(window(), auftraglib::Instance(), "$tABFInkasso"));
    qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(t::itIkBar, "200"));
        EXPECT_TRUE(d.select(t::itIkBarWaehrung, mark));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(InkassoDlg(window(), r.get(), collection.get()), 1);
    ASSERT_TRUE(dbUpdate(r.get(), k::ABFDocId));
    const auto before = tables();
    ASSERT_EQ(BuchSingleDoc(window(), r.get(), collection.get()), 1);
    ASSERT_TRUE(dbUpdate(r.get(), k::ABFDocId));
    ASSERT_GT(qvx::LongField(r.get(), k::ABFDocBuchNrBar), 0);
    EXPECT_EQ(CashBookRows(window()), std::vector<std::string>{std::to_string(mark) + " eingenommen"});

    qvx::HeadlessMessages().answer(kConfirm);
    EXPECT_EQ(UnBuchSingleDoc(window(), editable(id).get()), 1);
    EXPECT_EQ(CashBookRows(window()),
              (std::vector<std::string>{std::to_string(mark) + " eingenommen", std::to_string(euro) + " entnommen"}));
    expectSame(before, tables());
}

}  // namespace
}  // namespace docrev_test
