// Booking types: the reduction of tax kinds and the criteria of the expert
// mask's search as tables, and the searches on stored types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/booking_types.h"
#include "KtFibu/tests/booking_types_support.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/tests/accounts_support.h"

namespace ledger::test {
namespace {

using namespace ktfibu;

TEST(BookingTypeCriteria, TaxKindsReduceToOneLetter)
{
    const struct {
        const char* kinds;
        char reduced;
    } cases[] = {{"UV", '-'}, {"BU", 'U'}, {"VU-", '-'}, {"BV", 'V'}, {"-B", 'B'},
                 {"X-", '-'}, {"XY", 'X'}, {"V", 'V'},   {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(ReduceTaxKinds(c.kinds), c.reduced) << c.kinds;
}

TEST(BookingTypeCriteria, TheExpertSearchTakesSideAndTaxKindFromTheAccounts)
{
    const struct {
        char sideCode;
        const char *debit, *credit, *debitTax, *creditTax;
        char side, taxKind;
        bool ordered;
    } cases[] = {
        {0, "A", "E", "UV", "-", 0, '-', true},    // both sides without tax
        {0, "A", "E", "-", "BU", 'S', 'U', true},  // revenue with output tax on the credit side
        {0, "A", "E", "-", "V", 'S', 'V', true},
        {0, "A", "E", "B", "-", 'H', 'V', true},
        {0, "A", "E", "U", "-", 'H', 'U', true},
        {0, "A", "E", "U", "V", 0, '-', true},
        {0, "A", "E", "X", "-", 0, 0, true},
        {0, "A", "E", "", "U", 0, 0, true},           // one side without tax kinds: none taken
        {'X', "AB", "E", "V", "-", 'H', 'V', false},  // two debit kinds: side H, no order, tax kept
        {'X', "A", "EB", "", "", 'S', 0, false},
        {'A', "A", "E", "U", "-", 'S', 'U', true},  // the side code wins
        {'B', "A", "E", "", "", 'S', 'V', true},
        {'C', "A", "E", "", "", 'H', 'U', true},
        {'D', "A", "E", "", "", 'H', 'V', true},
        {'Q', "A", "E", "", "", 0, 0, true},
    };
    for (const auto& c : cases) {
        const ExpertCriteria got = ExpertSearchCriteria(c.sideCode, c.debit, c.credit, c.debitTax, c.creditTax);
        const std::string what = std::string(1, c.sideCode ? c.sideCode : '0') + " " + c.debit + "/" + c.credit + " " +
                                 c.debitTax + "/" + c.creditTax;
        EXPECT_EQ(got.side, c.side) << what;
        EXPECT_EQ(got.taxKind, c.taxKind) << what;
        EXPECT_EQ(got.ordered, c.ordered) << what;
    }
}

class BookingTypeSearch : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        StoreBookingType(window(), Gevo(1, "Erlös steuerfrei", "DF", "E", '-', 'S', kMaskExpert));
        StoreBookingType(window(), Gevo(2, "Erlös", "DF", "E", 'U', 'S', kMaskExpert));
        StoreBookingType(window(), Gevo(3, "Aufwand", "A", "KF", 'V', 'H', kMaskExpert));
        StoreBookingType(window(), Gevo(4, "Barverkauf", "F", "E", 'U', 'S'));
        StoreBookingType(window(), Gevo(5, "Anlagenkauf", "AB", "F", 'V', 'H', kMaskExpert));
    }
};

TEST_F(BookingTypeSearch, TheExpertSearchFindsByKindsTaxAndSide)
{
    const struct {
        char sideCode;
        const char *debit, *credit, *debitTax, *creditTax;
        LONG number;
    } cases[] = {
        {0, "D", "E", "-", "U", 2},     // output tax on the credit side
        {0, "D", "E", "UV", "-", 1},    // "UV" is no tax
        {0, "F", "E", "", "", 2},       // ordered: output tax before none
        {'X', "AB", "F", "V", "-", 5},  // two debit kinds: side H with the input tax of the accounts
    };
    for (const auto& c : cases) {
        LONG number = 0;
        EXPECT_EQ(
            FindExpBuchArt(window(), &number, c.sideCode, c.debit, c.credit, c.debitTax, c.creditTax, 0, kMaskExpert),
            1)
            << c.debit << "/" << c.credit;
        EXPECT_EQ(number, c.number) << c.debit << "/" << c.credit << " " << c.debitTax << "/" << c.creditTax;
    }
    // Input tax asked on side H: no type has it with output tax, the second
    // query without the tax kind finds the expense type.
    LONG number = 0;
    EXPECT_EQ(FindExpBuchArt(window(), &number, 0, "A", "K", "U", "-", 0, kMaskExpert), 1);
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(Messages().empty());
    // Stock against revenue is no internal type; the business transaction
    // of the empty mask does not count.
    EXPECT_EQ(FindExpBuchArt(window(), &number, 0, "T", "E", "", "", 0, kMaskExpert), 0);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(FindExpBuchArt(window(), &number, 0, "F", "E", "", "", 0, 'F'), 0);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find("Interner Geschäftsvorfall nicht gefunden!"), std::string::npos) << Messages()[0];
}

TEST_F(BookingTypeSearch, TheSearchByKindsTellsAUniqueType)
{
    LONG number = 0;
    EXPECT_EQ(FindBuchArt(window(), &number, 'D', 'E', 0, TRUE, kMaskExpert), 0);  // types 1 and 2
    EXPECT_EQ(number, 1);
    EXPECT_EQ(FindBuchArt(window(), &number, 'D', 'E', 0, FALSE, kMaskExpert), 1);
    EXPECT_EQ(FindBuchArt(window(), &number, 'D', 'E', 'U', TRUE, kMaskExpert), 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(FindBuchArt(window(), &number, 'A', 'K', 0, TRUE, kMaskExpert), 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(FindBuchArt(window(), &number, 'T', 0, 0, TRUE, kMaskExpert), 0);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(FindBuchArt(window(), &number, 'F', 'E', 0, TRUE, 0), 1);
    EXPECT_EQ(number, 4);

    std::string kinds = "x";
    EXPECT_EQ(GetBuchArtKontenArten(window(), 1, 'E', &kinds, kMaskExpert), 1);
    EXPECT_EQ(kinds, "DFDF");  // the debit kinds of both revenue types, repeats kept
    EXPECT_EQ(GetBuchArtKontenArten(window(), 0, 'A', &kinds, kMaskExpert), 1);
    EXPECT_EQ(kinds, "KFF");
    EXPECT_EQ(GetBuchArtKontenArten(window(), 0, 'T', &kinds, kMaskExpert), 1);
    EXPECT_EQ(kinds, "");
    EXPECT_EQ(GetBuchArtKontenArten(window(), 0, 0, &kinds, kMaskExpert), 0);
}

TEST_F(BookingTypeSearch, ATypeIsReadByItsNumber)
{
    char taxKind = 0, side = 0;
    std::string debit, credit;
    LONG textNumber = -1;
    EXPECT_EQ(GetBuchArt(window(), 3, nullptr, &taxKind, nullptr, nullptr, nullptr, &side, &debit, &credit, &textNumber,
                         nullptr, nullptr),
              1);
    EXPECT_EQ(taxKind, 'V');
    EXPECT_EQ(side, 'H');
    EXPECT_EQ(debit + "/" + credit, "A/KF");
    EXPECT_EQ(textNumber, 0);
    EXPECT_EQ(GetBuchArt(window(), 99, nullptr, &taxKind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr),
              0);
    EXPECT_EQ(HighestSortNumber(window()), 25);
}

// A proposal fits its side: a person account by the first kind letter of
// the side, a general-ledger account by its kind among the side's.
TEST_F(BookingTypeSearch, AProposedAccountFitsTheKindsOfItsSide)
{
    masterdata::test::StoreAccount(window(), {"S120000", "Bank", 'F'});
    const BookingType type = Gevo(9, "Probe", "DF", "FE");
    const struct {
        char side;
        const char* account;
        bool fits;
    } cases[] = {{'S', "D000001", true},  {'S', "K000001", false}, {'H', "D000001", false},
                 {'S', "S120000", true},  {'H', "S120000", true},  {'S', "S999999", false},
                 {'H', "", false}};
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(ProposalFits(window(), type, c.side, c.account, &name), c.fits) << c.side << " " << c.account;
        if (std::string(c.account) == "S120000") {
            EXPECT_EQ(name, "Bank");
        }
    }
}

}  // namespace
}  // namespace ledger::test
