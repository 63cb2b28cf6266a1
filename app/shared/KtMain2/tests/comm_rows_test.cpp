// Communication rows on the fixture company: reading, writing with the
// check against other participants' changes, deleting, the dialog PersKomm
// and the links that dialling and mailing open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/comm_rows.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;

// Runs the communication rows through their whole cycle: PersKommRead builds a block, the test or
// the dialog changes its rows, MarkChangedRows flags what differs, and PersKommWrite stores it.
// Rows 0 and 1 of a block are phone and fax, filled from the main numbers passed in and handed
// back through MainNumbers, while the rows from index 2 on live in the table. The tests prepare
// the table with store(), read it back with stored(), and share one block per test, which TearDown
// releases.
const MainNumbers kMain{"0221 1234", "Frau Berg", "0221 1235", "Herr Tal"};

class CommRows : public MasterDataTest {
protected:
    // Also runs after tests that read nothing, so PersKommExit has to accept a null block. The
    // block goes before the base class takes down what it was read from.
    void TearDown() override
    {
        PersKommExit(block_);
        MasterDataTest::TearDown();
    }
    // The row's PersKommLfdNr is passed as 0 for each row. Several rows of one account stored this
    // way stay separate, as the writing test shows with three of them.
    void store(const char* account, const char* label, const char* number, const char* contact, LONG kind)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sperskom", 1));
        const LONG zero = 0;
        SetFieldValue(r.get(), k::PersKommNummer, account);
        SetFieldValue(r.get(), k::PersKommLfdNr, &zero);
        SetFieldValue(r.get(), k::PersKommName, label);
        SetFieldValue(r.get(), k::PersKommNr, number);
        SetFieldValue(r.get(), k::PersKommAnsprech, contact);
        SetFieldValue(r.get(), k::PersKommTyp, &kind);
        ASSERT_TRUE(dbStore(r.get(), k::PersKommKey));
    }
    // "label|number|contact" of every stored row of the account.
    std::vector<std::string> stored(const char* account)
    {
        // Uses a block of its own, so looking at the table leaves the block under test and its
        // pending changes alone.
        CommBlock* b = nullptr;
        EXPECT_EQ(PersKommRead(window(), &b, account, {}), 1);
        std::vector<std::string> rows;
        // Skips phone and fax, which belong to the main numbers and have no row in the table.
        for (std::size_t i = kFixedRows; i < b->rows.size(); ++i)
            rows.push_back(b->rows[i].label + "|" + b->rows[i].number + "|" + b->rows[i].contact);
        PersKommExit(b);
        return rows;
    }
    // A second call passes the earlier block in again. Go on with the returned pointer after it
    // and not with one kept from before.
    CommBlock* read(const char* account)
    {
        EXPECT_EQ(PersKommRead(window(), &block_, account, kMain), 1);
        return block_;
    }
    CommBlock* block_ = nullptr;
};

TEST_F(CommRows, ANewAccountHasThePhoneAndFaxRowsAndStoresNothing)
{
    CommBlock* b = read("D100000");
    ASSERT_EQ(b->rows.size(), 2u);
    EXPECT_EQ(b->rows[0].label, "Telefon");
    EXPECT_EQ(b->rows[1].label, "FAX");
    EXPECT_EQ(b->rows[1].kind, kCommFax);
    b->rows[0].number = "0221 9999";
    b->rows[1].contact = "Frau Tal";
    MainNumbers main;
    // The edited phone number and fax contact come back in main, and the untouched contact keeps
    // its value. The table stays empty, since neither row is stored there.
    EXPECT_EQ(PersKommWrite(window(), b, &main), 1);
    EXPECT_EQ(main.phone, "0221 9999");
    EXPECT_EQ(main.contact, "Frau Berg");
    EXPECT_EQ(main.faxContact, "Frau Tal");
    EXPECT_TRUE(stored("D100000").empty());
}

TEST_F(CommRows, WritingStoresNewUpdatesChangedAndDeletesRemovedRows)
{
    store("D100000", "Mobil", "0171 1", "Anna", kCommVoice);
    store("D100000", "Mail", "a@b.de", "Anna", kCommMail);
    store("D100000", "Alt", "0171 3", "Otto", kCommVoice);
    store("D100001", "Fremd", "0171 9", "Eva", kCommVoice);
    CommBlock* b = read("D100000");
    // Two fixed rows and the three of this account, so the stored ones sit at index 2 to 4. The
    // row of the other account must not be among them.
    ASSERT_EQ(b->rows.size(), 5u);
    b->rows[2].contact = "Anna Berg";
    // Takes out the third stored row. The appended row then moves into index 4, so the flag
    // checked there is that of a new row.
    b->rows.erase(b->rows.begin() + 4);
    b->rows.push_back({0, "Büro", "0221 5", "Paul", kCommVoice, false});
    // The flags have to be set before writing. They are worked out against what was read, so the
    // untouched row 3 stays unmarked.
    MarkChangedRows(*b);
    EXPECT_TRUE(b->rows[2].changed);
    EXPECT_FALSE(b->rows[3].changed);
    EXPECT_TRUE(b->rows[4].changed);
    // Null is allowed for the main numbers when the caller does not want them back.
    EXPECT_EQ(PersKommWrite(window(), b, nullptr), 1);
    EXPECT_EQ(stored("D100000"),
              (std::vector<std::string>{"Mobil|0171 1|Anna Berg", "Mail|a@b.de|Anna", "Büro|0221 5|Paul"}));
    EXPECT_EQ(stored("D100001"), (std::vector<std::string>{"Fremd|0171 9|Eva"}));

    EXPECT_EQ(PersKommDelete(window(), "D100000"), 1);
    EXPECT_TRUE(stored("D100000").empty());
    EXPECT_EQ(stored("D100001").size(), 1u);
    // An empty account number is refused and does not count as a wish to delete rows.
    EXPECT_EQ(PersKommDelete(window(), ""), 0);
}

TEST_F(CommRows, AnotherParticipantsChangeIsOverwrittenOnlyWhenTheUserAgrees)
{
    store("D100000", "Mobil", "0171 1", "Anna", kCommVoice);
    CommBlock* b = read("D100000");
    b->rows[2].number = "0171 2";
    MarkChangedRows(*b);
    // Meanwhile the row is deleted elsewhere.
    ASSERT_EQ(PersKommDelete(window(), "D100000"), 1);
    // The stored row now differs from the one the block was read from, which is what the write has
    // to notice.
    store("D100000", "Mobil", "0171 7", "Eva", kCommVoice);

    // The answer is queued before the write, because the question comes up inside it.
    qvx::DlgDriver::answer(2);  // Abbrechen: keep theirs
    EXPECT_EQ(PersKommWrite(window(), b, nullptr), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("anderen Teilnehmer"), std::string::npos);
    ASSERT_EQ(b->rows.size(), 3u);
    EXPECT_EQ(b->rows[2].number, "0171 7");  // read again
    // Reading again after the refusal brings back the fixed rows with the main numbers as well.
    EXPECT_EQ(b->rows[0].number, kMain.phone);

    store("D100000", "Fax2", "0171 8", "Eva", kCommFax);
    CommBlock* again = read("D100000");
    // Removes the row just added from the block, so the write has to delete it, but the next line
    // empties the table first.
    again->rows.pop_back();
    ASSERT_EQ(PersKommDelete(window(), "D100000"), 1);
    qvx::DlgDriver::answer(1);  // OK: overwrite
    EXPECT_EQ(PersKommWrite(window(), again, nullptr), 0);  // the row to delete is gone: rolled back
    EXPECT_TRUE(stored("D100000").empty());
}

TEST_F(CommRows, LinksForDiallingAndMailing)
{
    struct Case {
        LONG kind;
        const char* number;
        const char* link;
    };
    // Blanks, brackets and hyphens are dropped from a phone number, and other foreign characters
    // give no link at all. In a mail address the question mark becomes %3F, so the text after it
    // stays part of the address and does not begin the header fields of a mailto link. Data rows
    // give no link even when they hold a mail address.
    for (const Case& c : {Case{kCommVoice, "+49 (221) 12-34", "tel:+492211234"},
                          Case{kCommVoice, "0221 1234; rm -rf /", ""}, Case{kCommVoice, "", ""},
                          Case{kCommMail, "a.b@c.de", "mailto:a.b@c.de"},
                          Case{kCommMail, "a b@c.de?cc=x@y", "mailto:a%20b@c.de%3Fcc=x@y"},
                          Case{kCommMailPrint, "keine-adresse", ""}, Case{kCommData, "x@y.de", ""}}) {
        CommRow row;
        row.kind = c.kind;
        row.number = c.number;
        EXPECT_EQ(CommRowLink(row), c.link) << c.number;
    }
}

TEST_F(CommRows, TheDialogKeepsTheFixedRowsAndStoresTheGrid)
{
    store("D100000", "Mobil", "0171 1", "", kCommVoice);
    CommBlock* b = read("D100000");
    qvx::ScriptDialog("PERSKOMM", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(m::itKommKonto), "D100000");
        EXPECT_EQ(d.rows(m::itKommZeilen), 3);
        // Dialling is off when the dialog opens and comes on below, once a row with a number is
        // selected.
        EXPECT_FALSE(d.enabled(m::itKommWaehlen));
        EXPECT_FALSE(d.cellEditable(m::itKommZeilen, 0, m::KommZeileName));
        // The fixed rows cannot be deleted.
        EXPECT_TRUE(d.selectRow(m::itKommZeilen, 1));
        EXPECT_TRUE(d.click(m::itKommLoeschen));
        EXPECT_EQ(d.rows(m::itKommZeilen), 3);
        // Dialling a row without contact person dials nothing.
        EXPECT_TRUE(d.selectRow(m::itKommZeilen, 2));
        EXPECT_TRUE(d.enabled(m::itKommWaehlen));
        EXPECT_TRUE(d.click(m::itKommWaehlen));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_NE(d.messages()[0].plain.find("Ansprechpartner angeben"), std::string::npos);
        EXPECT_TRUE(d.click(m::itKommAnfuegen));
        EXPECT_EQ(d.rows(m::itKommZeilen), 4);
        // The appended row is the fourth, so its index is 3.
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 3, m::KommZeileName, "Mail"));
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 3, m::KommZeileNr, "x@y.de"));
        Picture(d.window(), "perskomm.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PromptPersKommEx(window(), b), 1);
    ASSERT_EQ(b->rows.size(), 4u);
    // The dialog has carried the grid back into the block and set the flags, so the write can
    // follow directly. The row that was selected but not edited stays unmarked.
    EXPECT_TRUE(b->rows[3].changed);
    EXPECT_FALSE(b->rows[2].changed);
    EXPECT_EQ(PersKommWrite(window(), b, nullptr), 1);
    EXPECT_EQ(stored("D100000"), (std::vector<std::string>{"Mobil|0171 1|", "Mail|x@y.de|"}));
}

}  // namespace
}  // namespace masterdata::test
