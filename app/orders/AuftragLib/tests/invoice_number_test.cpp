// The final number of an invoice on a company made from the shipped SKR 03:
// numbers run R000001, R000002 and skip numbers a document already carries;
// the range wraps to R000000 keeping its letter; documents that are no
// unposted invoice keep their number; a card payment keeps its approval
// number as reference; a refused store leaves document and counter as they
// were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/invoice_number.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/statistics.h"
#include "KtAbf2/tests/document_test.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docnum_test {
namespace {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;

constexpr LONG kInvoice = flag::kRechnung | flag::kMitMengen;

class InvoiceNumber : public ktabf2::test::DocumentTest {
protected:
    // Stores a document of the kind for customer D10000 through the
    // document store; returns its id.
    LONG store(LONG visType, LONG flags, const char* erfNr, bool printed = false, LONG posting = 0,
               const char* card = "", const char* reference = "")
    {
        tagWUXRECORD* d = documents();
        ClearRecord(d);
        qvx::SetLongField(d, k::ABFDocVisType, visType);
        qvx::SetLongField(d, k::ABFDocType, flags);
        SetFieldValue(d, k::ABFDocErfNr, erfNr);
        SetFieldValue(d, k::ABFDocKundenNr, "D10000");
        if (printed) {
            const BOOL on = TRUE;
            SetFieldValue(d, k::ABFDocOptGedruckt, &on);
        }
        qvx::SetLongField(d, k::ABFDocBuchungsNr, posting);
        SetFieldValue(d, k::ABFDocKredKte, card);
        SetFieldValue(d, k::ABFDocOPRefNr, reference);
        EXPECT_TRUE(ktabf2::StoreNewDocument(window(), d)) << erfNr;
        return qvx::LongField(d, k::ABFDocId);
    }
    LONG storeInvoice() { return store(kind::kRechnung, kInvoice, ktabf2::kErfNrNeu); }
    // The document as stored, loaded into the fixture's record.
    tagWUXRECORD* load(LONG id)
    {
        tagWUXRECORD* d = documents();
        ClearRecord(d);
        EXPECT_TRUE(ktabf2::FindDocument(d, id)) << id;
        return d;
    }
    std::string number(LONG id) { return qvx::TextField(load(id), k::ABFDocErfNr); }
    void setCounter(const char* next)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        SetFieldValue(constants, k::FKAbfNrRechnung, next);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }
    std::string counter()
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        const std::string next = qvx::TextField(constants, k::FKAbfNrRechnung);
        KtUnlockFKAbf(window());
        return next;
    }
    // The company's payment slips: German transfer slips, whose reference
    // is the account followed by the invoice number.
    void useTransferSlips()
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        qvx::SetLongField(constants, k::FKonstZVKZahlArt, 1);
        KtUpdate(window());
    }
};

TEST_F(InvoiceNumber, NewInvoicesAreNumberedInTurnWithTheirPaymentReference)
{
    useTransferSlips();
    const LONG first = storeInvoice();
    const LONG second = storeInvoice();
    for (auto [id, expected] : {std::pair{first, "R000001"}, std::pair{second, "R000002"}}) {
        tagWUXRECORD* d = load(id);
        ASSERT_EQ(SetRechnungNr(window(), d), 1);
        EXPECT_EQ(qvx::TextField(d, k::ABFDocErfNr), expected);
        EXPECT_EQ(number(id), expected) << "stored";
        EXPECT_EQ(qvx::TextField(load(id), k::ABFDocOPRefNr), std::string("D10000") + expected);
    }
    EXPECT_EQ(counter(), "R000003");
}

TEST_F(InvoiceNumber, NumbersCarriedAlreadyAreSkippedAndTheRangeWrapsKeepingItsLetter)
{
    store(kind::kRechnung, kInvoice, "R000120", true);
    store(kind::kRechnung, kInvoice, "R000121", true);
    setCounter("R000120");
    const LONG skipping = storeInvoice();
    EXPECT_EQ(SetRechnungNr(window(), load(skipping)), 1);
    EXPECT_EQ(number(skipping), "R000122");
    EXPECT_EQ(counter(), "R000123");

    // After R999999 the digits start again at R000000, never "1000000".
    setCounter("R999999");
    const LONG last = storeInvoice();
    const LONG wrapped = storeInvoice();
    EXPECT_EQ(SetRechnungNr(window(), load(last)), 1);
    EXPECT_EQ(number(last), "R999999");
    EXPECT_EQ(counter(), "R000000");
    EXPECT_EQ(SetRechnungNr(window(), load(wrapped)), 1);
    EXPECT_EQ(number(wrapped), "R000000");
    EXPECT_EQ(counter(), "R000001");
}

TEST_F(InvoiceNumber, OnlyAnUnpostedInvoiceDrawsANumber)
{
    struct Case {
        const char* what;
        LONG visType, flags;
        const char* erfNr;
        bool printed;
        LONG posting;
        LONG result;
    };
    const Case cases[] = {
        {"an invoice printed for good before", kind::kRechnung, kInvoice, "R000007", true, 0, 1},
        {"a posted invoice", kind::kRechnung, kInvoice, "*neu*", false, 12, 0},
        {"a delivery note", kind::kLieferschein, flag::kLieferschein | flag::kMitMengen, "L000001", false, 0, 0},
        {"an order", kind::kAuftrag, flag::kAuftrag | flag::kMitMengen, "A000001", false, 0, 0},
    };
    for (const Case& c : cases) {
        const LONG id = store(c.visType, c.flags, c.erfNr, c.printed, c.posting);
        EXPECT_EQ(SetRechnungNr(window(), load(id)), c.result) << c.what;
        EXPECT_EQ(number(id), c.erfNr) << c.what;
    }
    EXPECT_EQ(counter(), "R000001") << "no number drawn";
}

TEST_F(InvoiceNumber, ACardPaymentKeepsItsApprovalNumberAsReference)
{
    useTransferSlips();
    const LONG id = store(kind::kBarverkauf, kInvoice, ktabf2::kErfNrNeu, false, 0, "****1111", "GEN-48213");
    EXPECT_EQ(SetRechnungNr(window(), load(id)), 1);
    EXPECT_EQ(number(id), "R000001");
    EXPECT_EQ(qvx::TextField(load(id), k::ABFDocOPRefNr), "GEN-48213");
}

TEST_F(InvoiceNumber, ARefusedStoreLeavesDocumentAndCounterAsTheyWere)
{
    const LONG id = storeInvoice();
    qvx::RecordPtr stale(CreateDuplicateRecord(documents()));
    CopyRecord(stale.get(), load(id));
    // Another workstation rewrites the invoice in between.
    ASSERT_EQ(ktabf2::UpdateDocument(window(), load(id)), ktabf2::DocWrite::kOk);
    const LONG usage = qvx::LongField(stale.get(), k::ABFDocUsageCount);
    EXPECT_EQ(SetRechnungNr(window(), stale.get()), 0);
    EXPECT_EQ(qvx::TextField(stale.get(), k::ABFDocErfNr), ktabf2::kErfNrNeu);
    EXPECT_EQ(qvx::LongField(stale.get(), k::ABFDocUsageCount), usage);
    EXPECT_EQ(number(id), ktabf2::kErfNrNeu);
    EXPECT_EQ(counter(), "R000001");
    // Read again, it is numbered with the number the refusal left free.
    EXPECT_EQ(SetRechnungNr(window(), load(id)), 1);
    EXPECT_EQ(number(id), "R000001");
}

}  // namespace
}  // namespace docnum_test

namespace docnum_test {
namespace {

// Prices and statistics of a new company are kept in the company's own
// currency, the one its ledger is kept in.
TEST_F(InvoiceNumber, ANewCompanyKeepsOrderAmountsInItsLedgerCurrency)
{
    tagWUXRECORD* company = nullptr;
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &company, FALSE));
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    const LONG ledger = qvx::LongField(company, k::FKonstFibuWaehrung);
    char code[8] = {};
    KtGetISOWaehrungCode(static_cast<int>(ledger), code, sizeof code);
    EXPECT_STREQ(code, "EUR");
    for (int i = 0; i < 3; ++i) {
        LONG index = -1;
        GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &index);
        EXPECT_EQ(index, ledger) << "currency " << i;
    }
    EXPECT_EQ(qvx::LongField(constants, k::FKAbfStatistikIdx), ledger);
}

}  // namespace
}  // namespace docnum_test

namespace docnum_test {
namespace {

TEST_F(InvoiceNumber, TheStockMovementsOfTheInvoiceTakeItsNumber)
{
    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
    ASSERT_TRUE(article);
    ClearRecord(article.get());
    ArtInitRecord(window(), article.get());
    SetFieldValue(article.get(), k::ArtNr, "SCHRAUBE");
    SetFieldValue(article.get(), k::ArtName1, "Schraube M6");
    ASSERT_TRUE(dbStore(article.get(), k::ArtNr));

    // An invoice that is also the delivery note of 4 screws, stored with its
    // statistics and stock as a commit stores it.
    const LONG id = store(kind::kRechnungLief, kInvoice | flag::kLieferschein, ktabf2::kErfNrNeu);
    tagWUXRECORD* p = positions();
    ClearRecord(p);
    qvx::SetLongField(p, k::ABFPosDocId, id);
    qvx::SetLongField(p, k::ABFPosId, 1);
    qvx::SetLongField(p, k::ABFPosSortId, 1);
    qvx::SetLongField(p, k::ABFPosAuftragId, id);
    qvx::SetLongField(p, k::ABFPosAuftrPosId, 1);
    SetFieldValue(p, k::ABFPosArtNr, "SCHRAUBE");
    qvx::SetLongField(p, k::ABFPosArtOption, 7);
    qvx::SetMoneyField(p, k::ABFPosMenge, Currency(4));
    ASSERT_TRUE(ktabf2::StorePosition(p));
    tagWUXRECORD* d = load(id);
    qvx::SetLongField(d, k::ABFDocPosCount, 1);
    std::string error;
    ASSERT_TRUE(dbBeginTrans(window()));
    ASSERT_TRUE(ktabf2::UpdateDocumentStatistics(window(), d, true, {}, &error)) << error;
    ASSERT_EQ(ktabf2::UpdateDocument(window(), d), ktabf2::DocWrite::kOk);
    ASSERT_TRUE(dbEndTrans(window()));

    EXPECT_EQ(SetRechnungNr(window(), load(id)), 1);
    qvx::RecordPtr moves(dbCreateOpenRecord(window(), nullptr, "*artbeweg", 3));
    ASSERT_TRUE(moves);
    std::vector<std::string> numbers;
    for (bool on = dbGetFirst(moves.get(), k::ArtBewegArtKey); on; on = dbGetNext(moves.get(), k::ArtBewegArtKey))
        numbers.push_back(qvx::TextField(moves.get(), k::ArtBewegDocNr));
    EXPECT_EQ(numbers, std::vector<std::string>{"R000001"});
}

}  // namespace
}  // namespace docnum_test
