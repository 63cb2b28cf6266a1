// A proposal on a posted supplier invoice through the proposal dialog, and
// its execution with the German transfer forms: posted and recorded when
// the user agrees (the item settled, the payment tables written, the line
// gone from the list, the collective order printed), nothing changed when
// the user declines; the maximum total of an execution.
#include "ZahlungLib/execution.h"

#include <gtest/gtest.h>

#include <string>

#include "KtFibu/postings/payment_postings.h"
#include "KtMain2/balances.h"
#include "db/connection.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "KtZvk/transfer_forms.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/proposal_dialog.h"
#include "ZahlungLib/tests/payment_support.h"
#include "dlg/dlg_driver.h"
#include "testing/qt_app.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace zahlung::test {
namespace {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

class Execution : public PaymentTest {
protected:
    // Part of the supplier's item paid another way: the ledger's payment
    // posting of a single transfer, as another workstation's run or the
    // statement reconciliation posts it.
    void payPart(const char* nummer, Currency amount)
    {
        ktfibu::CZVKZahlBuchung buchung;
        buchung.SetHausbank(1);
        std::string log;
        ASSERT_EQ(buchung.Init(window(), kInterim, kBank, kTransit, kChequeCreditor, Date(5, 3, kYear), Period(3), 1, 2,
                               "UE", &log),
                  1);
        ktfibu::CEinzelZahlung zahlung;
        zahlung.personKonto = kSupplier;
        zahlung.waehrung = kLedgerCurrency;
        auto item = std::make_unique<ktfibu::CZOP>();
        item->nummer = nummer;
        item->brutto = amount;
        item->waehrung = kLedgerCurrency;
        zahlung.AddOP(std::move(item));
        ASSERT_EQ(buchung.BuchIt(&zahlung), 1) << buchung.GetBuchError();
        ASSERT_EQ(buchung.Ende(), 1);
    }

    qvx::RecordPtr firstLine()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
        EXPECT_TRUE(r && dbGetFirst(r.get(), z::tDlgIndex));
        return r;
    }
};

TEST_F(Execution, AgreedPostingSettlesTheItemAndRecordsThePayment)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    {
        qvx::RecordPtr line = firstLine();
        EXPECT_EQ(qvx::MoneyField(line.get(), z::tDlgTmpSkontoBetrag).ToStr(2, 0), "20,00");
        EXPECT_EQ(qvx::MoneyField(line.get(), z::tDlgZahlBetrag).ToStr(2, 0), "980,00");
        EXPECT_EQ(qvx::LongField(line.get(), z::tDlgZahlArt), kKlasseZahlen);
    }
    ktutils::test::PicturedPrint print("bankensammler", "zahlung");
    qvx::ScriptDialog("Buchen", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "buchen.png", "zahlung");
        EXPECT_TRUE(d.click(1)) << d.error();
    });
    std::string protocol;
    int klasse = 0;
    ASSERT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, &klasse), 1) << protocol;
    EXPECT_EQ(klasse, kKlasseZahlen);
    EXPECT_EQ(protocol.find("NICHT GEBUCHT"), std::string::npos) << protocol;

    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-1").rest.Value(), 0) << "the item is settled";
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 0) << "the executed line leaves the list";
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 1);
    qvx::RecordPtr bzahl(dbCreateOpenRecord(window(), Instance(), "$BZahl", ktutils::kOpenRead));
    ASSERT_TRUE(bzahl && dbGetFirst(bzahl.get(), l::BZZOPIndex));
    EXPECT_EQ(qvx::LongField(bzahl.get(), l::BZZZArt), 2);
    EXPECT_EQ(qvx::MoneyField(bzahl.get(), l::BZZBETRAG).ToStr(2, 0), "-980,00");
    EXPECT_EQ(qvx::TextField(bzahl.get(), l::BZZPersKto), kSupplier);
    qvx::RecordPtr bop(dbCreateOpenRecord(window(), Instance(), "$BOPZahl", ktutils::kOpenRead));
    ASSERT_TRUE(bop && dbGetFirst(bop.get(), l::BZIndex));
    EXPECT_EQ(qvx::TextField(bop.get(), l::BZOpNr), "RE-1");
    EXPECT_EQ(qvx::LongField(bop.get(), l::BZOPIndex), qvx::LongField(bzahl.get(), l::BZZOPIndex));

    const std::string pdf = ktzvk::test::PdfText(ktutils::test::PicturePath("bankensammler.pdf", "zahlung"));
    for (const char* part : {"Bankensammler", "K000001", "Lieferant Müller", "RE-1", "980,00", "20,00"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
}

TEST_F(Execution, DeclinedPostingChangesNothing)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    const long postings = CountRows(window(), "$bBuchung");
    qvx::ScriptDialog("Buchen", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()) << d.error(); });
    std::string protocol;
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0);
    const std::string ende = "ES WURDE NICHT GEBUCHT.\r\n";
    ASSERT_GE(protocol.size(), ende.size());
    EXPECT_EQ(protocol.substr(protocol.size() - ende.size()), ende);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-1").rest.ToStr(2, 0), "1000,00");
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 1);
    EXPECT_EQ(rows("$BZahl", Instance()), 0);
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 0);
}

// The ledger refuses the posting (the house bank has no G/L account): all of
// the run's postings and records are rolled back, the lines stay.
TEST_F(Execution, ARefusedPostingLeavesEverythingAsItWas)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    // The house bank's account is deleted in the account list after the
    // bank was stored: the list lets an account without turnover go.
    {
        ASSERT_FALSE(KontoHatUmsaetze(window(), kBank));
        qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sSachKto", ktutils::kOpenReadWrite));
        SetFieldValue(account.get(), ids::KtrWin::SachKtoNummer, kBank);
        ASSERT_TRUE(dbFind(account.get(), ids::KtrWin::SachKtoNummer));
        ASSERT_TRUE(dbDelete(account.get(), ids::KtrWin::SachKtoNummer));
    }
    const long postings = CountRows(window(), "$bBuchung");
    qvx::ScriptDialog("Buchen", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(1)) << d.error(); });
    std::string protocol;
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0);
    EXPECT_NE(protocol.find("Die Buchung wurde abgelehnt"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("ES WURDE NICHT GEBUCHT."), std::string::npos) << protocol;
    EXPECT_FALSE(qvx::HeadlessMessages().shown().empty()) << "the ledger's reason is shown";
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-1").rest.ToStr(2, 0), "1000,00");
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 1);
    EXPECT_EQ(rows("$BZahl", Instance()), 0);
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 0);
}

// Part of an item is paid another way while the run waits for the user's
// agreement: the run posts nothing, names that item and keeps its lines.
TEST_F(Execution, AnItemPaidMeanwhileStopsTheRun)
{
    postInvoice("RE-1", Currency(1000));
    postInvoice("RE-2", Currency(500));
    ASSERT_EQ(propose(), 2);
    qvx::ScriptDialog("Buchen", [this](qvx::DlgDriver& d) {
        payPart("RE-2", Currency(100));
        EXPECT_TRUE(d.click(1)) << d.error();
    });
    std::string protocol;
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0);
    const std::vector<std::string> shown = ktutils::test::Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("inzwischen bezahlt oder geändert"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("K000001 RE-2\n"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("RE-1"), std::string::npos) << shown[0];
    EXPECT_NE(protocol.find("ES WURDE NICHT GEBUCHT."), std::string::npos) << protocol;
    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-1").rest.ToStr(2, 0), "1000,00");
    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-2").rest.ToStr(2, 0), "400,00");
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 2) << "the lines stay in the list";
    EXPECT_EQ(rows("$BZahl", Instance()), 0);
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 0);
}

// Another workstation holds the company's write lock longer than the run
// waits for it: the run says why and posts nothing.
TEST_F(Execution, ARunThatCannotBeginSaysWhy)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    qvx::ScriptDialog("Buchen", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(1)) << d.error(); });
    const auto other = qvx::db::Connection::open(company().companyFile(), false);
    qvx::dbSetBusyWaitLimit(300);
    std::string protocol;
    other->exec("BEGIN IMMEDIATE");
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0);
    other->exec("ROLLBACK");
    qvx::dbSetBusyWaitLimit(0);
    const std::vector<std::string> shown = ktutils::test::Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Es wurde nichts gebucht:\nDie Datenbank wird gerade von einem anderen "
                                     "Arbeitsplatz benutzt"))
        << shown[0];
    EXPECT_NE(protocol.find(shown[0]), std::string::npos) << protocol;
    EXPECT_EQ(ReadItem(window(), kSupplier, "RE-1").rest.ToStr(2, 0), "1000,00");
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 1);
}

// The protocol print: the house bank in the header, one line per protocol
// line.
TEST_F(Execution, TheProtocolPrintsLineByLine)
{
    qvx::forms::DefaultRecordingOutput().last = {};
    EXPECT_EQ(ProtokollDrucken(window(), 1, "Erste Zeile\r\nZweite Zeile\r\n"), 1);
    std::vector<std::string> lines, banks;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts()) {
            if (item->source.fieldName == "pkZeile") lines.push_back(item->text);
            if (item->source.fieldName == "pkHausbank") banks.push_back(item->text);
        }
    EXPECT_EQ(lines, (std::vector<std::string>{"Erste Zeile", "Zweite Zeile"}));
    EXPECT_EQ(banks, std::vector<std::string>{"Hausbank"});
}

// Lines of 600, 500 and 100 of one account against a maximum of 1000: the
// smallest first, 600 over the limit; a test run records nothing.
TEST_F(Execution, LinesOverTheMaximumTotalAreReported)
{
    for (auto [nummer, betrag] : {std::pair{"RE-1", 600}, {"RE-2", 500}, {"RE-3", 100}}) {
        postInvoice(nummer, Currency(betrag));
        // Without discount: the amount is the whole item.
        setTerms(nummer, 10, Currency(), 30);
    }
    ASSERT_EQ(propose(), 3);
    Ausfuehrung a = Transfer(true);
    a.maxSumme = Currency(1000);
    std::string protocol;
    ASSERT_EQ(EinmalAusfuehren(window(), a, &protocol, nullptr), 1) << protocol;
    EXPECT_NE(protocol.find("1 Zahlungen wurden nicht verarbeitet, da sie das eingegebene Banklimit überschritten "
                            "hätten."),
              std::string::npos)
        << protocol;
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 3);
    EXPECT_EQ(rows("$BZahl", Instance()), 0);
}

// The dialog with the list's totals, a test run and its protocol.
TEST_F(Execution, TheDialogRunsATestRunAndShowsItsProtocol)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    qvx::ScriptDialog("ExecZahl", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Zahlungen ausführen");
        EXPECT_EQ(d.text(l::itExSummeText), "Summe Überweisungen:  EUR");
        EXPECT_EQ(d.text(l::itExSumme), "980,00");
        EXPECT_EQ(d.text(l::ExMaxSumme), "980,00") << "the positive total";
        EXPECT_TRUE(d.enter(l::ExPeriode, "3/2001")) << d.error();
        EXPECT_TRUE(d.click(3023)) << d.error();
        ktutils::test::Picture(d.window(), "execzahl.png", "zahlung");
        EXPECT_TRUE(d.click(2)) << d.error();
    });
    EXPECT_EQ(DoExecZahl(window(), kZahlungsliste), 1);
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 1) << "a test run changes nothing";
    EXPECT_EQ(rows("$BZahl", Instance()), 0);
}

TEST_F(Execution, DeferredLinesOfferNothingToExecute)
{
    postInvoice("RE-1", Currency(1000));
    ASSERT_EQ(propose(), 1);
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE DlgDaten SET tDlgZahlArt = 0"));
    std::string protocol;
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0);
    EXPECT_NE(protocol.find("Es sind keine Positionen zur Ausführung mit der Zahlungsart"), std::string::npos)
        << protocol;
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
}

}  // namespace
}  // namespace zahlung::test
