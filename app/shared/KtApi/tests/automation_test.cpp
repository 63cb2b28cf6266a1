// The automation calls as an outside program uses them, on a company made
// from the shipped SKR 03 chart with articles and a customer stored as
// their dialogs store them: attach, create and fill a document, store it,
// find it again and read it back through the document engine; change it;
// the refusals; the error text of a posting handle.
#include "KtApi/automation/automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace automation_test {
namespace {

namespace k = ids::KtrWin;
using ktabf2::test::DocumentInterfaceTest;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using ktabf2::test::Text;
using qvx::LongField;
using qvx::MoneyField;
using qvx::TextField;

constexpr char kSecondArticle[] = "LAMPE-1";
constexpr char kSecondCustomer[] = "D000002";

tagCY Cy(int units) { return Currency(units).Cy(); }

// The automation date of a calendar date.
QVXDATE AutomationDate(const tagKDATE& day) { return double(DateToJulian(&day)) - 2415019 + 0.75; }

// No main program runs: nothing to attach to.
TEST(AutomationAttach, WithoutMainProgram) { EXPECT_EQ(QVXABFInitApi(), 0); }

class Automation : public DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(ktabf2::test::StoreArticle(window(), kSecondArticle, "Lampe", Currency(40)));
        masterdata::test::StoreNewPerson(window(), kSecondCustomer, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Elektro Maier");
            SetFieldValue(r, k::PersKtoOrt, "Passau");
        });
        ASSERT_EQ(QVXABFInitApi(), 1);
    }

    // An order for the customer with the positions (article, quantity,
    // position number or null), stored; its entry number.
    struct Line {
        const char* article;
        int quantity;
        const char* number;
    };
    std::string storeOrder(const std::vector<Line>& lines, const char* project = "P-7")
    {
        QVXABFHANDLE h = nullptr;
        EXPECT_EQ(QVXCreateABFDocument(ktabf2::doc_kind::kAuftrag, 0, nullptr, kCustomer, project,
                                       AutomationDate(today_), 1, 1, 0, 99, &h),
                  1);
        if (!h) return "";
        for (const Line& l : lines) {
            LONG id = 0;
            EXPECT_EQ(QVXAddABFDocumentPosition(h, 0, ktabf2::pos_type::kNormal, l.number, l.article, Cy(l.quantity),
                                                0, nullptr, nullptr, &id),
                      1)
                << l.article;
        }
        EXPECT_EQ(QVXCommitABFDocument(h), 1);
        // The new document has the highest id.
        LONG id = 0;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0))
            id = std::max(id, LongField(r.get(), k::ABFDocId));
        return TextField(document(id).get(), k::ABFDocErfNr);
    }
    // The positions of a stored document as the engine steps through them:
    // "id number article quantity", one a line.
    std::string positionsOf(LONG documentId)
    {
        QVXABFHANDLE h = nullptr;
        EXPECT_EQ(QVXOpenABFDocument(documentId, 0, &h), 1);
        std::string text;
        LONG id = 0;
        while (QVXGetNextABFDocumentPosition(h, &id)) {
            qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
            EXPECT_TRUE(ktabf2::FindPosition(p.get(), documentId, id));
            text += std::to_string(id) + " " + TextField(p.get(), k::ABFPosNr) + " " +
                    TextField(p.get(), k::ABFPosArtNr) + " " + Text(MoneyField(p.get(), k::ABFPosMenge)) + "\n";
        }
        EXPECT_EQ(QVXCloseABFDocument(h), 1);
        return text;
    }
    LONG idOf(const std::string& entryNumber)
    {
        LONG id = 0;
        EXPECT_EQ(QVXGetABFDocumentId(entryNumber.c_str(), &id), 1) << entryNumber;
        return id;
    }
};

// An order made through the calls: numbered, its customer, project, date and
// positions stored, priced from the articles; found again by its number and
// read back position by position. After the last position the id of the
// last one stays.
TEST_F(Automation, OrderCreatedAndReadBack)
{
    const std::string number = storeOrder({{kArticle, 2, nullptr}, {kSecondArticle, 3, "10"}});
    ASSERT_EQ(number, "A000001");
    const LONG id = idOf(number);
    qvx::RecordPtr d = document(id);
    EXPECT_EQ(TextField(d.get(), k::ABFDocKundenNr), kCustomer);
    EXPECT_EQ(TextField(d.get(), k::ABFDocProjektNr), "P-7");
    EXPECT_EQ(LongField(d.get(), k::ABFDocMitLangText), 1);
    tagKDATE date{};
    GetFieldValue(d.get(), k::ABFDocDatum, &date);
    EXPECT_EQ(DateCmp(&date, &today_), 0) << "the calendar day of the automation date";
    EXPECT_EQ(Text(MoneyField(d.get(), k::ABFDocNetto)), Text(unitPrice(id) * 2 + Currency(120)));
    EXPECT_EQ(positionsOf(id), "1 1 KABEL-10 2,00\n2 10 LAMPE-1 3,00\n");

    QVXABFHANDLE h = nullptr;
    ASSERT_EQ(QVXOpenABFDocument(id, 0, &h), 1);
    LONG position = 0;
    EXPECT_EQ(QVXGetNextABFDocumentPosition(h, &position), 1);
    EXPECT_EQ(QVXGetNextABFDocumentPosition(h, &position), 1);
    EXPECT_EQ(QVXGetNextABFDocumentPosition(h, &position), 0);
    EXPECT_EQ(position, 2) << "the last position reached";
    EXPECT_EQ(QVXCloseABFDocument(h), 1);
}

// An order opened for change: a position found by its number gets given
// prices, another article and then its price worked out again; a new
// customer and the unchanged price basis. All of it is stored by the commit.
TEST_F(Automation, OrderChanged)
{
    const LONG id = idOf(storeOrder({{kArticle, 2, "A"}, {kArticle, 1, "B"}}));
    QVXABFHANDLE h = nullptr;
    ASSERT_EQ(QVXOpenABFDocument(id, 1, &h), 1);
    LONG b = 0;
    ASSERT_EQ(QVXGetABFPositionID(h, "B", &b), 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(QVXUpdateABFDocumentPosition(h, b, Cy(4), 0, Cy(5), Cy(20)), 1);
    EXPECT_EQ(QVXSetABFPositionArtikel(h, 1, kSecondArticle), 1);
    EXPECT_EQ(QVXCalcABFPositionEPreis(h, 1, 1), 1);
    EXPECT_EQ(QVXSetABFDocumentKunde(h, kSecondCustomer), 1);
    qvx::RecordPtr before = document(id);
    EXPECT_EQ(QVXSetABFDocumentFaktoren(h, LongField(before.get(), k::ABFDocPreis)), 1);
    ASSERT_EQ(QVXCommitABFDocument(h), 1);

    EXPECT_EQ(positionsOf(id), "1 A LAMPE-1 2,00\n2 B KABEL-10 4,00\n");
    qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
    ASSERT_TRUE(ktabf2::FindPosition(p.get(), id, 1));
    EXPECT_EQ(TextField(p.get(), k::ABFPosName1), "Lampe");
    EXPECT_EQ(Text(MoneyField(p.get(), k::ABFPosEPreis)), "40,00");
    qvx::RecordPtr d = document(id);
    EXPECT_EQ(TextField(d.get(), k::ABFDocKundenNr), kSecondCustomer);
    EXPECT_EQ(Text(MoneyField(d.get(), k::ABFDocNetto)), "100,00") << "2 x 40,00 + 20,00 as given";
}

// Two documents each with a position numbered "1": the look-up answers the
// position of the handle's own document.
TEST_F(Automation, PositionNumberOfTheHandlesDocument)
{
    storeOrder({{kArticle, 1, "1"}});
    const LONG second = idOf(storeOrder({{kArticle, 1, "0"}, {kArticle, 1, "1"}}));
    QVXABFHANDLE h = nullptr;
    ASSERT_EQ(QVXOpenABFDocument(second, 0, &h), 1);
    LONG id = 0;
    EXPECT_EQ(QVXGetABFPositionID(h, "1", &id), 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(QVXGetABFPositionID(h, "7", &id), 0);
    EXPECT_EQ(QVXCloseABFDocument(h), 1);
}

// What the calls refuse: entry numbers that name no document, an unknown
// customer, article or position, a document that does not exist, changes
// through a handle opened for reading. A refused create stores nothing; an
// aborted one leaves nothing behind.
TEST_F(Automation, Refusals)
{
    LONG id = 77;
    for (const char* number : {static_cast<const char*>(nullptr), "", "*", "*neu*", "A999999"})
        EXPECT_EQ(QVXGetABFDocumentId(number, &id), 0) << (number ? number : "null");
    EXPECT_EQ(id, 77);

    QVXABFHANDLE h = reinterpret_cast<QVXABFHANDLE>(1);
    EXPECT_EQ(QVXCreateABFDocument(ktabf2::doc_kind::kAuftrag, 0, nullptr, "D999999", "", AutomationDate(today_), 1,
                                   0, 0, 0, &h),
              0);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(QVXOpenABFDocument(4711, 0, &h), 0);
    EXPECT_EQ(rows("ABFDok"), 0);

    ASSERT_EQ(QVXCreateABFDocument(ktabf2::doc_kind::kAngebot, 0, nullptr, kCustomer, "", AutomationDate(today_), 1, 0,
                                   0, 0, &h),
              1);
    EXPECT_EQ(QVXAddABFDocumentPosition(h, 0, ktabf2::pos_type::kNormal, nullptr, "GIBTSNICHT", Cy(1), 0, nullptr,
                                        nullptr, nullptr),
              0);
    EXPECT_EQ(QVXAddABFDocumentPosition(h, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, Cy(1), 0, nullptr, nullptr,
                                        nullptr),
              1);
    EXPECT_EQ(QVXSetABFDocumentKunde(h, "D999999"), 0);
    EXPECT_EQ(QVXSetABFPositionArtikel(h, 1, "GIBTSNICHT"), 0);
    EXPECT_EQ(QVXSetABFPositionArtikel(h, 9, kArticle), 0);
    EXPECT_EQ(QVXCalcABFPositionEPreis(h, 9, 1), 0);
    EXPECT_EQ(QVXAbortABFDocument(h), 1);
    EXPECT_EQ(rows("ABFDok"), 0);
    EXPECT_EQ(rows("ABFPos"), 0);

    const LONG stored = idOf(storeOrder({{kArticle, 1, nullptr}}));
    ASSERT_EQ(QVXOpenABFDocument(stored, 0, &h), 1);
    EXPECT_EQ(QVXUpdateABFDocumentPosition(h, 1, Cy(9), 0, Cy(1), Cy(9)), 0);
    EXPECT_EQ(QVXSetABFPositionArtikel(h, 1, kSecondArticle), 0);
    EXPECT_EQ(QVXCloseABFDocument(h), 1);
    EXPECT_EQ(positionsOf(stored), "1 1 KABEL-10 1,00\n");
}

// The error text of a posting handle: "Unbekannter Fehler" without a
// handle, the engine's text after a refused posting, nothing for a buffer
// too small.
TEST_F(Automation, PostingErrorText)
{
    char text[128] = "x";
    EXPECT_EQ(QVXBuchGetError(nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "Unbekannter Fehler");

    BUCHHANDLE posting = nullptr;
    ASSERT_EQ(BuchungOpen(window(), 0, &posting), 1);
    EXPECT_EQ(BuchungBegin(posting, MakePeriode(1, 1990), 0, "1200", "B-1", ledger::test::Date(1, 1, 1990), "Test",
                           '-', '-', 1, 0, 0, 0),
              0);
    EXPECT_EQ(QVXBuchGetError(posting, text, sizeof text), 1);
    EXPECT_EQ(std::string(text).rfind("Buchung Fehler Nr ", 0), 0u) << text;
    char small[16] = "x";
    EXPECT_EQ(QVXBuchGetError(posting, small, sizeof small), 0);
    EXPECT_STREQ(small, "x");
    BuchungClose(posting, 0);
}

}  // namespace
}  // namespace automation_test
