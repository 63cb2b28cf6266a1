// The payment run on the fixture company: grouping of items into single
// payments, the ready-to-pay decision, the execution loop and its counts,
// the house-bank checks, and an item that cannot be added leaving the run
// as it was.
#include "KtZvk/payment_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "KtZvk/tests/zvk_fixture.h"
#include "controls/treeview.h"
#include "dlg/dlg.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// A run that executes by counting: the accounts it was asked to execute.
class CountingRun : public CZahlung {
public:
    // InitExec, Exec and EndExec all report 1 for success, so Do() goes through its whole loop and
    // the tests see its own decisions, not an order file or a program being run.
    int InitExec() override { return 1; }
    int EndExec() override { return 1; }
    int Exec(ZvkEinzelZahlung* zahlung) override
    {
        // Only the account is noted, one entry for each payment and not for each item. A payment
        // that Do() refuses or defers leaves no entry, which is how the tests tell execution from
        // a mere change of status.
        executed.push_back(zahlung->personKonto);
        return 1;
    }
    std::vector<std::string> executed;
};

// A run of the payment class (transfers by default; 3 debits).
class ClassRun : public CountingRun {
public:
    explicit ClassRun(int klasse) : klasse_(klasse) {}
    // The class decides the tax kind for accounts that hold 'B': V on a transfer run, U on a debit
    // run.
    int GetZKlasse() override { return klasse_; }

private:
    int klasse_;
};

// Builds an open item whose document and payment sides agree in currency and amount, so no
// discount or conversion enters a test. With the default currency and an empty reference, items of
// one account fall into the same payment.
ZahlungsPosten item(const char* konto, const char* op, Currency amount, int currency = 0, const char* ref = "")
{
    ZahlungsPosten p;
    p.konto = konto;
    p.opNummer = op;
    p.refNummer = ref;
    p.belegWaehrung = p.zahlWaehrung = currency;
    p.belegBrutto = p.zahlBetrag = amount;
    p.buchungsText = std::string("Rechnung ") + op;
    return p;
}

class PaymentRun : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storeHouseBank(1);
        storePerson("K000001", "Müller & Co", "0123456789", "70050000");
        storePerson("K000002", "Schmidt KG", "9876543210", "70020270");
        // Stored without account number and bank code, so that AddOP has a known person to refuse
        // for the missing bank connection.
        storePerson("K000003", "Ohne Bank GmbH");
        // The leading A makes this an address account; its items are subtracted from the run's
        // total instead of added.
        storePerson("A000001", "Ausgleich", "1", "70050000");
    }
};

// Six items become four payments, listed in the order in which their first item arrived. Account,
// currency and reference must all match for an item to join a payment. R6 arrives after three
// other payments were opened and still lands in the first, so the search covers more than the
// latest payment: 100 + 50 + 5 = 155.
TEST_F(PaymentRun, GroupsItemsPerAccountCurrencyAndReference)
{
    CountingRun run;
    run.SetRunName("Überweisung");
    ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
    ASSERT_EQ(run.AddOP(item("K000001", "R1", Currency(100))), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R2", Currency(50))), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R3", Currency(30), 0, "000123004711000")), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R4", Currency(20), 1)), 1);
    ASSERT_EQ(run.AddOP(item("K000002", "R5", Currency(10))), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R6", Currency(5))), 1) << "joins the first again";

    struct Expected {
        const char* konto;
        std::vector<std::string> items;
    };
    const std::vector<Expected> expected = {{"K000001", {"R1", "R2", "R6"}},
                                            {"K000001", {"R3"}},
                                            {"K000001", {"R4"}},
                                            {"K000002", {"R5"}}};
    ASSERT_EQ(run.GetAnzZahlungen(), 4);
    EXPECT_EQ(run.GetAnzAngelegt(), 4);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ZvkEinzelZahlung& z = *run.Zahlungen()[i];
        EXPECT_EQ(z.personKonto, expected[i].konto) << i;
        std::vector<std::string> numbers;
        for (const auto& op : z.Items()) numbers.push_back(op->nummer);
        EXPECT_EQ(numbers, expected[i].items) << i;
    }
    EXPECT_EQ(run.Zahlungen()[0]->GetBetrag()->Value(), Currency(155).Value());
    EXPECT_EQ(run.Zahlungen()[0]->name1, "Müller & Co");
    EXPECT_EQ(run.Zahlungen()[0]->bankKonto, "0123456789");
    // Direction 2 is outgoing, as for any transfer here; the debit run further down expects 1.
    EXPECT_EQ(run.Zahlungen()[0]->richtung, 2);
}

// Three amounts against a minimum of 10: 0 is refused, 10 is deferred because the minimum itself
// does not suffice, and 11 is executed. The first two count as not done in CheckAusfuehrung,
// giving 1 done and 2 not done.
TEST_F(PaymentRun, RefusesZeroDefersTheMinimumAndExecutesTheRest)
{
    CountingRun run;
    run.SetRunName("Überweisung");
    ASSERT_EQ(run.Init(window(), 1, 0), 1);
    run.SetMindestBetrag(Currency(10));
    ASSERT_EQ(run.AddOP(item("K000001", "R1", Currency(0))), 1);
    ASSERT_EQ(run.AddOP(item("K000002", "R2", Currency(10))), 1);
    // Currency 1 keeps this item out of R2's payment. In the same currency both would form one
    // payment of 21, above the minimum, and nothing would be left to defer.
    ASSERT_EQ(run.AddOP(item("K000002", "R3", Currency(11), 1)), 1);
    ASSERT_EQ(run.Do(), 1) << run.GetLogFile();

    EXPECT_EQ(run.Zahlungen()[0]->status, kStatusAbgelehnt);
    EXPECT_EQ(run.Zahlungen()[1]->status, kStatusZurueckgestellt) << "equal to the minimum";
    EXPECT_EQ(run.Zahlungen()[2]->status, kStatusAusgefuehrt);
    EXPECT_EQ(run.executed, std::vector<std::string>{"K000002"});
    EXPECT_EQ(run.GetAnzNegativ(), 1);
    EXPECT_EQ(run.GetAnzZurueckgestellt(), 1);
    EXPECT_EQ(run.GetAnzAusgefuehrt(), 1);
    EXPECT_NE(run.GetLogFile().find("Zahlung für K000001 ist NEGATIV und wird daher nicht ausgeführt!"),
              std::string::npos)
        << run.GetLogFile();
    // The status is read from the payment's item list as well, because item lookups such as
    // CheckOP answer for a single item and not for a payment.
    EXPECT_EQ(run.Zahlungen()[1]->posten[0].status, kStatusZurueckgestellt) << "items carry the status";

    int done = 0, notDone = 0, itemsDone = 0, itemsNotDone = 0;
    ASSERT_EQ(run.CheckAusfuehrung(&done, &notDone, &itemsDone, &itemsNotDone), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(notDone, 2);
    EXPECT_EQ(itemsDone, 1);
    EXPECT_EQ(itemsNotDone, 2);
    // All four places for the counts are required; one null pointer makes the call return 0.
    EXPECT_EQ(run.CheckAusfuehrung(&done, &notDone, &itemsDone, nullptr), 0);

    // An item the run does not hold gives -1 here, while CheckOP gives 0. CheckOP also gives 0 for
    // R1, which is in the run but was refused, so its 0 does not tell the two cases apart.
    EXPECT_EQ(run.GetTRAN("K000002", "R9"), -1);
    EXPECT_EQ(run.CheckOP("K000002", "R9"), 0);
    EXPECT_EQ(run.CheckOP("K000002", "R3"), 1);
    EXPECT_EQ(run.CheckOP("K000001", "R1"), 0);
    // The transaction number and the TAN are set after Do() and then read back through the item,
    // by account and item number together.
    run.SetTranNr(42);
    run.SetAllTAN(7);
    EXPECT_EQ(run.GetTRAN("K000002", "R3"), 42);
    LONG tran = 0, tan = 0;
    tagKDATE executed{};
    std::string purpose;
    ASSERT_EQ(run.GetZahlungsInfo("K000002", "R3", &tran, &tan, &executed, &purpose), 1);
    EXPECT_EQ(tan, 7);
    EXPECT_EQ(DateToJulian(&executed), DateToJulian(&run.AusfuehrungsDatum())) << "Do dates the run today";
    EXPECT_EQ(run.GetZahlungsInfo("K000001", "R3", &tran, &tan, &executed, &purpose), 0) << "another account";

    std::vector<std::string> walked;
    // The walk crosses payment borders and takes in the items of refused and deferred payments
    // too. It ends when GetNextOP returns null.
    for (auto* op = run.GetFirstOP(); op; op = run.GetNextOP()) walked.push_back(op->nummer);
    EXPECT_EQ(walked, (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(PaymentRun, AnItemThatCannotBeAddedLeavesTheRunAsItWas)
{
    CountingRun run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R1", Currency(100))), 1);
    // A copy taken before the refused items, so that a total changed by them would show up in the
    // comparison below.
    const Currency total = run.Summe();
    EXPECT_EQ(run.AddOP(item("K000003", "R2", Currency(50))), 0);
    // This account was never stored, so the message differs from the one for K000003, which exists
    // but has no bank connection.
    EXPECT_EQ(run.AddOP(item("K000009", "R3", Currency(50))), 0);
    EXPECT_EQ(run.GetAnzZahlungen(), 1);
    EXPECT_EQ(run.Summe().Value(), total.Value());
    EXPECT_NE(run.GetLogFile().find("Für K000003 ist keine Bankverbindung hinterlegt."), std::string::npos)
        << run.GetLogFile();
    EXPECT_NE(run.GetLogFile().find("Für K000009 ist kein Empfänger hinterlegt."), std::string::npos);

    ASSERT_EQ(run.AddOP(item("A000001", "G1", Currency(30))), 1);
    // 100 from K000001 less 30 from the address account leaves 70.
    EXPECT_EQ(run.Summe().Value(), Currency(70).Value()) << "an address account (A…) lowers the total";
}

// The bank field of the person names the connection a payment uses: one of
// another account is refused, a number without a row falls back to the
// account's first connection.
TEST_F(PaymentRun, TheBankFieldOfThePersonNamesTheConnection)
{
    namespace k = ids::KtrWin;
    const auto bankField = [&](const char* account) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", ktutils::kOpenRead));
        // dbFind searches by the value standing in the key field, so the account number has to be
        // put there first.
        SetFieldValue(r.get(), k::PersKtoNummer, account);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
        // returning a number cannot do.
        EXPECT_TRUE(dbFind(r.get(), k::PersKtoNummer)) << account;
        return qvx::LongField(r.get(), k::PersKtoBankVerbindung);
    };
    const LONG schmidt = bankField("K000002");
    ASSERT_GT(schmidt, 0);
    storePerson("K000005", "Fremdbank AG", "5555555555", "70050000");
    storePerson("K000006", "Ohne Verweis KG", "6666666666", "70050000");
    // The person dialog always names one of the account's own connections:
    // such fields come from rows written by other means (an import).
    const auto setBankField = [&](const char* account, LONG number) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        SetFieldValue(r.get(), k::PersKtoNummer, account);
        // A failed ASSERT leaves only this lambda, not the test; it keeps the update below from
        // running on a record that was not found.
        ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer)) << account;
        qvx::SetLongField(r.get(), k::PersKtoBankVerbindung, number);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    };
    // K000005 now points at a connection that exists but belongs to K000002, the case to be
    // refused. K000006 gets a number that matches no connection, the case that falls back to its
    // own.
    setBankField("K000005", schmidt);
    setBankField("K000006", 999999);

    CountingRun run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1);
    EXPECT_EQ(run.AddOP(item("K000005", "R1", Currency(10))), 0);
    EXPECT_NE(run.GetLogFile().find("Die Bankverbindung im Personenkonto K000005 ist ungültig."), std::string::npos)
        << run.GetLogFile();
    ASSERT_EQ(run.AddOP(item("K000006", "R2", Currency(20))), 1) << run.GetLogFile();
    ASSERT_EQ(run.AddOP(item("K000002", "R3", Currency(30))), 1) << run.GetLogFile();
    // The refused K000005 left no payment behind, so index 0 is K000006 and index 1 is K000002.
    ASSERT_EQ(run.GetAnzZahlungen(), 2);
    EXPECT_EQ(run.Zahlungen()[0]->bankKonto, "6666666666");
    EXPECT_EQ(run.Zahlungen()[1]->bankKonto, "9876543210");
    EXPECT_EQ(run.Zahlungen()[1]->bankleitzahl, "70020270");
    EXPECT_EQ(run.Zahlungen()[1]->name1, "Schmidt KG");
}

// A connection without bank code pays only on runs that need none (the
// Swiss ones); another run names what is missing.
TEST_F(PaymentRun, AConnectionWithoutBankCodePaysOnlyWhereNoneIsNeeded)
{
    // Only a Swiss company enters a connection without bank code.
    setCountry(ktutils::kSchweiz);
    storePerson("K000004", "Postkonto AG", "12-3456-7");
    // A plain run asks for the bank code. The log message quotes the code it found, which is why
    // nothing follows "BLZ" in the expected text.
    CountingRun needsCode;
    ASSERT_EQ(needsCode.Init(window(), 1, 0), 1);
    EXPECT_EQ(needsCode.AddOP(item("K000004", "R1", Currency(10))), 0);
    EXPECT_NE(needsCode.GetLogFile().find("Die Bankverbindung (BLZ ) von Konto K000004 wurde nicht angegeben!"),
              std::string::npos)
        << needsCode.GetLogFile();

    struct AccountOnlyRun : CountingRun {
        // The only difference from the run above: kBankOhneBLZ lets AddOP accept a connection that
        // has just an account number.
        int NeedBankData() override { return kBankOhneBLZ; }
    } accountOnly;
    ASSERT_EQ(accountOnly.Init(window(), 1, 0), 1);
    ASSERT_EQ(accountOnly.AddOP(item("K000004", "R1", Currency(10))), 1) << accountOnly.GetLogFile();
    EXPECT_EQ(accountOnly.Zahlungen().front()->bankKonto, "12-3456-7");
}

// Whether python-stdnum takes the IBAN as valid; nullopt when python3 is
// missing.
std::optional<bool> stdnumIbanValid(const std::string& iban)
{
    if (std::system("/usr/bin/python3 -c pass 2>/dev/null") != 0) return std::nullopt;
    // The IBAN stands in single quotes for Python inside a double-quoted shell argument, so it
    // must not contain either kind of quote. Exit code 3 is chosen for "not valid" because Python
    // itself ends with 1 on an uncaught error such as a failed import; the check below can then
    // tell the two apart.
    const std::string command = "/usr/bin/python3 -c \"import sys; from stdnum import iban; sys.exit(0 if iban.is_valid('" +
                                iban + "') else 3)\"";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)) << "python-stdnum missing";
    return WEXITSTATUS(status) == 0;
}

// The bank dialog takes a recipient's IBAN exactly when python-stdnum takes
// it (a German or Austrian one gives the bank code), and the run pays to
// every connection it took.
TEST_F(PaymentRun, RecipientsIbanAgreesWithStdnum)
{
    // Besides accepted forms, one of them with blanks, the list has changed check digits, a
    // changed last digit, a number one digit short and an unknown country code.
    const char* const ibans[] = {"DE89370400440532013000", "DE89 3704 0044 0532 0130 00", "DE88370400440532013000",
                                 "CH9300762011623852957",  "AT611904300234573201",        "AT611904300234573202",
                                 "GB82WEST12345698765432", "DE8937040044053201300",       "XX89370400440532013000"};
    // Counts accepted IBANs only. Starting at 10 keeps the suffix at two digits, so the accounts
    // run K100010, K100011 and so on, each seven characters long.
    int n = 0;
    for (const char* iban : ibans) {
        const auto valid = stdnumIbanValid(iban);
        if (!valid) GTEST_SKIP() << "python3 missing";
        const bool givesCode = std::string(iban).starts_with("DE") || std::string(iban).starts_with("AT");
        // German and Austrian IBANs are typed without a bank code, since the IBAN supplies it. The
        // others get one, so that a missing code cannot be the fault and only the IBAN decides.
        const ktmain2::BankDetails typed{givesCode ? "" : "70050000", "Bank", iban};
        const ktmain2::BankDetailsFault fault = ktmain2::CheckBankDetails(KtGetLand(window()), typed);
        EXPECT_EQ(fault.message == 0, *valid) << iban;
        if (fault.message) continue;
        const std::string konto = "K1000" + std::to_string(10 + n++);
        // The person is stored with the code as typed, empty for DE and AT. The plain run below
        // insists on a bank code, so AddOP succeeds there only if the code was taken from the
        // IBAN.
        storePerson(konto.c_str(), "IBAN-Test", iban, typed.code.c_str());
        CountingRun run;
        ASSERT_EQ(run.Init(window(), 1, 0), 1);
        EXPECT_EQ(run.AddOP(item(konto.c_str(), "R1", Currency(10))), 1) << iban << "\n" << run.GetLogFile();
    }
}

// A printed debit run (type 3) names the customer's debit procedure.
class DebitRun : public CountingRun {
public:
    int GetZArtNummer() override { return 3; }
    int GetZKlasse() override { return kKlasseLastschrift; }
};

TEST_F(PaymentRun, DebitRunsNameTheDebitProcedure)
{
    for (const LONG setting : {1, 2}) {
        const std::string konto = "D00000" + std::to_string(setting);
        storePerson(konto.c_str(), "Kunde", "0123456789", "70050000");
        // The procedure is written after the person is stored and before the run adds its item.
        // Setting 1 must appear in the log as "Einzugerm.", setting 2 as "Abbuchungsverf.".
        masterdata::test::ChangePerson(
            window(), konto, [&](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtrWin::PersKtoLastschrift, setting); });

        DebitRun run;
        run.SetRunName("Lastschrift");
        ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
        ASSERT_EQ(run.AddOP(item(konto.c_str(), "R1", Currency(10))), 1);
        EXPECT_EQ(run.Zahlungen()[0]->richtung, 1) << "debits come in";
        ASSERT_EQ(run.Do(), 1);
        const char* expected = setting == 1 ? "Zahlungsart: Lastschrift, Einzugerm." : "Zahlungsart: Lastschrift, Abbuchungsverf.";
        EXPECT_NE(run.GetLogFile().find(expected), std::string::npos) << run.GetLogFile();
    }
}

TEST_F(PaymentRun, HouseBankChecksAndAnUninitialisedRun)
{
    CountingRun never;
    // Without Init, Do() returns 0 and writes no message, unlike the initialised but empty run at
    // the end, which logs that there are no orders.
    EXPECT_EQ(never.Do(), 0);
    EXPECT_EQ(never.GetLogFile(), "");

    CountingRun missing;
    missing.SetRunName("Überweisung");
    EXPECT_EQ(missing.Init(window(), 7, 0), 0);
    EXPECT_EQ(missing.GetLogFile(), "Die Hausbank 7 konnte nicht gefunden werden.\r\n");

    // The mask has bit n - 1 set for payment type n. Here 1u << 1 is type 2 alone, so the house
    // bank is found but Init refuses the transfer.
    storeHouseBank(2, 1u << 1);  // only cheques agreed
    CountingRun transfer;
    transfer.SetRunName("Überweisung");
    EXPECT_EQ(transfer.Init(window(), 2, 0), 0);
    EXPECT_EQ(transfer.GetLogFile(), "Die Zahlungsart Überweisung ist nicht mit Hausbank 2 vereinbart.\r\n");

    CountingRun empty;
    ASSERT_EQ(empty.Init(window(), 1, 0), 1);
    EXPECT_EQ(empty.Do(), 0);
    EXPECT_EQ(empty.GetLogFile(), "Keine Aufträge für diese Zahlungsart!\r\n");
}

TEST_F(PaymentRun, PreviewOnlyShowsThePaymentsAndExecutesNothing)
{
    CountingRun run;
    run.SetRunName("Überweisung");
    // The last argument switches on the preview; the other tests pass 0.
    ASSERT_EQ(run.Init(window(), 1, 1), 1);
    ASSERT_EQ(run.AddOP(item("K000001", "R1", Currency(100))), 1);
    // The second part counts ten-thousandths: 4500 is 0,45, so this item is 23,45 and the payment
    // comes to 123,45.
    ASSERT_EQ(run.AddOP(item("K000001", "R2", Currency(23, 4500))), 1);
    ASSERT_EQ(run.AddOP(item("K000002", "R3", Currency(0))), 1);
    // The script has to be in place before Do(), which opens the dialog and is answered by it.
    qvx::ScriptDialog("Vorschau", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itVorschauZArt), "Überweisung");
        EXPECT_EQ(d.text(z::itVorschauAnzahl), "1") << "the refused payment is left out";
        EXPECT_EQ(d.text(z::itVorschauSumme), "123,45");
        char* protocol = nullptr;
        DlgGetItemValue(d.window(), z::itVorschauProtokoll, QVT_MEMO, &protocol);
        const std::string shown = protocol ? protocol : "";
        // The memo text comes back in a buffer that the caller must release, so it is copied into
        // a string first.
        StringFree(&protocol);
        EXPECT_NE(shown.find("K000002 ist NEGATIV"), std::string::npos) << shown;
        std::vector<std::string> nodes;
        HWND tree = DlgGetItem(d.window(), z::itVorschauBaum);
        for (HTREEITEM i = TreeViewGetFirstItem(tree); i; i = TreeViewGetNextItem(tree, i)) {
            char text[120] = {};
            TreeViewGetItemText(tree, i, text, sizeof text);
            nodes.emplace_back(text);
        }
        EXPECT_EQ(nodes, (std::vector<std::string>{"K000001", "Empfänger", "Müller & Co", "Konto: 0123456789",
                                                   "70050000 Stadtsparkasse München", "Betrag", "123,45 EUR",
                                                   "Verwendungszweck", "", "OP's", "R1", "Buchungstext", "Rechnung R1",
                                                   "R2", "Buchungstext", "Rechnung R2"}));
        d.ok();
    });
    EXPECT_EQ(run.Do(), 1);
    EXPECT_TRUE(run.executed.empty());
    // The payment passed the ready-to-pay decision but was not executed, so it stays at "ready"
    // although Do() returned 1.
    EXPECT_EQ(run.Zahlungen()[0]->status, kStatusBereit);
}

// The tax is taken out of the gross amount: 119 at 19 percent contains 19. The same account is run
// as transfer and as debit, because its kind 'B' resolves to V or U depending on the class.
TEST_F(PaymentRun, GlItemsCarryTheTaxTheyContain)
{
    storeAccount("S480000", "Porto", 'A');
    storeAccount("S482000", "Bürobedarf", 'A', 'B', 1);
    // Key 1 is stored for both kinds; with one of them missing, one of the two runs would find no
    // rate and AddOP would refuse the item.
    storeTaxKey('V', 1, 19);
    storeTaxKey('U', 1, 19);
    for (const int klasse : {kKlasseUeberweisung, kKlasseLastschrift}) {
        ClassRun run(klasse);
        ASSERT_EQ(run.Init(window(), 1, 0), 1);
        run.SetSteuerAufteilung(true);
        ZahlungsPosten gl = item("K000001", "S482000", Currency(119));
        // The G/L account only steers the tax; the payment itself still goes to the person in
        // konto.
        gl.sachKonto = "S482000";
        ASSERT_EQ(run.AddOP(gl), 1);
        ZahlungsPosten free = item("K000001", "S480000", Currency(10));
        free.sachKonto = "S480000";
        ASSERT_EQ(run.AddOP(free), 1);
        const ZvkEinzelZahlung& z = *run.Zahlungen()[0];
        EXPECT_EQ(z.stArt, klasse == kKlasseLastschrift ? 'U' : 'V') << "B on a debit run is U";
        EXPECT_EQ(z.Items()[0]->steuer.Value(), Currency(19).Value());
        ASSERT_EQ(run.GetAnzZahlungen(), 1) << "an item without tax kind joins any";
        ASSERT_EQ(z.Items().size(), 2u);
        EXPECT_EQ(z.Items()[1]->steuer.Value(), 0) << "tax key 0";
    }
    // Kind V with key 7, for which no rate is stored; the test stores key 1 only.
    storeAccount("S483000", "Ohne Satz", 'A', 'V', 7);
    ClassRun run(kKlasseUeberweisung);
    ASSERT_EQ(run.Init(window(), 1, 0), 1);
    run.SetSteuerAufteilung(true);
    ZahlungsPosten unknown = item("K000001", "S483000", Currency(10));
    unknown.sachKonto = "S483000";
    EXPECT_EQ(run.AddOP(unknown), 0) << "a rate that cannot be read drops the item";
    EXPECT_EQ(run.GetAnzZahlungen(), 0);
}

}  // namespace
}  // namespace ktzvk::test

namespace ktzvk::test {
namespace {

// Checks the amount of a payment expressed in the other of the two currencies 0 and 1. The sign
// turns only when the payment is outgoing and has a G/L line; either condition alone leaves it
// positive.
TEST_F(PaymentRun, ComplementaryAmountInTheOtherCurrency)
{
    Currency local(100);
    Currency euro = local;
    // DoConvert changes the object in place, so it works on a copy and the local amount stays
    // available as an expected value.
    ASSERT_TRUE(euro.DoConvert(0, 1));
    ASSERT_NE(euro.Value(), local.Value()) << "the fixture's currencies differ";
    struct Case {
        int currency;
        Currency amount;
        int direction;
        bool glLine;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {0, local, 2, false, euro.Value()},   // converted from 0 to 1
        {1, euro, 2, false, local.Value()},   // the kept amount swapped back exactly
        {2, euro, 2, false, local.Value()},   // any other currency counts as 1
        {0, local, 2, true, -euro.Value()},   // outgoing with a G/L line: negated
        {0, local, 1, true, euro.Value()},
    };
    for (const Case& c : cases) {
        ZvkEinzelZahlung zahlung;
        zahlung.waehrung = c.currency;
        zahlung.richtung = c.direction;
        if (c.glLine) {
            auto line = std::make_unique<ktfibu::CZOP>();
            // A filled direktKonto is what makes this item a G/L line.
            line->direktKonto = "S4900";
            ASSERT_TRUE(zahlung.AddOP(std::move(line)));
        }
        // The amount is set after the line is added, so the tested amount is the one from the
        // table and not one derived from the empty item.
        zahlung.SetBetrag(c.amount);
        EXPECT_EQ(GetKomplementaerBetrag(zahlung).Value(), c.expected) << c.currency << " " << c.glLine;
        EXPECT_EQ(zahlung.GetBetrag()->Value(), c.amount.Value()) << "the payment keeps its amount";
    }
}

}  // namespace
}  // namespace ktzvk::test
