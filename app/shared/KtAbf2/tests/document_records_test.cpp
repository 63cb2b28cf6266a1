// The document records on a company made from the shipped SKR 03 chart:
// new documents take distinct running ids and are their own order, are
// found by id and entry number, keep their positions in number and display
// order, and refuse a rewrite from a record read before another one's
// rewrite, in a company file and on the database server. Also what kinds,
// flags and surcharge ranges mean.
#include <gtest/gtest.h>

#include <string>

#include "KtAbf/surcharges.h"
#include "KtAbf2/tests/document_test.h"
#include "db/db.h"

namespace ktabf2::test {
namespace {

namespace k = ids::KtrWin;

// Runs three tables against the functions that classify document kinds, flag combinations and
// position types. None of them needs a company or a database, so this is a plain TEST.
TEST(DocumentKinds, CountersInvoiceKindsAndWhatTheFlagsDo)
{
    // A counter of 0 means the kind names no counter field here. It does not mark an invoice:
    // kSchlussrechnung, kAkontoforderung and kRapport have 0 as well and are not invoices.
    // kAuftrag and kNachtragsauftrag draw on the same counter.
    const struct {
        LONG kind;
        WORD counter;
        bool invoice;
    } kinds[] = {
        {doc_kind::kAngebot, k::FKAbfNrAngebot, false},   {doc_kind::kAuftrag, k::FKAbfNrAuftrag, false},
        {doc_kind::kLieferschein, k::FKAbfNrLS, false},   {doc_kind::kRechnung, 0, true},
        {doc_kind::kGutschrift, 0, true},                 {doc_kind::kRechnungLief, 0, true},
        {doc_kind::kStornorechnung, 0, true},             {doc_kind::kProformarechnung, k::FKAbfNrProforma, false},
        {doc_kind::kBarverkauf, 0, true},                 {doc_kind::kSammelrechnung, 0, true},
        {doc_kind::kSchlussrechnung, 0, false},           {doc_kind::kNachtragsauftrag, k::FKAbfNrAuftrag, false},
        {doc_kind::kAkontoforderung, 0, false},           {doc_kind::kRapport, 0, false},
    };
    for (const auto& c : kinds) {
        EXPECT_TRUE(IsDocKind(c.kind));
        EXPECT_EQ(DocKindCounter(c.kind), c.counter) << c.kind;
        EXPECT_EQ(DocKindIsInvoice(c.kind), c.invoice) << c.kind;
    }
    // The table above lists 14 kinds; -1 and 14 are refused as lying outside the range.
    EXPECT_FALSE(IsDocKind(-1));
    EXPECT_FALSE(IsDocKind(14));

    using namespace doc_flag;
    // In these rows only offers leave the statistics alone. Purchase prices are kept once
    // kRechnung, kStorno or kRueckrechnung is set. Commission needs kRechnung together with
    // kMitMengen or kStorno: kRechnung alone earns none, nor does kStorno | kMitMengen without
    // kRechnung.
    const struct {
        LONG flags;
        bool statistics, keepsPurchasePrice, commission;
    } flags[] = {
        {kAngebot, false, false, false},
        {kAuftrag | kMitMengen, true, false, false},
        {kLieferschein | kMitMengen, true, false, false},
        {kRechnung | kMitMengen, true, true, true},
        {kRechnung | kStorno, true, true, true},  // cancellation invoice
        {kRechnung, true, true, false},            // invoice that moves nothing
        {kStorno | kMitMengen, true, true, false},
        {kRueckrechnung, true, true, false},
        {kAngebot | kExtern, false, false, false},
    };
    for (const auto& c : flags) {
        EXPECT_EQ(DocTouchesStatistics(c.flags), c.statistics) << c.flags;
        EXPECT_EQ(DocKeepsPurchasePrices(c.flags), c.keepsPurchasePrice) << c.flags;
        EXPECT_EQ(DocEarnsCommission(c.flags), c.commission) << c.flags;
    }

    // Indexed by position type, so the order of the entries matters: type 2 is the discount and
    // type 9 the deduction. The loop runs to pos_type::kCount, so a new type needs its entry here
    // or the loop reads past the array.
    const PosInSums sums[] = {PosInSums::kYes, PosInSums::kNo,  PosInSums::kDiscount, PosInSums::kNo,
                              PosInSums::kNo,  PosInSums::kNo,  PosInSums::kYes,      PosInSums::kYes,
                              PosInSums::kNo,  PosInSums::kDeduction};
    for (LONG type = 0; type < pos_type::kCount; ++type) EXPECT_EQ(PosTypeInSums(type), sums[type]) << type;
    // A type beyond the table stays out of the sums.
    EXPECT_EQ(PosTypeInSums(10), PosInSums::kNo);
}

// A position of order 7 (or another) with number, group and article.
qvx::RecordPtr Position(tagWUXRECORD* like, LONG order, const char* nr, const char* group, const char* article)
{
    // The copy is only filled in memory and handed to SurchargeCovers; it is never stored, so
    // cases cannot affect each other.
    qvx::RecordPtr p(CreateDuplicateRecord(like));
    qvx::SetLongField(p.get(), k::ABFPosAuftragId, order);
    SetFieldValue(p.get(), k::ABFPosNr, nr);
    SetFieldValue(p.get(), k::ABFPosArtGrp, group);
    SetFieldValue(p.get(), k::ABFPosArtNr, article);
    return p;
}

// On a company file and on a company moved onto the test server.
class DocumentRecords : public DocumentTest, public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    // The test parameter picks where the company lives, so each TEST_P below runs unchanged
    // against both backends.
    bool onServer() const override { return GetParam() == qvx::fixture::Backend::Server; }
    // Stores a new document of the kind, date and entry number.
    LONG store(LONG kind, const char* erfNr, tagKDATE date, LONG order = 0)
    {
        // Uses the fixture's shared documents() record and leaves it on the new document. Clearing
        // it first keeps fields of the previous document out of this one.
        tagWUXRECORD* d = documents();
        ClearRecord(d);
        qvx::SetLongField(d, k::ABFDocVisType, kind);
        SetFieldValue(d, k::ABFDocErfNr, erfNr);
        SetFieldValue(d, k::ABFDocDatum, &date);
        // With the default 0 the document names no order, and StoreNewDocument then enters the new
        // document's own id.
        qvx::SetLongField(d, k::ABFDocAuftragId, order);
        EXPECT_TRUE(StoreNewDocument(window(), d)) << erfNr;
        // The id is not chosen here: StoreNewDocument writes it into the record, from where it is
        // read back.
        return qvx::LongField(d, k::ABFDocId);
    }
    // The caller chooses both the position number and the display place. The shared positions()
    // record stays filled afterwards, which the duplicate check in the first test relies on.
    void storePosition(LONG doc, LONG id, LONG sort, const char* text)
    {
        tagWUXRECORD* p = positions();
        ClearRecord(p);
        qvx::SetLongField(p, k::ABFPosDocId, doc);
        qvx::SetLongField(p, k::ABFPosId, id);
        qvx::SetLongField(p, k::ABFPosSortId, sort);
        SetFieldValue(p, k::ABFPosName1, text);
        EXPECT_TRUE(StorePosition(p)) << text;
    }
    // The first text lines of the positions as a visit gives them.
    template <class Visit>
    std::string texts(Visit visit, bool* ok = nullptr)
    {
        std::string all;
        // The visitor returns true for each row, so a false result comes from the visit itself,
        // such as when a position is missing. Each text is followed by a space, hence the trailing
        // one in the expected strings.
        const bool done = visit([&](tagWUXRECORD* p) {
            all += qvx::TextField(p, k::ABFPosName1) + " ";
            return true;
        });
        if (ok) *ok = done;
        return all;
    }
};

TEST_P(DocumentRecords, NewDocumentsTakeRunningIdsAndKeepTheirPositions)
{
    // Both stores share one transaction, so the second must already count the first one's
    // uncommitted id to arrive at order + 1.
    ASSERT_TRUE(dbBeginTrans(window()));
    const LONG order = store(doc_kind::kAuftrag, "A000001", ledger::test::Date(3, 2, year()));
    const LONG note = store(doc_kind::kLieferschein, "L000001", ledger::test::Date(4, 2, year()), order);
    ASSERT_TRUE(dbEndTrans(window()));
    EXPECT_GT(order, 0);
    EXPECT_EQ(note, order + 1);

    ASSERT_TRUE(FindDocument(documents(), order));
    EXPECT_EQ(qvx::LongField(documents(), k::ABFDocAuftragId), order) << "an order is its own order";
    EXPECT_EQ(qvx::LongField(documents(), k::ABFDocUsageCount), 1);
    ASSERT_TRUE(FindDocumentByErfNr(documents(), "L000001"));
    EXPECT_EQ(qvx::LongField(documents(), k::ABFDocId), note);
    EXPECT_EQ(qvx::LongField(documents(), k::ABFDocAuftragId), order);
    // L00000 is only the beginning of L000001; the search must match the whole number, not a
    // prefix.
    EXPECT_FALSE(FindDocumentByErfNr(documents(), "L00000"));
    EXPECT_FALSE(FindDocument(documents(), note + 1));

    // Numbers 1, 2, 3 get the display places 2, 3, 1. By number the texts read eins zwei drei, by
    // display order drei eins zwei, so the two visits cannot be mistaken for each other.
    storePosition(order, 1, 2, "eins");
    storePosition(order, 2, 3, "zwei");
    storePosition(order, 3, 1, "drei");
    storePosition(note, 1, 1, "geliefert");
    // The record still holds position 1 of the delivery note from the line before, so this stores
    // the same document and number again.
    EXPECT_FALSE(StorePosition(positions())) << "a position number is taken once";

    bool ok = false;
    // Builds the visit that texts() calls with its visitor. The inner lambda captures doc and
    // count by value because they are gone once the outer one has returned.
    auto byNumber = [&](LONG doc, LONG count) {
        return [this, doc, count](auto visit) { return VisitPositions(positions(), doc, count, visit); };
    };
    auto sorted = [&](LONG doc) {
        return [this, doc](auto visit) { return VisitPositionsSorted(positions(), doc, visit); };
    };
    EXPECT_EQ(texts(byNumber(order, 3), &ok), "eins zwei drei ");
    EXPECT_TRUE(ok);
    // Asking for 4 positions where 3 exist still hands over the three, then reports failure
    // through ok.
    EXPECT_EQ(texts(byNumber(order, 4), &ok), "eins zwei drei ");
    EXPECT_FALSE(ok) << "position 4 is missing";
    EXPECT_EQ(texts(sorted(order)), "drei eins zwei ");

    ASSERT_TRUE(FindPosition(positions(), order, 2));
    SetFieldValue(positions(), k::ABFPosName1, "zwo");
    ASSERT_TRUE(UpdatePosition(positions()));
    EXPECT_EQ(texts(byNumber(order, 3)), "eins zwo drei ");

    ASSERT_TRUE(DeletePositions(window(), order));
    EXPECT_EQ(texts(sorted(order)), "");
    EXPECT_EQ(texts(sorted(note)), "geliefert ") << "the other document keeps its positions";
}

TEST_P(DocumentRecords, ARewriteFromARecordReadBeforeAnotherRewriteIsRefused)
{
    const LONG id = store(doc_kind::kAngebot, "AN00001", ledger::test::Date(1, 3, year()));
    // Two separate records on the same document stand for two users who both read it at usage
    // count 1.
    qvx::RecordPtr mine = OpenDocuments(window(), 1), theirs = OpenDocuments(window(), 1);
    ASSERT_TRUE(FindDocument(mine.get(), id) && FindDocument(theirs.get(), id));

    // Each accepted rewrite raises the usage count: theirs takes it to 2 and later 3, mine to 4
    // after reading again. The refused one leaves both the stored row and its own record's count
    // untouched.
    SetFieldValue(theirs.get(), k::ABFDocBetreff1, "ihr Betreff");
    ASSERT_EQ(UpdateDocument(window(), theirs.get()), DocWrite::kOk);
    EXPECT_EQ(qvx::LongField(theirs.get(), k::ABFDocUsageCount), 2);

    SetFieldValue(mine.get(), k::ABFDocBetreff1, "mein Betreff");
    EXPECT_EQ(UpdateDocument(window(), mine.get()), DocWrite::kChanged);
    EXPECT_EQ(qvx::LongField(mine.get(), k::ABFDocUsageCount), 1);
    EXPECT_NE(DocWriteMessage(DocWrite::kChanged, mine.get()).find("Vorgang AN00001 wurde inzwischen"),
              std::string::npos);
    ASSERT_TRUE(FindDocument(documents(), id));
    EXPECT_EQ(qvx::TextField(documents(), k::ABFDocBetreff1), "ihr Betreff");
    // The refused rewrite gave its row lock back: the other record writes on.
    SetFieldValue(theirs.get(), k::ABFDocBetreff1, "ihr zweiter Betreff");
    // No new read is needed here, since the earlier rewrite had already brought this record's
    // count up to 2.
    ASSERT_EQ(UpdateDocument(window(), theirs.get()), DocWrite::kOk);

    // Read again, the rewrite goes through; a deleted document is refused.
    ASSERT_TRUE(FindDocument(mine.get(), id));
    SetFieldValue(mine.get(), k::ABFDocBetreff1, "mein Betreff");
    EXPECT_EQ(UpdateDocument(window(), mine.get()), DocWrite::kOk);
    ASSERT_TRUE(FindDocument(documents(), id));
    EXPECT_EQ(qvx::TextField(documents(), k::ABFDocBetreff1), "mein Betreff");
    EXPECT_EQ(qvx::LongField(documents(), k::ABFDocUsageCount), 4);
    ASSERT_TRUE(dbDeleteCurr(documents(), k::ABFDocId));
    // A deleted row gives the same result as a changed one, so callers cannot tell the two apart
    // by kChanged.
    EXPECT_EQ(UpdateDocument(window(), theirs.get()), DocWrite::kChanged);
}

TEST_P(DocumentRecords, DateKeyRunsNewestFirst)
{
    // Two documents share the later date and are stored with the higher number first. The expected
    // result matches neither the order of storing nor ascending entry numbers, so only the date
    // key can produce it.
    store(doc_kind::kAuftrag, "A000002", ledger::test::Date(5, 1, year()));
    store(doc_kind::kAuftrag, "A000003", ledger::test::Date(4, 1, year()));
    store(doc_kind::kAuftrag, "A000001", ledger::test::Date(5, 1, year()));
    std::string order;
    for (BOOL on = dbGetFirst(documents(), k::ABFDocDatumKey); on; on = dbGetNext(documents(), k::ABFDocDatumKey))
        order += qvx::TextField(documents(), k::ABFDocErfNr) + " ";
    EXPECT_EQ(order, "A000002 A000001 A000003 ");
}

TEST_P(DocumentRecords, TaxBucketsAndSurchargeRangesSurviveTheStore)
{
    DocTaxBuckets buckets;
    // Unused buckets carry kNoTaxKey from the start, and bucket 2 must still read that way after
    // the store.
    EXPECT_EQ(buckets.keys[0], kNoTaxKey);
    buckets.keys[0] = 1;
    buckets.rates[0] = Currency(7);
    buckets.net[0] = Currency(100);
    buckets.tax[0] = Currency(7);
    buckets.keys[1] = 3;
    buckets.rates[1] = Currency(19);
    buckets.net[1] = Currency(200);
    buckets.tax[1] = Currency(38);
    tagWUXRECORD* d = documents();
    ClearRecord(d);
    WriteTaxBuckets(d, buckets);
    ASSERT_TRUE(StoreNewDocument(window(), d));
    const LONG id = qvx::LongField(d, k::ABFDocId);
    // Emptying the record first makes sure that the values checked below come from the stored row
    // and not from memory. The id is saved before because clearing wipes it.
    ClearRecord(d);
    ASSERT_TRUE(FindDocument(d, id));
    const DocTaxBuckets read = ReadTaxBuckets(d);
    EXPECT_EQ(read.keys[1], 3);
    EXPECT_EQ(read.keys[2], kNoTaxKey);
    EXPECT_EQ(read.tax[1], Currency(38));
    EXPECT_EQ(read.net[0], Currency(100));
    EXPECT_EQ(read.rates[1], Currency(19));

    // A surcharge on positions 2 to 2.10 of its order, through the store.
    tagWUXRECORD* p = positions();
    ClearRecord(p);
    qvx::SetLongField(p, k::ABFPosDocId, id);
    qvx::SetLongField(p, k::ABFPosId, 1);
    qvx::SetLongField(p, k::ABFPosType, pos_type::kZuschlag);
    qvx::SetLongField(p, k::ABFPosAuftragId, id);
    // The range is written with order id 0, yet is read back with the document's id: the order
    // comes from ABFPosAuftragId, set just above, and writing the range must not overwrite it.
    WriteSurchargeRange(p, {0, ktabf::kZuschlPosition, "2", "2.10"});
    ASSERT_TRUE(StorePosition(p));
    ClearRecord(p);
    ASSERT_TRUE(FindPosition(p, id, 1));
    const SurchargeRange range = ReadSurchargeRange(p);
    EXPECT_EQ(range.orderId, id);
    EXPECT_EQ(range.kind, ktabf::kZuschlPosition);
    EXPECT_EQ(range.from, "2");
    EXPECT_EQ(range.to, "2.10");
}

// Runs each DocumentRecords test once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, DocumentRecords,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const auto& info) { return qvx::fixture::BackendName(info.param); });

TEST(SurchargeRanges, CoverThePositionsOfTheirOrderWithinTheBounds)
{
    // Declared before the records so that it is destroyed after them.
    qvx::fixture::FixtureCompany company({.libraries = {"KtUtils"}});
    qvx::RecordPtr like(dbCreateOpenRecord(company.window(), nullptr, "*ABFPos", 3));
    ASSERT_TRUE(like);
    // Position numbers compare part by part: 2.9 lies within 2 to 2.10 because 9 is below 10,
    // while 2.11 lies outside. Groups ignore case and include the upper bound, so c falls in B to
    // C. An empty bound is open on that side only: M099 passes up to M100, but 1.5 is still below
    // 2.
    const struct {
        SurchargeRange range;
        LONG order;
        const char *nr, *group, *article;
        bool covered;
    } cases[] = {
        {{7, ktabf::kZuschlPosition, "", ""}, 7, "12", "", "", true},  // open bounds: every position
        {{7, ktabf::kZuschlPosition, "", ""}, 8, "12", "", "", false},  // of another order
        {{7, ktabf::kZuschlPosition, "2", "2.10"}, 7, "2.9", "", "", true},
        {{7, ktabf::kZuschlPosition, "2", "2.10"}, 7, "2.11", "", "", false},
        {{7, ktabf::kZuschlPosition, "2", ""}, 7, "1.5", "", "", false},
        {{7, ktabf::kZuschlGruppe, "B", "C"}, 7, "1", "c", "", true},
        {{7, ktabf::kZuschlGruppe, "B", "C"}, 7, "1", "D", "", false},
        {{7, ktabf::kZuschlArtikel, "", "M100"}, 7, "1", "", "M099", true},
        {{7, ktabf::kZuschlArtikel, "", "M100"}, 7, "1", "", "M101", false},
        {{7, 5, "", ""}, 7, "1", "", "", false},  // unknown kind
    };
    for (const auto& c : cases) {
        qvx::RecordPtr p = Position(like.get(), c.order, c.nr, c.group, c.article);
        EXPECT_EQ(SurchargeCovers(c.range, p.get()), c.covered)
            << c.range.kind << " " << c.range.from << ".." << c.range.to << " " << c.nr << c.group << c.article;
    }
}

}  // namespace
}  // namespace ktabf2::test
