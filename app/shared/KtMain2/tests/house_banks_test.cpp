// House banks on the fixture company: the payment types agreed by country
// and their exclusions, the checks before storing, a house bank created
// through its three edit pages, and its deletion with every payment row of
// the bank in one transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/fields.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtUtils/company_dialog.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtMain2Test.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
namespace p = ids::KtMain2Test;
using namespace ktmain2;
using Texts = std::vector<std::string>;

// Payment type n is kept in bit n - 1. For Germany 0x7 means the types 1, 2 and 3, for 43 the mask
// 0x1700 means 9, 10, 11 and 13, and for 41 the mask 0x200000 means type 22.
TEST(PaymentTypes, NewHouseBanksAgreeTheTypesOfTheirCountry)
{
    EXPECT_EQ(PresetZArten(49), 0x7u);
    EXPECT_EQ(PresetZArten(43), 0x1700u);
    EXPECT_EQ(PresetZArten(41), 0x200000u);
    DWORD types = PresetZArten(49);
    // Adding 25 sets bit 24 and removing 2 clears bit 1, so 0x7 becomes 0x1000005.
    UpdateZArten(&types, 25, TRUE);
    UpdateZArten(&types, 2, FALSE);
    EXPECT_TRUE(HatZArt(types, 25));
    EXPECT_FALSE(HatZArt(types, 2));
    // A set bit is not enough: 7 is refused although each bit of the mask is set.
    EXPECT_FALSE(HatZArt(0xFFFFFFFF, 7)) << "7 is no payment type";
    // The first argument holds the types already agreed, the second is the type to be added. The
    // same pair gives a different message depending on which of the two came first; 0 means there
    // is no conflict.
    EXPECT_EQ(PaymentTypeConflict(1u << (kPaymentTypeBtx - 1), kPaymentTypeOnline), m::sHBBtxMitOnline);
    EXPECT_EQ(PaymentTypeConflict(1u << (kPaymentTypeOnline - 1), kPaymentTypeBtx), m::sHBOnlineMitBtx);
    EXPECT_EQ(PaymentTypeConflict(PresetZArten(49), kPaymentTypeOnline), 0u);
}

TEST(HouseBankChecks, EachMissingFieldIsNamedInOrder)
{
    // The values are short name, account number, bank code, ledger account and transit account.
    // IBAN and BIC follow in the struct and stay empty here.
    const HouseBankEntry full{"Sparkasse", "1234567890", "70050000", "S001200", "S001360"};
    struct Case {
        HouseBankEntry bank;
        LONG country;
        UINT refusal;
    };
    // Takes a pointer to a member and returns a copy of the complete entry with that field
    // emptied, so a case differs from full in a single place.
    const auto without = [&](std::string HouseBankEntry::*field) {
        HouseBankEntry b = full;
        b.*field = "";
        return b;
    };
    HouseBankEntry blank = full;
    // A name of blanks must count as missing.
    blank.shortName = "   ";
    // The result is the number of the message, or 0 when the bank may be stored. The country
    // matters for the bank code, which 41 may leave out; a transit account is required there too.
    for (const Case& c : {Case{full, 49, 0}, Case{blank, 49, m::sHBKurzbezLeer},
                          Case{without(&HouseBankEntry::bankAccount), 49, m::sHBKontoLeer},
                          Case{without(&HouseBankEntry::bankCode), 49, m::sHBBlzLeer},
                          Case{without(&HouseBankEntry::bankCode), 41, 0},  // Swiss banks need no bank code
                          Case{without(&HouseBankEntry::ledgerAccount), 49, m::sHBBilanzkontoLeer},
                          Case{without(&HouseBankEntry::transitAccount), 41, m::sHBTransitLeer}})
        EXPECT_EQ(HouseBankRefusal(c.bank, c.country), c.refusal) << c.bank.shortName << " " << c.country;
}

// An IBAN goes into its own field, never into the account number; a German
// IBAN gives the bank code and account number it carries.
TEST(HouseBankChecks, AnIbanIsCheckedAndNeverTakenAsAccountNumber)
{
    // In a German IBAN the bank code takes 8 digits after the check digits and the account number
    // the last 10: DE, 89, 37040044, 0532013000.
    const std::string iban = "DE89370400440532013000";
    struct Case {
        HouseBankEntry bank;
        LONG country;
        UINT refusal;
    };
    // Blanks and small letters in an IBAN are accepted. A bank code typed next to it must agree
    // with the one inside, so 70050000 against 37040044 is refused. DE88 has the wrong check
    // digits, DE8937040044 is too short, and COBADE has 6 characters where a BIC has 8 or 11. For
    // 41 and 43 the IBAN may stand without bank code and account number.
    for (const Case& c : {
             Case{{"Bank", iban, "37040044", "S001200", "S001360"}, 49, m::sHBIbanAlsKonto},
             Case{{"Bank", "0532-013000", "37040044", "S001200", "S001360"}, 49, m::sHBKontoZiffern},
             Case{{"Bank", "", "", "S001200", "S001360", "de89 3704 0044 0532 0130 00", "COBADEFFXXX"}, 49, 0},
             Case{{"Bank", "", "70050000", "S001200", "S001360", iban}, 49, m::sHBIbanBlz},
             Case{{"Bank", "", "", "S001200", "S001360", "DE88370400440532013000"}, 49, m::sHBIbanPruefziffer},
             Case{{"Bank", "", "", "S001200", "S001360", "DE8937040044"}, 49, m::sHBIbanFormat},
             Case{{"Bank", "", "", "S001200", "S001360", iban, "COBADE"}, 49, m::sHBBicFormat},
             Case{{"Bank", "", "", "S001200", "S001360", "CH9300762011623852957"}, 41, 0},
             Case{{"Bank", "", "", "S001200", "S001360", "AT611904300234573201"}, 43, 0},
         })
        EXPECT_EQ(HouseBankRefusal(c.bank, c.country), c.refusal) << c.bank.bankAccount << " " << c.bank.iban;
    // The completion works on what HouseBankRefusal has accepted above: it brings the IBAN into
    // its compact form with capitals and takes bank code and account number from it.
    const HouseBankEntry done = CompletedHouseBank(
        {"Bank", "", "", "S001200", "S001360", "de89 3704 0044 0532 0130 00"});
    EXPECT_EQ(done.bankCode + " " + done.bankAccount + " " + done.iban, "37040044 0532013000 " + iban);
}

// Provides the ledger accounts a house bank refers to, and helpers that store and count rows
// directly in the tables, without the edit pages.
class HouseBanks : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // The names matter: the edit page proposes the accounts called "Bank" and "Geldtransit".
        // S001600 has kind 'B' and serves as the account that is refused because it is no finance
        // account.
        for (const AccountRow& a : {AccountRow{"S001200", "Bank", 'F'}, AccountRow{"S001360", "Geldtransit", 'F'},
                                    AccountRow{"S001600", "Verbindlichkeiten", 'B'}})
            StoreAccount(window(), a);
    }
    // Returns the stored bank, or null when the number is not found. The caller owns the record.
    qvx::RecordPtr bank(LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 3));
        SetFieldValue(r.get(), k::hbNummer, &number);
        return r && dbFind(r.get(), k::hbNummer) ? std::move(r) : nullptr;
    }
    // Stores just number and short name. This would not pass the checks of the edit page, but it
    // is enough for lists and deletion.
    void storeBank(LONG number, const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::hbNummer, &number);
        SetFieldValue(r.get(), k::hbKurzbez, name);
        ASSERT_TRUE(dbStore(r.get(), k::hbNummer));
    }
    // Fills the given numeric fields and stores the row. The tables are looked up in the module
    // KtMain2Test, not in the default one used for the house banks. The loop copies each pair, so
    // &value points at a LONG of its own.
    void storeRow(const char* table, std::initializer_list<std::pair<std::uint16_t, LONG>> values)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtMain2Test"), table, 1));
        ASSERT_TRUE(r) << table;
        for (auto [field, value] : values) SetFieldValue(r.get(), field, &value);
        ASSERT_TRUE(dbStore(r.get(), 0)) << table;
    }
    // Walks the whole table and counts its rows, whichever bank they belong to. A table that
    // cannot be opened counts as 0.
    long count(const char* table)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtMain2Test"), table, 3));
        long rows = 0;
        for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0)) ++rows;
        return rows;
    }
};

TEST_F(HouseBanks, ANewHouseBankIsNumberedGetsItsDefaultsAndIsCheckedBeforeStoring)
{
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.pageCount(), 3);
            EXPECT_FALSE(d.visible(k::hbBADNr)) << "German house banks have no BAD number";
            // The accounts are proposed by their names.
            EXPECT_EQ(d.text(k::hbFibuKto), "S001200");
            EXPECT_EQ(d.text(k::hbGeldtransitKto), "S001360");
            // ok() succeeds as a key press even when the page refuses to close, so ended() has to
            // be checked after it.
            EXPECT_TRUE(d.ok());  // nothing entered
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::hbKurzbez, "Sparkasse"));
            EXPECT_TRUE(d.enter(k::hbBankleitzahl, "70050000"));
            EXPECT_TRUE(d.enter(k::hbBankBezeichnung, "Stadtsparkasse München"));
            EXPECT_TRUE(d.enter(k::hbBankKonto, "DE98 7005 0000 1234 5678 90"));
            EXPECT_TRUE(d.ok());  // an IBAN typed as account number
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.text(k::hbBankKonto), "DE98 7005 0000 1234 5678 90") << "kept as typed";
            // The account number must be emptied before the IBAN goes into its own field;
            // otherwise the page would be refused again for the same reason.
            EXPECT_TRUE(d.enter(k::hbBankKonto, ""));
            EXPECT_TRUE(d.enter(k::hbIBAN, "DE98 7005 0000 1234 5678 90"));
            EXPECT_TRUE(d.enter(k::hbBIC, "BYLADEMMXXX"));
            EXPECT_TRUE(d.enter(k::hbName, "Stadtsparkasse München"));
            EXPECT_TRUE(d.enter(k::hbOrt, "80331 München"));
            Picture(d.window(), "hausbank.png");

            // Pages count from 0, so this is the third and last page.
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_EQ(d.text(k::hbScheckKreditor), "K000000");
            EXPECT_TRUE(d.enter(k::hbGeldtransitKto, "S001360"));
            // The controls 3009, 3010 and 3011 show the names belonging to the ledger account, the
            // transit account and the cheque creditor.
            EXPECT_EQ(d.text(3010), "Geldtransit");
            // The account exists but has kind 'B', so the page stays open with the third of the
            // expected steps still to come: correcting it and answering the question about the
            // creditor.
            EXPECT_TRUE(d.enter(k::hbFibuKto, "S001600"));
            EXPECT_TRUE(d.ok());  // not a finance account
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::hbFibuKto, "S001200"));
            EXPECT_EQ(d.text(3009), "Bank");
            EXPECT_EQ(d.text(3011), "") << "the cheque creditor does not exist yet";
            Picture(d.window(), "hausbankfibu.png");
            // Queued before ok(), which asks the question while it runs. "Yes" creates K000000,
            // whose short name is checked after the list has closed.
            qvx::DlgDriver::answer(IDYES);  // create the cheque creditor
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("hausbanken.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    // The whole vector is compared, so the messages must come in this order and no further one may
    // appear.
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie eine Kurzbezeichnung für diese Hausbank an.",
                                 "Die Kontonummer ist eine IBAN. Bitte tragen Sie sie in das Feld „IBAN“ ein.",
                                 "Es sind nur Finanzkonten erlaubt.",
                                 "Achtung:\n\nDer Scheckkreditor K000000 existiert nicht.\nWollen Sie das Konto jetzt "
                                 "anlegen?"}));
    EXPECT_EQ(PersKtoKurzbez(window(), "K000000"), "Scheckkreditor");
    // The number was not typed in: the first house bank of the company gets 1.
    qvx::RecordPtr stored = bank(1);
    ASSERT_TRUE(stored);
    LONG types = 0;
    GetFieldValue(stored.get(), k::HBZArten, &types);
    EXPECT_EQ(types, 0x7) << "the German defaults";
    // The account number comes from the IBAN, which is stored compact.
    EXPECT_EQ(TextField(stored.get(), k::hbBankKonto), "1234567890");
    EXPECT_EQ(TextField(stored.get(), k::hbIBAN), "DE98700500001234567890");
    EXPECT_EQ(TextField(stored.get(), k::hbBIC), "BYLADEMMXXX");
    char name[42] = "";
    EXPECT_EQ(HausbankGetName(window(), 1, name, sizeof name), 1);
    EXPECT_STREQ(name, "Sparkasse");
    // For an unknown number the name buffer is emptied, so the "Sparkasse" of the previous call
    // does not remain in it.
    EXPECT_EQ(HausbankGetName(window(), 2, name, sizeof name), 0);
    EXPECT_STREQ(name, "");
}

TEST_F(HouseBanks, TheChequeCreditorIsShownByNameAndChosenFromTheSuppliers)
{
    // The supplier has to be stored, because the page looks up the name for the chosen number
    // itself.
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
    ASSERT_TRUE(supplier);
    SetFieldValue(supplier.get(), k::PersKtoNummer, "K000007");
    SetFieldValue(supplier.get(), k::PersKtoArt, "K");
    SetFieldValue(supplier.get(), k::PersKtoKurzbez, "SCHECKBANK");
    ASSERT_TRUE(dbStore(supplier.get(), k::PersKtoNummer));
    // Static, so that the lambda below can set it without a capture.
    static char kindAsked = 0;
    // Stands in for the list of personal accounts: it notes the kind it was asked for, puts a
    // number into the record and returns 1 for "chosen". It does not fill in the name.
    SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char*, char kind, bool) -> LONG {
        kindAsked = kind;
        SetFieldValue(record, k::PersKtoNummer, "K000007");
        return 1;
    });
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_TRUE(d.lookup(k::hbScheckKreditor));
            EXPECT_EQ(d.text(k::hbScheckKreditor), "K000007");
            // The callback delivered the number alone, so this name was read from the stored
            // supplier.
            EXPECT_EQ(d.text(3011), "SCHECKBANK");
            Picture(d.window(), "hausbankfibu-kreditor.png");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.newRow()) << "cancelled";
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    // Takes the replacement out again, so that later tests do not get K000007 from it.
    SetPersonAccountBrowser(nullptr);
    EXPECT_EQ(kindAsked, 'K');
}

// The rows are linked in two steps. *BZahl names the bank and carries a transfer number and an
// index; the rows of *BSmlZlg and *BOPZahl stored here hold just one of these and no bank number.
// They can be found through *BZahl alone, so they have to be dealt with while its rows can still
// be read.
TEST_F(HouseBanks, DeletingAHouseBankRemovesItsPaymentRowsAndNoOthers)
{
    storeBank(1, "Sparkasse");
    storeBank(2, "Volksbank");
    for (LONG bankNo : {1, 2}) {
        // Bank 1 gets transfer 10 and index 11, bank 2 gets 20 and 21, so the rows of the two
        // banks share no value.
        const LONG transfer = bankNo * 10;
        storeRow("*BZahl", {{p::BZZITranNr, transfer}, {p::BZZHausBank, bankNo}, {p::BZZOPIndex, transfer + 1}});
        storeRow("*BSmlZlg", {{p::BSZITranNr, transfer}});
        storeRow("*BOPZahl", {{p::BZOPIndex, transfer + 1}});
        storeRow("*zAbglDat", {{p::AZ_BankNr, bankNo}});
        storeRow("*bZList", {{p::zlHausBank, bankNo}});
    }
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("1"));
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    EXPECT_FALSE(bank(1));
    EXPECT_TRUE(bank(2));
    // Each table started with one row per bank, so one row must be left.
    for (const char* table : {"*BZahl", "*BSmlZlg", "*BOPZahl", "*zAbglDat", "*bZList"})
        EXPECT_EQ(count(table), 1) << table;
}

TEST_F(HouseBanks, AChosenHouseBankGivesItsNumberAndName)
{
    storeBank(1, "Sparkasse");
    storeBank(7, "Volksbank");
    qvx::ScriptBrowser("BrHausBank", [](qvx::BrowseDriver& list) {
        // Rows count from 0. Bank 7 is the second row, and the list opens there because number is
        // set to 7 before the call.
        EXPECT_EQ(list.current(), 1) << "the list starts at the caller's number";
        EXPECT_FALSE(list.commandEnabled(BRCMD_NEW)) << "choosing only";
        EXPECT_TRUE(list.choose());
    });
    // Serves as input and output: the row to start at, then the number chosen.
    LONG number = 7;
    char name[42] = "";
    // FALSE opens the list for choosing without editing, which is why the command for a new row is
    // disabled in the script.
    EXPECT_EQ(BrowseHausbankEx(window(), &number, name, FALSE), 1);
    EXPECT_EQ(number, 7);
    EXPECT_STREQ(name, "Volksbank");
}

// The payment defaults of the company constants choose their house bank
// from this list.
TEST_F(HouseBanks, TheCompanyConstantsChooseTheirHouseBankFromTheList)
{
    storeBank(1, "Sparkasse");
    storeBank(7, "Volksbank");
    qvx::ScriptDialog("Mandant bearbeiten - MUSTER", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(ktutils::kPageZvk));
        // Registered inside the dialog script, because the list opens during the lookup further
        // down.
        qvx::ScriptBrowser("BrHausBank", [](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.select(1));
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.lookup(k::FKonstMahnZVKHausbankNr));
        EXPECT_EQ(d.text(k::FKonstMahnZVKHausbankNr), "7");
        // The chosen number is checked in the dialog and then dropped; a cancelled dialog makes
        // KtEditMandant return 0.
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtEditMandant(window()), 0);
}

TEST_F(HouseBanks, TheHouseBankListPrintsEveryHouseBank)
{
    storeBank(1, "Sparkasse");
    storeBank(7, "Volksbank");
    // Must exist before the list is printed, since it records the jobs checked below.
    RecordedListPrint print(company());
    EXPECT_EQ(HausBankList(window(), nullptr), 1);
    // Asserted, because the next line reads the first page.
    ASSERT_EQ(print.jobs(), 1);
    const std::string text = print.pages().at(0).allText();
    for (const char* shown : {"Hausbankenliste", "Sparkasse", "Volksbank"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
}

}  // namespace
}  // namespace masterdata::test
