// The payment-type questions of the dialogs and other modules: which types
// write a bank file per country, which type reads statements, the
// payment-type and class lists, and the ledger accounts of a house bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtZvk/payment_types.h"
#include "KtZvk/tests/zvk_fixture.h"

namespace ktzvk::test {
namespace {

using PaymentTypeLists = ZvkTest;

// Keeps the order of the list, so comparing the result checks the sequence of the entries as well
// as their selection.
std::vector<int> types(const std::vector<ZArtEintrag>& list)
{
    std::vector<int> out;
    for (const ZArtEintrag& e : list) out.push_back(e.type);
    return out;
}

TEST_F(PaymentTypeLists, TypesWritingABankFilePerCountry)
{
    struct Case {
        LONG country;
        std::vector<int> dta;
    };
    for (const Case& c : {Case{49, {4, 5, 6}}, Case{43, {12, 13}}, Case{41, {}}, Case{33, {}}}) {
        setCountry(c.country);
        std::vector<int> dta;
        // Asking for each number from 0 to 26 also catches a type that is wrongly reported as
        // writing a file, not just a missing one. The country comes from the window's settings, so
        // setCountry has to run first.
        for (int type = 0; type <= 26; ++type)
            if (IsDTAZahlung(window(), type)) dta.push_back(type);
        EXPECT_EQ(dta, c.dta) << c.country;
    }
}

TEST_F(PaymentTypeLists, ListsFollowTheCountryAndTheAgreedTypes)
{
    // In the mask of agreed types, type n is bit n - 1: 0x100000 is bit 20 and stands for type 21,
    // 0x1000 | 0x200 for types 13 and 10. This value agrees to all of them.
    const DWORD all = 0xFFFFFFFF;
    struct Case {
        LONG country;
        int direction;
        DWORD agreed;
        bool btx;
        std::vector<int> expected;
    };
    // The expected types stand in list order, which is not numeric. In the row with 0x10 | 0x1,
    // types 5 and 1 are agreed, but 5 drops out because BTX is off, leaving 1. An empty mask gives
    // an empty list even with BTX on.
    const std::vector<Case> cases = {
        {49, 2, all, true, {4, 6, 5, 1, 25, 2}},
        {49, 1, all, true, {4, 6, 5, 3, 25}},
        {49, 2, all, false, {4, 6, 1, 25, 2}},  // BTX only while switched on
        {49, 2, 0x10 | 0x1, false, {1}},
        {43, 2, all, false, {12, 13, 9, 25, 10}},
        {43, 1, all, false, {12, 13, 11, 25}},
        {43, 2, 0x1000 | 0x200, false, {13, 10}},
        {41, 2, all, false, {17, 18, 23, 22, 25}},
        {41, 1, all, false, {20, 21, 25}},
        {41, 1, 0x100000, false, {21}},
        {49, 2, 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(types(ZArtListe(c.country, c.direction, c.agreed, c.btx)), c.expected)
            << c.country << " direction " << c.direction << " mask " << std::hex << c.agreed;
    // The indexes rely on the orders above: entry 3 of the first list is type 22, and entry 4 of
    // the second is type 2. The cheque has its own text for country 41.
    EXPECT_EQ(ZArtListe(41, 2, all, false)[3].text, ids::KtZvk::sZArtCheck);
    EXPECT_EQ(ZArtListe(49, 2, all, false)[4].text, ids::KtZvk::sZArtScheck);
}

TEST_F(PaymentTypeLists, StatementReadingTypeOfAHouseBank)
{
    struct Case {
        LONG bank;
        DWORD types;
        int expected;
    };
    // The masks use the same bit rule. Bank 1 has types 6 and 19 and yields 19; bank 3 has 5 and 6
    // and yields 6, so the choice has a precedence. Bank 4 has only types 1 to 3, none of which
    // reads statements, and yields 0.
    for (const Case& c : {Case{1, 0x20 | 0x40000, 19}, Case{2, 0x10, 5}, Case{3, 0x20 | 0x10, 6}, Case{4, 0x7, 0}}) {
        storeHouseBank(c.bank, c.types);
        EXPECT_EQ(SelectAbglZArt(window(), c.bank), c.expected) << c.bank;
    }
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    // Bank 9 was never stored. It returns 0 just as bank 4 did, but here a message is shown as
    // well, so the return value alone does not tell the two cases apart.
    EXPECT_EQ(SelectAbglZArt(window(), 9), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(qvx::HeadlessMessages().shown()[0].text.find("kein automatisches Auszug-Einlesen"), std::string::npos);
}

TEST_F(PaymentTypeLists, HouseBankAccounts)
{
    storeHouseBank(1);
    setHouseBankAccounts(1, "S120000", "S136000", "K999999");
    std::string gl = "alt", transit = "alt", creditor = "alt";
    // A null pointer leaves out an account the caller does not want; the other two are still
    // filled.
    EXPECT_EQ(ZvkGetHbKonten(window(), 1, &gl, nullptr, &creditor), 1);
    EXPECT_EQ(gl, "S120000");
    EXPECT_EQ(creditor, "K999999");
    EXPECT_EQ(ZvkGetHbKonten(window(), 7, nullptr, nullptr, nullptr), 1) << "nothing asked, nothing looked up";
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());

    // The same absent bank fails once accounts are asked for. The strings still hold values from
    // before, so the next check proves that all three are cleared.
    EXPECT_EQ(ZvkGetHbKonten(window(), 7, &gl, &transit, &creditor), 0);
    EXPECT_EQ(gl + transit + creditor, "") << "a missing house bank empties the accounts";
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(qvx::HeadlessMessages().shown()[0].text.find("Die Hausbank 7 wurde nicht gefunden."), std::string::npos);
}

TEST_F(PaymentTypeLists, ClassNamesAndEntries)
{
    struct Case {
        LONG country;
        LONG klasse;
        const char* name;
        const char* entry;
    };
    // Class 2 is the one whose wording changes with the country. Class 4 has no name, yet the call
    // still returns 1 with an empty string, and its entry is the same "-- --" as for class 0.
    const std::vector<Case> cases = {
        {49, 0, "Zurückgestellt", "-- --"}, {49, 1, "Überweisung", "Zahlen"}, {49, 2, "Scheck", "Scheck"},
        {41, 2, "Check", "Check"},          {49, 3, "Bankeinzug", "Einziehen"}, {49, 4, "", "-- --"},
    };
    for (const Case& c : cases) {
        setCountry(c.country);
        std::string name = "alt";
        EXPECT_EQ(ZArtGetKlasse(window(), c.klasse, &name), 1);
        EXPECT_EQ(name, c.name) << c.klasse;
        EXPECT_EQ(ZKlasseEintrag(window(), c.klasse), c.entry) << c.klasse;
    }
    // Class 0, the deferred one, is offered in both directions; collecting belongs to direction 1,
    // transfers and cheques to direction 2.
    EXPECT_EQ(ZKlassen(1), (std::vector<LONG>{0, 3}));
    EXPECT_EQ(ZKlassen(2), (std::vector<LONG>{0, 1, 2}));
}

}  // namespace
}  // namespace ktzvk::test
