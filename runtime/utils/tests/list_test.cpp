/*
 * Exercises a handle-based list of fixed-size entries and the conversion between int arrays and
 * separated text. A list learns its entry size when it is made and then moves that many raw bytes
 * in and out through caller buffers, so one list serves text entries and records alike. Positions
 * count from 0, and a refused call reports it by its result and leaves the list as it was. Lists
 * made here with success are released with ListFree at the end of their test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "utils/date.h"
#include "utils/list.h"

namespace {

struct ArticleNo {
    char text[25];
};

ArticleNo art(const char* s)
{
    // Zero-filling matters: the bytes behind the text are then equal for equal texts, so an entry
    // built a second time matches the stored one byte for byte. Copying at most 24 characters
    // keeps the last byte as terminator.
    ArticleNo a{};
    std::strncpy(a.text, s, sizeof a.text - 1);
    return a;
}

}  // namespace

TEST(List, FixedSizeEntries)
{
    EXPECT_EQ(ListNew(0), nullptr);
    HLIST list = ListNew(sizeof(ArticleNo));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListGetEntrySize(list), sizeof(ArticleNo));

    ArticleNo a = art("A-100"), b = art("B-200"), c = art("C-300");
    EXPECT_EQ(ListAppend(list, &a), 0);
    EXPECT_EQ(ListAppend(list, &c), 1);
    // Inserting at 1 into A-100, C-300 pushes C-300 to position 2, where the search below finds
    // it.
    EXPECT_TRUE(ListInsert(list, 1, &b));
    EXPECT_EQ(ListGetCount(list), 3);

    ArticleNo out{};
    ASSERT_TRUE(ListGet(list, 1, &out));
    EXPECT_STREQ(out.text, "B-200");
    EXPECT_EQ(ListSearch(list, &c), 2);
    ArticleNo missing = art("X");
    EXPECT_EQ(ListSearch(list, &missing), -1);

    // Replaces A-100 by X; deleting position 0 then moves B-200 up to 0 and leaves two entries for
    // the checks that follow.
    EXPECT_TRUE(ListSet(list, 0, &missing));
    EXPECT_EQ(ListSearch(list, &missing), 0);
    EXPECT_TRUE(ListDelete(list, 0));
    ASSERT_TRUE(ListGet(list, 0, &out));
    EXPECT_STREQ(out.text, "B-200");

    // Positions outside the list change nothing.
    EXPECT_FALSE(ListGet(list, 2, &out));
    EXPECT_FALSE(ListGet(list, -1, &out));
    EXPECT_FALSE(ListSet(list, 2, &a));
    EXPECT_FALSE(ListDelete(list, 5));
    EXPECT_FALSE(ListInsert(list, 3, &a));
    EXPECT_EQ(ListAppend(list, nullptr), -1);
    EXPECT_EQ(ListGetCount(list), 2);

    ListResetContent(list);
    EXPECT_EQ(ListGetCount(list), 0);
    ListFree(list);
    EXPECT_EQ(ListGetCount(nullptr), 0);
}

TEST(List, RecordEntriesKeepEveryByte)
{
    // One entry per voucher type and period: type, period, amount, tax.
    struct Entry {
        LONG type;
        PERIODE period;
        std::int64_t amount;  // money in ten-thousandths
        std::int64_t tax;
    };
    HLIST list = ListNew(sizeof(Entry));
    for (int i = 0; i < 100; ++i) {
        // The entry is a local of the loop body, so reading it back in the second loop works only
        // if the list took a copy of the bytes. The period runs through 1 to 13, and for i = 0 the
        // amount is -5, which brings in a negative 64-bit value.
        Entry e{i, MakePeriode(i % 13 + 1, 2024), 1000000LL * i - 5, -i};
        ASSERT_EQ(ListAppend(list, &e), i);
    }
    for (int i = 0; i < 100; ++i) {
        Entry e{};
        ASSERT_TRUE(ListGet(list, i, &e));
        EXPECT_EQ(e.type, i);
        EXPECT_EQ(e.period, MakePeriode(i % 13 + 1, 2024));
        EXPECT_EQ(e.amount, 1000000LL * i - 5);
        EXPECT_EQ(e.tax, -i);
    }
    ListFree(list);
}

TEST(List, NumberListsAsText)
{
    struct Case {
        const char* text;
        int capacity;
        // Expected result of the parse, which is also how many elements of values are compared.
        int count;
        int values[4];
    } cases[] = {
        {"60;65;65;-1", 4, 4, {60, 65, 65, -1}},
        {"60;65;65;-1", 2, 2, {60, 65}},
        {" 7 ; +8 ", 4, 2, {7, 8}},
        {"1;x;3", 4, 1, {1}},
        {"1;;3", 4, 1, {1}},
        {"99999999999;1", 4, 0, {}},
        {"", 4, 0, {}},
        {"12", 4, 1, {12}},
    };
    for (const auto& c : cases) {
        // Preset to 0 so that the last loop can show that elements behind the returned count stay
        // untouched. Parsing ends at the first piece that is no int: "1;x;3" gives 1 and does not
        // go on to the 3.
        int out[4] = {0, 0, 0, 0};
        ASSERT_EQ(StrToIntArray(c.text, ';', out, c.capacity), c.count) << c.text;
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(out[i], c.values[i]) << c.text;
        for (int i = c.count; i < 4; ++i) EXPECT_EQ(out[i], 0) << c.text;
    }

    // -1 is an ordinary element here, not an end mark, and 2147483647 is the largest 32-bit int.
    // The joined text needs 19 characters and a terminator, which fits into 32 bytes but not into
    // the 8 used further down.
    int widths[] = {60, 65, -1, 2147483647};
    char buf[32];
    ASSERT_TRUE(IntArrayToStr(widths, 4, buf, ';'));
    EXPECT_STREQ(buf, "60;65;-1;2147483647");
    int back[4];
    EXPECT_EQ(StrToIntArray(buf, ';', back, 4), 4);
    EXPECT_EQ(std::memcmp(back, widths, sizeof widths), 0);
    char small[8];
    // On lack of room the buffer becomes an empty string instead of holding a cut list; the result
    // tells this apart from the empty array below, which succeeds.
    EXPECT_FALSE(IntArrayToStr(widths, 4, small, ';'));
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(IntArrayToStr(widths, 0, small, ';'));
    EXPECT_STREQ(small, "");
}
