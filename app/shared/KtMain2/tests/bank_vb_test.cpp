// Bank connections of person accounts: IBAN and bank-code checks, the bank
// dialog with its refusals and the bank name from the bank-code table, the
// active connection, and writing, deleting and copying connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/bank_details.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;

// Runs the IBAN and bank-detail checks over tables of cases, then drives CBankListe against the
// fixture's database. A list test fills the list for one account, changes it by dialog, deletion
// or copying, and then calls UpdateBankVerbindung, which writes the changes to the table. A dialog
// script has to be registered before the call that opens the dialog, because that call plays it.
// The fixture's store() and rows() go to the table directly, so the expectations compare stored
// rows and not the list's own view of them.
constexpr char kGoodIban[] = "DE89370400440532013000";

// The check digits of an IBAN are 98 minus a remainder of a division by 97. That remainder runs
// from 0 to 96, so valid check digits lie between 02 and 98. For this bank code and account they
// come out as 89, which is why 88 and 01 both fail.
TEST(Iban, CheckDigitsLengthAndCharacters)
{
    struct Case {
        const char* iban;
        IbanCheck expected;
    };
    for (const Case& c : {
             Case{kGoodIban, IbanCheck::Ok},
             Case{"CH9300762011623852957", IbanCheck::Ok},
             Case{"AT611904300234573201", IbanCheck::Ok},
             Case{"GB82WEST12345698765432", IbanCheck::Ok},
             Case{"DE88370400440532013000", IbanCheck::CheckDigits},  // one check digit off
             Case{"DE89370400440532013001", IbanCheck::CheckDigits},  // one account digit off
             Case{"DE01370400440532013000", IbanCheck::CheckDigits},  // check digits out of 02-98
             Case{"DE8937040044053201300", IbanCheck::Format},        // 21 places for Germany
             Case{"DE89-3704-0044-0532-0130", IbanCheck::Format},
             Case{"DEXX370400440532013000", IbanCheck::Format},
             Case{"DE", IbanCheck::Format},
         })
        EXPECT_EQ(CheckIban(c.iban), c.expected) << c.iban;
    // CompactIban drops the blanks and raises the letters, which takes the 27 typed characters
    // down to the 22 of a German IBAN.
    EXPECT_EQ(CompactIban("de89 3704 0044 0532 0130 00"), kGoodIban);
    // CheckIban gets the compact form here. Separators it meets itself are a format fault, as the
    // case with hyphens shows, so typed text has to be compacted first.
    EXPECT_EQ(CheckIban(CompactIban("de89 3704 0044 0532 0130 00")), IbanCheck::Ok);
}

// The country picks the rules for bank code and account, but an IBAN in the account field brings
// its own. A German company may therefore enter the five-digit code 19043 with an Austrian IBAN,
// while 1904 with a plain account number is held to eight digits.
TEST(BankDetailsCheck, NamesTheFirstFaultByCountry)
{
    struct Case {
        LONG country;
        BankDetails details;
        // String id of the refusal, or 0 when the details are accepted.
        UINT message;
    };
    const LONG de = ktutils::kDeutschland, at = ktutils::kOesterreich, ch = ktutils::kSchweiz;
    // The order of the checks shows in the pairs. The IBAN with check digits 88 is refused for its
    // check digits when a bank code is given, but for the missing bank code when none is, since a
    // faulty IBAN supplies no code. 50010517 is refused beside the good IBAN because that one
    // carries 37040044 after its check digits. Plain accounts may have 10 digits in Germany and 11
    // in Austria, one more is refused.
    for (const Case& c : {
             Case{de, {"", "Bank", "123"}, m::sBankVbBlzFehlt},
             Case{de, {"37040044", " ", "123"}, m::sBankVbNameFehlt},
             Case{de, {"37040044", "Bank", ""}, m::sBankVbKontoFehlt},
             Case{de, {"3704004", "Bank", "123"}, m::sBankVbBlzAchtStellen},
             Case{de, {"3704004A", "Bank", "123"}, m::sBankVbBlzAchtStellen},
             Case{de, {"37040044", "Bank", "12345678901"}, m::sBankVbKontoZiffern},
             Case{de, {"37040044", "Bank", "0532013000"}, 0},
             Case{de, {"37040044", "Bank", "de89 3704 0044 0532 0130 00"}, 0},
             Case{de, {"37040044", "Bank", "DE88370400440532013000"}, m::sBankVbIbanPruefziffer},
             Case{de, {"37040044", "Bank", "DE893704004405320130"}, m::sBankVbIbanFormat},
             Case{de, {"50010517", "Bank", kGoodIban}, m::sBankVbIbanBlz},
             Case{de, {"", "Bank", kGoodIban}, 0},  // the IBAN carries the bank code
             Case{de, {"", "Bank", "DE88370400440532013000"}, m::sBankVbBlzFehlt},
             Case{de, {"", "Bank", "AT611904300234573201"}, 0},  // its own five-digit code
             Case{de, {"19043", "Bank", "AT611904300234573201"}, 0},
             Case{de, {"1904", "Bank", "123"}, m::sBankVbBlzAchtStellen},
             Case{at, {"19043", "Bank", "00234573201"}, 0},
             Case{at, {"19043", "Bank", "002345732011"}, m::sBankVbKontoZiffern},
             Case{at, {"19043", "Bank", "AT611904300234573201"}, 0},
             Case{ch, {"", "Bank", "123-456789-ABC-0000001234"}, 0},
             Case{ch, {"", "Bank", "CH9300762011623852958"}, m::sBankVbIbanPruefziffer},
         })
        EXPECT_EQ(CheckBankDetails(c.country, c.details).message, c.message)
            << c.country << " " << c.details.code << " " << c.details.account;
}

class BankConnections : public MasterDataTest {
protected:
    // A stored connection.
    void store(LONG index, const char* account, const char* code, const char* bankAccount, const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBankVb", ktutils::kOpenReadWrite));
        // A fatal assertion leaves this helper and not the calling test, which would go on without
        // the row.
        ASSERT_TRUE(r);
        // Numbers are handed over by address, texts as the pointer itself.
        SetFieldValue(r.get(), k::BVIndex, &index);
        SetFieldValue(r.get(), k::BVPersKto, account);
        SetFieldValue(r.get(), k::BVBLZ, code);
        SetFieldValue(r.get(), k::BVBankKonto, bankAccount);
        SetFieldValue(r.get(), k::BVBankName, name);
        ASSERT_TRUE(dbStore(r.get(), k::BVIndex));
    }
    // "index code account name" of every stored row of the account, by index.
    std::vector<std::string> rows(const char* account)
    {
        std::vector<std::string> out;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBankVb", ktutils::kOpenRead));
        // Walks the whole table in index order and filters by account, so the expected vectors
        // have to be in ascending index. An empty table ends the loop at once and gives an empty
        // vector.
        for (BOOL more = dbGetFirst(r.get(), k::BVIndex); more; more = dbGetNext(r.get(), k::BVIndex))
            if (qvx::TextField(r.get(), k::BVPersKto) == account)
                out.push_back(std::to_string(qvx::LongField(r.get(), k::BVIndex)) + " " +
                              qvx::TextField(r.get(), k::BVBLZ) + " " + qvx::TextField(r.get(), k::BVBankKonto) +
                              " " + qvx::TextField(r.get(), k::BVBankName));
        return out;
    }
    // A line's text starts with \2 for the active connection and \1 for the others, then a tab and
    // the bank's name.
    static std::vector<std::string> texts(CBankListe& list)
    {
        std::vector<std::string> out;
        for (const CBankListe::Line& l : list.Lines()) out.push_back(l.text);
        return out;
    }
};

TEST_F(BankConnections, AWrongIbanIsRefusedAndTheFirstConnectionBecomesActiveWithItsNewNumber)
{
    // The row of another account takes number 7, so the new connection must become 8. Numbers are
    // unique over the whole table and do not start again for each account.
    store(7, "K200000", "10010010", "123", "Fremd");
    CBankListe list;
    list.FillComboBankVerbindung(window(), nullptr, 0, "D100000", 0, FALSE);
    EXPECT_TRUE(list.Lines().empty());
    // The script is kept here and played when NewBank opens the dialog further down.
    qvx::ScriptDialog("BankVB", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::BVBLZ, "37040044"));
        EXPECT_TRUE(d.enter(k::BVBankKonto, "DE88 3704 0044 0532 0130 00"));
        EXPECT_TRUE(d.enter(k::BVBankName, "Commerzbank Köln"));
        // OK was pressed, but the refusal keeps the dialog open, so the script can correct the
        // number and press it again.
        EXPECT_TRUE(d.ok());
        ASSERT_EQ(Messages().size(), 1u);
        // The message shows the number in compact form although it was typed with blanks.
        EXPECT_NE(Messages()[0].find("DE88370400440532013000"), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find("Prüfziffern"), std::string::npos);
        EXPECT_TRUE(d.enter(k::BVBankKonto, "de89 3704 0044 0532 0130 00"));
        Picture(d.window(), "bankvb.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(list.NewBank(), 1);
    EXPECT_EQ(list.LiveCount(), 1);
    EXPECT_EQ(texts(list), std::vector<std::string>{"\2\tCommerzbank Köln"});
    // Until the update the new connection lives in the list alone.
    EXPECT_TRUE(rows("D100000").empty()) << "nothing is written before the update";
    ASSERT_EQ(list.UpdateBankVerbindung(), 1);
    // The number is given out by the update, one above the 7 stored before.
    EXPECT_EQ(list.GetAktivBank(), 8);
    EXPECT_EQ(rows("D100000"), std::vector<std::string>{"8 37040044 DE89370400440532013000 Commerzbank Köln"});
}

TEST_F(BankConnections, CancellingAfterARefusalAddsNothing)
{
    CBankListe list;
    list.FillComboBankVerbindung(window(), nullptr, 0, "D100000", 0, FALSE);
    qvx::ScriptDialog("BankVB", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::BVBLZ, "37040044"));
        EXPECT_TRUE(d.enter(k::BVBankName, "Bank"));
        EXPECT_TRUE(d.ok());
        // Bank code and name are filled in, so the missing account is the first fault found.
        EXPECT_EQ(Messages(), std::vector<std::string>{"Bitte geben Sie eine Kontonummer ein."});
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(list.NewBank(), 0);
    EXPECT_TRUE(list.Entries().empty());
    // With no entries the update returns 0. A filled list returns 1 even when a pass has nothing
    // left to write, as the deletion test shows.
    EXPECT_EQ(list.UpdateBankVerbindung(), 0);
    EXPECT_TRUE(rows("D100000").empty());
}

TEST_F(BankConnections, TheBankNameComesFromTheBankCodeTable)
{
    // The bank-code table has to hold the bank before the dialog runs, because the look-up happens
    // while the code is entered.
    qvx::RecordPtr bank(dbCreateOpenRecord(window(), nullptr, "sBank", ktutils::kOpenReadWrite));
    SetFieldValue(bank.get(), k::BankBankleitzahl, "37040044");
    SetFieldValue(bank.get(), k::BankBezeichnung, "Commerzbank");
    ASSERT_TRUE(dbStore(bank.get(), k::BankBankleitzahl));
    store(1, "D100000", "37040044", "0532013000", "Alt");
    CBankListe list;
    list.FillComboBankVerbindung(window(), nullptr, 0, "D100000", 1, FALSE);
    qvx::ScriptDialog("BankVB", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::BVBankName), "Alt");
        // The old name is emptied first, so that entering the bank code has an empty field to
        // fill.
        EXPECT_TRUE(d.enter(k::BVBankName, ""));
        EXPECT_TRUE(d.enter(k::BVBLZ, "37040044"));
        EXPECT_EQ(d.text(k::BVBankName), "Commerzbank");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(list.EditBank(1), 1);
    // No connection has the number 5, so the call returns 0, and no dialog script is waiting for
    // it.
    EXPECT_EQ(list.EditBank(5), 0);
    ASSERT_EQ(list.UpdateBankVerbindung(), 1);
    // An edited connection keeps its number and is updated in place, so there is still one row.
    EXPECT_EQ(rows("D100000"), std::vector<std::string>{"1 37040044 0532013000 Commerzbank"});
}

TEST_F(BankConnections, TheSwissDialogTakesAConnectionWithoutClearingNumber)
{
    // The country is set before the dialog opens, which takes the title of the bank-code field and
    // the rules for leaving that field empty from it.
    setCountry(ktutils::kSchweiz);
    CBankListe list;
    list.FillComboBankVerbindung(window(), nullptr, 0, "D100000", 0, FALSE);
    qvx::ScriptDialog("BankVB", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(m::itBankVbBlzTitel), "Clearing-Nr.");
        EXPECT_TRUE(d.enter(k::BVBankKonto, "123-456789-ABC-0000001234"));
        EXPECT_TRUE(d.enter(k::BVBankName, "Kantonalbank"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(list.NewBank(), 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(texts(list), std::vector<std::string>{"\2\tKantonalbank"});
}

TEST_F(BankConnections, DeletingTheActiveConnectionLeavesNoneUntilTheListIsFilledAgain)
{
    // Stored without a name, so its line has to be made up from bank code and account.
    store(1, "D100000", "10010010", "111", "");
    store(2, "D100000", "20020020", "222", "Zweite Bank");
    store(3, "D100000", "30030030", "333", "Dritte Bank");
    CBankListe list;
    list.FillComboBankVerbindung(window(), nullptr, 0, "D100000", 2, FALSE);
    EXPECT_EQ(texts(list),
              (std::vector<std::string>{"\1\tBLZ:10010010 Kto:111", "\2\tZweite Bank", "\1\tDritte Bank"}));
    EXPECT_EQ(list.DeleteBank(2), 1);
    EXPECT_EQ(list.DeleteBank(2), 0);
    // Deleting the active connection does not choose a successor. The index is -1 and the number 0
    // until the list is filled again.
    EXPECT_EQ(list.ActiveIndex(), -1);
    EXPECT_EQ(list.GetAktivBank(), 0);
    EXPECT_EQ(list.LiveCount(), 2);
    // Filling without arguments keeps the account and the deletion made in the list, and makes the
    // first remaining connection active.
    list.FillComboBankVerbindung();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"\2\tBLZ:10010010 Kto:111", "\1\tDritte Bank"}));
    EXPECT_EQ(list.SetNewAktivBank(3), 3);
    // A number of -1 leaves the choice as it was: after the update connection 3 is still the
    // active one.
    EXPECT_EQ(list.SetNewAktivBank(-1), -1);
    ASSERT_EQ(list.UpdateBankVerbindung(), 1);
    EXPECT_EQ(list.GetAktivBank(), 3);
    // The first text ends in a blank because the name behind it is empty.
    EXPECT_EQ(rows("D100000"), (std::vector<std::string>{"1 10010010 111 ", "3 30030030 333 Dritte Bank"}));
    // Written once: a second pass changes nothing.
    ASSERT_EQ(list.UpdateBankVerbindung(), 1);
    EXPECT_EQ(rows("D100000").size(), 2u);
}

TEST_F(BankConnections, CopiesGetNewNumbersAndLeaveTheSourceRows)
{
    store(4, "D100000", "10010010", "111", "Erste");
    store(9, "D100000", "20020020", "222", "Zweite");
    CBankListe list(window(), nullptr, 0, FALSE);
    // The source account has no connections, so there is nothing to copy and the result is 0.
    EXPECT_EQ(list.CopyBankVerbindung("D555555", "D100001"), 0);
    ASSERT_EQ(list.CopyBankVerbindung("D100000", "D100001"), 1);
    EXPECT_TRUE(rows("D100001").empty());
    ASSERT_EQ(list.UpdateBankVerbindung(), 1);
    // The highest stored number is 9, so the copies of 4 and 9 become 10 and 11, in the order of
    // their sources.
    EXPECT_EQ(rows("D100001"), (std::vector<std::string>{"10 10010010 111 Erste", "11 20020020 222 Zweite"}));
    EXPECT_EQ(rows("D100000"), (std::vector<std::string>{"4 10010010 111 Erste", "9 20020020 222 Zweite"}));
    // Empties the list and turns it to another account without touching the rows written before.
    list.CleanBankVerbindung("D100002");
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_EQ(rows("D100001").size(), 2u);
}

}  // namespace
}  // namespace masterdata::test
