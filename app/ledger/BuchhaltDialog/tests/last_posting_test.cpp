// The last-posting memory on the fixture company: what a posting leaves is
// read back after the module closed and opened again, a shorter posting
// leaves no lines of a longer one behind, and the list of the last postings
// comes back where and as it was left.
#include "BuchhaltDialog/tests/entry_support.h"

namespace buchhalt::test {
namespace {

// Checks the last-posting memory by writing a posting, closing, opening again and reading back, so
// that the compared values come from storage. The first two tests call the LastBuch functions
// directly and keep their reads and writes between LastBuchOpen and LastBuchClose. The third opens
// and closes the ledger module as a whole and looks at the posting list window. remember() writes
// the header with the line count first and then the lines, counted from 0.
class LastPostingMemory : public EntryTest {
protected:
    // A posting of the given number of lines into the open memory.
    void remember(LONG lines, const char* text = "Miete")
    {
        ASSERT_TRUE(LastBuchSetKopf(lines, 7, 'E', "RE-1", Date(2, 3, 2001), text));
        for (LONG i = 0; i < lines; ++i)
            ASSERT_TRUE(LastBuchSetZeile(Date(2, 3, 2001), i, i ? kRevenue : kCustomer, i ? Currency() : Amount(119),
                                         i ? Amount(100 + i) : Currency(), i ? kKeyOutput19 : 0,
                                         i ? Amount(19) : Currency()));
    }
    // Counts in the table and not through the LastBuch functions, so it also works after
    // LastBuchClose.
    long lineRows() { return CountOwnRows(window(), "$LastBuN"); }
};

TEST_F(LastPostingMemory, ANewParticipantHasNothingAndTheFirstPostingCreatesTheHeader)
{
    ASSERT_TRUE(LastBuchOpen(window()));
    EXPECT_FALSE(LastBuchGetKopf(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(LastBuchGetZeile(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    remember(2);
    ASSERT_TRUE(LastBuchClose());
    EXPECT_FALSE(LastBuchGetKopf(nullptr, nullptr, nullptr, nullptr, nullptr)) << "closed";

    ASSERT_TRUE(LastBuchOpen(window()));
    LONG type = 0;
    char mode = 0;
    std::string beleg, text;
    tagKDATE date{};
    ASSERT_TRUE(LastBuchGetKopf(&type, &mode, &beleg, &date, &text));
    EXPECT_EQ(type, 7);
    EXPECT_EQ(mode, 'E');
    EXPECT_EQ(beleg, "RE-1");
    EXPECT_EQ(text, "Miete");
    EXPECT_EQ(date.month, 3);
    std::string account;
    Currency debit, credit, tax;
    LONG key = -1;
    // A null pointer stands for a value the caller does not want.
    ASSERT_TRUE(LastBuchGetZeile(nullptr, 1, &account, &debit, &credit, &key, &tax));
    EXPECT_EQ(account, kRevenue);
    EXPECT_EQ(Text(credit), "101,00");
    EXPECT_EQ(Text(tax), "19,00");
    EXPECT_EQ(key, kKeyOutput19);
    // Two lines were stored, with the indexes 0 and 1.
    EXPECT_FALSE(LastBuchGetZeile(nullptr, 2, nullptr, nullptr, nullptr, nullptr, nullptr)) << "past the lines";
    LastBuchClose();
}

TEST_F(LastPostingMemory, AShorterPostingLeavesNoLinesOfALongerOneAndLongTextsAreCut)
{
    ASSERT_TRUE(LastBuchOpen(window()));
    remember(5);
    // Without five rows on record first, the count of three further down would prove nothing.
    EXPECT_EQ(lineRows(), 5);
    remember(3, std::string(90, 'x').c_str());
    ASSERT_TRUE(LastBuchClose());
    EXPECT_EQ(lineRows(), 3);
    ASSERT_TRUE(LastBuchOpen(window()));
    std::string text;
    ASSERT_TRUE(LastBuchGetKopf(nullptr, nullptr, nullptr, nullptr, &text));
    EXPECT_EQ(text, std::string(80, 'x'));
    Currency credit;
    ASSERT_TRUE(LastBuchGetZeile(nullptr, 2, nullptr, nullptr, &credit, nullptr, nullptr));
    EXPECT_EQ(Text(credit), "102,00");
    LastBuchClose();
}

TEST_F(LastPostingMemory, TheListComesBackWhereAndAsItWasLeft)
{
    ASSERT_NE(openLedger(), nullptr);
    // The reference stays usable across closing and reopening the module; exists() tells whether
    // there is a window behind it.
    PostingListWindow& list = PostingList();
    ASSERT_TRUE(list.exists());
    EXPECT_FALSE(list.isVisible()) << "a new participant starts with the list hidden";
    // The four numbers are edges, not a size: the last one comes back as bottom 250, where a
    // height would give 300.
    list.move({100, 50, 500, 250});
    list.show();
    ASSERT_TRUE(LastBuchSetKopf(1, 1, 'E', "1", Date(2, 3, 2001), "Miete"));
    company().frame().closeAll();
    EXPECT_FALSE(list.exists());

    ASSERT_NE(openLedger(), nullptr);
    EXPECT_TRUE(list.isVisible());
    WindowPlace place;
    ASSERT_TRUE(list.place(&place));
    EXPECT_EQ(place.left, 100);
    EXPECT_EQ(place.bottom, 250);
    // The second round covers the opposite change, from visible to hidden.
    list.hide();
    company().frame().closeAll();

    ASSERT_NE(openLedger(), nullptr);
    EXPECT_FALSE(list.isVisible()) << "hidden when the module closed";
}

}  // namespace
}  // namespace buchhalt::test
