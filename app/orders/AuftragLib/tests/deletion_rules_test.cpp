// The plain rules of deleting and purging documents: number ranges, the
// invoice numbers that are never issued again, the retention of ledger
// documents and the open quantities of an order.
#include <gtest/gtest.h>

#include "AuftragLib/deletion_rules.h"
#include "KtAbf2/document_interface.h"
#include "ids/KtrWin.h"

namespace {
namespace k = ids::KtrWin;
using namespace auftraglib;

TEST(DeletionRules, NumberGivenBackOnlyOutsideTheInvoiceRange)
{
    struct Case {
        LONG kind;
        const char* deleted;
        const char* next;
        const char* expected;
        bool gap;
    } cases[] = {
        {1, "A000007", "A000008", "A000007", false},  // newest order: its number comes back
        {1, "a000007", "A000008", "a000007", false},  // compared without regard to case
        {1, "A000006", "A000008", "A000008", false},  // an older order leaves the range alone
        {0, "O000001", "O000002", "O000001", false},  {2, "L000004", "L000005", "L000004", false},
        {3, "R000010", "R000011", "R000011", true},  // the newest invoice stays a gap
        {8, "R000010", "R000011", "R000011", true},  // cash sale: invoice range
        {4, "*neu*", "R000011", "R000011", false},   // never numbered: no gap
        {12, "C000002", "C000003", "C000002", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deleted) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(NumberAfterDeletion(c.kind, c.deleted, c.next), c.expected);
        EXPECT_EQ(LeavesInvoiceGap(c.kind, c.deleted), c.gap);
    }
    EXPECT_EQ(NumberRangeField(7), k::FKAbfNrProforma);
    EXPECT_EQ(NumberRangeField(10), k::FKAbfNrRechnung);
}

// The invoice numbers follow the entry-number counter of the documents.
TEST(DeletionRules, NextNumberDropsTheSecondCharacterWhenItOutgrowsSeven)
{
    EXPECT_EQ(ktabf2::NextEntryCounter("R000041"), "R000042");
    EXPECT_EQ(ktabf2::NextEntryCounter("R999999"), "R000000");
    EXPECT_EQ(ktabf2::NextEntryCounter("A099999"), "A100000");
}

TEST(DeletionRules, LedgerDocumentsAreKeptTenYearsAfterTheirYear)
{
    const tagKDATE today{16, 12, 2026};
    struct Case {
        LONG kind, flags;
        bool posted;
        tagKDATE date;
        bool purge;
    } cases[] = {
        {3, 4, false, {31, 12, 2015}, true},  // retention ended 31.12.2025
        {3, 4, false, {1, 1, 2016}, false},   // kept until 31.12.2026
        {4, 2 | 16 | 32, false, {1, 6, 2016}, false},
        {12, 0, false, {1, 6, 2016}, false},     // down-payment request
        {1, 2 | 32, true, {1, 6, 2016}, false},  // a posted order is kept too
        {0, 1, false, {1, 6, 2025}, true},       // offers and orders are no ledger documents
        {1, 2 | 32, false, {1, 6, 2025}, true},
        {2, 8 | 32, false, {1, 6, 2025}, true},
        {3, 4, false, {0, 0, 0}, false},  // no date: nothing shows the time is up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " year " + std::to_string(c.date.year));
        EXPECT_EQ(MayPurge(c.kind, c.flags, c.posted, c.date, today), c.purge);
    }
}

TEST(DeletionRules, OpenPositionsAndReservations)
{
    struct Case {
        OrderedQuantities q;
        bool open;
        std::int64_t reserved;
    } cases[] = {
        {{30000, 30000, 30000}, false, 0},
        {{30000, 50000, 50000}, false, 0},  // more delivered than ordered holds nothing back
        {{30000, 10000, 10000}, true, 20000},
        {{30000, 30000, 0}, true, 0},  // delivered, not invoiced
        {{0, 50000, 30000}, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPositionOpen(c.q), c.open);
        EXPECT_EQ(OpenReservation(c.q), c.reserved);
    }
}

}  // namespace
