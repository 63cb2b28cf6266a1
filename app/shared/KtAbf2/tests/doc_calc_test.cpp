// The calculation on the records of a stored document, driven as a caller
// that stores a document drives it: three passes by position number with
// each position stored after the call, the finish, posting amounts from
// the last position down, the rests added; and the messages it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KtAbf/article_record.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/doc_calc.h"
#include "KtAbf2/tests/document_test.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "utils/msgbox.h"

namespace ktabf2::test {
namespace doccalc_records {

namespace k = ids::KtrWin;

Currency Money(const char* text)
{
    tagCY v;
    EXPECT_TRUE(atocurr(text, &v, 1)) << text;
    return Currency(v);
}

std::string Text(const Currency& c) { return c.ToStr(2, 0); }

std::vector<std::string> Shown()
{
    std::vector<std::string> texts;
    for (const auto& m : qvx::HeadlessMessages().shown()) texts.push_back(m.plain);
    return texts;
}

// A position as the document window leaves it before the calculation.
struct Row {
    LONG type;
    const char* total;  // ABFPosGPreis = ABFPosGPreisEnd; the percent of surcharge and subtotal rows
    LONG taxKey = 0;
    const char* rate = "0";
    LONG options = 0;
    const char* quantity = "1";
    const char* purchase = "0";
    const char* article = "";
};

class DocCalcOnRecords : public DocumentTest {
protected:
    // An article as the article list stores a new one: its defaults, then
    // its mean purchase price.
    void storeArticle(const char* number, const char* purchase)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        ArtInitRecord(window(), r.get());
        SetFieldValue(r.get(), k::ArtNr, number);
        SetFieldValue(r.get(), k::ArtName1, "Artikel");
        qvx::SetMoneyField(r.get(), k::ArtEkQuer, Money(purchase));
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }

    // Stores a document of the kind with the rows as positions 1..n.
    qvx::RecordPtr store(LONG kind, LONG flags, const std::vector<Row>& rows,
                         const std::function<void(tagWUXRECORD*)>& header = {})
    {
        qvx::RecordPtr d = OpenDocuments(window(), 1);
        ClearRecord(d.get());
        qvx::SetLongField(d.get(), k::ABFDocVisType, kind);
        qvx::SetLongField(d.get(), k::ABFDocType, flags);
        qvx::SetLongField(d.get(), k::ABFDocPosCount, LONG(rows.size()));
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(d.get(), k::ABFDocDatum, &today);
        // The company's own currency, in which its customers are billed.
        int currency = -1;
        EXPECT_TRUE(KtGetAbfStatWaehrung(window(), &currency));
        qvx::SetLongField(d.get(), k::ABFDocWaehrungIdx, currency);
        if (header) header(d.get());
        EXPECT_TRUE(StoreNewDocument(window(), d.get()));
        const LONG id = qvx::LongField(d.get(), k::ABFDocId);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            tagWUXRECORD* p = positions();
            ClearRecord(p);
            const LONG n = LONG(i + 1);
            qvx::SetLongField(p, k::ABFPosDocId, id);
            qvx::SetLongField(p, k::ABFPosId, n);
            qvx::SetLongField(p, k::ABFPosAuftragId, id);
            qvx::SetLongField(p, k::ABFPosSortId, n);
            qvx::SetLongField(p, k::ABFPosType, row.type);
            SetFieldValue(p, k::ABFPosNr, std::to_string(n).c_str());
            qvx::SetLongField(p, k::ABFPosUStIdx, row.taxKey);
            qvx::SetMoneyField(p, k::ABFPosUStSatz, Money(row.rate));
            qvx::SetLongField(p, k::ABFPosArtOption, row.options);
            qvx::SetMoneyField(p, k::ABFPosEkPreis, Money(row.purchase));
            SetFieldValue(p, k::ABFPosArtNr, row.article);
            if (row.type == pos_type::kZuschlag || row.type == pos_type::kZwischensumme) {
                qvx::SetMoneyField(p, k::ABFPosMenge, Money(row.total));
                SetFieldValue(p, k::ABFPosName2, ktabf::EncodeRange("", "").c_str());
            } else {
                qvx::SetMoneyField(p, k::ABFPosMenge, Money(row.quantity));
                qvx::SetMoneyField(p, k::ABFPosGPreis, Money(row.total));
                qvx::SetMoneyField(p, k::ABFPosGPreisEnd, Money(row.total));
            }
            EXPECT_TRUE(StorePosition(p)) << "position " << n;
        }
        EXPECT_TRUE(FindDocument(d.get(), id));
        return d;
    }

    // The three passes over the stored positions; false when one failed.
    bool passes(DocCalcState* state, tagWUXRECORD* d)
    {
        const LONG id = qvx::LongField(d, k::ABFDocId), count = qvx::LongField(d, k::ABFDocPosCount);
        for (int pass = 1; pass <= 3; ++pass) {
            const bool visited = VisitPositions(positions(), id, count, [&](tagWUXRECORD* p) {
                if (pass == 3 && qvx::LongField(p, k::ABFPosType) == pos_type::kBerechnet) return true;
                return DocCalc_NextPosition(p, qvx::LongField(p, k::ABFPosId), state) && UpdatePosition(p);
            });
            if (!visited) return false;
            if (pass < 3 && !DocCalc_NextPass(state)) return false;
        }
        return true;
    }

    // Posting amounts from the last position to the first, then the rests.
    void post(DocCalcState* state, tagWUXRECORD* d)
    {
        const LONG id = qvx::LongField(d, k::ABFDocId);
        for (LONG n = qvx::LongField(d, k::ABFDocPosCount); n >= 1; --n) {
            ASSERT_TRUE(FindPosition(positions(), id, n));
            EXPECT_EQ(DocCalc_SetBuchBetrag(positions(), n, state), 1);
            ASSERT_TRUE(UpdatePosition(positions()));
        }
        LONG n = 0;
        tagCY net{}, tax{};
        while (DocCalc_RundungsRest(&n, &net, &tax, state)) {
            ASSERT_TRUE(FindPosition(positions(), id, n));
            for (const auto& [field, rest] : {std::pair{k::ABFPosBuchNetto, net}, std::pair{k::ABFPosRoherloes, net},
                                              std::pair{k::ABFPosBuchSteuer, tax}})
                qvx::SetMoneyField(positions(), field, qvx::MoneyField(positions(), field) + Currency(rest));
            ASSERT_TRUE(UpdatePosition(positions()));
        }
    }

    // A stored document calculated whole and stored again, as a caller that
    // stores it leaves it.
    qvx::RecordPtr calculated(LONG kind, LONG flags, const std::vector<Row>& rows,
                              const std::function<void(tagWUXRECORD*)>& header = {})
    {
        qvx::RecordPtr d = store(kind, flags, rows, header);
        DocCalcState* state = DocCalc_New(window(), d.get());
        EXPECT_TRUE(state && passes(state, d.get()));
        EXPECT_EQ(DocCalc_Finish(d.get(), state), 1);
        post(state, d.get());
        EXPECT_EQ(DocCalc_Delete(state), 1);
        EXPECT_EQ(UpdateDocument(window(), d.get()), DocWrite::kOk);
        return d;
    }

    tagWUXRECORD* position(tagWUXRECORD* d, LONG n)
    {
        EXPECT_TRUE(FindPosition(positions(), qvx::LongField(d, k::ABFDocId), n));
        return positions();
    }
    static std::string money(const tagWUXRECORD* r, WORD field) { return Text(qvx::MoneyField(r, field)); }
    static std::string element(const tagWUXRECORD* r, WORD vector, int i)
    {
        tagCY v{};
        GetVectorFieldValue(r, vector, i, &v);
        return Text(Currency(v));
    }
};

// An order: 2 pieces of an article for a discountable 100.10 at 19 %
// (entered at a purchase price of 30, the article's mean price is now 25),
// a fixed 50 (bought at 20) at 7 %, a subtotal of 10 %, a surcharge of 5 %
// on both, a text row.
TEST_F(DocCalcOnRecords, AnOrderIsCalculatedIntoItsRecords)
{
    storeArticle("A-1", "25");
    qvx::RecordPtr d = calculated(doc_kind::kAuftrag, doc_flag::kAuftrag | doc_flag::kMitMengen,
                                  {{pos_type::kNormal, "100.10", 3, "19", ktabf::kOptionDiscount, "2", "30", "A-1"},
                                   {pos_type::kManuell, "50", 2, "7", 0, "1", "20"},
                                   {pos_type::kZwischensumme, "10"},
                                   {pos_type::kZuschlag, "5", 3, "19"},
                                   {pos_type::kText, "999"}});
    EXPECT_TRUE(Shown().empty()) << Shown()[0];

    // The block: 150.10 of which 100.10 discountable; 10 % = 10.01, its tax
    // 10.01 x 19 % = 1.90.
    tagWUXRECORD* subtotal = position(d.get(), 3);
    EXPECT_EQ(element(subtotal, k::ABFPosVkPreis, 0), "150,10");
    EXPECT_EQ(element(subtotal, k::ABFPosVkPreis, 1), "100,10");
    EXPECT_EQ(element(subtotal, k::ABFPosVkPreis, 2), "19,02");
    EXPECT_EQ(money(subtotal, k::ABFPosGPreis), "-10,01");
    EXPECT_EQ(element(subtotal, k::ABFPosVkRabatt, 2), "-1,90");
    // 5 % of 150.10 = 7.505 -> 7.51.
    tagWUXRECORD* surcharge = position(d.get(), 4);
    EXPECT_EQ(money(surcharge, k::ABFPosEPreis), "150,10");
    EXPECT_EQ(money(surcharge, k::ABFPosGPreis), "7,51");
    EXPECT_EQ(money(surcharge, k::ABFPosBuchSteuer), "1,43");

    // Key 2: 50 + 3.50. Key 3: 100.10 - 10.01 + 7.51 = 97.60, tax 18.544.
    const DocTaxBuckets buckets = ReadTaxBuckets(d.get());
    EXPECT_EQ(buckets.keys[0], 2);
    EXPECT_EQ(buckets.keys[1], 3);
    EXPECT_EQ(buckets.keys[2], kNoTaxKey);
    EXPECT_EQ(element(d.get(), k::ABFDocSummeNetto, 1), "97,60");
    EXPECT_EQ(element(d.get(), k::ABFDocSummeSteuer, 1), "18,54");
    EXPECT_EQ(element(d.get(), k::ABFDocSteuerSatz, 0), "7,00");
    EXPECT_EQ(money(d.get(), k::ABFDocNetto), "147,60");
    EXPECT_EQ(money(d.get(), k::ABFDocSteuer), "22,04");
    EXPECT_EQ(money(d.get(), k::ABFDocSumme), "169,64");
    EXPECT_EQ(money(d.get(), k::ABFDocBuchSumme), "169,64");

    // Position 1 posts 90.09 with 17.12 tax, less the rest of key 3's tax
    // (18.54 - 17.12 - 1.43 = -0.01); its gross profit 90.09 - 2 x 25.
    tagWUXRECORD* first = position(d.get(), 1);
    EXPECT_EQ(money(first, k::ABFPosBuchNetto), "90,09");
    EXPECT_EQ(money(first, k::ABFPosBuchSteuer), "17,11");
    EXPECT_EQ(money(first, k::ABFPosEkPreis), "25,00");
    EXPECT_EQ(money(first, k::ABFPosRoherloes), "40,09");
    EXPECT_TRUE(FieldValueIsNull(first, k::ABFPosProvision)) << "an order earns no commission";
    tagWUXRECORD* second = position(d.get(), 2);
    EXPECT_EQ(money(second, k::ABFPosBuchNetto), "50,00");
    EXPECT_EQ(money(second, k::ABFPosRoherloes), "30,00");
    EXPECT_EQ(money(position(d.get(), 5), k::ABFPosBuchNetto), "0,00");
}

TEST_F(DocCalcOnRecords, TheMessagesOfACalculation)
{
    // A target of 20 lies below the fixed 50.
    qvx::RecordPtr d = store(
        doc_kind::kAuftrag, doc_flag::kAuftrag,
        {{pos_type::kManuell, "100", 3, "19", ktabf::kOptionDiscount}, {pos_type::kManuell, "50", 3, "19"}},
        [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::ABFDocSummeVorgabe, Currency(20)); });
    DocCalcState* state = DocCalc_New(window(), d.get());
    ASSERT_TRUE(passes(state, d.get()));
    EXPECT_EQ(DocCalc_Finish(d.get(), state), 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Der Endrabatt übersteigt die Summe der rabattierbaren Artikel.\nDer Endrabatt wurde "
                           "zurückgesetzt!"});
    EXPECT_EQ(money(d.get(), k::ABFDocSummeVorgabe), "0,00");
    EXPECT_EQ(money(d.get(), k::ABFDocNetto), "150,00");
    // What a print reads after the finish: net and tax per bucket, key and rate.
    tagCY nets[kDocTaxBuckets], taxes[kDocTaxBuckets], rates[kDocTaxBuckets];
    LONG keys[kDocTaxBuckets];
    EXPECT_EQ(DocCalc_GetSum(nets, taxes, FALSE, state), 1);
    EXPECT_EQ(DocCalc_GetUSt(rates, keys, state), 1);
    EXPECT_EQ(Text(Currency(nets[0])), "150,00");
    EXPECT_EQ(Text(Currency(taxes[0])), "28,50");
    EXPECT_EQ(keys[0], 3);
    EXPECT_EQ(keys[1], kNoTaxKey);
    EXPECT_EQ(Text(Currency(rates[0])), "19,00");
    EXPECT_EQ(DocCalc_NextPass(state), 0) << "a fourth pass";
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_NE(Shown()[1].find("Zu viele Passes bei DocCalc!"), std::string::npos) << Shown()[1];
    DocCalc_Delete(state);
}

// A final invoice with ten tax keys deducts down payments: one on an
// eleventh key is refused with its message; one on a key of its own gives
// the deduction row the net and tax of the 119 received.
TEST_F(DocCalcOnRecords, AFinalInvoiceDeductsADownPayment)
{
    const auto received = [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::ABFDocRoherloes, Currency(119)); };
    qvx::RecordPtr elsewhere = calculated(doc_kind::kAkontoforderung, 0, {{pos_type::kManuell, "100", 42, "19"}},
                                          received);
    qvx::RecordPtr request = calculated(doc_kind::kAkontoforderung, 0, {{pos_type::kManuell, "100", 3, "19"}},
                                        received);
    std::vector<Row> rows;
    for (LONG key = 1; key <= 10; ++key) rows.push_back({pos_type::kManuell, "10", key, "19"});
    rows.push_back({pos_type::kBerechnet, "0"});
    qvx::RecordPtr invoice = store(doc_kind::kSchlussrechnung, doc_flag::kRechnung, rows);
    DocCalcState* state = DocCalc_New(window(), invoice.get());
    ASSERT_TRUE(passes(state, invoice.get()));
    DocCalc_Finish(invoice.get(), state);

    tagWUXRECORD* row = position(invoice.get(), 11);
    EXPECT_EQ(DocCalc_NextRechnung(row, elsewhere.get(), state), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Zu viele Steuersätze im Vorgang"});
    EXPECT_EQ(DocCalc_NextRechnung(row, request.get(), state), 1);
    EXPECT_EQ(money(row, k::ABFPosBuchNetto), "100,00");
    EXPECT_EQ(money(row, k::ABFPosBuchSteuer), "19,00");
    ASSERT_TRUE(UpdatePosition(row));
    DocCalc_Finish(invoice.get(), state);
    // 100 net and 19 tax over the ten keys, less the down payment.
    EXPECT_EQ(money(invoice.get(), k::ABFDocNetto), "0,00");
    EXPECT_EQ(money(invoice.get(), k::ABFDocSteuer), "0,00");
    EXPECT_EQ(money(invoice.get(), k::ABFDocBuchSumme), "119,00");
    // Posting amounts leave the deduction row as the deduction wrote it.
    post(state, invoice.get());
    row = position(invoice.get(), 11);
    EXPECT_EQ(money(row, k::ABFPosBuchNetto), "100,00");
    EXPECT_EQ(money(row, k::ABFPosBuchSteuer), "19,00");
    DocCalc_Delete(state);
}

}  // namespace doccalc_records
}  // namespace ktabf2::test
