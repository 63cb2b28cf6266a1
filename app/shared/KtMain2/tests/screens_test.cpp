// Person accounts on screen, on the fixture company: a customer stored
// through the edit pages with a bank connection and a further communication
// row, the pages of every kind drawn, deleting with the balance check and
// the companion rows in one transaction, and the text helpers of the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/person_editor.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using qvx::LongField;
using Texts = std::vector<std::string>;

constexpr const char* kPages[] = {"adresse", "abf", "bank", "komm", "zkd", "fibu"};

// Tests on this fixture keep one order: rows are stored directly, a script is registered under the
// name of a list or dialog, and then a call such as BrowsePersKto or EditPersKtoEx opens the
// window and runs the script before it returns. The tables are checked after that call. A script
// registered too late would not be there when its window opens.
class PersonScreens : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because open() below needs the window and the database it
        // prepares.
        MasterDataTest::SetUp();
        // The pages show a country by its name, so the codes 49 and 43 need rows here; the first
        // customer test expects "Deutschland" for the company's country.
        qvx::RecordPtr land = open("sLand");
        for (auto [code, name] : {std::pair{49L, "Deutschland"}, std::pair{43L, "Österreich"}}) {
            ClearRecord(land.get());
            SetFieldValue(land.get(), k::LandCode, &code);
            SetFieldValue(land.get(), k::LandLand, name);
            ASSERT_TRUE(dbStore(land.get(), k::LandCode));
        }
    }
    qvx::RecordPtr open(const char* table) { return qvx::RecordPtr(dbCreateOpenRecord(window(), nullptr, table, 1)); }
    // The row is written without SetDefaultFields, so group, DATEV number and bank connection are
    // not proposed. Name and short name get the same text.
    void storeAccount(const std::string& number, char kind, const std::string& name)
    {
        qvx::RecordPtr r = open("*sPersKto");
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoName1, name.c_str());
        SetFieldValue(r.get(), k::PersKtoKurzbez, name.c_str());
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << number;
    }
    // The caller picks the index and must give each connection its own. The account's
    // PersKtoBankVerbindung is not touched; a test that needs this link sets it itself.
    void storeBank(LONG index, const std::string& account)
    {
        qvx::RecordPtr r = open("*sBankVb");
        SetFieldValue(r.get(), k::BVIndex, &index);
        SetFieldValue(r.get(), k::BVPersKto, account.c_str());
        SetFieldValue(r.get(), k::BVBLZ, "37040044");
        ASSERT_TRUE(dbStore(r.get(), k::BVIndex));
    }
    // One further communication row of the account.
    void storeCommRow(const std::string& number)
    {
        // PersKommRead hands out the block through this pointer and PersKommExit takes it back, so
        // the block must not be used after that call.
        CommBlock* block = nullptr;
        ASSERT_TRUE(PersKommRead(window(), &block, number.c_str(), MainNumbers{}));
        block->rows.push_back({0, "Büro", "0221 5", "Paul", kCommVoice, false});
        // The row so far exists only in the block; MarkChangedRows has to run after it is added
        // and before PersKommWrite stores the block.
        MarkChangedRows(*block);
        // EXPECT_TRUE rather than ASSERT_TRUE, so that PersKommExit still runs when writing fails.
        EXPECT_TRUE(PersKommWrite(window(), block, nullptr));
        PersKommExit(block);
    }
    // The bank dialog of a new connection, filled in and confirmed.
    static void scriptNewBank()
    {
        // This only registers the script. It has to be called before the click on
        // itPersKtoBankNeu, which opens the dialog.
        qvx::ScriptDialog("BankVB", [](qvx::DlgDriver& bank) {
            EXPECT_TRUE(bank.enter(k::BVBLZ, "37040044"));
            EXPECT_TRUE(bank.enter(k::BVBankKonto, "DE89 3704 0044 0532 0130 00"));
            EXPECT_TRUE(bank.enter(k::BVBankName, "Commerzbank Köln"));
            EXPECT_TRUE(bank.ok());
        });
    }
    void storeBalance(const std::string& number)
    {
        // A balance row marked as having a posting is what makes the deletion of an account fail
        // in the turnover test.
        qvx::RecordPtr r = open("*bSalden");
        LONG year = 2026, posted = 1;
        SetFieldValue(r.get(), k::SaldenKonto, number.c_str());
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        SetFieldValue(r.get(), k::SaldenHasBuchung, &posted);
        ASSERT_TRUE(dbStore(r.get(), k::SaldenMainIndex));
    }
    qvx::RecordPtr account(const std::string& number)
    {
        qvx::RecordPtr r = open("*sPersKto");
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        // An account that is not found gives an empty pointer, so the result can be tested
        // directly for existence. The std::move is needed because a conditional expression does
        // not move a local variable by itself.
        return dbFind(r.get(), k::PersKtoNummer) ? std::move(r) : qvx::RecordPtr();
    }
    // The statement must have exactly one placeholder, which takes the account number.
    LONG count(const char* sql, const std::string& number)
    {
        return dbGetNumberFromSQL(window(), sql, {qvx::SqlValue(number)});
    }
    LONG banks(const std::string& number) { return count("SELECT COUNT(*) FROM sBankVb WHERE BVPersKto = ?", number); }
    LONG commRows(const std::string& number)
    {
        return count("SELECT COUNT(*) FROM sperskom WHERE PersKommNummer = ?", number);
    }
};

TEST_F(PersonScreens, ACustomerIsStoredWithItsBankConnectionAndAThirdCommunicationRow)
{
    {
        // The inner block releases the salutation record before the list opens. The row is found
        // later by its number 7 together with country 49, the country of the new customer.
        qvx::RecordPtr salutation = open("sAnrede");
        const LONG number = 7, country = 49, isSalutation = 1;
        SetFieldValue(salutation.get(), k::AnredeNr, &number);
        SetFieldValue(salutation.get(), k::AnredeLaenderCode, &country);
        SetFieldValue(salutation.get(), k::AnredeIsAnrede, &isSalutation);
        SetFieldValue(salutation.get(), k::AnredeText, "Sehr geehrte $3, liebe $11");
        ASSERT_TRUE(dbStore(salutation.get(), k::AnredeMainIndex));
    }
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        std::string why;
        // Registered from inside the list's script, this one waits until list.newRow() further
        // down opens the dialog.
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            // Pages are selected by position from 0: address, invoicing, bank, correspondence,
            // communication, and then the two pictured as zkd and fibu.
            EXPECT_EQ(d.pageCount(), 7);
            EXPECT_FALSE(d.visible(k::PersKtoIsVertreter)) << "customers have no representative mark";
            EXPECT_TRUE(d.enter(k::PersKtoName1, "  Muster GmbH  "));
            // Leading and trailing blanks are gone as soon as the field is entered, not only when
            // the account is stored. The short name proposed below is therefore built from the
            // trimmed name.
            EXPECT_EQ(d.text(k::PersKtoName1), "Muster GmbH");
            EXPECT_TRUE(d.enter(k::PersKtoOrt, "Köln"));
            EXPECT_EQ(d.text(k::PersKtoKurzbez), "Muster GmbH - Köln") << "proposed from name and town";
            EXPECT_TRUE(d.enter(k::PersKtoTelefon, "0221 100"));
            EXPECT_EQ(d.text(k::PersKtoLaendercode), "Deutschland") << "the company's country";
            Picture(d.window(), "perskto_adresse.png");
            EXPECT_TRUE(d.selectPage(1));
            // The contact goes in before the salutation, because the salutation text is expanded
            // from it at the moment the 7 is entered.
            EXPECT_TRUE(d.enter(k::PersKtoAnsprech, "Frau Berg"));
            EXPECT_TRUE(d.enter(k::PersKtoAnrede, "7"));
            // In "Sehr geehrte $3, liebe $11" the $3 becomes the contact "Frau Berg" and $11 the
            // first word of "Muster GmbH".
            EXPECT_EQ(d.text(k::PersKtoAnrede), "Sehr geehrte Frau Berg, liebe Muster")
                << "salutation 7 of the country";
            Picture(d.window(), "perskto_abf.png");
            EXPECT_TRUE(d.selectPage(2));
            // Editing needs a connection in the list. The button is off while the list is empty
            // and comes on once the new one is entered.
            EXPECT_FALSE(d.enabled(m::itPersKtoBankBearbeiten));
            scriptNewBank();
            EXPECT_TRUE(d.click(m::itPersKtoBankNeu));
            EXPECT_EQ(d.entries(m::itPersKtoBankListe).size(), 1u);
            EXPECT_TRUE(d.enabled(m::itPersKtoBankBearbeiten));
            Picture(d.window(), "perskto_bank.png");
            EXPECT_TRUE(d.selectPage(4));
            // Two rows are there before any is added. They show the account's own numbers, the
            // first with the phone and contact typed on the earlier pages.
            EXPECT_EQ(d.rows(m::itKommZeilen), 2);
            EXPECT_EQ(d.cellText(m::itKommZeilen, 0, m::KommZeileNr), "0221 100") << "the phone of the address page";
            EXPECT_EQ(d.cellText(m::itKommZeilen, 0, m::KommZeileAnsprech), "Frau Berg");
            EXPECT_TRUE(d.selectRow(m::itKommZeilen, 1));
            // With the last row selected, the new one takes position 2 and is filled in there.
            EXPECT_TRUE(d.newRow(m::itKommZeilen));
            EXPECT_EQ(d.rows(m::itKommZeilen), 3);
            EXPECT_TRUE(d.enterCell(m::itKommZeilen, 2, m::KommZeileName, "Büro"));
            EXPECT_TRUE(d.enterCell(m::itKommZeilen, 2, m::KommZeileNr, "0221 555"));
            EXPECT_TRUE(d.enabled(m::itPersKtoKommLoeschen));
            Picture(d.window(), "perskto_komm.png");
            EXPECT_TRUE(d.selectPage(5));
            EXPECT_EQ(d.entries(k::PersKtoMahnkz), (Texts{"keine Mahnung", "Mahnung", "Kontoauszug"}));
            // The full number is typed here; the check after storing expects it masked.
            EXPECT_TRUE(d.enter(k::PersKtoKredKte, "4111111111111234"));
            Picture(d.window(), "perskto_zkd.png");
            EXPECT_TRUE(d.selectPage(6));
            EXPECT_TRUE(d.visible(k::PersKtoDATEVNr)) << "a German company works with DATEV";
            // The new account will be D000001, which gives 10000 + 1.
            EXPECT_EQ(d.text(k::PersKtoDATEVNr), "10001");
            Picture(d.window(), "perskto_fibu.png");
            EXPECT_TRUE(d.ok());
            // ok() tells that the button was pressed, ended() that the dialog really closed; a
            // refused entry would leave it open.
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("brkunden.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    // The list was closed without a row being chosen, so the result is 0 although a customer was
    // stored.
    EXPECT_EQ(BrowsePersKto(window(), nullptr, nullptr, kKindCustomer), 0);
    qvx::RecordPtr customer = account("D000001");
    ASSERT_TRUE(customer);
    EXPECT_EQ(CharField(customer.get(), k::PersKtoArt), kKindCustomer);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoTelefon), "0221 100");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoKredKte), "************1234") << "no card number in clear";
    ASSERT_EQ(banks("D000001"), 1);
    // The index is given when the connection is stored and is not known beforehand. It is read
    // back to show that the account's PersKtoBankVerbindung points to this very row.
    const LONG index = dbGetNumberFromSQL(window(), "SELECT BVIndex FROM sBankVb WHERE BVPersKto = ?",
                                          {qvx::SqlValue("D000001")});
    EXPECT_GT(index, 0);
    EXPECT_EQ(LongField(customer.get(), k::PersKtoBankVerbindung), index);
    // The page showed three rows, but the first two belong to the account's own fields, so only
    // the added one is in sperskom.
    EXPECT_EQ(commRows("D000001"), 1);
}

// Cancel (Escape) on a changed customer asks before the entry is thrown
// away; "Nein" keeps the dialog with what was typed, an unchanged entry
// closes without a question.
TEST_F(PersonScreens, CancellingAChangedEntryAsksFirst)
{
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.cancel());
            EXPECT_TRUE(d.ended()) << "nothing typed: no question";
        });
        // A cancelled dialog makes newRow() report false, which tells the list that there is no
        // new row.
        EXPECT_FALSE(list.newRow());
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::PersKtoName1, "Neukunde"));
            // The answer is set before the action that raises the question, since the question is
            // answered while cancel() is still running.
            qvx::DlgDriver::answer(IDNO);
            EXPECT_TRUE(d.cancel());
            // cancel() is true both times because the button could be pressed; only ended() shows
            // whether the dialog was kept or closed.
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.text(k::PersKtoName1), "Neukunde");
            qvx::DlgDriver::answer(IDYES);
            EXPECT_TRUE(d.cancel());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_FALSE(list.newRow());
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowsePersKto(window(), nullptr, nullptr, kKindCustomer), 0);
    // Both messages come from the second dialog, one answered with IDNO and one with IDYES. The
    // untouched first dialog added none.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?",
                                                    "Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?"}));
    // The number proposed in the dialog was never written, so D000001 is still free for the
    // account stored next.
    EXPECT_FALSE(account("D000001"));

    // The account opened on its own asks the same.
    storeAccount("D000001", kKindCustomer, "Muster GmbH");
    qvx::RecordPtr customer = account("D000001");
    // On its own the account opens under a title made of kind and number, not under the name
    // PersKtoAdresse used from the list.
    qvx::ScriptDialog("Kunde D000001", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::PersKtoName1, "Anders GmbH"));
        qvx::DlgDriver::answer(IDNO);
        EXPECT_TRUE(d.cancel());
        EXPECT_FALSE(d.ended());
        qvx::DlgDriver::answer(IDYES);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditPersKtoEx(window(), customer.get(), 0, nullptr), 0);
    // Messages() keeps what it has collected, so the two questions here come on top of the two
    // above.
    EXPECT_EQ(Messages().size(), 4u);
    // The account is read from the table again, because the record handed to the dialog would not
    // prove what is stored.
    EXPECT_EQ(TextField(account("D000001").get(), k::PersKtoName1), "Muster GmbH");
}

TEST_F(PersonScreens, ANumberTakenMeanwhileGivesWayBeforeAnyRowIsWritten)
{
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::PersKtoName1, "Zweiter"));
            EXPECT_TRUE(d.enter(k::PersKtoKurzbez, "ZWEITER"));
            // The order matters: the dialog is already open with D000001 proposed from an empty
            // table, and the number is taken before ok() stores the entry.
            storeAccount("D000001", kKindCustomer, "Erster");  // another workstation
            EXPECT_TRUE(d.selectPage(2));
            scriptNewBank();
            // The connection is entered while the dialog still carries the old number, so it has
            // to follow the account to the new one.
            EXPECT_TRUE(d.click(m::itPersKtoBankNeu));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    // The account stored first keeps its number and its data; the one in the dialog moves on to
    // D000002.
    EXPECT_EQ(TextField(account("D000001").get(), k::PersKtoName1), "Erster");
    EXPECT_EQ(TextField(account("D000002").get(), k::PersKtoName1), "Zweiter");
    // A connection written under the first number would now belong to the wrong customer, so both
    // accounts are counted.
    EXPECT_EQ(banks("D000001"), 0);
    EXPECT_EQ(banks("D000002"), 1);
}

TEST_F(PersonScreens, EveryKindShowsItsPages)
{
    // Suppliers have seven pages like customers; employees and addresses have five.
    const struct {
        char kind;
        const char* list;
        int pages;
        const char* picture;
    } cases[] = {{kKindSupplier, "BrLieferanten", 7, "perskto_lieferant.png"},
                 {kKindEmployee, "BrMitarbeiter", 5, "perskto_mitarbeiter.png"},
                 {kKindAddress, "BrAdressen", 5, "perskto_adresse_r.png"}};
    for (const auto& c : cases) {
        qvx::ScriptBrowser(c.list, [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_EQ(d.pageCount(), c.pages) << c.list;
                EXPECT_TRUE(d.selectPage(1));
                Picture(d.window(), c.picture);
                // Nothing was typed, so cancelling raises no question and no answer has to be
                // prepared.
                EXPECT_TRUE(d.cancel());
            });
            EXPECT_FALSE(list.newRow());
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, c.kind);
    }
}

TEST_F(PersonScreens, AnEmployeeInTheStandAloneDialogShowsTheInvoicingPage)
{
    storeAccount("M000001", kKindEmployee, "Paul Weber");
    // Key row 1 supplies the label of the first info line. No row 2 is stored, so the second line
    // falls back to "Info 2:".
    StoreKey(window(), {kMaZusatzZeilen, 1, "Führerschein"});
    qvx::ScriptBrowser("BrMitarbeiter", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("M000001"));
        // Editing an employee from the list opens this dialog, whereas customers and suppliers
        // open PersKtoAdresse.
        qvx::ScriptDialog("MaZusatzinfo", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_EQ(d.text(m::itMaInfo1), "Führerschein:");
            EXPECT_EQ(d.text(m::itMaInfo2), "Info 2:");
            EXPECT_TRUE(d.enter(k::MAZusInfo1, "Klasse B"));
            Picture(d.window(), "perskto_mazusatz.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindEmployee);
    // The row is looked up by the text typed in the dialog, which shows that it reached the table
    // sMAZus and not the account.
    EXPECT_EQ(
        dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM sMAZus WHERE MAZusInfo1 = ?", {qvx::SqlValue("Klasse B")}),
        1);
    qvx::RecordPtr employee = account("M000001");
    qvx::ScriptDialog("Mitarbeiter M000001", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 5);  // address, invoicing, bank, correspondence, communication
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(k::PersKtoAnsprech, "Herr Weber"));
        Picture(d.window(), "perskto_standalone.png");
        EXPECT_TRUE(d.ok());
    });
    // A confirmed dialog returns 1, a cancelled one 0. The record passed in carries the new values
    // afterwards, so the next check reads it directly without finding the account again.
    EXPECT_EQ(EditPersKtoEx(window(), employee.get(), 0, nullptr), 1);
    EXPECT_EQ(TextField(employee.get(), k::PersKtoAnsprech), "Herr Weber");
}

TEST(PurposeOfPayment, MenuCommandsGiveTheirVariableAndPart)
{
    // The flag tells which part of the purpose the menu belongs to: the first three commands go to
    // the constant part, the last three to the variable part.
    const struct {
        WORD command;
        const char* code;
        bool variablePart;
    } cases[] = {{m::cmdVZKundennummer, "$K", false}, {m::cmdVZZahlbetrag, "$Z", false},
                 {m::cmdVZJahr, "$J", false},         {m::cmdVZOpNummer, "$O", true},
                 {m::cmdVZOpBetrag, "$B", true},      {m::cmdVZVarSkontobetrag, "$S", true}};
    for (const auto& c : cases) {
        const std::optional<PurposeVariable> v = PurposeVariableOf(c.command);
        // A command without a variable must end the test here, because the next lines read the
        // value through v.
        ASSERT_TRUE(v) << c.command;
        EXPECT_EQ(v->code, c.code) << c.command;
        EXPECT_EQ(v->variablePart, c.variablePart) << c.command;
    }
    EXPECT_FALSE(PurposeVariableOf(m::cmdPersKtoAdrUmwandeln)) << "the command before the menus";
    // One id past the last menu command must give nothing, just as the one before the first does.
    EXPECT_FALSE(PurposeVariableOf(m::cmdVZVarSkontobetrag + 1));
}

TEST(PurposeOfPayment, AVariableIsAppendedOnlyBelowFiftyFiveCharacters)
{
    // An empty purpose takes the variable alone, without a separator in front.
    EXPECT_EQ(AppendedPurpose("", "$Z"), "$Z");
    // The result has to stay below 55 characters: 52 + 2 gives 54 and fits, while 53 + 2 gives 55
    // and is refused with an empty result instead of a shortened text.
    EXPECT_EQ(AppendedPurpose(std::string(52, 'x'), "$Z"), std::string(52, 'x') + "$Z");
    EXPECT_FALSE(AppendedPurpose(std::string(53, 'x'), "$Z")) << "55 characters are too many";
    EXPECT_FALSE(AppendedPurpose(std::string(54, 'x'), "$Z"));
    // Characters count, not bytes.
    std::string umlauts;
    // Each ü takes two bytes in UTF-8, so this text has 104 bytes but only 52 characters; a limit
    // on bytes would refuse it.
    for (int i = 0; i < 52; ++i) umlauts += "ü";
    EXPECT_EQ(AppendedPurpose(umlauts, "$Z"), umlauts + "$Z");
}

// A command of a menu button's menu, sent to the page as the button's menu
// sends it.
void chooseMenuCommand(qvx::DlgDriver& d, int page, WORD command)
{
    // The message goes to the window of the page, not to the dialog around it. A high word and an
    // lParam of 0 are what a menu choice sends in WM_COMMAND. SendMessage returns only after the
    // page has handled it, so the field can be checked on the next line.
    SendMessage(DlgMultiGetDlg(d.window(), page), qvx::WM_COMMAND, qvx::MakeWParam(command, 0), 0);
}

TEST_F(PersonScreens, ThePurposeMenusAppendTheirVariableInTheListsDialog)
{
    storeAccount("D000001", kKindCustomer, "Muster GmbH");
    // Adding a variable of two characters to these 53 would reach 55, so a menu command must leave
    // the text as it is.
    const std::string full(53, 'x');  // the longest the field holds
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("D000001"));
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_FALSE(d.enabled(m::itPersKtoVZKonstMenu)) << "only with an own purpose of payment";
            // This click switches to the customer's own purpose of payment and must come first,
            // since the menus and the text are of no use before it.
            EXPECT_TRUE(d.click(m::itPersKtoVZFest));
            EXPECT_TRUE(d.enabled(m::itPersKtoVZKonstMenu));
            EXPECT_TRUE(d.enabled(m::itPersKtoVZVarMenu));
            // The trailing blank has to survive the entry, because the variable is appended
            // directly and would otherwise touch the word.
            EXPECT_TRUE(d.enter(k::PersKtoVZKonst, "Rechnung "));
            chooseMenuCommand(d, 2, m::cmdVZZahlbetrag);
            EXPECT_EQ(d.text(k::PersKtoVZKonst), "Rechnung $Z");
            // Each menu writes to its own field: this command fills the variable part and must
            // leave "Rechnung $Z" in the constant part alone.
            chooseMenuCommand(d, 2, m::cmdVZOpNummer);
            EXPECT_EQ(d.text(k::PersKtoVZVar), "$O") << "the variable part's menu";
            EXPECT_EQ(d.text(k::PersKtoVZKonst), "Rechnung $Z");
            Picture(d.window(), "perskto_bank_verwendungszweck.png");
            EXPECT_TRUE(d.enter(k::PersKtoVZKonst, full));
            chooseMenuCommand(d, 2, m::cmdVZSkontosatz);
            EXPECT_EQ(d.text(k::PersKtoVZKonst), full) << "no room left";
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    qvx::RecordPtr customer = account("D000001");
    // The refused command must not have altered the stored text either, so the full 53 characters
    // are expected in the table.
    EXPECT_EQ(TextField(customer.get(), k::PersKtoVZKonst), full);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoVZVar), "$O");
}

TEST_F(PersonScreens, ThePurposeMenusAppendTheirVariableInTheStandAloneDialog)
{
    storeAccount("D000001", kKindCustomer, "Muster GmbH");
    qvx::RecordPtr customer = account("D000001");
    qvx::ScriptDialog("Kunde D000001", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.click(m::itPersKtoVZFest));
        EXPECT_TRUE(d.enter(k::PersKtoVZKonst, "Rechnung vom "));
        // The two commands belong to different menus: the first appends $A to the constant part,
        // the second puts $K into the still empty variable part.
        chooseMenuCommand(d, 2, m::cmdVZDatum);
        chooseMenuCommand(d, 2, m::cmdVZVarKundennummer);
        EXPECT_TRUE(d.ok());
    });
    // The dialog writes its result into the record passed in, so both parts are checked there
    // without reading the account again.
    EXPECT_EQ(EditPersKtoEx(window(), customer.get(), 0, nullptr), 1);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoVZKonst), "Rechnung vom $A");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoVZVar), "$K");
}

TEST_F(PersonScreens, AnAccountWithTurnoverStaysAndOneWithoutGoesWithItsRows)
{
    storeAccount("D000001", kKindCustomer, "Mit Umsatz");
    storeAccount("D000002", kKindCustomer, "Ohne Umsatz");
    // Only the first account gets a balance. Both get a bank connection and a communication row,
    // so the balance alone decides which one can go.
    storeBalance("D000001");
    for (const char* number : {"D000001", "D000002"}) {
        // The last digit of the number becomes the index: the character at position 6 of "D000002"
        // is '2', and minus '0' that gives 2. The two connections thus get different indexes.
        storeBank(number[6] - '0', number);
        storeCommRow(number);
    }
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("D000001"));
        // The deletion is confirmed in both cases, so the first one fails because of the turnover
        // and not because of the answer.
        qvx::BrowseDriver::answer(kYes);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_TRUE(list.search("D000002"));
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    const Texts shown = Messages();
    // The text is searched for among the messages instead of compared with the whole list, since
    // other messages may have been shown too.
    EXPECT_NE(
        std::find(shown.begin(), shown.end(),
                  "Das Personenkonto D000001 kann nicht gelöscht werden,\nda für das Konto Umsätze vorhanden sind."),
        shown.end());
    EXPECT_TRUE(account("D000001"));
    // A refused deletion must not touch the companion rows: the account stays together with its
    // connection and its communication row.
    EXPECT_EQ(banks("D000001"), 1);
    EXPECT_EQ(commRows("D000001"), 1);
    EXPECT_FALSE(account("D000002"));
    EXPECT_EQ(banks("D000002"), 0);
    EXPECT_EQ(commRows("D000002"), 0);
}

TEST_F(PersonScreens, AFailedRemovalOfTheRowsKeepsTheAccountWithAllItsRows)
{
    storeAccount("K000001", kKindSupplier, "Lieferant");
    storeBank(1, "K000001");
    storeCommRow("K000001");
    // Another participant holds the communication row: it cannot go.
    qvx::RecordPtr held = open("*sperskom");
    // The table holds a single row at this point, so the first one is the row of K000001.
    ASSERT_TRUE(dbGetFirst(held.get(), 0));
    ASSERT_TRUE(dbLock(held.get(), 1));
    qvx::ScriptBrowser("BrLieferanten", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("K000001"));
        qvx::BrowseDriver::answer(kYes);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindSupplier);
    // The lock has to last through the whole BrowsePersKto call, because the deletion runs inside
    // it. Released earlier, it would let the deletion succeed.
    dbUnlock(held.get());
    EXPECT_TRUE(account("K000001"));
    // The connection could have been deleted, as only the communication row was locked. Finding it
    // here shows that the removal is undone as a whole.
    EXPECT_EQ(banks("K000001"), 1);
    EXPECT_EQ(commRows("K000001"), 1) << "the communication rows come back with the account";
    const Texts shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Die Daten des Personenkontos K000001 konnten nicht vollständig gelöscht werden.\n"
                        "Das Konto bleibt unverändert."),
              shown.end());
}

TEST_F(PersonScreens, ASuppliersArticleRowsAndCorrespondenceGoWithIt)
{
    storeAccount("K000001", kKindSupplier, "Lieferant");
    // Only the article and supplier numbers are filled in; ArtLiefLiefNr is the column that ties
    // the row to the account and the one counted below.
    ASSERT_TRUE(dbCommandSQL(window(), "INSERT INTO ArtLief (ArtLiefArtNr, ArtLiefLiefNr) VALUES (?, ?)",
                             {qvx::SqlValue("4711"), qvx::SqlValue("K000001")}));
    // Here the account number stands in PersKorrNummer, so the deletion has to find its rows
    // through a different column in each table.
    ASSERT_TRUE(dbCommandSQL(window(), "INSERT INTO sPersKor (PersKorrNummer, PersKorrLfdNr) VALUES (?, ?)",
                             {qvx::SqlValue("K000001"), qvx::SqlValue(1)}));
    qvx::ScriptBrowser("BrLieferanten", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("K000001"));
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindSupplier);
    EXPECT_FALSE(account("K000001"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ArtLief WHERE ArtLiefLiefNr = ?", "K000001"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sPersKor WHERE PersKorrNummer = ?", "K000001"), 0);
}

TEST_F(PersonScreens, EachKindOffersItsCommandsAndWithoutTheRightOnlyShows)
{
    using Commands = std::vector<WORD>;
    // The result joins two things in one list: the module's own commands in the order the list
    // offers them, and at the end a 1 or 0 for whether a new row may be created.
    auto moduleCommands = [&](const char* name, char kind) {
        Commands shown;
        qvx::ScriptBrowser(name, [&](qvx::BrowseDriver& list) {
            // The list offers general commands as well. The range from cmdPersKtoSalden to
            // cmdPersKtoAdrUmwandeln picks out those of the person accounts.
            for (WORD id : list.commands())
                if (id >= m::cmdPersKtoSalden && id <= m::cmdPersKtoAdrUmwandeln) shown.push_back(id);
            shown.push_back(list.commandEnabled(BRCMD_NEW) ? 1 : 0);
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, kind);
        return shown;
    };
    EXPECT_EQ(moduleCommands("BrKunden", kKindCustomer),
              (Commands{m::cmdPersKtoSalden, m::cmdPersKtoKartei, m::cmdPersKtoKorres, m::cmdPersKtoMahnung,
                        m::cmdPersKtoAdrUebernehmen, 1}));
    EXPECT_EQ(moduleCommands("BrLieferanten", kKindSupplier),
              (Commands{m::cmdPersKtoSalden, m::cmdPersKtoRabattGr, m::cmdPersKtoKorres, m::cmdPersKtoAdrUebernehmen,
                        m::cmdPersKtoArtikel, 1}));
    EXPECT_EQ(moduleCommands("BrMitarbeiter", kKindEmployee), (Commands{m::cmdPersKtoKorres, 1}));
    EXPECT_EQ(moduleCommands("BrAdressen", kKindAddress),
              (Commands{m::cmdPersKtoKorres, m::cmdPersKtoAdrUmwandeln, 1}));
    const DWORD viewer = 0x4000;  // access without the right to edit master data
    // The rights are reduced only after the four full lists have been checked, because they apply
    // to lists opened from then on.
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    // Of the five customer commands only cmdPersKtoKartei is left, and the final 0 says that
    // creating a row is disabled.
    EXPECT_EQ(moduleCommands("BrKunden", kKindCustomer), (Commands{m::cmdPersKtoKartei, 0}));
}

TEST_F(PersonScreens, RepresentativesAndMarkedAccountsAreChosen)
{
    storeAccount("M000001", kKindEmployee, "Innendienst");
    storeAccount("M000002", kKindEmployee, "Vertreter Nord");
    storeAccount("A000001", kKindAddress, "Adresse");
    {
        qvx::RecordPtr r = account("M000002");
        const LONG representative = 1;
        // One of the two employees gets the mark; the other must not appear in the list of
        // representatives.
        SetFieldValue(r.get(), k::PersKtoIsVertreter, &representative);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }
    qvx::ScriptBrowser("BrMitarbeiter", [&](qvx::BrowseDriver& list) {
        // Three accounts are stored, but only M000002 is both an employee and marked.
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.choose());
    });
    qvx::RecordPtr chosen = open("*sPersKto");
    // A chosen row gives 1, and the record passed in then holds that account.
    EXPECT_EQ(BrowseVertreterReadOnly(window(), chosen.get(), nullptr), 1);
    EXPECT_EQ(TextField(chosen.get(), k::PersKtoNummer), "M000002");

    qvx::ScriptBrowser("BrAdressen", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.searchCaption(), "Adresse");
        EXPECT_EQ(list.cell(list.current(), k::PersKtoNummer), "A000001") << "starts at A*";
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, "", kKindAddress);

    qvx::ScriptBrowser("BrMitarbeiter", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.mark(0));
        EXPECT_TRUE(list.mark(1));
        EXPECT_TRUE(list.choose());
    });
    // The result is the number of marked rows. The rows themselves are fetched afterwards, one for
    // each call of BrowsePersKtoNextRecord.
    ASSERT_EQ(BrowsePersKtoMulti(window(), nullptr, nullptr, kKindEmployee), 2);
    Texts numbers;
    tagWUXRECORD* row = nullptr;
    while (BrowsePersKtoNextRecord(&row)) numbers.push_back(TextField(row, k::PersKtoNummer));
    EXPECT_EQ(numbers, (Texts{"M000001", "M000002"}));
    // The pointer is kept to show that a further call after the end returns 0 again and does not
    // clear or replace the argument.
    tagWUXRECORD* const last = row;
    EXPECT_EQ(BrowsePersKtoNextRecord(&row), 0);
    EXPECT_EQ(row, last) << "after the last row the argument stays";
    // The rows were reached through plain pointers the test does not release. This call ends the
    // run, so it has to come after the last use of row.
    EXPECT_EQ(BrowsePersKtoClose(), 1);
}

TEST_F(PersonScreens, ACopyStartsWithoutTheOriginalsOwnDataAndAGroupChangeAsks)
{
    storeAccount("D000001", kKindCustomer, "Original");
    // The second customer serves as the invoice receiver of the first, and it takes D000002, so
    // that the copy becomes D000003.
    storeAccount("D000002", kKindCustomer, "Empfänger");
    storeBank(1, "D000001");
    {
        // The original gets a receiver, a DATEV number and a bank link, each of which would be
        // wrong in the copy if it were taken over.
        qvx::RecordPtr r = account("D000001");
        SetFieldValue(r.get(), k::PersKtoAbwRgEmpf, "D000002");
        SetFieldValue(r.get(), k::PersKtoDATEVNr, "10001");
        LONG bank = 1;
        SetFieldValue(r.get(), k::PersKtoBankVerbindung, &bank);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("D000001"));
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::PersKtoName1), "Original");
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_TRUE(d.entries(m::itPersKtoBankListe).empty()) << "no bank connections travel with a copy";
            // The copy is confirmed as it is, so what is checked below comes from the copying and
            // not from anything typed.
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.copyRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    qvx::RecordPtr copy = account("D000003");
    ASSERT_TRUE(copy);
    EXPECT_EQ(TextField(copy.get(), k::PersKtoAbwRgEmpf), "");
    // The copy's number D000003 gives 10000 + 3, not the 10001 of the original.
    EXPECT_EQ(TextField(copy.get(), k::PersKtoDATEVNr), "10003") << "a DATEV number of its own";
    // The link must be cleared along with the list; otherwise the copy would point to a connection
    // that belongs to D000001.
    EXPECT_EQ(LongField(copy.get(), k::PersKtoBankVerbindung), 0);
    EXPECT_EQ(banks("D000003"), 0);

    // A new group of an existing customer is stored only when confirmed.
    StoreKey(window(), {kKundenGruppen, 2, "Großhandel"});
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("D000001"));
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            // An existing account's dialog carries its short name.
            const std::string shortName = TextField(account("D000001").get(), k::PersKtoKurzbez);
            EXPECT_TRUE(d.caption().ends_with(" - " + shortName)) << d.caption();
            // The separator " - " has three characters, so a longer caption proves that something
            // stands in front of it.
            EXPECT_GT(d.caption().size(), shortName.size() + 3) << d.caption();
            EXPECT_TRUE(d.selectPage(6));
            // The entry is selected by its position, 0, but what gets stored is the key of the
            // group, 2.
            EXPECT_TRUE(d.select(k::PersKtoGruppe, 0));
            // Declining keeps the dialog open with the new group still selected, so the second
            // ok() raises the question again and can be confirmed.
            qvx::DlgDriver::answer(kNo);
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            qvx::DlgDriver::answer(kYes);
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    EXPECT_EQ(LongField(account("D000001").get(), k::PersKtoGruppe), 2);
}

TEST(PersonTexts, SalutationsShortNamesAndCardNumbers)
{
    // $1, $2 and $3 stand for the three arguments after the text, and a second digit after $1
    // picks a word: $13 is the third word of "Hans Peter Meyer". A doubled $ gives a single one,
    // and $4, which has no argument, stays as written.
    const struct {
        const char* text;
        const char* expected;
    } salutations[] = {{"Sehr geehrter $13,", "Sehr geehrter Meyer,"},
                       {"$1 und $2", "Hans Peter Meyer und GmbH"},
                       {"Preis in $$", "Preis in $"},
                       {"Hallo $3", "Hallo Anna"},
                       {"$1 $4", "$1 $4"}};
    for (const auto& s : salutations)
        EXPECT_EQ(PersKtoAnredeExpand(s.text, "Hans Peter Meyer", "GmbH", "Anna"), s.expected) << s.text;
    // The name is split at each blank, so "Hans  Meyer" has the words "Hans", "" and "Meyer", and
    // the second is empty.
    EXPECT_EQ(PersKtoAnredeExpand("$12", "Hans  Meyer", "", ""), "") << "two blanks make an empty word";
    EXPECT_EQ(ProposedShortName("Muster", "Köln"), "Muster - Köln");
    // Without a name nothing is proposed, not even the town alone.
    EXPECT_EQ(ProposedShortName("", "Köln"), "");
    // All but the last four characters become asterisks, which here means 12 of 16.
    EXPECT_EQ(MaskedCardNumber("4111111111111234"), "************1234");
    // A masked number comes out unchanged, so a stored value can pass through the masking again
    // when the account is saved.
    EXPECT_EQ(MaskedCardNumber("****1234"), "****1234");
    // With four characters or fewer there is nothing in front of the last four to mask.
    EXPECT_EQ(MaskedCardNumber("12"), "12");
}

}  // namespace
}  // namespace masterdata::test
