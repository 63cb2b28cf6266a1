// The instalment plan of an invoice "mit Teilzahlung", asked for when the
// invoice goes into the print queue: proposed, split into equal
// instalments, refused while it does not cover the total, stored and shown
// again in date order; cancelled, nothing is queued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/instalment_dialog.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragDialog/tests/doc_store_support.h"
#include "AuftragLib/instalments.h"
#include "KtAbf2/print_queue.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"

namespace auftragdlg::instalment_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;

// Each dialog script is handed over before the call that opens the dialog and runs inside that
// call; message boxes are read afterwards. The tests type into the plan, then read the stored
// instalments and the print queue back on their own. The plan table is addressed by the same id as
// its date column, so kPlan and ABFTZDatum appear side by side in the cell calls.
constexpr WORD kPlan = k::ABFTZDatum;

// The current date in the text form of the plan's date cells, so that it can be compared with them
// directly.
std::string today()
{
    tagKDATE d{};
    GetCurDate(&d);
    char text[16] = {};
    DateToStr(&d, text);
    return text;
}

// The rows of the plan as the dialog shows them: due date and amount.
std::vector<std::string> planRows(qvx::DlgDriver& d)
{
    std::vector<std::string> rows;
    for (int i = 0; i < DlgTableGetSize(d.window(), kPlan); ++i)
        rows.push_back(d.cellText(kPlan, i, k::ABFTZDatum) + " " + d.cellText(kPlan, i, k::ABFTZBetrag));
    return rows;
}

class InstalmentTest : public test::StoreTest {
protected:
    // An invoice of two hours' service (90,00 net, 107,10 with tax) whose
    // header the user marked "mit Teilzahlung"; the cash discount of the
    // customer's terms is kept in the header.
    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone; without this
        // check the set-up would go on without its fixture.
        if (HasFatalFailure() || IsSkipped()) return;
        newDocument(ktabf2::doc_kind::kRechnungLief, 0x2E);
        addArticle(test::kService, "2");
        // Gives the header cash discount days to lose: the stored-plan test expects this field to
        // be null after Ok.
        qvx::SetLongField(doc(), k::ABFDocSktTage1, 10);
        qvx::ScriptDialog("Kopfdaten bearbeiten", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(2)) << d.error();
            EXPECT_TRUE(d.setCheck(k::ABFDocTeilzahlung, 1)) << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
        });
        command(c::cmdBearbeitenKopfdaten);
        // The flag counts as set when the field is not null, which is why a test switches it off
        // with ClearField.
        ASSERT_FALSE(FieldValueIsNull(doc(), k::ABFDocTeilzahlung));
    }

    // Opens its own record on the instalments, so the result is what was stored and not what the
    // dialog last showed.
    std::vector<auftraglib::Instalment> stored(LONG id)
    {
        qvx::RecordPtr plan(dbCreateOpenRecord(appWindow(), nullptr, "*ABFTZ", 3));
        return auftraglib::ReadInstalments(plan.get(), id);
    }
    // The document in the print queue, 0 when none is.
    LONG queued()
    {
        std::vector<LONG> ids;
        // A queue that cannot be read also gives 0; ids is looked at only after the call has
        // filled it.
        return ktabf2::QueuedDocuments(appWindow(), &ids) && !ids.empty() ? ids.front() : 0;
    }
};

TEST_F(InstalmentTest, EqualInstalmentsAreStoredAndTheInvoiceQueued)
{
    qvx::ScriptDialog("ABFTeilzahlung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ABFDocSumme), "107,10");
        EXPECT_EQ(d.text(t::tmpTZRaten), "1");
        EXPECT_EQ(d.text(t::tmpTZRest), "107,10");
        EXPECT_EQ(d.text(t::itTZEndbetragTitel), "Endbetrag [€]");
        ASSERT_EQ(DlgTableGetSize(d.window(), kPlan), 1) << "one row of today without an amount";
        EXPECT_EQ(d.cellText(kPlan, 0, k::ABFTZDatum), today());
        EXPECT_EQ(d.cellText(kPlan, 0, k::ABFTZBetrag), "0,00");

        // Ok while nothing is scheduled is refused.
        d.ok();
        EXPECT_FALSE(d.ended());

        // A count of 0 makes the button ask for the number of instalments, the second message
        // checked below.
        EXPECT_TRUE(d.enter(t::tmpTZRaten, "0")) << d.error();
        EXPECT_TRUE(d.click(t::itTZGleicheRaten)) << d.error();
        // The first row's date starts the series. From 31.01. the next dates are 28.02. and
        // 31.03.: a short month is cut to its last day, but the day 31 returns afterwards. The
        // amounts are 107,10 / 3 = 35,70.
        EXPECT_TRUE(d.enterCell(kPlan, 0, k::ABFTZDatum, "31.01.2027")) << d.error();
        EXPECT_TRUE(d.enter(t::tmpTZRaten, "3")) << d.error();
        EXPECT_TRUE(d.click(t::itTZGleicheRaten)) << d.error();
        EXPECT_EQ(planRows(d), (std::vector<std::string>{"31.01.2027 35,70", "28.02.2027 35,70", "31.03.2027 35,70"}));
        EXPECT_EQ(d.text(t::tmpTZRest), "0,00");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    // Drops the messages of the set-up, so that shown[0] is the first one of this print command.
    qvx::HeadlessMessages().reset();
    ASSERT_EQ(DateiDrucken(c::cmdDateiDrucken_Stapel), 1) << boxes();
    const auto shown = qvx::HeadlessMessages().shown();
    // Two refusals and the queue's confirmation are the minimum; the confirmation is looked for at
    // the end, whatever comes between.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].plain, "Achtung !\nDer Rechnungsbetrag wurde nicht vollständig aufgeteilt.");
    EXPECT_EQ(shown[1].plain, "Bitte geben Sie die Anzahl der Raten an");
    EXPECT_NE(shown.back().plain.find("in den Druckstapel eingefügt"), std::string::npos) << shown.back().plain;
    ASSERT_NE(queued(), 0);

    // The id comes from the queue, which ties the plan to the very document that was queued.
    const std::vector<auftraglib::Instalment> plan = stored(queued());
    ASSERT_EQ(plan.size(), 3u);
    for (const auto& row : plan) EXPECT_EQ(row.amount.ToStr(2, 0), "35,70");
}

TEST_F(InstalmentTest, ARestKeepsTheDialogOpenAndCancelStopsTheQueue)
{
    qvx::ScriptDialog("ABFTeilzahlung", [](qvx::DlgDriver& d) {
        // 107,10 less 100,00 leaves 7,10 to schedule.
        EXPECT_TRUE(d.enterCell(kPlan, 0, k::ABFTZBetrag, "100")) << d.error();
        EXPECT_EQ(d.text(t::tmpTZRest), "7,10");
        // The next row: a month after the first, without an amount.
        EXPECT_TRUE(d.newRow(kPlan)) << d.error();
        ASSERT_EQ(DlgTableGetSize(d.window(), kPlan), 2);
        EXPECT_EQ(d.cellText(kPlan, 1, k::ABFTZBetrag), "0,00");
        EXPECT_TRUE(d.newRow(kPlan)) << d.error();
        // The driver reports success even though no row is added, so the row count is what shows
        // the refusal.
        EXPECT_EQ(DlgTableGetSize(d.window(), kPlan), 2) << "no third row below one without an amount";
        EXPECT_TRUE(d.enterCell(kPlan, 1, k::ABFTZBetrag, "7,09")) << d.error();
        d.ok();
        EXPECT_FALSE(d.ended()) << "0,01 is left over";
        // The plan now covers the total, so an empty queue afterwards is due to the cancel and not
        // to a rest.
        EXPECT_TRUE(d.enterCell(kPlan, 1, k::ABFTZBetrag, "7,10")) << d.error();
        EXPECT_EQ(d.text(t::tmpTZRest), "0,00");
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(DateiDrucken(c::cmdDateiDrucken_Stapel), 0) << "cancelled: nothing queued";
    const auto shown = qvx::HeadlessMessages().shown();
    // The one message belongs to the refused Ok at 7,09; cancelling adds none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Achtung !\nDer Rechnungsbetrag wurde nicht vollständig aufgeteilt.");
    EXPECT_EQ(queued(), 0);
    EXPECT_TRUE(stored(qvx::LongField(doc(), k::ABFDocId)).empty());
}

TEST_F(InstalmentTest, AStoredPlanComesBackInDateOrderAndDropsTheCashDiscount)
{
    // The instalments are kept under the document's id, so the invoice is stored before its plan.
    ASSERT_TRUE(store());
    const LONG id = qvx::LongField(doc(), k::ABFDocId);
    // Handed over out of order, March before February, with an April row of no amount. Currency
    // takes ten-thousandths as its second part, so Currency(7, 1000) is 7,10. The dialog shows two
    // rows, and two are stored after Ok.
    ASSERT_TRUE(auftraglib::StoreInstalments(
        appWindow(), id,
        {{Currency(7, 1000), {1, 3, 2027}}, {Currency(100), {1, 2, 2027}}, {Currency(), {1, 4, 2027}}}));
    qvx::ScriptDialog("ABFTeilzahlung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(planRows(d), (std::vector<std::string>{"01.02.2027 100,00", "01.03.2027 7,10"}));
        EXPECT_EQ(d.text(t::tmpTZRest), "0,00");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(DoTeilzahlungDlg(appWindow(), doc()), 1);
    EXPECT_EQ(stored(id).size(), 2u);
    // Ok on the plan cleared the 10 discount days from the set-up in the record passed in.
    EXPECT_TRUE(FieldValueIsNull(doc(), k::ABFDocSktTage1));

    // Without the flag, and for an order, no dialog opens.
    qvx::RecordPtr order = CopyOfRecord(doc());
    // The copy still carries the instalment flag, so the document kind alone decides here. The
    // result is 1 as after Ok, which lets the caller go on.
    qvx::SetLongField(order.get(), k::ABFDocVisType, ktabf2::doc_kind::kAuftrag);
    EXPECT_EQ(DoTeilzahlungDlg(appWindow(), order.get()), 1);
    // Now the kind is an invoice again and the missing flag decides.
    ClearField(doc(), k::ABFDocTeilzahlung);
    EXPECT_EQ(DoTeilzahlungDlg(appWindow(), doc()), 1);
}

}  // namespace
}  // namespace auftragdlg::instalment_test
