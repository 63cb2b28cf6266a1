// The consistency check over a small ledger seeded with one fault of every
// kind: the log names each, changes nothing; the repairs leave nothing to
// find, or nothing changed when the run is cancelled.
#include <sstream>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/year_support.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/tests/euro_support.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr DWORD kLedgerChecks = ktfibu::kCheckPostings | ktfibu::kCheckGeneralAccounts;
constexpr char kUnlisted[] = "S099000";

class Lines : public ConsistencyLog {
public:
    void WriteLine(const char* line) override { text += std::string(line) + "\n"; }
    std::string text;
};

class ConsistencyCheckTest : public YearTest {
protected:
    void SetUp() override
    {
        YearTest::SetUp();
        listEveryAccount();
        ktfibu::CBuchungsAutomat e;
        ASSERT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        const Currency netto(100), steuer(19);
        // Invoice 1 with two part payments (three movements), invoice 2
        // with one, and a bank posting.
        for (const char* op : {"R1", "R2"}) {
            ASSERT_NE(e.BuchungsSatz(1, -1, Period(3), "RE", Date(1, 3, kYear), "Rechnung", nullptr, kCustomer,
                                     kRevenue, netto, 'U', 'H', kKeyOutput19, &steuer, 3, op, nullptr, nullptr, 0,
                                     nullptr, nullptr, nullptr, 0),
                      0u)
                << e.GetErrorText();
        }
        for (int part = 0; part < 2; ++part)
            ASSERT_NE(e.BuchungsSatz(1, -1, Period(4), "ZA", Date(2, 4, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                     Currency(50), '-', '-', 0, nullptr, 4, "R1", nullptr, nullptr, 0, nullptr, nullptr,
                                     nullptr, 0),
                      0u)
                << e.GetErrorText();
        bankPosting_ = e.BuchungsSatz(1, -1, Period(5), "BA", Date(1, 5, kYear), "Bank", nullptr, kBank, kRevenue7,
                                      Currency(30), '-', '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr,
                                      nullptr, nullptr, 0);
        ASSERT_NE(bankPosting_, 0u) << e.GetErrorText();
        ASSERT_TRUE(e.Close(true));
    }

    // Every account gets an evaluation code that exists and fits its kind.
    void listEveryAccount()
    {
        for (const char* code : {"B100", "G100"}) {
            qvx::RecordPtr t(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", ktutils::kOpenReadWrite));
            ASSERT_TRUE(t);
            SetFieldValue(t.get(), k::BilanzTxtKz, code);
            SetFieldValue(t.get(), k::BilanzTxtText, code);
            ASSERT_TRUE(dbStore(t.get(), k::BilanzTxtKz));
        }
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sSachKto", ktutils::kOpenReadWrite));
        ASSERT_TRUE(a);
        for (BOOL more = dbGetFirst(a.get(), k::SachKtoNummer); more; more = dbGetNext(a.get(), k::SachKtoNummer)) {
            const char kind = qvx::CharField(a.get(), k::SachKtoKontenArt);
            SetFieldValue(a.get(), k::SachKtoSysAuswertKz1, kind == 'B' || kind == 'F' ? "B100" : "G100");
            SetFieldValue(a.get(), k::SachKtoSysAuswertKz2, "");
            ASSERT_TRUE(dbUpdate(a.get(), k::SachKtoNummer));
        }
    }

    void sql(const std::string& text) { ASSERT_TRUE(dbCommandSQL(window(), text.c_str())) << text; }

    // One fault of every kind.
    void seedFaults()
    {
        // The bank posting's lines no longer balance (and its balances
        // no longer match).
        sql("UPDATE bBuchSub SET BSubSollBetrag = BSubSollBetrag + 10000 WHERE BSubBuchungsNr = " +
            std::to_string(bankPosting_) + " AND BSubLfdNr = 1");
        // A balance that no posting gives.
        sql("UPDATE bSalden SET SaldenSoll_2 = SaldenSoll_2 + 50000 WHERE SaldenKonto = '" + std::string(kRevenue) +
            "' AND SaldenJahr = 2001");
        // Item R2 claims two movements, item R1 is numbered 1, 2, 4.
        sql("UPDATE bOpoMain SET OpMainAnzNeben = 2 WHERE OpMainNummer = 'R2'");
        sql("UPDATE bOpoSub SET OpSubLfdNr = 4 WHERE OpSubNummer = 'R1' AND OpSubLfdNr = 3");
        // A general account outside the balance-sheet lists.
        StoreAccount(window(), {kUnlisted, "Nicht zugeordnet", 'B'});
        sql("UPDATE sSachKto SET SachKtoSysAuswertKz1 = 'B999' WHERE SachKtoNummer = '" + std::string(kUnlisted) + "'");
    }

    std::string logged(DWORD checks)
    {
        Lines log;
        EXPECT_EQ(FibuCheckLog(window(), checks, &log), 1);
        return log.text;
    }

    std::string content() { return ktutils::test::CompanyContent(window(), PicturePath("check-content.txt")); }

    DWORD bankPosting_ = 0;
};

const std::string kAccountsDone =
    "Prüfung des Sachkontenstammes beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n";
const std::string kPostingsDone =
    "Prüfung der Buchungen beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n";

TEST_F(ConsistencyCheckTest, CleanLedgerLogsOnlyTheClosingLines)
{
    EXPECT_EQ(logged(kLedgerChecks), kAccountsDone + kPostingsDone);
}

TEST_F(ConsistencyCheckTest, LogNamesEveryFaultAndChangesNothing)
{
    seedFaults();
    const std::string before = content();
    ASSERT_NE(before.find("$bOpoSub"), std::string::npos);
    const std::string expected =
        "Fehler! Das Bilanzauswertungkennzeichen des Kontos S099000 ist nicht vorhanden!\n" + kAccountsDone +
        "Die Soll- und Habenbeträge der Nebensätze der Buchungsnummer " + std::to_string(bankPosting_) +
        " sind nicht gleich!\nDie Buchung sollte gelöscht werden!\n"
        "Die lfd. Nr. der Nebensätze im OP R1 ist nicht aufsteigend!\n"
        "Die Anzahl der Nebensätze im OP R2 stimmt nicht mit der tatsächlichen Anzahl überein!(1 von 2)\n"
        "Die Salden des Kontos S120000 im Buchungsjahr 2001 stimmen nicht mit den Buchungen überein!\n"
        "Die Salden des Kontos S840000 im Buchungsjahr 2001 stimmen nicht mit den Buchungen überein!\n" +
        kPostingsDone;
    EXPECT_EQ(logged(kLedgerChecks), expected);
    EXPECT_EQ(content(), before);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(ConsistencyCheckTest, RepairsLeaveNothingToFindAndRenumberTheMovements)
{
    seedFaults();
    for (int i = 0; i < 3; ++i) qvx::HeadlessMessages().answer(IDYES);  // posting, count, balances
    EXPECT_EQ(FibuCheckLog(window(), ktfibu::kCheckPostings, nullptr), 1);
    std::vector<LONG> running;
    for (const MovementState& m : ReadMovements(window(), kCustomer, "R1")) running.push_back(m.lfdNr);
    EXPECT_EQ(running, (std::vector<LONG>{1, 2, 3}));
    EXPECT_EQ(ReadItem(window(), kCustomer, "R2").anzNeben, 1);
    EXPECT_EQ(ReadHeader(window(), bankPosting_).number, 0u);
    EXPECT_EQ(logged(ktfibu::kCheckPostings), kPostingsDone);
    // Every repair is in the company's protocol.
    const std::string protocol = CompanyProtocol(company().companyFile());
    for (const std::string& line :
         {"Reorganisation: Buchung " + std::to_string(bankPosting_) + " gelöscht",
          "Reorganisation: Nebensätze des OP R1 (Konto " + std::string(kCustomer) + ") neu nummeriert",
          "Reorganisation: Anzahl der Nebensätze im OP R2 (Konto " + std::string(kCustomer) + ") von 2 auf 1 korrigiert",
          std::string("Reorganisation: Salden des Buchungsjahres 2001 neu aufgebaut")})
        EXPECT_NE(protocol.find(line), std::string::npos) << line << "\n" << protocol;
}

TEST_F(ConsistencyCheckTest, CancelTakesBackTheRepairsOfTheRun)
{
    seedFaults();
    const std::string before = content();
    qvx::HeadlessMessages().answer(IDYES);     // the unbalanced posting is deleted
    qvx::HeadlessMessages().answer(IDCANCEL);  // at the count
    EXPECT_EQ(FibuCheckLog(window(), ktfibu::kCheckPostings, nullptr), 1);
    EXPECT_EQ(content(), before);
    EXPECT_EQ(CompanyProtocol(company().companyFile()).find("Reorganisation"), std::string::npos);
}

// A payment of open-item kind 4 on the customers' collective account: a
// later line on that account against the payment is a wrong discount,
// unless it is of kind 14. Outside every fiscal year, so no balance counts.
TEST_F(ConsistencyCheckTest, DiscountAgainstThePaymentAndPrintedPostings)
{
    struct Case {
        const char* discount;  // debit of the second line on the collective account
        DWORD kind;
        std::string found;
    };
    const Case cases[] = {
        {"-30000", 0, "In der Buchung 9001 wurde der Skonto falsche gebucht!\nDie Buchung sollte gelöscht werden!\n"},
        {"30000", 0, ""},
        {"-30000", 14, ""},
    };
    const std::string period = std::to_string(MakePeriode(5, 2003));
    for (const Case& c : cases) {
        sql("DELETE FROM bBuchung WHERE BuchBuchungsNr = 9001");
        sql("DELETE FROM bBuchSub WHERE BSubBuchungsNr = 9001");
        sql("INSERT INTO bBuchung (BuchBuchungsNr, BuchPeriode, BuchKonto, BuchGegenKonto, BuchOpArt) VALUES (9001, " +
            period + ", '" + kBank + "', '" + kCustomer + "', 0)");
        sql("UPDATE bBuchung SET BuchOpArt = 4 WHERE BuchBuchungsNr = 9001");
        const auto line = [&](int n, const char* account, const std::string& debit, const std::string& credit,
                              DWORD kind) {
            sql("INSERT INTO bBuchSub (BSubBuchungsNr, BSubPeriode, BSubLfdNr, BSubKonto, BSubGegenKonto,"
                " BSubSollBetrag, BSubHabenBetrag, BSubFlag) VALUES (9001, " +
                period + ", " + std::to_string(n) + ", '" + account + "', '" + kBank + "', " + debit + ", " + credit +
                ", " + std::to_string(kind) + ")");
        };
        line(1, kReceivables, "1000000", "0", 0);
        line(2, kReceivables, c.discount, "0", c.kind);
        line(3, kBank, "0", std::to_string(1000000 + std::stol(c.discount)), 0);
        // Without a discount finding the tests go on to the missing movement.
        const std::string movement = c.found.empty() ? "OP Nebensatz zu Buchungsnummer 9001 nicht gefunden\nDie "
                                                       "Buchung sollte gelöscht werden!\n"
                                                     : "";
        EXPECT_EQ(logged(ktfibu::kCheckPostings), c.found + movement + kPostingsDone) << c.discount << " " << c.kind;
    }
    // A posting in the final journal is never deleted: Yes is refused.
    sql("UPDATE bBuchung SET BuchJouIsGedruckt = 1 WHERE BuchBuchungsNr = 9001");
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(FibuCheckLog(window(), ktfibu::kCheckPostings, nullptr), 1);
    EXPECT_EQ(ReadHeader(window(), 9001).number, 9001u);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].rfind("Für die Buchung 9001 wurde bereits", 0), 0u) << Messages()[1];
}

// The master data of the fixture made whole (no empty tax rows, locked
// collective accounts, asset accounts set), then one fault per section.
class MasterDataCheckTest : public ConsistencyCheckTest {
protected:
    void SetUp() override
    {
        ConsistencyCheckTest::SetUp();
        sql("DELETE FROM sStTab WHERE StTabNummer = 0");
        lockCollectiveAccounts(1);
        StoreAccount(window(), {kAccrual, "Abgrenzung", 'A'});
        qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(constants);
        ktfibu::ReadFibuKonst(window(), constants.get());
        for (auto [field, account] :
             {std::pair{f::SAfAKto, kExpense}, {f::AufwKto, kExpense}, {f::ErtrKto, kRevenue}, {f::AbgrKto, kAccrual}})
            SetFieldValue(constants.get(), field, account);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
        masterdata::test::StoreKey(window(), {19, 1, "Maschinen", 0, false, kReceivables});
        sql("UPDATE sSchlbez SET SchlbezSammelKonto2 = '" + std::string(kExpense) + "' WHERE SchlbezTyp = 19");
    }

    void seedFaults()
    {
        sql("UPDATE sStTab SET StTabSkontoKonto = 'S999999', StTabPrivatKonto = '" + std::string(kBank) +
            "' WHERE StTabTyp = 86 AND StTabNummer = 9");
        sql("UPDATE sFestKto SET FestSVDebitor = '" + std::string(kBank) + "'");
        lockCollectiveAccounts(0);
        sql("UPDATE sFibuK SET ErtrKto = '" + std::string(kExpense) + "'");
        sql("UPDATE sSchlbez SET SchlbezSammelKonto = '" + std::string(kRevenue) +
            "', SchlbezSammelKonto2 = '' WHERE SchlbezTyp = 19");
    }

    void lockCollectiveAccounts(int locked)
    {
        sql("UPDATE sSachKto SET SachKtoBuchsperre = " + std::to_string(locked) + " WHERE SachKtoNummer IN ('" +
            kReceivables + "', '" + kPayables + "')");
    }

    static constexpr char kAccrual[] = "S098000";
};

const std::string kMasterDataChecks[] = {
    "Prüfung der Steuerkonten beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
    "Prüfung der Festkonten beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
    "Prüfung der Lieferantengruppen beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
    "Prüfung der Kundengruppen beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
    "Prüfung der Anlagekonstanten beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
    "Es sind keine Anlagen vorhanden.\nPrüfung des Anlagenstammes beendet! Mögliche Fehler sind oben "
    "aufgeführt.\n--------------------\n",
    "Prüfung der Anlagegruppen beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n",
};
constexpr DWORD kMasterData = 0xDF;  // all but the postings and the general accounts

TEST_F(MasterDataCheckTest, LogsEachSectionsFindingsAndClosingLine)
{
    // Without fixed assets the asset accounts of the constants are not
    // looked at.
    std::string clean;
    for (const std::string& done : kMasterDataChecks)
        if (&done != &kMasterDataChecks[4]) clean += done;
    EXPECT_EQ(logged(kMasterData), clean);

    seedFaults();
    const std::string& sup = "Das Sammelkonto S160000 der Lieferantengruppe 1 ist nicht für Buchungen gesperrt!\n";
    const std::string expected =
        "VSt-Skontokonto S999999 Satz 9 nicht vorhanden\n"
        "Falsche Kontenart des VSt-Privatkontos S120000 Satz 9\n" +
        kMasterDataChecks[0] + "Falsche Kontenart des Festkontos S120000\n" + kMasterDataChecks[1] + sup +
        kMasterDataChecks[2] + "Das Sammelkonto S140000 der Kundengruppe 1 ist nicht für Buchungen gesperrt!\n" +
        kMasterDataChecks[3] + kMasterDataChecks[5] +
        "Die Kontenart des Anlagekontos der Anlagengruppe 1 ist falsch.\n"
        "Das AfA-Konto der Anlagengruppe 1 ist leer.\n" +
        kMasterDataChecks[6];
    EXPECT_EQ(logged(kMasterData), expected);

    // Without a log the first finding is shown and ends the run.
    EXPECT_EQ(FibuCheckLog(window(), kMasterData, nullptr), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"VSt-Skontokonto S999999 Satz 9 nicht vorhanden"});
    // The master data's group lists reach the same check through the module
    // registry.
    EXPECT_EQ(ktmain2::LedgerCheck(window(), ktfibu::kCheckCustomerGroups), 0);
    EXPECT_EQ(Messages().back(), "Das Sammelkonto S140000 der Kundengruppe 1 ist nicht für Buchungen gesperrt!");

    // In Switzerland input-tax rows are not looked at.
    setCountry(41);
    EXPECT_EQ(logged(ktfibu::kCheckOutputTax | ktfibu::kCheckInputTax), kMasterDataChecks[0]);
}

// A row without a rate needs no accounts; the not-due tax accounts are
// needed only where the year's taxation defers tax until payment; the same
// fault of the rows of one key (their valid-from dates) is one line, and
// every finding is counted.
TEST_F(MasterDataCheckTest, TaxRowsNeedTheAccountsTheirPostingsUse)
{
    const DWORD taxChecks = ktfibu::kCheckOutputTax | ktfibu::kCheckInputTax;
    for (char type : {ktfibu::kOutputTax, ktfibu::kInputTax})
        StoreTaxKey(window(), Key(type, 0, Date(1, 1, 1990), Currency(), ""));
    ktfibu::TaxKeyEntry later = Key(ktfibu::kInputTax, kKeyInput19, Date(1, 1, kYear), Currency(19), kInputTaxAccount);
    later.discountAccount = kDiscountReceived;
    later.revenueAccount = kExpense;
    StoreTaxKey(window(), later);
    sql("UPDATE sStTab SET StTabSteuerKontoIst = '' WHERE StTabTyp = 86");
    EXPECT_EQ(logged(taxChecks), kMasterDataChecks[0]);

    storeYear(kYear, 0, 0, 0, 2);  // input tax too is due on payment
    Lines log;
    EXPECT_EQ(FibuCheckLog(window(), taxChecks, &log), 1);
    EXPECT_EQ(log.text,
              "VSt-Steuerkonto  Satz 9 - Das Feld Steuerkonto nicht fällig darf nicht leer sein.\n" +
                  kMasterDataChecks[0]);
    EXPECT_EQ(log.findings(), 2);
}

// The assets of the suite's asset table: each
// rule once, a disposed asset without its end test, a missing account only
// as missing.
TEST_F(MasterDataCheckTest, AssetsAgainstTheirRulesAndAccounts)
{
    struct Asset {
        LONG number;
        bool movable, lowValue, old;
        LONG method, years;
        Currency cost, takenOver;
        tagKDATE acquired, taken;
        PERIODE lastPeriod;
        LONG lastYear, group;
        const char* account;
    };
    const tagKDATE may{15, 5, 2001}, june{1, 6, 2001};
    const Asset assets[] = {
        // Linear over four years from period 5: ends with period 4 of 2005.
        {1, true, false, false, 0, 4, Currency(5000), Currency(5000), may, may, MakePeriode(4, 2005), 2005, 1,
         kReceivables},
        // A low-value asset above the limit; it ends with period 12 of its year.
        {2, true, true, false, 4, 1, Currency(1000), Currency(1000), may, may, MakePeriode(12, 2001), 2001, 1,
         kReceivables},
        // Fixed and declining, taken over at its cost, its account unknown,
        // its group missing; sold, so its wrong end is not looked at.
        {3, false, false, true, 1, 4, Currency(5000), Currency(5000), may, june, MakePeriode(1, 2001), 1999, 7,
         "S999999"},
    };
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", ktutils::kOpenReadWrite));
    ASSERT_TRUE(r);
    for (const Asset& a : assets) {
        ClearRecord(r.get());
        const LONG movable = a.movable, lowValue = a.lowValue, old = a.old;
        const tagCY cost = a.cost.Cy(), takenOver = a.takenOver.Cy();
        SetFieldSzValue(r.get(), "AnlNummer", &a.number);
        SetFieldSzValue(r.get(), "AnlBeweglich", &movable);
        SetFieldSzValue(r.get(), "AnlGering", &lowValue);
        SetFieldSzValue(r.get(), "AnlAlt", &old);
        SetFieldSzValue(r.get(), "AnlAbschrArt", &a.method);
        SetFieldSzValue(r.get(), "AnlDauer", &a.years);
        SetFieldSzValue(r.get(), "AnlKosten", &cost);
        SetFieldSzValue(r.get(), "AnlEffKosten", &takenOver);
        SetFieldSzValue(r.get(), "AnlDate", &a.acquired);
        SetFieldSzValue(r.get(), "AnlEffDate", &a.taken);
        SetFieldSzValue(r.get(), "AnlPerFertig", &a.lastPeriod);
        SetFieldSzValue(r.get(), "AnlJahrFertig", &a.lastYear);
        SetFieldSzValue(r.get(), "AnlGruppe", &a.group);
        SetFieldSzValue(r.get(), "AnlKonto", a.account);
        SetFieldSzValue(r.get(), "AnlAfAKto", kExpense);
        SetFieldSzValue(r.get(), "AnlBez1", "Anlage");
        SetFieldSzValue(r.get(), "AnlKurzBez", "A");
        ASSERT_TRUE(dbStore(r.get(), 0)) << a.number;
    }
    qvx::RecordPtr history(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", ktutils::kOpenReadWrite));
    ASSERT_TRUE(history);
    const LONG sold = 7, third = 3;
    SetFieldSzValue(history.get(), "wAnlID", &third);
    SetFieldSzValue(history.get(), "sHistVorgang", &sold);
    ASSERT_TRUE(dbStore(history.get(), 0));
    qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(constants);
    ktfibu::ReadFibuKonst(window(), constants.get());
    const tagCY limit = Currency(800).Cy();
    SetFieldValue(constants.get(), f::FKAnbuGwG, &limit);
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));

    // With assets the constants' asset accounts are looked at.
    sql("UPDATE sFibuK SET ErtrKto = '" + std::string(kExpense) + "'");
    EXPECT_EQ(logged(ktfibu::kCheckAssetConstants),
              "Das Konto Gewinn aus Anlagenabgang in den Zavi-Konstanten der Anlagenbuchhaltung besitzt die falsche "
              "Kontenart.\n" +
                  kMasterDataChecks[4]);
    const std::string expected =
        "Bei Anlagennummer 2 ist das Limit für GwG(siehe Zavi-Konstanten) überschritten!\n"
        "Anlagennummer 3 ist nicht beweglich und wird trotzdem degressiv abgeschrieben. Das ist nicht zulässig.\n"
        "Anlagennummer 3 ist eine Altanlage. Anschaffungskosten und Übernahmekosten sind gleich.\n"
        "Das Anlagekonto der Anlagennummer 3 ist nicht vorhanden.\n"
        "Die Anlagengruppe der Anlagennummer 3 ist nicht vorhanden.\n"
        "Prüfung des Anlagenstammes beendet! Mögliche Fehler sind oben aufgeführt.\n--------------------\n" +
        kMasterDataChecks[6];
    EXPECT_EQ(logged(ktfibu::kCheckAssets), expected);
}

// Each account's codes against the list definitions, in every year or only
// in one that is not a cash-basis year.
TEST_F(ConsistencyCheckTest, GeneralAccountsAgainstTheListDefinitions)
{
    struct Case {
        char kind;
        const char* number;
        const char* first;
        const char* second;
        const char* accrual;  // the finding in a year that is not cash-basis, "" none
    };
    const Case cases[] = {
        {'V', "S097001", "", "", ""},
        {'B', "S940001", "", "", ""},
        {'B', "S097002", "", "", "Warnung! Das Bilanzauswertungkennzeichen des Kontos S097002 ist leer!"},
        {'B', "S097003", "B100", "W100", ""},
        {'B', "S097004", "B100", "G100",
         "Fehler! Das zweite Bilanzauswertungkennzeichen des Kontos S097004 muß mit W beginnen!"},
        {'A', "S097005", "B100", "",
         "Fehler! Das Kontos S097005 hat das falsche Bilanzauswertungkennzeichen für seine Kontenart!"},
        {'B', "S097006", "G100", "X1",
         "Fehler! Das Kontos S097006 hat das falsche Bilanzauswertungkennzeichen für seine Kontenart!\n"
         "Fehler! Das zweite Bilanzauswertungkennzeichen des Kontos S097006 ist nicht vorhanden!"},
    };
    qvx::RecordPtr t(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", ktutils::kOpenReadWrite));
    ASSERT_TRUE(t);
    SetFieldValue(t.get(), k::BilanzTxtKz, "W100");
    ASSERT_TRUE(dbStore(t.get(), k::BilanzTxtKz));
    for (const Case& c : cases) {
        sql("DELETE FROM sSachKto WHERE SachKtoNummer LIKE 'S09700*' OR SachKtoNummer = 'S940001'");
        StoreAccount(window(), {c.number, "Konto", c.kind});
        sql(std::string("UPDATE sSachKto SET SachKtoSysAuswertKz1 = '") + c.first + "', SachKtoSysAuswertKz2 = '" +
            c.second + "' WHERE SachKtoNummer = '" + c.number + "'");
        const std::string found = std::string(c.accrual) + (*c.accrual ? "\n" : "");
        EXPECT_EQ(logged(ktfibu::kCheckGeneralAccounts), found + kAccountsDone) << c.number;
    }
}

}  // namespace
}  // namespace ledger::test
