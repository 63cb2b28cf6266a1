// Posting invoices and credit notes made through the document interface on
// a company from the shipped SKR 03 chart, read back through the ledger's
// own cursors: one revenue group gives a receivable against its revenue
// account, two groups a receivable against "*"; a text row needs no revenue
// account; groups of one revenue account share its line; a missing revenue
// account is made with its name; a credit note posts on the other sides as
// a reversal; the posting period follows the open periods; without a ledger
// link or a total everything but the ledger posting is written; posting
// needs its right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docpost_test {
namespace {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using ktabf2::test::Text;

// Articles of revenue groups 1 and 5 (KABEL-10 is of group 0).
constexpr char kPlug[] = "STECKER";
constexpr char kLamp[] = "LEUCHTE";

struct Line {
    const char* article;  // the text of a text row
    int quantity;
    LONG type = pos::kNormal;
};

class DocumentPosting : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        ktabf2::test::StoreArticle(window(), kPlug, "Stecker", Currency(10), 1);
        ktabf2::test::StoreArticle(window(), kLamp, "Leuchte", Currency(40), 5);
    }

    // Commits a document of free lines (an order, or a credit note of its
    // own); its id.
    LONG commitFree(LONG docKind, const std::vector<Line>& lines, tagKDATE date)
    {
        Doc d = records();
        EXPECT_TRUE(create(d, docKind, 0, date));
        for (const Line& l : lines) {
            tagCY quantity = Currency(l.quantity).Cy();
            EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, l.type, nullptr, l.article, nullptr, nullptr, &quantity, 0,
                                          nullptr))
                << l.article;
        }
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    bool create(Doc& d, LONG docKind, LONG orderId, tagKDATE date)
    {
        return ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, orderId, kCustomer, &date, 1,
                            &d.handle) != 0;
    }
    // An order of the lines and its invoice of every line as ordered,
    // numbered as its final print numbers it; the invoice's id.
    LONG invoice(const std::vector<Line>& lines, tagKDATE date = {})
    {
        if (!date.year) date = today_;
        const LONG order = commitFree(kind::kAuftrag, lines, date);
        Doc d = records();
        EXPECT_TRUE(create(d, kind::kRechnung, order, date));
        for (LONG i = 1; i <= LONG(lines.size()); ++i)
            EXPECT_TRUE(
                ABFDocAddPosition(d.handle, i, 0, nullptr, lines[i - 1].article, nullptr, nullptr, nullptr, 0, nullptr));
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return numbered(id);
    }
    LONG numbered(LONG id)
    {
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id));
        EXPECT_EQ(SetRechnungNr(window(), documents()), 1);
        return id;
    }
    // Posts the stored document through the fixture's record, which then
    // holds it as posted.
    LONG post(LONG id)
    {
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id));
        return BuchSingleDoc(window(), documents(), nullptr);
    }
    LONG field(WORD id) { return qvx::LongField(documents(), id); }
    bool flag(WORD id) { return !FieldValueIsNull(documents(), id); }

    // The posting as the ledger's export reads it: its header (accounts,
    // voucher, text, tax side, period), then its lines.
    std::string posting(DWORD number)
    {
        std::string error, out;
        HDATEVREAD cursor = nullptr;
        EXPECT_EQ(BuchungReadOpenDATEV(window(), &error, &cursor), 1) << error;
        ktfibu::DatevHeader h;
        if (BuchungReadHauptDATEV(cursor, number, &h, &error)) {
            out = h.konto + " " + h.gegenKonto + " " + h.belegNr + " " + h.text + " " + h.stSeite + " " +
                  std::to_string(PeriodeGetPeriode(h.periode)) + "/" + std::to_string(PeriodeGetJahr(h.periode)) +
                  "\n";
            ktfibu::DatevLine l;
            for (bool on = BuchungReadFirstNebenDATEV(cursor, number, &l, &error); on;
                 on = BuchungReadNextNebenDATEV(cursor, &l, &error))
                out += l.konto + " " + l.gegenKonto + " " + Text(l.soll) + " " + Text(l.haben) + " " +
                       std::to_string(l.stSchl) + " " + Text(l.stBetrag) + "\n";
        }
        BuchungReadCloseDATEV(cursor);
        return out;
    }
    // Whether the period holds any posting.
    bool anyPosting(PERIODE period)
    {
        std::string error;
        HDATEVREAD cursor = nullptr;
        EXPECT_EQ(BuchungReadOpenDATEV(window(), &error, &cursor), 1) << error;
        ktfibu::DatevHeader h;
        const bool found = BuchungReadFirstHauptDATEV(cursor, period, &h, &error) != 0;
        BuchungReadCloseDATEV(cursor);
        return found;
    }
    // The reversal mark of the posting's header.
    bool reversal(DWORD number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtFibu"), "$bBuchung", 3));
        if (!r) return false;
        qvx::SetLongField(r.get(), ids::KtFibu::BuchBuchungsNr, LONG(number));
        EXPECT_TRUE(dbFind(r.get(), ids::KtFibu::BuchBuchungsNr)) << number;
        return !FieldValueIsNull(r.get(), ids::KtFibu::BuchGeneralUm);
    }
    // The customer's open item of the number: gross and rest, "" when none.
    std::string openItem(const char* number)
    {
        ktfibu::OpoDetails item;
        if (!GetOpo(window(), kCustomer, number, &item)) return "";
        return Text(item.brutto) + " " + Text(item.rest);
    }
    // The document's rows of the invoice-out journal and the daily turnover
    // list: kind, number, customer and the first tax bucket.
    std::string journals(LONG id)
    {
        const struct {
            const char* table;
            WORD id, kind, number, customer, net, key, tax;
        } tables[] = {
            {"*RABuch", k::RADocId, k::RADocVisType, k::RADocErfNr, k::RADocKundenNr, k::RADocSummeNetto,
             k::RADocIndexSteuer, k::RADocSummeSteuer},
            {"*TUBuch", k::TUDocId, k::TUDocVisType, k::TUDocErfNr, k::TUDocKundenNr, k::TUDocSummeNetto,
             k::TUDocIndexSteuer, k::TUDocSummeSteuer},
        };
        std::string out;
        for (const auto& t : tables) {
            qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, t.table, 3));
            EXPECT_TRUE(r) << t.table;
            if (!r) continue;
            qvx::SetLongField(r.get(), t.id, id);
            if (!dbFind(r.get(), t.id)) continue;
            out += std::string(t.table + 1);
            out += " " + std::to_string(qvx::LongField(r.get(), t.kind));
            out += " " + qvx::TextField(r.get(), t.number);
            out += " " + qvx::TextField(r.get(), t.customer);
            // The buckets are vectors: their first elements.
            tagCY net{}, tax{};
            LONG key = 0;
            GetVectorFieldValue(r.get(), t.net, 0, &net);
            GetVectorFieldValue(r.get(), t.key, 0, &key);
            GetVectorFieldValue(r.get(), t.tax, 0, &tax);
            out += " " + Text(net) + " " + std::to_string(key) + " " + Text(tax) + "\n";
        }
        return out;
    }
    // The article statistics: article, quantity and revenue, a row a line.
    std::string articleStatistics()
    {
        std::string out;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 3));
        for (bool on = dbGetFirst(r.get(), k::ArtKeyArtikel); on; on = dbGetNext(r.get(), k::ArtKeyArtikel))
            out += qvx::TextField(r.get(), k::ArtStatNr) + " " + Text(qvx::MoneyField(r.get(), k::ArtStatMenge)) + " " +
                   Text(qvx::MoneyField(r.get(), k::ArtStatUmsatz)) + "\n";
        return out;
    }
    tagKDATE lastSale()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, kCustomer);
        EXPECT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        return qvx::FieldValue<tagKDATE>(r.get(), k::PersKtoLetzterUmsatz);
    }
    // The structure of revenue accounts, as the constants dialog stores it.
    void setRevenueStructure(LONG structure)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        qvx::SetLongField(constants, k::FKAbfErlKtoAufbau, structure);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }
    std::string accountName(const char* number)
    {
        std::string name;
        return ktmain2::SachKtoBezeichnung(window(), number, &name) ? name : "(fehlt)";
    }
    std::string lastMessage()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
    static bool sameDay(const tagKDATE& a, const tagKDATE& b) { return DateCmp(&a, &b) == 0; }
    PERIODE thisPeriod() const { return MakePeriode(today_.month, today_.year); }
};

TEST_F(DocumentPosting, OneRevenueGroupGivesReceivableAgainstItsRevenueAccount)
{
    const LONG id = invoice({{kArticle, 2}});
    ASSERT_EQ(post(id), 1) << lastMessage();

    EXPECT_TRUE(flag(k::ABFDocOptGebucht));
    const DWORD number = DWORD(field(k::ABFDocBuchungsNr));
    EXPECT_EQ(PERIODE(field(k::ABFDocBuchPeriode)), thisPeriod());
    EXPECT_TRUE(flag(k::ABFDocOptFertig));
    EXPECT_TRUE(sameDay(qvx::FieldValue<tagKDATE>(documents(), k::ABFDocFertigDatum), today_));
    ASSERT_TRUE(ktabf2::FindDocument(documents(), id));
    EXPECT_TRUE(flag(k::ABFDocOptGebucht)) << "stored";

    const std::string period = std::to_string(today_.month) + "/" + std::to_string(today_.year);
    EXPECT_EQ(posting(number), "D000001 S840000 R000001 Rechnungsausgang R000001 H " + period + "\n" +
                                   "S140000 S840000 29,75 0,00 0 0,00\n"
                                   "S840000 S140000 0,00 25,00 1 4,75\n"
                                   "S177600 S140000 0,00 4,75 0 0,00\n");
    EXPECT_FALSE(reversal(number));
    EXPECT_EQ(openItem("R000001"), "29,75 29,75");
    EXPECT_EQ(journals(id), "RABuch 3 R000001 D000001 25,00 1 4,75\nTUBuch 3 R000001 D000001 25,00 1 4,75\n");
    EXPECT_EQ(articleStatistics(), "KABEL-10 2,00 25,00\n");
    EXPECT_TRUE(sameDay(lastSale(), today_));
}

// The text row carries revenue group 0 and tax key 0, for which the tax
// table has no revenue account: it must not be looked up.
TEST_F(DocumentPosting, TwoRevenueGroupsGiveReceivableAgainstSeveralAndMadeRevenueAccounts)
{
    const LONG id = invoice({{kPlug, 3}, {"Montage vor Ort", 0, pos::kText}, {kLamp, 1}});
    ASSERT_EQ(post(id), 1) << lastMessage();

    const std::string period = std::to_string(today_.month) + "/" + std::to_string(today_.year);
    EXPECT_EQ(posting(DWORD(field(k::ABFDocBuchungsNr))),
              "D000001 S DIV R000001 Rechnungsausgang R000001 H " + period + "\n" +
                  "S140000 * 83,30 0,00 0 0,00\n"
                  "S840010 S140000 0,00 30,00 1 5,70\n"
                  "S840050 S140000 0,00 40,00 1 7,60\n"
                  "S177600 S140000 0,00 13,30 0 0,00\n");
    EXPECT_EQ(openItem("R000001"), "83,30 83,30");
    EXPECT_EQ(accountName("S840010"), "*** Erlöse Steuersatz 1 Erlöscode 1");
    EXPECT_EQ(accountName("S840050"), "*** Erlöse Steuersatz 1 Erlöscode 5");
    EXPECT_EQ(articleStatistics(), "LEUCHTE 1,00 40,00\nSTECKER 3,00 30,00\n");
}

// The account takes the group's units digit: groups 1 and 11 share one
// revenue account and so one revenue line.
TEST_F(DocumentPosting, GroupsOfOneRevenueAccountShareItsLine)
{
    ktabf2::test::StoreArticle(window(), "KLEMME", "Klemme", Currency(5), 11);
    const LONG id = invoice({{kPlug, 1}, {"KLEMME", 2}});
    ASSERT_EQ(post(id), 1) << lastMessage();

    const std::string period = std::to_string(today_.month) + "/" + std::to_string(today_.year);
    EXPECT_EQ(posting(DWORD(field(k::ABFDocBuchungsNr))),
              "D000001 S840010 R000001 Rechnungsausgang R000001 H " + period + "\n" +
                  "S140000 S840010 23,80 0,00 0 0,00\n"
                  "S840010 S140000 0,00 20,00 1 3,80\n"
                  "S177600 S140000 0,00 3,80 0 0,00\n");
}

TEST_F(DocumentPosting, CreditNotePostsTheOtherSidesAsReversal)
{
    const LONG id = numbered(commitFree(kind::kGutschrift, {{kArticle, 1}}, today_));
    ASSERT_EQ(post(id), 1) << lastMessage();

    const DWORD number = DWORD(field(k::ABFDocBuchungsNr));
    const std::string period = std::to_string(today_.month) + "/" + std::to_string(today_.year);
    EXPECT_EQ(posting(number), "D000001 S840000 R000001 Gutschrift R000001 zu Rechnung  S " + period + "\n" +
                                   "S140000 S840000 0,00 14,88 0 0,00\n"
                                   "S840000 S140000 12,50 0,00 1 2,38\n"
                                   "S177600 S140000 2,38 0,00 0 0,00\n");
    EXPECT_TRUE(reversal(number));
    EXPECT_EQ(openItem("R000001"), "-14,88 -14,88");
    EXPECT_EQ(journals(id), "RABuch 4 R000001 D000001 12,50 1 2,38\nTUBuch 4 R000001 D000001 12,50 1 2,38\n");
    EXPECT_EQ(articleStatistics(), "KABEL-10 -1,00 -12,50\n");
    EXPECT_TRUE(flag(k::ABFDocOptFertig)) << "a credit note of its own is its own order";
}

TEST_F(DocumentPosting, DocumentsOutsideTheOpenPeriodsGoToTheFirstOrAreRefused)
{
    const LONG early = invoice({{kArticle, 1}}, tagKDATE{15, 12, WORD(today_.year - 1)});
    ASSERT_EQ(post(early), 1) << lastMessage();
    EXPECT_EQ(PERIODE(field(k::ABFDocBuchPeriode)), MakePeriode(1, today_.year));
    EXPECT_TRUE(anyPosting(MakePeriode(1, today_.year)));

    const std::string before = journals(early) + articleStatistics();
    const LONG late = invoice({{kArticle, 1}}, tagKDATE{15, 1, WORD(today_.year + 1)});
    EXPECT_EQ(post(late), 0);
    EXPECT_EQ(lastMessage(), "Das Buchungsjahr " + std::to_string(today_.year + 1) +
                                 " ist noch nicht angelegt.\nDer Vorgang kann nicht gebucht werden.");
    ASSERT_TRUE(ktabf2::FindDocument(documents(), late));
    EXPECT_FALSE(flag(k::ABFDocOptGebucht));
    EXPECT_EQ(field(k::ABFDocBuchungsNr), 0);
    EXPECT_EQ(journals(late), "");
    EXPECT_EQ(journals(early) + articleStatistics(), before) << "the failed posting is rolled back whole";
    EXPECT_EQ(openItem("R000002"), "");
}

TEST_F(DocumentPosting, WithoutLedgerLinkOrTotalEverythingButTheLedgerPostingIsWritten)
{
    ktabf2::test::StoreArticle(window(), "GRATIS", "Muster", Currency());
    const struct {
        const char* what;
        LONG structure;
        const char* article;
        const char* number;
        const char* journal;
        const char* statistics;
    } cases[] = {
        {"total zero", 4, "GRATIS", "R000001", "RABuch 3 R000001 D000001 0,00 1 0,00\n", "GRATIS 1,00 0,00\n"},
        {"structure (keine)", 0, kArticle, "R000002", "RABuch 3 R000002 D000001 12,50 1 2,38\n",
         "GRATIS 1,00 0,00\nKABEL-10 1,00 12,50\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRevenueStructure(c.structure);
        const LONG id = invoice({{c.article, 1}});
        ASSERT_EQ(post(id), 1) << lastMessage();
        EXPECT_FALSE(flag(k::ABFDocOptGebucht));
        EXPECT_EQ(field(k::ABFDocBuchungsNr), -1);
        EXPECT_EQ(qvx::TextField(documents(), k::ABFDocErfNr), c.number);
        EXPECT_EQ(journals(id).substr(0, std::string(c.journal).size()), c.journal);
        EXPECT_EQ(articleStatistics(), c.statistics);
        EXPECT_EQ(openItem(c.number), "");
    }
    EXPECT_FALSE(anyPosting(thisPeriod()));
    EXPECT_TRUE(sameDay(lastSale(), today_));
}

TEST_F(DocumentPosting, PostingNeedsTheRightToPrintFinally)
{
    const LONG id = invoice({{kArticle, 1}});
    const DWORD editOnly = 1;
    ASSERT_TRUE(SetModuleRights(window(), 2, &editOnly));
    EXPECT_EQ(post(id), 0);
    EXPECT_EQ(lastMessage(), "Sie haben keine Berechtigung, Vorgänge zu buchen.");
    EXPECT_EQ(journals(id), "");
    EXPECT_FALSE(anyPosting(thisPeriod()));
}

}  // namespace
}  // namespace docpost_test
