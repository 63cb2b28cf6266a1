// The dunning run on posted invoices: a final run raises the levels, keeps
// the positions, posts the fee and records the letter; an information run
// leaves the company file as it was; who gets a letter and which items it
// lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/ledger_constants_dialog.h"
#include "KtFibu/tests/dunning_support.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/dunning_print.h"
#include "br/br_driver.h"
#include "db/write_faults.h"
#include "dlg/dlg_driver.h"
#include "host/module_exports.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

const tagKDATE kMarch = Date(1, 3, kDunningYear), kApril = Date(1, 4, kDunningYear), kJune = Date(30, 6, kDunningYear);

class DunningRunTest : public DunningTest {
protected:
    // Letter number, position and item number of every dunning position.
    std::vector<std::string> positions()
    {
        std::vector<std::string> rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "*MahnPositionen", 3));
        EXPECT_TRUE(r);
        for (BOOL row = r && dbGetFirst(r.get(), f::MahnPosPosition); row; row = dbGetNext(r.get(), f::MahnPosPosition))
            rows.push_back(std::to_string(qvx::LongField(r.get(), f::MahnPosLfdMahnNr)) + "/" +
                           std::to_string(qvx::LongField(r.get(), f::MahnPosLfdPosNr)) + " " +
                           qvx::TextField(r.get(), f::MahnPosNummer) + " " + Text(MoneyOf(r.get(), f::MahnPosBetrag)) +
                           " MS" + std::to_string(qvx::LongField(r.get(), f::MahnPosMKZ)));
        return rows;
    }
    // Source and document number of the account's correspondence rows.
    std::vector<std::string> correspondence(const char* konto)
    {
        std::vector<std::string> rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
        EXPECT_TRUE(r);
        for (BOOL row = r && dbGetFirst(r.get(), 0); row; row = dbGetNext(r.get(), 0))
            if (qvx::TextField(r.get(), k::PersKorrNummer) == konto)
                rows.push_back(std::to_string(qvx::LongField(r.get(), k::PersKorrQuelle)) + "/" +
                               std::to_string(qvx::LongField(r.get(), k::PersKorrFremdDokNr)));
        return rows;
    }
    tagKDATE personLastDunning(const char* konto)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, konto);
        EXPECT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        return ValueOf<tagKDATE>(r.get(), k::PersKtoLetzteMahnung);
    }
};

TEST_F(DunningRunTest, AFinalRunRaisesLevelsKeepsPositionsPostsTheFeeAndRecordsTheLetter)
{
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kCustomer, "R2", kApril, 238);
    masterdata::test::PicturedPrint print("mahnung");
    ASSERT_EQ(run(ktfibu::kMahnDruck, kJune, kJune), 1) << (Messages().empty() ? "" : Messages().back());
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    const std::string letter = printed();
    EXPECT_NE(letter.find("Kunde Eins GmbH"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Zahlungserinnerung"), std::string::npos) << letter;
    // The level text with the key date and the payment deadline (print date
    // plus the level's ten days); an unknown placeholder disappears.
    EXPECT_NE(letter.find("Bitte zahlen Sie bis zum 10.07.2026 (Stand 30.06.2026)."), std::string::npos) << letter;
    for (const char* part : {"R1", "R2", "Mahngebühr", "5,00", "Gesamtbetrag", "362,00"})
        EXPECT_NE(letter.find(part), std::string::npos) << part << "\n" << letter;
    EXPECT_EQ(letter.find("Infodruck"), std::string::npos);

    for (const char* nummer : {"R1", "R2"}) {
        EXPECT_EQ(level(kCustomer, nummer), 1) << nummer;
        EXPECT_TRUE(SameDay(lastDunning(kCustomer, nummer), kJune)) << nummer;
    }
    EXPECT_EQ(positions(), (std::vector<std::string>{"1/1 R1 119,00 MS0", "1/2 R2 238,00 MS0"}));
    EXPECT_EQ(correspondence(kCustomer), (std::vector<std::string>{"15/1"}));
    EXPECT_TRUE(SameDay(personLastDunning(kCustomer), kJune));
    // The fee: an open item "Mahnung" of the customer, proposed in payment
    // transactions but not dunned itself.
    const ItemState fee = ReadItem(window(), kCustomer, "Mahnung");
    ASSERT_TRUE(fee.exists);
    EXPECT_EQ(Text(fee.rest), "5,00");
    qvx::RecordPtr feeItem = ktfibu::detail::FindOpoItem(window(), kCustomer, "Mahnung");
    ASSERT_TRUE(feeItem);
    EXPECT_EQ(ValueOf<DWORD>(feeItem.get(), f::OpMainInkassoFlags), 2u);
    EXPECT_EQ(ReadBalance(window(), kFeeAccount, MakePeriode(6, kDunningYear)).haben, Amount(5));
}

// The return line of the address field and the customer number print
// whole: the company's name, street and town in one line, the account as
// the printed lists show it.
TEST_F(DunningRunTest, TheReturnLineAndTheCustomerNumberPrintWhole)
{
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &info));
    tagWUXRECORD* konst = info->GetFKonst(TRUE);
    ASSERT_TRUE(konst);
    SetFieldValue(konst, k::FKonstKurzbez, "Müller Bürobedarf GmbH & Co. KG");
    SetFieldValue(konst, k::FKonstStrasse, "Lange Industriestraße 117");
    SetFieldValue(konst, k::FKonstLandPlz, "10115");
    SetFieldValue(konst, k::FKonstOrt, "Berlin");
    ASSERT_TRUE(info->UpdateFKonst());
    info->UnlockFKonst();
    invoice(kCustomer, "R1", kMarch, 119);
    ASSERT_EQ(run(ktfibu::kMahnDruck, kJune, kJune), 1);
    const qvx::forms::RecordedItem* sender = nullptr;
    const qvx::forms::RecordedItem* customer = nullptr;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) {
        if (!sender) sender = page.fieldText("Absender");
        if (!customer) customer = page.fieldText("Kundennummer");
    }
    ASSERT_TRUE(sender && customer);
    EXPECT_EQ(sender->text, "Müller Bürobedarf GmbH & Co. KG · Lange Industriestraße 117 · 10115 Berlin");
    EXPECT_LE(qvx::forms::StandardMetrics::textWidth(sender->font, sender->text), sender->fieldWidth);
    EXPECT_EQ(customer->text, Shown(kCustomer));
}

TEST_F(DunningRunTest, AnInformationRunLeavesTheCompanyFileUnchanged)
{
    invoice(kCustomer, "R1", kMarch, 119);
    storeCustomer({kStatementCustomer, "Auszug AG", "Ulm", 49, 2});
    invoice(kStatementCustomer, "A1", kMarch, 50);
    const std::string before = companyDump();
    ASSERT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune), 1);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 2) << "one job per customer";
    EXPECT_NE(printed().find("Infodruck"), std::string::npos) << printed();
    EXPECT_EQ(DumpDifference(before, companyDump()), "");
}

TEST_F(DunningRunTest, TheChoiceAndTheAccountDecideWhoGetsALetter)
{
    storeCustomer({kStatementCustomer, "Auszug AG", "Ulm", 49, 2});
    storeCustomer({kUndunnedCustomer, "Nie AG", "Ulm", 49, 0});
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kStatementCustomer, "A1", kMarch, 50);
    invoice(kUndunnedCustomer, "N1", kMarch, 70);
    struct Case {
        BOOL letters, statements;
        std::vector<std::string> customers;
    };
    for (const Case& c : {Case{TRUE, FALSE, {"Kunde Eins GmbH"}}, Case{FALSE, TRUE, {"Auszug AG"}},
                          Case{TRUE, TRUE, {"Kunde Eins GmbH", "Auszug AG"}}}) {
        qvx::forms::DefaultRecordingOutput().jobs = 0;
        EXPECT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune, false, c.letters, c.statements), 1);
        EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, static_cast<int>(c.customers.size()))
            << c.letters << c.statements;
        EXPECT_NE(printed().find(c.customers.back()), std::string::npos) << printed();
        EXPECT_EQ(printed().find("Nie AG"), std::string::npos);
    }
    // A statement has the title "Kontoauszug" and writes nothing even in a
    // final run.
    EXPECT_EQ(run(ktfibu::kMahnDruck, kJune, kJune, true, FALSE, TRUE), 1);
    EXPECT_NE(printed().find("Kontoauszug"), std::string::npos);
    EXPECT_EQ(level(kStatementCustomer, "A1"), 0);
    EXPECT_TRUE(positions().empty());
    EXPECT_FALSE(ReadItem(window(), kStatementCustomer, "Mahnung").exists);
    // Nobody in the range: the message, and 0.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune, false, TRUE, TRUE, "D000005", "D000009"), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Es sind keine OPs für die angegebene Auswahl vorhanden.");
}

TEST_F(DunningRunTest, DueItemsCreditsAndSumsDecideTheLines)
{
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kCustomer, "R2", Date(25, 6, kDunningYear), 80);  // due after the key date
    invoice(kCustomer, "G1", kApril, -19);                    // a credit: always listed
    invoice(kCustomer, "X1", kMarch, 33, 0);                  // not in dunning
    ASSERT_EQ(run(ktfibu::kMahnInfodruck, kJune, Date(20, 6, kDunningYear), false), 1);
    const std::string letter = printed();
    EXPECT_NE(letter.find("R1"), std::string::npos);
    EXPECT_NE(letter.find("G1"), std::string::npos);
    EXPECT_NE(letter.find("-19,00"), std::string::npos) << letter;
    EXPECT_EQ(letter.find("R2"), std::string::npos);
    EXPECT_EQ(letter.find("X1"), std::string::npos);
    EXPECT_NE(letter.find("105,00"), std::string::npos) << letter;  // 119 - 19 + fee 5

    // Credits that outweigh the invoices: no letter when letters are chosen.
    invoice(kCustomer, "G2", kApril, -500);
    EXPECT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune, false), 0);
}

TEST_F(DunningRunTest, LevelsRiseUpToTheHighestAndTheLevelPeriodHoldsTheNextLetterBack)
{
    invoice(kCustomer, "R1", kMarch, 100);
    const tagKDATE dates[] = {Date(1, 5, kDunningYear), Date(5, 5, kDunningYear), Date(20, 5, kDunningYear),
                              Date(1, 6, kDunningYear), Date(1, 7, kDunningYear)};
    // 1.5. level 1; 5.5. held back (ten days of level 1); 20.5. level 2;
    // 1.6. level 3; 1.7. stays at 3, dated as before.
    const LONG expected[] = {1, 1, 2, 3, 3};
    const LONG results[] = {1, 0, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(dates); ++i) {
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(run(ktfibu::kMahnDruck, dates[i], dates[i], true), results[i]) << i;
        EXPECT_EQ(Messages().size(), results[i] ? 0u : 1u) << ::testing::PrintToString(Messages());
        EXPECT_EQ(level(kCustomer, "R1"), expected[i]) << i;
    }
    EXPECT_TRUE(SameDay(lastDunning(kCustomer, "R1"), Date(1, 6, kDunningYear)));
    // The last letter is of the highest level, with its percentage fee:
    // 5 % of 100.00.
    const std::string letter = printed();
    EXPECT_NE(letter.find("Letzte Mahnung"), std::string::npos) << letter;
    EXPECT_NE(letter.find("105,00"), std::string::npos) << letter;
    // The fees gather on the customer's item "Mahnung": 5.00, 10.00 and
    // twice 5 % of 100.00.
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "Mahnung").rest), "25,00");
    // Letter numbers count on: 1, 2, 3, 4.
    EXPECT_EQ(positions().size(), 4u);
    EXPECT_EQ(correspondence(kCustomer), (std::vector<std::string>{"15/1", "15/2", "15/3", "15/4"}));
}

TEST_F(DunningRunTest, AnUnconfirmedPrintKeepsNothingWhileTheRunGoesOn)
{
    storeCustomer({kForeignCustomer, "Zwei GmbH", "Wien", 43, 1});
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kForeignCustomer, "W1", kMarch, 60);
    const LONG confirm = 1;
    RegistrySetValue(window(), "Formular\\Mahnung-Kontoauszug", "Preview", &confirm, QVT_LONG, 1);
    qvx::HeadlessMessages().answer(IDNO);
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(run(ktfibu::kMahnDruck, kJune, kJune), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(level(kCustomer, "R1"), 0);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "Mahnung").exists);
    EXPECT_EQ(level(kForeignCustomer, "W1"), 1);
    EXPECT_EQ(positions(), (std::vector<std::string>{"2/1 W1 60,00 MS0"}));
    // The foreign customer's city in capitals.
    EXPECT_NE(printed().find("WIEN"), std::string::npos) << printed();
}

TEST_F(DunningRunTest, AMissingFeeAccountStopsTheRunBeforeAnythingIsPrinted)
{
    invoice(kCustomer, "R1", kMarch, 119);
    setLedgerConstants("S8600");
    EXPECT_EQ(run(ktfibu::kMahnDruck, kJune, kJune, true), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Das Konto für Mahngebühren ist nicht angegeben oder kein gültiges Konto.");
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 0);
    EXPECT_EQ(level(kCustomer, "R1"), 0);
}

// The dialog: it offers today as key date, the posting date as print date,
// two weeks from today as payment deadline and the customer groups of the
// company; the choices go to the run. The information run closes the
// dialog, the final run closes it when it completed; without dates nothing
// runs and the dialog stays.
TEST_F(DunningRunTest, TheDialogStartsTheRunsWithItsChoices)
{
    masterdata::test::StoreKey(window(), {1, 2, "Kunden EU", 0, false, kReceivables});
    storeCustomer({kStatementCustomer, "Auszug AG", "Ulm", 49, 2});
    storeCustomer({kForeignCustomer, "Ausland GmbH", "Wien", 43, 2, 2});  // statements, group 2
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kStatementCustomer, "A1", kMarch, 50);
    invoice(kForeignCustomer, "W1", kMarch, 60);
    const tagKDATE posting = Date(15, 7, kDunningYear);
    ASSERT_TRUE(GlobSetValue(window(), ktfibu::kGlobBuchDatum, QVT_DATE, &posting));
    tagKDATE today{}, inTwoWeeks{};
    GetCurDate(&today);
    JulianToDate(&inTwoWeeks, DateToJulian(&today) + 14);
    const auto shown = [](const tagKDATE& date) {
        char text[16] = "";
        DateToStr(&date, text);
        return std::string(text);
    };
    SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char* start, char kind, bool) -> LONG {
        SetFieldValue(record, k::PersKtoNummer, kStatementCustomer);
        return *start == 'D' && kind == 'D' ? 1 : 0;
    });
    qvx::ScriptDialog("MAHNUNGEN", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.curIndex(f::itMahnAuswahl), 0);
        EXPECT_EQ(d.text(f::itMahnStichtag), shown(today));
        EXPECT_EQ(d.text(f::itMahnDruckdatum), "15.07.2026");
        EXPECT_EQ(d.text(f::itMahnZahlungstermin), shown(inTwoWeeks));
        EXPECT_EQ(d.entries(f::itMahnGruppeVon).size(), 2u);
        EXPECT_EQ(d.curIndex(f::itMahnGruppeVon), 0);
        EXPECT_EQ(d.curIndex(f::itMahnGruppeBis), 1);
        // The look-up of an empty customer cell lists the customers.
        EXPECT_TRUE(d.lookup(f::itMahnKundeVon)) << d.error();
        EXPECT_EQ(d.text(f::itMahnKundeVon), kStatementCustomer);
        EXPECT_TRUE(d.enter(f::itMahnKundeVon, ""));
        EXPECT_TRUE(d.enter(f::itMahnStichtag, "30.06.2026"));
        EXPECT_TRUE(d.enter(f::itMahnDruckdatum, ""));
        EXPECT_TRUE(d.click(f::itMahnInfodruck));
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(Messages(), (std::vector<std::string>{"Bitte geben Sie den Stichtag und das Druckdatum an."}));
        EXPECT_TRUE(d.enter(f::itMahnDruckdatum, "30.06.2026"));
        EXPECT_TRUE(d.select(f::itMahnAuswahl, 2));
        EXPECT_TRUE(d.select(f::itMahnGruppeBis, 0));  // group 1 only
        EXPECT_TRUE(d.setCheck(f::itMahnGebuehrOp, 1));
        Picture(d.window(), "mahnungen_dialog.png");
        EXPECT_TRUE(d.click(f::itMahnInfodruck));
        EXPECT_TRUE(d.ended());
    });
    MahnungenDialog(window());
    SetPersonAccountBrowser(nullptr);
    EXPECT_NE(printed().find("Auszug AG"), std::string::npos);
    EXPECT_EQ(printed().find("Kunde Eins"), std::string::npos);
    EXPECT_EQ(printed().find("Ausland GmbH"), std::string::npos);  // group 2
    EXPECT_EQ(level(kCustomer, "R1"), 0);
    qvx::ScriptDialog("MAHNUNGEN", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(f::itMahnStichtag, "30.06.2026"));
        EXPECT_TRUE(d.select(f::itMahnAuswahl, 1));
        EXPECT_TRUE(d.setCheck(f::itMahnGebuehrOp, 1));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(MahnungenDialog(window()), 1);
    EXPECT_EQ(level(kCustomer, "R1"), 1);
    EXPECT_TRUE(ReadItem(window(), kCustomer, "Mahnung").exists);
}

// A write refused anywhere in the letter's marks leaves the company file as
// it was (the letter's transaction rolls back whole) and stops the run; a
// refused fee posting is reported while the letter stays recorded.
TEST_F(DunningRunTest, ARefusedWriteRollsTheLetterBackWhole)
{
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kCustomer, "R2", kApril, 238);
    const std::string before = companyDump();
    int failures = 0, feeFailures = 0;
    for (long n = 1; n < 200; ++n) {
        qvx::HeadlessMessages().reset();
        qvx::db::RefuseWriteNumber(n);
        const LONG result = run(ktfibu::kMahnDruck, kJune, kJune);
        const std::string table = qvx::db::RefusedWriteTable();
        qvx::db::RefuseWriteNumber(0);
        if (table.empty()) {
            EXPECT_EQ(result, 1);
            break;
        }
        if (result == 0) {
            ++failures;
            ASSERT_EQ(DumpDifference(before, companyDump()), "") << "write " << n << " on " << table;
            ASSERT_EQ(Messages().size(), 1u) << n;
            EXPECT_NE(Messages()[0].find("konnte nicht gespeichert werden"), std::string::npos) << Messages()[0];
            continue;
        }
        // The fee posting refused: the letter is recorded without its fee,
        // and the next try starts from the first state again.
        ++feeFailures;
        EXPECT_EQ(level(kCustomer, "R1"), 1) << n;
        EXPECT_FALSE(ReadItem(window(), kCustomer, "Mahnung").exists) << n;
        ASSERT_EQ(Messages().size(), 1u) << n;
        EXPECT_NE(Messages()[0].find("Die Mahngebühr für D000001 konnte nicht gebucht werden"), std::string::npos);
        break;
    }
    EXPECT_GE(failures, 5) << "positions, items, account, correspondence";
    EXPECT_EQ(feeFailures, 1);
}

// The master data's dunning letter of one account reaches the run through
// the module registry, as the information print of that account alone,
// with the letterhead text block of the ledger constants.
TEST_F(DunningRunTest, TheAccountsDunningLetterOfTheMasterDataIsTheInformationPrint)
{
    storeCustomer({kStatementCustomer, "Auszug AG", "Ulm", 49, 2});
    invoice(kCustomer, "R1", kMarch, 119);
    invoice(kStatementCustomer, "A1", kMarch, 50);
    qvx::RecordPtr block(dbCreateOpenRecord(window(), nullptr, "*Tbs", 1));
    const char* letterhead = "Muster GmbH - Ihr Partner im Süden";
    SetFieldValue(block.get(), k::TbsName, "BRIEFKOPF");
    SetFieldValue(block.get(), k::TbsText, &letterhead);
    ASSERT_TRUE(dbStore(block.get(), k::TbsName));
    qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ktfibu::ReadFibuKonst(window(), constants.get());
    SetFieldValue(constants.get(), f::FKFibuMahnKopf, "Briefkopf");
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));

    ASSERT_NE(qvx::GetModuleProc<ktmain2::FibuMahnListeProc>(ktmain2::kDunningLibrary, ktmain2::kDunningExport),
              nullptr);
    EXPECT_EQ(ktmain2::PrintAccountDunning(window(), kStatementCustomer, kJune, kJune), 1);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 1);
    const std::string letter = printed();
    EXPECT_NE(letter.find("Auszug AG"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Infodruck"), std::string::npos);
    EXPECT_NE(letter.find("Ihr Partner im Süden"), std::string::npos) << letter;
    EXPECT_EQ(level(kStatementCustomer, "A1"), 0);
}

// The ledger settings choose the letterhead from the text blocks.
TEST_F(DunningRunTest, TheLedgerSettingsChooseTheLetterheadFromTheTextBlocks)
{
    completeFixedAccounts();
    qvx::RecordPtr block(dbCreateOpenRecord(window(), nullptr, "*Tbs", 1));
    qvx::StringPtr rtf(AnsiToRtf("Muster GmbH, Hauptstraße 1", nullptr));
    const char* memo = rtf.get();
    SetFieldValue(block.get(), k::TbsName, "KOPF");
    SetFieldValue(block.get(), k::TbsText, &memo);
    ASSERT_TRUE(dbStore(block.get(), k::TbsName));
    qvx::ScriptDialog("FiBu-Konstanten", [&](qvx::DlgDriver& d) {
        qvx::ScriptBrowser("BrowserTbs", [&](qvx::BrowseDriver& list) {
            ASSERT_TRUE(list.selectNode(-1));
            ASSERT_EQ(list.rowCount(), 1);
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.lookup(f::FKFibuMahnKopf)) << d.error();
        EXPECT_EQ(d.text(f::FKFibuMahnKopf), "KOPF");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PromptFibuKonst(window()), IDOK);
    invoice(kCustomer, "R1", kMarch, 119);
    ASSERT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune, false), 1);
    EXPECT_NE(printed().find("Muster GmbH, Hauptstraße 1"), std::string::npos) << printed();
    EXPECT_EQ(printed().find("rtf"), std::string::npos);
}

// A letter over two pages: the page footer carries the total of the lines
// printed so far, the last footer the letter total.
TEST_F(DunningRunTest, ALongLetterCarriesItsTotalOverThePageBreak)
{
    for (int i = 0; i < 90; ++i) invoice(kCustomer, ("M" + std::to_string(100 + i)).c_str(), kMarch, 10);
    ASSERT_EQ(run(ktfibu::kMahnInfodruck, kJune, kJune, false), 1);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_GE(pages.size(), 2u);
    const std::string first = pages[0].allText();
    const std::size_t carry = first.find("Übertrag");
    ASSERT_NE(carry, std::string::npos) << first;
    // The lines of the first page, as the footer adds them up.
    int lines = 0;
    for (std::size_t at = first.find("M1"); at != std::string::npos; at = first.find("M1", at + 1)) ++lines;
    EXPECT_NE(first.find(Text(Amount(10 * lines)), carry), std::string::npos) << lines << "\n" << first;
    EXPECT_NE(pages.back().allText().find("905,00"), std::string::npos) << pages.back().allText();
}

// Cancelling the print dialog of the first letter ends the run; nothing is
// written.
TEST_F(DunningRunTest, ACancelledPrintDialogEndsTheRunWithoutMarks)
{
    invoice(kCustomer, "R1", kMarch, 119);
    masterdata::test::PicturedPrint print("mahnung_abbruch");
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_EQ(run(ktfibu::kMahnDruck, kJune, kJune), 0);
    EXPECT_EQ(level(kCustomer, "R1"), 0);
    EXPECT_TRUE(positions().empty());
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace ledger::test
