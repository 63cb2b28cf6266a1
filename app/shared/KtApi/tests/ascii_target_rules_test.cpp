// The rules of the delimited text import targets: account numbers and kinds
// of person accounts, merging into a stored account with its bank
// connections, article numbers with their supplier, the currency line, and
// the check of general-ledger accounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf/article_record.h"
#include "KtAbf/tests/article_test.h"
#include "KtApi/ascii/article_import.h"
#include "KtApi/ascii/ledger_account_import.h"
#include "KtApi/ascii/person_import.h"
#include "KtApi/module_instance.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace k = ids::KtrWin;

namespace ktapi::test {
namespace {

// The flags of AsciiPersonKinds stand in the order D, K, M, A, as the account numbers in the table
// of the next person test show.
TEST(AsciiTargetRules, LinesOfKindsNotChosenAreSkipped)
{
    // Only the second flag is set, so lines with D or A are passed over, in small letters too. A
    // digit names no kind and is taken. X is taken here as well and is refused only later by
    // PersKtoImportRefusal, as its case "X15" shows.
    const AsciiPersonKinds suppliersOnly{false, true, false, false};
    EXPECT_FALSE(PersKtoLineTaken('D', suppliersOnly));
    EXPECT_FALSE(PersKtoLineTaken('a', suppliersOnly));
    EXPECT_TRUE(PersKtoLineTaken('K', suppliersOnly));
    EXPECT_TRUE(PersKtoLineTaken('1', suppliersOnly));
    EXPECT_TRUE(PersKtoLineTaken('X', suppliersOnly));
}

TEST(AsciiTargetRules, ArticleNumbersWithTheirSupplier)
{
    // With or without its K, a number made of digits is filled with zeros to six places behind the
    // letter.
    EXPECT_EQ(ArticleSupplierNumber("10"), "K000010");
    EXPECT_EQ(ArticleSupplierNumber("K10"), "K000010");
    EXPECT_EQ(ArticleSupplierNumber("K000010"), "K000010");
    // Text that is no number is set to the right with blanks instead of zeros: four blanks and AB
    // make the six places.
    EXPECT_EQ(ArticleSupplierNumber("KAB"), "K    AB");
    // An empty supplier stays empty and does not become K000000.
    EXPECT_EQ(ArticleSupplierNumber(""), "");
    EXPECT_EQ(ArticleNumberOf(ArticleNumberLayout::ArticleSupplier, "4711", "K000010"), "4711-K000010");
    EXPECT_EQ(ArticleNumberOf(ArticleNumberLayout::SupplierArticle, "4711", "K000010"), "K000010-4711");
    // The joined number ends at 20 characters: 13 of the article, the hyphen and 6 of the
    // supplier, whose last digit is lost.
    EXPECT_EQ(ArticleNumberOf(ArticleNumberLayout::ArticleSupplier, "1234567890123", "K000010"), "1234567890123-K00001");
}

class AsciiTargets : public articles::test::ArticleTest {
protected:
    qvx::RecordPtr person()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        EXPECT_TRUE(r);
        return r;
    }
};

TEST_F(AsciiTargets, PersonNumbersBecomeAccountNumbersOfTheirKind)
{
    // A number without a letter takes its kind from the flags: "123" with D and K chosen becomes a
    // D account. The letter and the stored kind can differ, as A accounts are stored with kind R.
    // Zero is refused for D but accepted for K, a hyphen after the letter is dropped, and seven
    // digits are too many.
    struct Case {
        const char* number;
        AsciiPersonKinds kinds;
        const char* account;  // "" refused
        char kind;
    } cases[] = {
        {"123", {true, true, false, false}, "D000123", 'D'},
        {"K12", {true, true, false, false}, "K000012", 'K'},
        {"A7", {true, false, false, true}, "A000007", 'R'},
        {"7", {false, false, false, true}, "A000007", 'R'},
        {"7", {false, false, true, false}, "M000007", 'M'},
        {"K0", {false, true, false, false}, "K000000", 'K'},
        {"D0", {true, false, false, false}, "", 0},
        {"0", {true, false, false, false}, "", 0},
        {"D-15", {true, false, false, false}, "D000015", 'D'},
        {"X15", {true, false, false, false}, "", 0},
        {"D1234567", {true, false, false, false}, "", 0},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh record, because the check writes the finished number, the kind
        // and the trimmed name back into it.
        qvx::RecordPtr r = person();
        SetFieldValue(r.get(), k::PersKtoNummer, c.number);
        SetFieldValue(r.get(), k::PersKtoKurzbez, "  Meier ");
        const AsciiRefusal refusal = PersKtoImportRefusal(r.get(), c.kinds);
        // An empty account text in the table marks a case that must be refused.
        EXPECT_EQ(refusal.refused, *c.account == 0) << c.number;
        if (refusal.refused) {
            EXPECT_FALSE(refusal.pattern.empty()) << c.number;
            continue;
        }
        EXPECT_EQ(qvx::TextField(r.get(), k::PersKtoNummer), c.account) << c.number;
        EXPECT_EQ(qvx::CharField(r.get(), k::PersKtoArt), c.kind) << c.number;
        EXPECT_EQ(qvx::TextField(r.get(), k::PersKtoKurzbez), "Meier") << c.number;
    }
    qvx::RecordPtr r = person();
    SetFieldValue(r.get(), k::PersKtoNummer, "D5");
    // A name of blanks alone counts as missing once it is trimmed.
    SetFieldValue(r.get(), k::PersKtoKurzbez, "  ");
    const AsciiRefusal noName = PersKtoImportRefusal(r.get(), {true, false, false, false});
    EXPECT_TRUE(noName.refused);
    EXPECT_EQ(noName.pattern, "Fehler: Datensatz %1 hat keine Kurzbezeichnung\n");
    // The message carries D000005 and not the D5 of the line, so the number is completed before
    // the name is checked.
    EXPECT_EQ(noName.inserts, std::vector<std::string>{"D000005"});
}

TEST_F(AsciiTargets, ReimportedCustomerKeepsWhatNoColumnAssignsAndGetsItsBanksOnce)
{
    masterdata::test::StoreNewPerson(window(), "D000010", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoKurzbez, "Alt");
        SetFieldValue(r, k::PersKtoName1, "Alter Name");
        SetFieldValue(r, k::PersKtoOrt, "Ulm");
    });
    qvx::RecordPtr account = person();
    // Storing takes two records of the same layout, the imported line and a second one made from
    // it.
    qvx::RecordPtr duplicate(CreateDuplicateRecord(account.get()));
    qvx::RecordPtr line(CreateRecord(window(), nullptr, "*sPersKto"));
    // The map names the seven fields that columns fill. The town is not among them, which is why
    // the stored one must survive.
    const std::vector<AsciiFieldMap> map = BuildAsciiFieldMap(
        line.get(), {{k::PersKtoNummer, ""}, {k::PersKtoKurzbez, ""}, {k::PersKtoName1, ""}, {k::PersKtoBLZ1, ""},
                     {k::PersKtoBankKto1, ""}, {k::PersKtoBLZ2, ""}, {k::PersKtoBankKto2, ""}});
    auto import = [&] {
        // Both runs share this record. Clearing it also leaves its town empty, so "Ulm" can later
        // come only from the account stored before.
        ClearRecord(account.get());
        SetFieldValue(account.get(), k::PersKtoNummer, "D000010");
        SetFieldValue(account.get(), k::PersKtoKurzbez, "Neu");
        SetFieldValue(account.get(), k::PersKtoName1, "Neuer Name");
        SetFieldValue(account.get(), k::PersKtoBLZ1, "70150000");
        SetFieldValue(account.get(), k::PersKtoBankKto1, "1234567");
        SetFieldValue(account.get(), k::PersKtoBLZ2, "37040044");
        SetFieldValue(account.get(), k::PersKtoBankKto2, "532013000");
        // A failed assertion here leaves only the lambda; the test itself goes on.
        ASSERT_TRUE(StorePersKtoImport(window(), {account.get(), duplicate.get()}, map));
    };
    import();
    import();
    qvx::RecordPtr stored = person();
    SetFieldValue(stored.get(), k::PersKtoNummer, "D000010");
    ASSERT_TRUE(dbFind(stored.get(), k::PersKtoNummer));
    EXPECT_EQ(qvx::TextField(stored.get(), k::PersKtoName1), "Neuer Name");
    EXPECT_EQ(qvx::TextField(stored.get(), k::PersKtoOrt), "Ulm") << "no column assigns the town";
    // The bank connections are read by account number together with the connection number held in
    // the account.
    const std::vector<ktmain2::BankDetails> banks =
        ktmain2::PersonBankConnections(window(), "D000010", qvx::LongField(stored.get(), k::PersKtoBankVerbindung));
    // Two connections after two runs: the second import added none. The size must hold before the
    // entries are indexed.
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].code, "70150000");
    EXPECT_EQ(banks[1].account, "532013000");
}

TEST_F(AsciiTargets, LedgerAccountsNeedKnownKindsAndAShareUpToAHundred)
{
    // Both bounds of the share are allowed: 100 and 0 pass, while 100.01 fails with the same kinds
    // that pass at 100.
    struct Case {
        char kind, taxKind;
        const char* share;
        bool valid;
    } cases[] = {
        {'B', '-', "100", true}, {'W', 'V', "0", true},     {'B', '-', "100.01", false},
        {'X', '-', "0", false},  {'E', 'X', "0", false},    {'E', 'U', "-1", false},
    };
    for (const Case& c : cases) {
        qvx::RecordPtr r(CreateRecord(window(), nullptr, "*sSachKto"));
        // The two kinds are fields of one character, so the address of a single char is handed
        // over and not a terminated string.
        SetFieldValue(r.get(), k::SachKtoKontenArt, &c.kind);
        SetFieldValue(r.get(), k::SachKtoStArt, &c.taxKind);
        qvx::SetMoneyField(r.get(), k::SachKtoPrivatAnteil, articles::test::Amount(c.share));
        EXPECT_EQ(SachKtoImportValid(r.get()), c.valid) << c.kind << c.taxKind << c.share;
    }
}

}  // namespace
}  // namespace ktapi::test
