// The assignment dialogs driven headless on the posting fixture: the
// proposal of a payment with its discount, the rounding box, the rows
// handed back, and the single-payment and cash-book dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/posting_support.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using ledger::test::Date;
using ledger::test::ItemRow;
using ledger::test::kCustomer;
using ledger::test::Money;
using ledger::test::Picture;
using ledger::test::StoreItem;
using qvx::DlgDriver;
using qvx::ScriptDialog;
namespace f = ids::KtFibu;

// The grid shares its id with the number column, so tOPNummer names the control in one argument
// and a column in the next.
constexpr WORD kOpaGrid = f::tOPNummer;
constexpr WORD kOpaRounding = 3007;
constexpr WORD kOpaOk = 3005;

// A test stores its items, registers a script for the dialog it expects and then opens that
// dialog. The script has to be registered first, because it drives the dialog while the opening
// call is still running.
class OpAssignmentDialog : public ledger::test::PostingTest {
protected:
    // Five days after the invoice date that item() uses, so a discount period of 10 days is still
    // open.
    const tagKDATE datum_ = Date(15, 3, 2001);

    // An item of the customer invoiced on 10.03.2001; 2 % within 10 days
    // when discounted.
    void item(const char* nummer, const char* rest, bool discount)
    {
        ItemRow row;
        row.konto = kCustomer;
        row.nummer = nummer;
        row.rgDatum = Date(10, 3, 2001);
        // 10 March plus the 30 days of tage3 gives 9 April, so the due date agrees with the terms.
        row.faelligDatum = Date(9, 4, 2001);
        row.brutto = rest;
        // Gross and rest are the same amount, so the item starts with nothing paid on it. A rest
        // of "0" is the exception and stores it as settled.
        row.rest = rest;
        row.tage1 = discount ? 10 : 0;
        row.tage3 = 30;
        row.satz1 = discount ? "2" : "0";
        row.zkd = 100;
        StoreItem(window(), row);
    }

    // Hands back the dialog's result, which the tests expect to be 1 after OK and 0 after cancel.
    // The rows are filled on OK, and a list that is already in the pointer is shown again as the
    // starting point.
    int run(int kind, const char* nummer, const char* amount, std::unique_ptr<ktfibu::OpZeilen>* rows)
    {
        const Currency betrag = Money(amount);
        return OPDialog(window(), kind, kCustomer, nummer, datum_, &betrag, ledger::test::kLedgerCurrency, nullptr, 0,
                        rows);
    }
};

// 2 % of 80,00 is 1,60, so 78,40 settles the item and 21,60 of the 100,00 paid is still
// unassigned.
TEST_F(OpAssignmentDialog, APaymentIsProposedWithItsDiscount)
{
    item("R1", "80", true);
    // Set inside the script and checked after the dialog. Without it, a script that did not run
    // would leave its expectations unchecked and the test would still pass.
    bool ran = false;
    ScriptDialog("OpZahlung", [&](DlgDriver& d) {
        ran = true;
        EXPECT_EQ(d.caption(), "Ausgleich Offene Posten [EUR]");
        ASSERT_EQ(d.rows(kOpaGrid), 1);
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPNummer), "R1");
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPRgRestBetrag), "80,00");
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), "78,40");
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPSkontoBetrag), "1,60");
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPBetragNeu), "0,00");
        EXPECT_FALSE(d.cellEditable(kOpaGrid, 0, f::tOPAusgleich));  // settled by the proposal
        EXPECT_EQ(d.text(f::tOPSumme), "78,40");
        EXPECT_EQ(d.text(f::tOPRest), "21,60");
        EXPECT_EQ(d.text(f::tOPSkontoSumme), "1,60");
        EXPECT_NE(d.text(21).find("OP R1 :"), std::string::npos) << d.text(21);
        // 21.60 left: no rounding difference, and OK waits for the amount.
        EXPECT_FALSE(d.enabled(kOpaRounding));
        EXPECT_FALSE(d.enabled(kOpaOk));
        Picture(d.window(), "op_assignment_payment.png");
        // Cancel asks first.
        qvx::HeadlessMessages().answer(IDCANCEL);
        // The answer to the question is set beforehand, since the message box comes up inside
        // cancel(). The call returns true even when the question is refused, so ended() has to
        // show that the dialog is still open.
        EXPECT_TRUE(d.cancel());
        EXPECT_FALSE(d.ended());
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_TRUE(d.cancel());
    });
    std::unique_ptr<ktfibu::OpZeilen> rows;
    EXPECT_EQ(run(ktfibu::kOpArtZE, "R1", "100", &rows), 0);
    EXPECT_TRUE(ran);
    // A cancelled dialog leaves the caller's pointer empty, so a caller must not dereference it
    // after a result of 0.
    EXPECT_FALSE(rows);
}

// A discount of 4,00 on 80,00 is 5 % and exceeds the stored limit of 1,5 %. The dialog warns, but
// the typed amount stays in the cell.
TEST_F(OpAssignmentDialog, ADiscountAboveTheLedgerLimitIsWarnedAboutAndKept)
{
    qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(constants);
    const tagCY limit = Money("1,5").Cy();
    SetFieldValue(constants.get(), f::FKFibuMaxSkonto, &limit);
    // The limit must be stored before the dialog opens, because the warning is expected to quote
    // it as 1,50 %.
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
    item("R1", "80", true);
    ScriptDialog("OpZahlung", [&](DlgDriver& d) {
        ASSERT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPSkontoBetrag, "4,00"));
        const auto shown = d.messages();
        // Exactly one message is expected, although the proposed 1,60 is itself above 1,5 % of
        // 80,00, which is 1,20. The size is asserted because shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].plain.find("mehr als 1,50 % verwendet"), std::string::npos) << shown[0].plain;
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPSkontoBetrag), "4,00");
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_TRUE(d.cancel());
    });
    std::unique_ptr<ktfibu::OpZeilen> rows;
    run(ktfibu::kOpArtZE, "R1", "100", &rows);
}

// The box may cover one cent for each settled row. With two rows, 50,00 + 49,99 leaves 0,01 and is
// within the limit, while 50,00 + 49,97 leaves 0,03 and is not.
TEST_F(OpAssignmentDialog, RoundingBoxForOneCentPerSettledItem)
{
    struct Case {
        const char* secondRest;
        bool enabled;
    };
    const Case cases[] = {{"49,99", true}, {"49,97", false}};
    int n = 0;
    for (const Case& c : cases) {
        // Both cases store their items in the same company, so the counter keeps the numbers
        // apart: A0 and B0, then A1 and B1. The increment belongs in the second initialiser, which
        // runs after the first has read n.
        const std::string first = "A" + std::to_string(n), second = "B" + std::to_string(n++);
        item(first.c_str(), "50", false);
        item(second.c_str(), c.secondRest, false);
        ScriptDialog("OpZahlung", [&](DlgDriver& d) {
            // The first row comes from the number passed to run(). The second is added by hand,
            // and entering its number brings in the full rest as payment.
            EXPECT_TRUE(d.newRow(kOpaGrid));
            ASSERT_EQ(d.rows(kOpaGrid), 2);
            EXPECT_TRUE(d.enterCell(kOpaGrid, 1, f::tOPNummer, second)) << d.error();
            EXPECT_EQ(d.cellText(kOpaGrid, 1, f::tOPZahlBetrag), c.secondRest);
            EXPECT_EQ(d.enabled(kOpaRounding), c.enabled) << c.secondRest;
            EXPECT_FALSE(d.enabled(kOpaOk));
            // With 0,03 left there is no way to reach OK, so the script confirms the cancel
            // question and stops here.
            if (!c.enabled) {
                qvx::HeadlessMessages().answer(IDOK);
                d.cancel();
                return;
            }
            // Ticking the box is what releases OK; the missing cent itself stays unassigned.
            EXPECT_TRUE(d.setCheck(kOpaRounding, 1));
            EXPECT_TRUE(d.enabled(kOpaOk));
            EXPECT_TRUE(d.click(kOpaOk));
        });
        std::unique_ptr<ktfibu::OpZeilen> rows;
        EXPECT_EQ(run(ktfibu::kOpArtZE, first.c_str(), "100", &rows), c.enabled ? 1 : 0) << c.secondRest;
        if (!c.enabled) continue;
        ASSERT_TRUE(rows);
        // The rows come back in grid order, which the index checks below rely on.
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0].opNummer, first);
        EXPECT_EQ((*rows)[0].betrag, Money("50"));
        EXPECT_TRUE((*rows)[0].ausgleich);
        EXPECT_EQ((*rows)[1].betrag, Money(c.secondRest));
        EXPECT_TRUE((*rows)[1].ausgleich);
        EXPECT_EQ((*rows)[1].flag, ktfibu::kRowExisting);
    }
}

// No item RE-7 is stored, so the dialog offers a new one for the whole posting amount. OK is
// available at once because nothing is left to assign.
TEST_F(OpAssignmentDialog, AnInvoiceOpensANewItem)
{
    ScriptDialog("OpRechnung", [&](DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Neuanlage Offene Posten [EUR]");
        ASSERT_EQ(d.rows(kOpaGrid), 1);
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), "119,00");
        EXPECT_NE(d.text(21).find("Neu-OP RE-7 :"), std::string::npos) << d.text(21);
        EXPECT_TRUE(d.enabled(kOpaOk));
        Picture(d.window(), "op_assignment_invoice.png");
        EXPECT_TRUE(d.click(kOpaOk));
    });
    std::unique_ptr<ktfibu::OpZeilen> rows;
    ASSERT_EQ(run(ktfibu::kOpArtRA, "RE-7", "119", &rows), 1);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].flag, ktfibu::kRowNew);
    EXPECT_EQ((*rows)[0].betrag, Money("119"));
    EXPECT_EQ((*rows)[0].skonto, Currency());

    // Shown again, the list is the dialog's start.
    ScriptDialog("OpRechnung", [&](DlgDriver& d) {
        EXPECT_EQ(d.rows(kOpaGrid), 1);
        EXPECT_EQ(d.text(f::tOPSumme), "119,00");
        EXPECT_TRUE(d.click(kOpaOk));
    });
    // The pointer still holds the row from the first run. The size check after this call shows
    // that the list is replaced and not extended by a second row.
    EXPECT_EQ(run(ktfibu::kOpArtRA, "RE-7", "119", &rows), 1);
    EXPECT_EQ(rows->size(), 1u);
}

// The payment has an amount of zero and already carries a direct posting of 5,00. After OK its
// amount is 78,40 and not 83,40, so the direct posting is kept but does not enter the sum.
TEST_F(OpAssignmentDialog, APaymentWithoutAmountTakesTheSumOfItsItems)
{
    item("R1", "80", true);
    ktfibu::CEinzelZahlung zahlung;
    zahlung.personKonto = kCustomer;
    zahlung.belegDatum = datum_;
    zahlung.buchText = "Rechnung R1\nzweite Zeile";
    auto direct = std::make_unique<ktfibu::CZOP>();
    direct->direktKonto = ledger::test::kRevenue;
    direct->brutto = Money("5");
    // Ownership of the direct posting passes to the payment, so the local pointer is empty from
    // here on.
    zahlung.AddOP(std::move(direct));
    zahlung.SetBetrag(Currency());
    ScriptDialog("ZVKOpZahlung", [&](DlgDriver& d) {
        // The dialog shows just the first line of the text. The check of buchText after the dialog
        // makes sure the second line is not lost.
        EXPECT_EQ(d.text(3011), "Rechnung R1");
        EXPECT_FALSE(d.visible(kOpaRounding));
        EXPECT_FALSE(d.visible(f::tOPRest));
        EXPECT_FALSE(d.visible(3004));
        EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPNummer, "R1")) << d.error();
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), "78,40");
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPRgBetrag), "80,00");
        // OK is available after a single valid row even though no amount was given, since the
        // amount is taken from the items.
        EXPECT_TRUE(d.enabled(kOpaOk));
        Picture(d.window(), "op_assignment_single_payment.png");
        EXPECT_TRUE(d.click(kOpaOk));
    });
    ASSERT_EQ(ZVKOPDialog(window(), &zahlung), 1);
    EXPECT_EQ(*zahlung.GetBetrag(), Money("78,40"));
    // The item chosen in the dialog comes first, and the direct posting is the second entry.
    ASSERT_EQ(zahlung.Items().size(), 2u);
    EXPECT_EQ(zahlung.Items()[0]->nummer, "R1");
    EXPECT_EQ(zahlung.Items()[0]->skonto, Money("1,60"));
    EXPECT_EQ(zahlung.Items()[0]->ausgleich, 1);
    EXPECT_EQ(zahlung.CountDirect(), 1);
    EXPECT_EQ(zahlung.buchText, "Rechnung R1\nzweite Zeile");

    // With its amount the cash book only shows the items.
    zahlung.SetBetrag(Money("78,40"));
    ScriptDialog("KaBuOpZahlung", [&](DlgDriver& d) {
        // The same payment now has an amount and items, so the dialog opens for information:
        // account and amounts are locked, OK is disabled, and cancelling leaves both entries in
        // place.
        EXPECT_EQ(d.caption(), "Ausgleich Offene Posten [EUR] - Info");
        EXPECT_EQ(d.text(f::tOPKonto), kCustomer);
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), "78,40");
        EXPECT_FALSE(d.cellEditable(kOpaGrid, 0, f::tOPZahlBetrag));
        EXPECT_FALSE(d.enabled(f::tOPKonto));
        EXPECT_NE(d.text(21).find("OP R1 :"), std::string::npos) << d.text(21);
        EXPECT_FALSE(d.enabled(kOpaOk));
        Picture(d.window(), "op_assignment_cash_book.png");
        qvx::HeadlessMessages().answer(IDOK);
        d.cancel();
    });
    const tagKDATE datum = datum_;
    EXPECT_EQ(KaBuOPDialog(window(), &datum, &zahlung), 0);
    EXPECT_EQ(zahlung.Items().size(), 2u);
}

// Both items are paid one cent short. The settled mark is accepted for the dollar item, where
// converting can cause the cent, and refused for the item in the posting currency.
TEST_F(OpAssignmentDialog, ASettledMarkOnlyForAConversionDifference)
{
    // The same rest of 50.00 in the posting currency and in dollars.
    item("E1", "50", false);
    ItemRow dollars;
    dollars.konto = kCustomer;
    dollars.nummer = "U1";
    dollars.rgDatum = Date(10, 3, 2001);
    dollars.brutto = dollars.rest = "50";
    dollars.waehrung = qvx::fixture::kDollar;
    StoreItem(window(), dollars);
    Currency inEuro = Money("50");
    ASSERT_TRUE(inEuro.Convert(qvx::fixture::kDollar, ledger::test::kLedgerCurrency));
    // The converted rest is brought to whole cents. Otherwise the payment derived from it below
    // would not leave exactly 0,01.
    inEuro.Round(2, 0, 1);

    struct Case {
        const char* nummer;
        Currency rest;
        bool settled;
    };
    const Case cases[] = {{"E1", Money("50"), false}, {"U1", inEuro, true}};
    for (const Case& c : cases) {
        // One cent below the rest, written as the text a user would type; for E1 this is 49,99.
        const std::string paid = (c.rest - Money("0,01")).ToStr(2, 1);
        ScriptDialog("OpZahlung", [&](DlgDriver& d) {
            EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPZahlBetrag, paid)) << d.error();
            EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPBetragNeu), "0,01") << c.nummer;
            // The mark can be edited here because a rest is left. In the first test the proposal
            // settles the item and the same cell is locked.
            ASSERT_TRUE(d.cellEditable(kOpaGrid, 0, f::tOPAusgleich)) << c.nummer;
            qvx::HeadlessMessages().answer(IDOK);  // "0,01 als Rundungsdifferenz": OK
            EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPAusgleich, "1")) << d.error();
            EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPAusgleich), c.settled ? "1" : "0") << c.nummer;
            const auto shown = d.messages();
            // back() on an empty list is undefined, so an empty list has to stop the script first.
            ASSERT_FALSE(shown.empty());
            EXPECT_NE(shown.back().plain.find(c.settled ? "Rundungsdifferenz gebucht" : "keine Rundungsdifferenz"),
                      std::string::npos)
                << shown.back().plain;
            // The earlier answer was meant for the question about the rounding difference, so the
            // cancel question gets its own.
            qvx::HeadlessMessages().answer(IDOK);
            d.cancel();
        });
        std::unique_ptr<ktfibu::OpZeilen> rows;
        run(ktfibu::kOpArtZE, c.nummer, "100", &rows);
    }
}

// The chosen items are 60 + 70 - 30 = 100, which uses up the payment exactly. R1 is offered again
// by the list but must not appear twice.
TEST_F(OpAssignmentDialog, ChosenItemsFillTheGridOnce)
{
    item("R1", "60", false);
    item("R2", "70", false);
    ItemRow credit;
    credit.konto = kCustomer;
    credit.nummer = "G1";
    credit.rgDatum = Date(10, 3, 2001);
    credit.brutto = credit.rest = "-30";
    StoreItem(window(), credit);
    // The list offers R1 (already in the grid), R2 and the credit note G1.
    ktfibu::AssignmentServices().chooseItems = [](HWND, const std::string& konto, bool negative, bool,
                                                  const std::string&,
                                                  std::vector<std::pair<std::string, std::string>>* chosen) {
        EXPECT_FALSE(negative);
        *chosen = {{konto, "R1"}, {konto, "R2"}, {konto, "G1"}};
        // True reports that a choice was made, and the pairs of account and number in chosen are
        // then taken over.
        return true;
    };
    ScriptDialog("OpZahlung", [&](DlgDriver& d) {
        ASSERT_TRUE(d.newRow(kOpaGrid));
        ASSERT_TRUE(d.lookupCell(kOpaGrid, 1, f::tOPNummer)) << d.error();
        // R2 takes the empty row the lookup was started from, and G1 gets a row of its own.
        ASSERT_EQ(d.rows(kOpaGrid), 3);
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPNummer), "R1");
        EXPECT_EQ(d.cellText(kOpaGrid, 1, f::tOPNummer), "R2");
        EXPECT_EQ(d.cellText(kOpaGrid, 2, f::tOPNummer), "G1");
        // 100 less R1's 60 leaves 40, raised by the credit note's 30 for R2.
        EXPECT_EQ(d.cellText(kOpaGrid, 1, f::tOPZahlBetrag), "70,00");
        EXPECT_EQ(d.cellText(kOpaGrid, 2, f::tOPZahlBetrag), "-30,00");
        EXPECT_EQ(d.text(f::tOPSumme), "100,00");
        EXPECT_TRUE(d.enabled(kOpaOk));
        EXPECT_TRUE(d.click(kOpaOk));
    });
    std::unique_ptr<ktfibu::OpZeilen> rows;
    EXPECT_EQ(run(ktfibu::kOpArtZE, "R1", "100", &rows), 1);
    // The hook is shared beyond this test, so the defaults go back in before the next ASSERT,
    // which could leave the function early.
    ktfibu::AssignmentServices() = ktfibu::DefaultAssignmentServices();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 3u);
}

TEST_F(OpAssignmentDialog, PaymentTermsOfAnInvoiceRow)
{
    ScriptDialog("OpRechnung", [&](DlgDriver& d) {
        // No payment-terms row 5: the code stays; 150 stands for the account's own terms.
        EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPZKD, "5")) << d.error();
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZKD), "0");
        EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPZKD, "150")) << d.error();
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZKD), "100");
        EXPECT_TRUE(d.click(kOpaOk));
    });
    std::unique_ptr<ktfibu::OpZeilen> rows;
    ASSERT_EQ(run(ktfibu::kOpArtRA, "RE-8", "50", &rows), 1);
    // The entered 150 comes back as 100, so the caller sees the converted code and not what was
    // typed.
    EXPECT_EQ((*rows)[0].kondition.zkd, 100);
}

// The question about reopening comes up while the dialog is starting, so its answer has to be set
// before run(). Both passes are cancelled, which lets the second one find R9 still settled.
TEST_F(OpAssignmentDialog, ASettledItemIsReopenedOnlyOnYes)
{
    item("R9", "0", false);  // a rest of 0 stores the item as settled
    for (int answer : {IDNO, IDYES}) {
        qvx::HeadlessMessages().answer(answer);
        ScriptDialog("OpZahlung", [&](DlgDriver& d) {
            ASSERT_EQ(d.rows(kOpaGrid), 1);
            // No: an empty row instead; Yes: the item with the posting amount.
            EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPNummer), answer == IDYES ? "R9" : "") << answer;
            EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), answer == IDYES ? "10,00" : "0,00") << answer;
            qvx::HeadlessMessages().answer(IDOK);
            d.cancel();
        });
        std::unique_ptr<ktfibu::OpZeilen> rows;
        EXPECT_EQ(run(ktfibu::kOpArtZE, "R9", "10", &rows), 0);
    }
}

// This payment has neither amount nor items, so the account can be edited. An unknown account
// locks the number cell, and entering a known one makes the row usable again without reopening the
// dialog.
TEST_F(OpAssignmentDialog, TheCashBookRefusesAnUnknownAccount)
{
    item("R1", "80", true);
    ktfibu::CEinzelZahlung zahlung;
    zahlung.personKonto = kCustomer;
    ScriptDialog("KaBuOpZahlung", [&](DlgDriver& d) {
        EXPECT_TRUE(d.enabled(f::tOPKonto));
        EXPECT_TRUE(d.enter(f::tOPKonto, "D999999")) << d.error();
        EXPECT_EQ(d.text(21), "UNGÜLTIGES KONTO !!");
        EXPECT_FALSE(d.cellEditable(kOpaGrid, 0, f::tOPNummer));
        EXPECT_TRUE(d.enter(f::tOPKonto, kCustomer)) << d.error();
        EXPECT_TRUE(d.enterCell(kOpaGrid, 0, f::tOPNummer, "R1")) << d.error();
        EXPECT_EQ(d.cellText(kOpaGrid, 0, f::tOPZahlBetrag), "78,40");
        EXPECT_TRUE(d.click(kOpaOk));
    });
    const tagKDATE datum = datum_;
    ASSERT_EQ(KaBuOPDialog(window(), &datum, &zahlung), 1);
    EXPECT_EQ(zahlung.personKonto, kCustomer);
    // No amount was set beforehand, so the payment takes the 78,40 of its one item.
    EXPECT_EQ(*zahlung.GetBetrag(), Money("78,40"));
    ASSERT_EQ(zahlung.Items().size(), 1u);
    EXPECT_EQ(zahlung.Items()[0]->konto, kCustomer);
}

}  // namespace
