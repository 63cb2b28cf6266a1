// Collecting a cash sale's payment in the dialog "Inkasso" on a company made
// from the shipped SKR 03: the change, the messages that keep the dialog
// open, the masked card number, cash in a second currency, and a cancel
// that leaves the document unsettled with its discount terms.
#include <gtest/gtest.h>

#include <string>

#include "AuftragLib/collection.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/tests/document_test.h"
#include "KtUtils/currencies.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace collection_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

// Each test fills the document record in memory, scripts the dialog and calls InkassoDlg, then
// looks at both records: the document for the settlement and collection_ for the payment details.
class Collection : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // setup would go on with a company that was not made.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(KtGetWaehrungIndex("EUR", &euro_));
        collection_.reset(CreateRecord(window(), auftraglib::Instance(), "$tABFInkasso"));
        ASSERT_TRUE(collection_);
    }
    // A cash sale of the amount in euro with discount terms.
    tagWUXRECORD* cashSale(const char* amount)
    {
        // The tests work on one shared record, so clearing it takes away the settlement and card
        // data of an earlier sale. The discount terms are set so that a test can tell whether they
        // were dropped or kept.
        tagWUXRECORD* d = documents();
        ClearRecord(d);
        qvx::SetLongField(d, k::ABFDocWaehrungIdx, euro_);
        qvx::SetMoneyField(d, k::ABFDocBuchSumme, money(amount));
        qvx::SetLongField(d, k::ABFDocSktTage1, 10);
        qvx::SetMoneyField(d, k::ABFDocSktSatz1, Currency(2));
        return d;
    }
    static Currency money(const char* text) { return Currency(std::stod(text)); }
    Currency field(WORD id) { return qvx::MoneyField(collection_.get(), id); }
    // A document counts as settled once its settlement field holds any value; which value is not
    // checked.
    static bool settled(const tagWUXRECORD* d) { return !FieldValueIsNull(d, k::ABFDocOPAusgleich); }

    int euro_ = 0;
    qvx::RecordPtr collection_;
};

// A sale of 95 paid with 100 leaves a rest of -5: the dialog shows it as change of 5,00, while the
// record keeps the negative sign. Settling also clears the discount terms, as the last two checks
// show.
TEST_F(Collection, CashGivenShowsTheChangeAndSettlesTheDocument)
{
    tagWUXRECORD* d = cashSale("95");
    std::string shown;
    qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
        EXPECT_NE(dlg.text(t::itIkBetrag).find("95,00"), std::string::npos) << dlg.text(t::itIkBetrag);
        EXPECT_FALSE(dlg.visible(t::itIkKartenNr)) << "no card amount, no card data";
        EXPECT_TRUE(dlg.enter(t::itIkBar, "100"));
        shown = dlg.text(t::itIkZurueck);
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(InkassoDlg(window(), d, collection_.get()), 1);
    EXPECT_EQ(shown, "5,00");
    EXPECT_EQ(field(t::abIKZKassenBetrag), Currency(100));
    EXPECT_EQ(field(t::abIKZRestBetrag), Currency(-5));
    EXPECT_EQ(qvx::LongField(collection_.get(), t::abIKZBarWaehrung), euro_);
    EXPECT_TRUE(settled(d));
    EXPECT_TRUE(FieldValueIsNull(d, k::ABFDocSktTage1));
    EXPECT_EQ(qvx::MoneyField(d, k::ABFDocSktSatz1), Currency());
}

// Cash of 50 leaves 45 open. The card amount of 95 covers the sale, so there only the missing card
// data can hold the dialog. The cancel that follows must return 0 and leave the document as it
// was.
TEST_F(Collection, AShortPaymentOrIncompleteCardDataKeepTheDialogOpen)
{
    struct Case {
        const char* what;
        const char* cash;
        const char* card;
        UINT message;
    };
    const Case cases[] = {
        {"50.00 cash for 95.00", "50", "", t::sZahlbetragNichtAusgeglichen},
        {"a card amount without card data", "", "95", t::sKreditkartendatenUnvollstaendig},
    };
    for (const Case& c : cases) {
        tagWUXRECORD* d = cashSale("95");
        std::vector<qvx::ScriptedResponder::Shown> messages;
        bool open = false;
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
            if (*c.cash) {
                EXPECT_TRUE(dlg.enter(t::itIkBar, c.cash));
            }
            if (*c.card) {
                EXPECT_TRUE(dlg.enter(t::itIkKarte, c.card));
            }
            dlg.ok();
            // Read before the cancel below, which ends the dialog in any case. The messages are
            // copied out too, because the driver is at hand only inside the script.
            open = !dlg.ended();
            messages = dlg.messages();
            EXPECT_TRUE(dlg.cancel());
        });
        EXPECT_EQ(InkassoDlg(window(), d, collection_.get()), 0) << c.what;
        EXPECT_TRUE(open) << c.what;
        // Has to be fatal, since the next line reads the first message and there may be none.
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, auftraglib::Text(c.message)) << c.what;
        EXPECT_FALSE(settled(d)) << c.what;
        EXPECT_EQ(qvx::LongField(d, k::ABFDocSktTage1), 10) << c.what << ": discount terms kept";
    }
}

TEST_F(Collection, ACardPaymentKeepsOnlyTheLastFourDigits)
{
    tagWUXRECORD* d = cashSale("95");
    qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
        // The amount comes first because the card fields stay hidden until there is one.
        EXPECT_TRUE(dlg.enter(t::itIkKarte, "95"));
        EXPECT_TRUE(dlg.visible(t::itIkKartenNr));
        EXPECT_TRUE(dlg.enter(t::itIkKartenNr, "4111111111111234"));
        EXPECT_TRUE(dlg.enter(t::itIkGueltig, "12/2029"));
        EXPECT_TRUE(dlg.enter(t::itIkTAN, "GEN-48213"));
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(InkassoDlg(window(), d, collection_.get()), 1);
    // The full number must not remain in either record: both hold twelve stars and the last four
    // digits. The authorisation text goes to the document's reference number unchanged.
    EXPECT_EQ(qvx::TextField(d, k::ABFDocKredKte), "************1234");
    EXPECT_EQ(qvx::TextField(collection_.get(), t::abIKZKreditKarte), "************1234");
    EXPECT_EQ(qvx::TextField(d, k::ABFDocOPRefNr), "GEN-48213");
    EXPECT_FALSE(FieldValueIsNull(d, k::ABFDocKredDat));
    EXPECT_EQ(field(t::abIKZRestBetrag), Currency());
}

// The same 100 is first read as euros, giving change of 50,00 on a sale of 50. After the switch to
// marks it is worth 51,13 and the change falls to 1,13, so choosing a currency has to recalculate
// without the amount being entered again.
TEST_F(Collection, CashInASecondCurrencyIsConvertedForTheChange)
{
    int mark = 0;
    ASSERT_TRUE(KtGetWaehrungIndex("DEM", &mark)) << "a German company lists the mark";
    tagWUXRECORD* d = cashSale("50");
    // 100.00 DM are 51.13 EUR at the fixed rate of 1.95583.
    std::string converted, change;
    qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enter(t::itIkBar, "100"));
        EXPECT_EQ(dlg.text(t::itIkZurueck), "50,00") << "first taken as euros";
        EXPECT_TRUE(dlg.select(t::itIkBarWaehrung, mark));
        converted = dlg.text(t::itIkBarBeleg);
        change = dlg.text(t::itIkZurueck);
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(InkassoDlg(window(), d, collection_.get()), 1);
    EXPECT_EQ(converted, "51,13");
    EXPECT_EQ(change, "1,13");
    EXPECT_EQ(qvx::LongField(collection_.get(), t::abIKZBarWaehrung), mark);
    // The record keeps the cash as it was handed over, 100 in marks, and not the converted 51,13.
    // It can be read only together with the currency index checked above.
    EXPECT_EQ(field(t::abIKZKassenBetrag), Currency(100));
}

TEST(CollectionRules, CardNumbersAreMaskedToTheirLastFourDigits)
{
    // Separators are dropped before counting, so the number with hyphens gives the same result as
    // the plain one. The result has 16 characters at most: 19 digits give twelve stars and not
    // fifteen, while 15 digits give eleven. Four digits or fewer leave nothing to mask.
    const std::pair<const char*, const char*> cases[] = {
        {"4111111111111234", "************1234"},
        {"4111-1111-1111-1234", "************1234"},
        {"5019717010103742123", "************2123"},  // 19 digits still fit the field
        {"371449635398431", "***********8431"},
        {"1234", "1234"},
        {"", ""},
    };
    for (auto [number, masked] : cases) EXPECT_EQ(auftraglib::MaskCardNumber(number), masked) << number;
}

}  // namespace
}  // namespace collection_test
