// Deleting purchasing's movement data: completed documents up to a date,
// price inquiries up to it, the re-initialisation of all documents with
// their number ranges, and a cancel that changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/movement_data_deletion.h"
#include "BestellLib/posting.h"
#include "BestellLib/tests/purchase_test.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {
namespace {

namespace b = ids::BestellLib;

// Drives the scripted "DelBew" dialog over documents stored through PurchaseTest and then checks
// which rows, stock figures, number ranges and settings are left. A test stores its documents,
// gives them print flags and a date with printed(), and starts the deletion with run(), whose
// return value is 1 after a deletion and 0 after a cancel. The dialog script and the message
// answers must be queued before DeleteBewegung is called, in the order the boxes appear. The
// message log is shared within a test, so a second run in the same test resets it first.
class MovementDataDeletion : public PurchaseTest {
protected:
    // Marks the document printed (as its final print does), dated `date`.
    void printed(LONG id, const tagKDATE& date, bool journalled = false)
    {
        // The record is loaded, changed and written back whole. A failed ASSERT leaves this helper
        // but not the calling test, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        qvx::RecordPtr d = document(id);
        qvx::SetLongField(d.get(), k::BestDocOptGedruckt, 1);
        // Written in both cases, so a receipt printed on paper only carries an explicit 0 here.
        // That flag alone separates `receipt` from `unjournalled` as far as printing goes.
        qvx::SetLongField(d.get(), k::BestDocOptWEGedruckt, journalled ? 1 : 0);
        SetFieldValue(d.get(), k::BestDocDatum, &date);
        ASSERT_EQ(UpdateDocument(window(), d.get()), DocWrite::kOk);
    }
    bool exists(LONG id) { return FindDocument(purchaseDocs(), id); }
    std::string dateText(const tagKDATE& date)
    {
        // The dialog's date field takes and returns text, so dates are entered and compared in the
        // format DateToStr produces.
        char text[16] = "";
        DateToStr(&date, text);
        return text;
    }
    // Runs the deletion with the choices; the check afterwards is declined.
    LONG run(const std::function<void(qvx::DlgDriver&)>& choose, bool sure = true)
    {
        // `choose` runs before OK is pressed and is captured by reference: the script has to run
        // inside DeleteBewegung below, while the caller's function still exists.
        qvx::ScriptDialog("DelBew", [&](qvx::DlgDriver& d) {
            choose(d);
            EXPECT_TRUE(d.ok());
        });
        // The first answer goes to the confirmation. After a cancel no further box is expected, so
        // the two later answers are queued only for a confirmed run.
        qvx::HeadlessMessages().answer(sure ? IDOK : IDCANCEL);
        if (sure) {
            qvx::HeadlessMessages().answer(IDOK);  // a consistency check is advised
            qvx::HeadlessMessages().answer(IDNO);  // and declined
        }
        return DeleteBewegung(window());
    }
};

TEST_F(MovementDataDeletion, CompletedDocumentsGoUpToTheDateAndOpenOnesStay)
{
    tagKDATE yesterday{}, tomorrow{};
    // Going through the Julian day number gives the right neighbour at the end of a month or year
    // as well.
    JulianToDate(&yesterday, DateToJulian(&today_) - 1);
    JulianToDate(&tomorrow, DateToJulian(&today_) + 1);
    const LONG done = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    // The last value of the line, 1, names the order position the receipt delivers, and `done` is
    // its order: 3 ordered and 3 received leave nothing outstanding.
    const LONG receipt = storeDocument(doc_kind::kWareneingang, {{kArticle, 3, Currency(2), pos_type::kNormal, 1}},
                                       done);
    const LONG unjournalled = storeDocument(doc_kind::kWareneingang, {{kArticle, 1, Currency(2)}}, 0, "LS-2");
    const LONG open = storeDocument(doc_kind::kBestellung, {{kArticle, 2, Currency(2)}});
    const LONG onTheDay = storeDocument(doc_kind::kPreisanfrage, {{kArticle, 9, Currency(2)}});
    const LONG inquiry = storeDocument(doc_kind::kPreisanfrage, {{kArticle, 9, Currency(2)}});
    ASSERT_NO_FATAL_FAILURE(printed(done, yesterday));
    ASSERT_NO_FATAL_FAILURE(printed(receipt, yesterday, true));
    ASSERT_NO_FATAL_FAILURE(printed(unjournalled, yesterday));
    ASSERT_NO_FATAL_FAILURE(printed(open, yesterday));
    ASSERT_NO_FATAL_FAILURE(printed(onTheDay, tomorrow));
    ASSERT_NO_FATAL_FAILURE(printed(inquiry, yesterday));
    // The order of 3 is fully received and the open one waits for 2, so 0 + 2 = 2. The two
    // inquiries of 9 add nothing.
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(2));

    EXPECT_EQ(run([&](qvx::DlgDriver& d) {
                  EXPECT_TRUE(d.enabled(b::itDelBewVorgaenge));
                  EXPECT_TRUE(d.enabled(b::itDelBewPreisanfragen));
                  EXPECT_FALSE(d.enabled(b::itDelBewInventur)) << "no inventory";
                  EXPECT_FALSE(d.enabled(b::itDelBewWEBuch)) << "nothing posted";
                  EXPECT_TRUE(d.setCheck(b::itDelBewVorgaenge, 1));
                  // With tomorrow as the limit, documents dated yesterday lie before it and
                  // `onTheDay` lies exactly on it, which separates "before" from "up to and
                  // including".
                  EXPECT_TRUE(d.enter(b::itDelBewDatum, dateText(tomorrow)));
              }),
              1);
    EXPECT_FALSE(exists(done)) << "printed, fully delivered, before the date";
    EXPECT_FALSE(exists(receipt)) << "printed in the goods-receipt journal";
    EXPECT_FALSE(exists(inquiry));
    EXPECT_TRUE(exists(unjournalled)) << "printed on paper only";
    EXPECT_TRUE(exists(open)) << "2 still outstanding";
    EXPECT_TRUE(exists(onTheDay)) << "dated on the date itself";
    // The positions must go with their header, or rows without a document would stay behind.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestPos WHERE BestPosDocId = ?",
                                 {qvx::SqlValue(std::int64_t(done))}),
              0);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(2)) << "the open order keeps its ordered quantity";

    // Price inquiries go up to the date itself.
    qvx::HeadlessMessages().reset();
    // The same limit as before, but with the inquiry box alone: the inquiry dated tomorrow now
    // goes, while the open order is not touched by this choice.
    EXPECT_EQ(run([&](qvx::DlgDriver& d) {
                  EXPECT_TRUE(d.setCheck(b::itDelBewPreisanfragen, 1));
                  EXPECT_TRUE(d.enter(b::itDelBewDatum, dateText(tomorrow)));
              }),
              1);
    EXPECT_FALSE(exists(onTheDay));
    EXPECT_TRUE(exists(open));
}

TEST_F(MovementDataDeletion, AllDocumentsGoWithTheirNumbersAndACancelKeepsEverything)
{
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    storeDocument(doc_kind::kPreisanfrage, {{kArticle, 3, Currency(2)}});
    // The box is ticked and OK is pressed in the dialog. Only the confirmation after it is
    // cancelled, which is why 0 is returned and the order is still there.
    EXPECT_EQ(run([](qvx::DlgDriver& d) { EXPECT_TRUE(d.setCheck(b::itDelBewAlleVorgaenge, 1)); }, false), 0);
    EXPECT_TRUE(exists(order));

    // Without this the cancelled run's box would stay in the list that is read at the end of the
    // test.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(run([](qvx::DlgDriver& d) {
                  EXPECT_TRUE(d.setCheck(b::itDelBewAlleVorgaenge, 1));
                  // A separate choice from the documents: it sets the stock to 0, while the
                  // minimum stock of 10 stays.
                  EXPECT_TRUE(d.setCheck(b::itDelBewBestand, 1));
              }),
              1);
    EXPECT_FALSE(exists(order));
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestPos"), 0);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(0));
    EXPECT_EQ(stockFigure(k::ArtMinBestand), Currency(10)) << "the limits were not chosen";
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    // The constants hold the next number to be given, so both ranges start again at their first
    // one.
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrBestellung), "B000001");
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrPreisanfrage), "F000001");
    const auto shown = qvx::HeadlessMessages().shown();
    // The size is unsigned, so the check must come before `size() - 2`. Of the three boxes of a
    // confirmed run, that index is the advice, between the confirmation and the declined question.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_NE(shown[shown.size() - 2].plain.find("Konsistenzprüfung durchzuführen"), std::string::npos);
}

// The goods-receipt journal is kept for ten years: a printed row goes only
// once its retention ended, whatever date was chosen.
TEST_F(MovementDataDeletion, PrintedJournalRowsGoOnlyOnceTheirRetentionEnded)
{
    // Mid-June eleven and nine years back lies on either side of the ten years on whatever day the
    // test runs: the first is always more than ten years old, the second always less.
    const tagKDATE old{15, 6, WORD(today_.year - 11)}, recent{15, 6, WORD(today_.year - 9)};
    std::vector<LONG> receipts;
    for (const tagKDATE& date : {old, recent, today_}) {
        const LONG id = storeDocument(doc_kind::kWareneingang, {{kArticle, 1, Currency(2)}}, 0, "LS-1");
        ASSERT_NO_FATAL_FAILURE(printed(id, date, true));
        // Loaded again after printed() has written the flags and the date, so that the posting
        // works on the stored state.
        qvx::RecordPtr d = document(id);
        ASSERT_EQ(BuchSingleDoc(window(), d.get()), 1);
        receipts.push_back(id);
    }
    // Marks every journal row as printed, which leaves the date as the only difference between the
    // three.
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE WEBuch SET WEDocOptGedruckt = True"));
    EXPECT_EQ(run([&](qvx::DlgDriver& d) {
                  EXPECT_TRUE(d.enabled(b::itDelBewWEBuch));
                  EXPECT_TRUE(d.setCheck(b::itDelBewWEBuch, 1));
              }),
              1);
    // Counts the journal rows of one document: 1 after its posting, 0 once the row is deleted.
    const auto journalled = [&](LONG id) {
        return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM WEBuch WHERE WEDocId = ?",
                                  {qvx::SqlValue(std::int64_t(id))});
    };
    EXPECT_EQ(journalled(receipts[0]), 0) << "eleven years old";
    EXPECT_EQ(journalled(receipts[1]), 1) << "nine years old: still kept";
    EXPECT_EQ(journalled(receipts[2]), 1);
}

// A running inventory (a row of the inventory list as its creation writes
// it) is offered and emptied, its state in the settings back to none.
TEST_F(MovementDataDeletion, TheRunningInventoryIsEmptied)
{
    // The inventory needs both halves, a row in the list and a state in the settings. The deletion
    // has to clear the two together.
    qvx::RecordPtr row(dbCreateOpenRecord(window(), Instance(), "*Inventur", 1));
    ASSERT_TRUE(row);
    ClearRecord(row.get());
    SetFieldValue(row.get(), b::InvArtNr, kArticle);
    qvx::SetMoneyField(row.get(), b::InvMengeAlt, Currency(5));
    ASSERT_TRUE(dbStore(row.get(), 0));
    // Passed by address with QVT_LONG, so the variable has to be a LONG.
    const LONG counting = 2;
    ASSERT_TRUE(RegistrySetValue(window(), "Globals\\Zudi\\Inventur", "Inventurstatus", &counting, QVT_LONG, 0));
    EXPECT_EQ(run([](qvx::DlgDriver& d) {
                  EXPECT_TRUE(d.enabled(b::itDelBewInventur));
                  EXPECT_FALSE(d.visible(b::itDelBewDatum)) << "no documents and no journal";
                  EXPECT_TRUE(d.setCheck(b::itDelBewInventur, 1));
              }),
              1);
    // The same record is used to look for a first row; failing to find one shows that the table is
    // empty.
    EXPECT_FALSE(dbGetFirst(row.get(), 0));
    // Starts at a value that is neither the old state nor the expected one, so the 0 below must
    // come from the settings.
    LONG state = -1;
    ASSERT_TRUE(RegistryGetValue(window(), "Globals\\Zudi\\Inventur", "Inventurstatus", &state, QVT_LONG, 0));
    EXPECT_EQ(state, 0);
}

// Price inquiries alone still offer the date they are deleted up to.
TEST_F(MovementDataDeletion, PriceInquiriesAloneKeepTheirDate)
{
    const LONG inquiry = storeDocument(doc_kind::kPreisanfrage, {{kArticle, 9, Currency(2)}});
    EXPECT_EQ(run([&](qvx::DlgDriver& d) {
                  EXPECT_FALSE(d.enabled(b::itDelBewVorgaenge));
                  EXPECT_TRUE(d.visible(b::itDelBewDatum));
                  // The date is proposed as today and left as it is. The inquiry carries today's
                  // date too, so it goes only because the limit includes the day itself.
                  EXPECT_EQ(d.text(b::itDelBewDatum), dateText(today_));
                  EXPECT_TRUE(d.setCheck(b::itDelBewPreisanfragen, 1));
              }),
              1);
    EXPECT_FALSE(exists(inquiry)) << "dated on the date itself";
}

}  // namespace
}  // namespace bestelllib::test
