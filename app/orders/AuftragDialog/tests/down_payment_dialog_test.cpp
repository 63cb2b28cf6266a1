// Down-payment requests through the dialog "Aconto": made from an order
// chosen in the document list with the proposal from its delivery note,
// numbered from their own range, refused without an amount, reopened from
// the document list and stored again under their number.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/down_payment_dialog.h"
#include "AuftragDialog/tests/doc_store_support.h"
#include "br/br_driver.h"
#include "host/host_dialogs.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"

namespace auftragdlg::down_payment_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;
namespace kind = ktabf2::doc_kind;

// Builds an order and its delivery note through document handles, so the document in the window is
// not involved and a test can check that it stays untouched. The amounts follow from the cable's
// price: 160 x 12,50 = 2.000,00 net, or 2.380,00 with 19 percent tax, and half of that for the
// note.
class DownPaymentTest : public test::StoreTest {
protected:
    // An order of 160 cables (2.380,00 with tax) and its delivery note of 80
    // (1.190,00), made as the document interface makes them.
    void SetUp() override
    {
        // A fatal failure in the base only returns from its own SetUp, so it has to be checked
        // here before anything is built on the window.
        StoreTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Doc order = records();
        ASSERT_TRUE(create(order, kind::kAuftrag, 0));
        tagCY quantity = Currency(160).Cy();
        ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                      nullptr, nullptr, &quantity, 0, nullptr));
        // commit returns the entry number and fills in the id. An empty number means that the
        // order was not stored.
        orderNumber_ = commit(order, &orderId_);
        ASSERT_NE(orderNumber_, "");
        Doc note = records();
        // The order's id ties the note to the order, where the order itself was created with 0.
        // The dialog's delivered value depends on this link.
        ASSERT_TRUE(create(note, kind::kLieferschein, orderId_));
        tagCY none{};
        LONG position = 0;
        ASSERT_TRUE(ABFDocAddPosition(note.handle, 1, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                      nullptr, nullptr, &none, 0, &position));
        // The position was added with quantity zero and now gets its 80, half of the order,
        // through the position number the call before returned.
        ASSERT_TRUE(ABFDocUpdatePosition(note.handle, position, Currency(80).Cy()));
        ASSERT_NE(commit(note), "");
    }

    // The order chosen in the list of open orders.
    void chooseOrder()
    {
        // This only registers what to do when the list opens, so it has to be called before the
        // command that opens it.
        qvx::ScriptBrowser("DocAuftrag", [this](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.search(orderNumber_.c_str())) << list.error();
            EXPECT_TRUE(list.choose()) << list.error();
        });
    }
    // The requests stored, by entry number.
    qvx::RecordPtr request(const std::string& number)
    {
        // A missing request is reported as a failure but does not stop the test. The record is
        // returned either way.
        qvx::RecordPtr r = ktabf2::OpenDocuments(appWindow(), 3);
        EXPECT_TRUE(r && ktabf2::FindDocumentByErfNr(r.get(), number)) << number;
        return r;
    }

    LONG orderId_ = 0;
    std::string orderNumber_;
};

// The proposal is the delivered value less earlier requests, cut down to full hundreds: 1.190,00
// gives 1.100,00. Once 1.000,00 has been requested, 190,00 is left and 100,00 is proposed. The
// dialog runs as a script inside DateiNeu, so each script is set up before its command.
TEST_F(DownPaymentTest, ARequestOfTheOrderProposesWhatWasDelivered)
{
    // The number and kind of the window's own document are kept for comparison, since the request
    // must not replace the document on screen.
    const std::string windowNumber = header(k::ABFDocErfNr);
    const LONG windowKind = Win().docVisType;
    chooseOrder();
    qvx::ScriptDialog("Aconto", [this](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ABFDocErfNr), "*neu*");
        EXPECT_EQ(d.text(k::ABFDocAuftragNr), orderNumber_);
        EXPECT_EQ(d.text(k::ABFDocKundenNr), test::kStoreCustomer);
        EXPECT_FALSE(d.enabled(k::ABFDocKundenNr)) << "the order's customer";
        EXPECT_FALSE(d.visible(k::ABFDocProjektNr));
        EXPECT_EQ(d.text(t::AcontoWaehrung), "€");
        EXPECT_EQ(d.text(t::AcontoAuftrag), "2.380,00");
        EXPECT_EQ(d.text(t::AcontoGeliefert), "1.190,00");
        EXPECT_EQ(d.text(t::AcontoBerechnet), "0,00");
        EXPECT_EQ(d.text(t::AcontoAlt), "0,00");
        EXPECT_EQ(d.text(t::AcontoForderung), "1.100,00") << "the delivered value cut to hundreds";

        // Without an amount nothing is stored and the dialog stays.
        EXPECT_TRUE(d.enter(t::AcontoForderung, "")) << d.error();
        // The result of this ok() is not checked, as the refusal shows in the dialog still being
        // open afterwards.
        d.ok();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(t::AcontoForderung, "1000")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    // Clears earlier messages, because exactly one is expected from the whole command.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_AcontoAuftrag), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u) << boxes();
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain,
              "Eine Akontoforderung ohne Betrag kann nicht gespeichert werden!");

    qvx::RecordPtr stored = request("C000001");
    ASSERT_TRUE(stored);
    tagWUXRECORD* r = stored.get();
    EXPECT_EQ(qvx::LongField(r, k::ABFDocVisType), kind::kAkontoforderung);
    EXPECT_EQ(qvx::LongField(r, k::ABFDocType), 0);
    EXPECT_EQ(qvx::LongField(r, k::ABFDocAuftragId), orderId_);
    // The amount entered includes tax: 1000,00 / 1,19 = 840,34 net, which leaves 159,66 tax.
    EXPECT_EQ(qvx::MoneyField(r, k::ABFDocSumme).ToStr(2, 0), "1000,00");
    EXPECT_EQ(qvx::MoneyField(r, k::ABFDocSteuer).ToStr(2, 0), "159,66");
    EXPECT_EQ(qvx::MoneyField(r, k::ABFDocNetto).ToStr(2, 0), "840,34");
    // A request carries only amounts and no rows.
    EXPECT_EQ(qvx::LongField(r, k::ABFDocPosCount), 0);
    EXPECT_EQ(qvx::TextField(r, k::ABFDocErfNr), "C000001");
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(appWindow(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrAconto), "C000002");
    EXPECT_EQ(Win().docVisType, windowKind) << "the window's document is untouched";
    EXPECT_EQ(header(k::ABFDocErfNr), windowNumber);

    // The next request sees the first one.
    chooseOrder();
    qvx::ScriptDialog("Aconto", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::AcontoAlt), "1.000,00");
        EXPECT_EQ(d.text(t::AcontoForderung), "100,00");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_AcontoAuftrag), 0);
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrAconto), "C000002") << "nothing stored on Abbrechen";
}

// The first script accepts the proposal unchanged, so 1.100,00 is stored. The request is then
// opened from the list, given a header text and a new amount, and must be found under the same
// number and id.
TEST_F(DownPaymentTest, AStoredRequestKeepsItsNumberAndTakesItsTexts)
{
    chooseOrder();
    qvx::ScriptDialog("Aconto", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
    DateiNeu(c::cmdDateiNeu_AcontoAuftrag);
    const LONG id = qvx::LongField(request("C000001").get(), k::ABFDocId);
    ASSERT_NE(id, 0);

    // Opened from the document list, the request comes into its dialog.
    qvx::ScriptBrowser("DocLoad", [](qvx::BrowseDriver& list) {
        // The list also holds other documents, so the request is found by its entry number and not
        // by a fixed row.
        for (long row = 0; row < list.rowCount(); ++row)
            if (list.cell(row, k::ABFDocErfNr) == "C000001") {
                EXPECT_TRUE(list.select(row)) << list.error();
                EXPECT_TRUE(list.choose()) << list.error();
                return;
            }
        // If the request is missing, the failure is recorded and the list closed, so that the
        // command can return.
        ADD_FAILURE() << "C000001 is not in the list";
        list.close();
    });
    // The text is queued for the editor that the click on itAcontoKopftext opens inside the
    // dialog.
    qvx::HeadlessHostDialogs().answerEdit("Abschlag laut Vertrag");
    qvx::ScriptDialog("Aconto", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ABFDocErfNr), "C000001");
        EXPECT_EQ(d.text(t::AcontoForderung), "1.100,00") << "the stored amount, not a proposal";
        // If the request counted itself, its own 1.100,00 would stand here and lower what can
        // still be asked for.
        EXPECT_EQ(d.text(t::AcontoAlt), "0,00") << "the request does not count itself";
        EXPECT_TRUE(d.click(t::itAcontoKopftext)) << d.error();
        EXPECT_TRUE(d.enter(t::AcontoForderung, "900")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(DateiLaden(c::cmdDateiLaden), 0);
    qvx::RecordPtr stored = request("C000001");
    // The same id shows that the stored request was updated and no second one was created beside
    // it.
    EXPECT_EQ(qvx::LongField(stored.get(), k::ABFDocId), id);
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::ABFDocSumme).ToStr(2, 0), "900,00");
    EXPECT_NE(qvx::TextField(stored.get(), k::ABFDocKopf).find("Abschlag laut Vertrag"), std::string::npos);
}

}  // namespace
}  // namespace auftragdlg::down_payment_test
