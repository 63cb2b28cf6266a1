// The open-item details: terms shown and edited (a changed day count makes
// them the item's own, a chosen key shows its terms), the dunning level
// lowered with the next dunning date, a supplier's details, and editing a
// stored item with its new due date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_details.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/open_items/receivable_cession.h"
#include "KtFibu/tests/open_item_browse_support.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/module_instance.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain1.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

std::string DetailsDateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

// The index of the first entry of the list that contains the text.
int EntryWith(const qvx::DlgDriver& d, WORD item, const std::string& text)
{
    // The first entry containing the text wins, so callers pass a piece that tells the entries
    // apart, such as "1 - " for level 1.
    const std::vector<std::string> entries = d.entries(item);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// The members are the in and out arguments of OPDetails: a test sets them, scripts the dialog,
// calls details() and then reads what the dialog wrote back. The script has to be registered
// before the call, because it runs while details() waits for the dialog to end.
class OpDetails : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // Two percent within 10 days, no second step, 30 days net. With the invoice date of 01.03.
        // the net days give 31.03., the due date the first test looks for.
        terms_.terms.days = {10, 0, 30};
        terms_.terms.rates = {Amount(2), Currency()};
        terms_.inkasso.kredKart = "4111111111111111";
    }

    // Field values of the customer's person account.
    template <typename T>
    void setPerson(WORD field, const T& value)
    {
        // The key field has to be filled before dbFind, which looks the account up by it. The
        // address of the value goes to SetFieldValue, so T must be the type the field holds. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        SetFieldValue(r.get(), k::PersKtoNummer, kCustomer);
        ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        SetFieldValue(r.get(), field, &value);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }
    tagKDATE lastDunning()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, kCustomer);
        tagKDATE date{};
        if (dbFind(r.get(), k::PersKtoNummer)) GetFieldValue(r.get(), k::PersKtoLetzteMahnung, &date);
        return date;
    }

    // Opens the details of item RE-7 on the members. The tests expect 1 after OK and 0 after
    // cancel. Without nextDunning a lowered level writes the new date to the account; with it the
    // date is only handed back.
    int details(const char* konto, tagKDATE* nextDunning = nullptr, BOOL editable = TRUE)
    {
        return OPDetails(window(), konto, "RE-7", TRUE, &rgDatum_, 0, &mahnKz_, &betrag_, &terms_, vertreter_,
                         &provision_, refNr_, &zediert_, &zessionDate_, zessionPart_, editable, nextDunning);
    }

    tagKDATE rgDatum_ = Date(1, 3, kYear);
    int mahnKz_ = 0;
    Currency betrag_ = Amount(100);
    ktfibu::OpoDetailTerms terms_;
    const char* vertreter_ = "";
    Currency provision_;
    char refNr_[42] = "R-7";
    BOOL zediert_ = FALSE;
    tagKDATE zessionDate_{};
    char zessionPart_[kZessionPartSize] = "";
};

TEST_F(OpDetails, ChangedDaysMakeTheTermsTheItemsOwnAndComeBack)
{
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itOpzNummer), "RE-7");
        EXPECT_FALSE(d.enabled(f::itOpzNummer));
        EXPECT_TRUE(d.visible(f::itOpzBewegungen));
        EXPECT_FALSE(d.visible(f::itOpzZession)) << "assignment is not in use";
        EXPECT_TRUE(d.visible(f::itOpzMahnKz));
        EXPECT_FALSE(d.visible(f::itOpzVertreter));
        EXPECT_EQ(d.text(f::itOpzTage1), "10");
        EXPECT_EQ(d.text(f::itOpzSatz1), "2,00");
        EXPECT_EQ(d.text(f::itOpzTagenMit1), "Tagen mit");
        EXPECT_EQ(d.text(f::itOpzKarte), "************1111");
        EXPECT_NE(d.text(f::itOpzZahlInfo).find("fällig am 31.03.2001"), std::string::npos) << d.text(f::itOpzZahlInfo);
        // Typing a day count makes the key jump to the last entry of the list, the one for terms
        // of the item's own.
        EXPECT_TRUE(d.enter(f::itOpzTage1, "12"));
        EXPECT_EQ(d.curIndex(f::itOpzZkd), static_cast<int>(d.entries(f::itOpzZkd).size()) - 1);
        EXPECT_TRUE(d.enter(f::itOpzRefNr, "R-8"));
        EXPECT_TRUE(d.enter(f::itOpzGueltigBis, "09/2027"));
        Picture(d.window(), "op_details.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(details(kCustomer), 1);
    EXPECT_EQ(terms_.zkd, kZkdHeldWithAccount);
    EXPECT_EQ(terms_.terms.days[0], 12);
    EXPECT_EQ(terms_.terms.days[2], 30);
    EXPECT_STREQ(refNr_, "R-8");
    // The dialog showed twelve stars and 1111; OK must not write that text over the full number.
    EXPECT_EQ(terms_.inkasso.kredKart, "4111111111111111") << "the masked number stays";
    EXPECT_EQ(terms_.inkasso.validThru, MakePeriode(9, 2027));
}

TEST_F(OpDetails, AChosenKeyShowsItsTermsAndManualShowsTheAccounts)
{
    StoreTerms(window(), 3, "14 Tage 3 %", 14, Amount(3), 30);
    // The account's terms differ from both the item's 10 days at 2 percent and key 3's 14 days at
    // 3 percent, so the values shown below tell which source they came from.
    setPerson(k::PersKtoSktTage1, LONG{7});
    setPerson(k::PersKtoSktSatz1, Amount(1, 50).Cy());
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(f::itOpzZkd, EntryWith(d, f::itOpzZkd, "14 Tage 3 %")));
        EXPECT_EQ(d.text(f::itOpzTage1), "14");
        EXPECT_EQ(d.text(f::itOpzSatz1), "3,00");
        // The last entry stands for manual terms; choosing it loads the account's 7 days and 1,50,
        // not the 10 days the item was opened with.
        EXPECT_TRUE(d.select(f::itOpzZkd, static_cast<int>(d.entries(f::itOpzZkd).size()) - 1));
        EXPECT_EQ(d.text(f::itOpzTage1), "7");
        EXPECT_EQ(d.text(f::itOpzSatz1), "1,50");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(details(kCustomer), 0);
    EXPECT_EQ(terms_.terms.days[0], 10) << "cancelled: unchanged";
}

// From level 3 to 1 (period 14 days) with the next dunning on 20.05.: the
// last dunning becomes 05.05.; a caller that takes the date stores it
// itself. Raising the level asks nothing.
TEST_F(OpDetails, LoweringTheDunningLevelMovesTheLastDunning)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    {
        // The period of 14 days is set on level 1, the level the test lowers to, since the date
        // question works with the period of the new level.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktmain1::Instance(), "$sMahn", 1));
        const DWORD level = 1;
        const LONG days = 14;
        SetFieldValue(r.get(), m::MahnNr, &level);
        ASSERT_TRUE(dbFind(r.get(), m::MahnNr));
        SetFieldValue(r.get(), m::MahnFrist, &days);
        ASSERT_TRUE(dbUpdate(r.get(), m::MahnNr));
    }
    setPerson(k::PersKtoLetzteMahnung, Date(1, 5, kYear));
    // Scripts one run that lowers the level to 1 and answers the date question. The scripts run
    // after this lambda has returned, so they copy picture instead of referring to it.
    auto lowerTo1 = [&](bool picture) {
        qvx::ScriptDialog("OpZKD", [&, picture](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.select(f::itOpzMahnKz, EntryWith(d, f::itOpzMahnKz, "1 - ")));
            // The inner script has to be in place before d.ok(), because confirming the lower
            // level is what opens the date question.
            qvx::ScriptDialog("OpoMahnDatum", [&, picture](qvx::DlgDriver& q) {
                EXPECT_EQ(q.text(f::itMahnDatum), "01.05.2001");
                EXPECT_EQ(q.text(f::itMahnDatumFrist), "(Für die Mahnstufe 1 gilt die Frist von 14 Tagen.)");
                // The resulting 05.05. lies 15 days back, not 14: the period runs from 05.05. to
                // 19.05., and 20.05. is the day after it.
                EXPECT_TRUE(q.enter(f::itMahnDatum, "20.05.2001"));
                if (picture) Picture(q.window(), "op_mahndatum.png");
                EXPECT_TRUE(q.ok());
            });
            EXPECT_TRUE(d.ok());
        });
    };
    mahnKz_ = 3;
    lowerTo1(true);
    EXPECT_EQ(details(kCustomer), 1);
    EXPECT_EQ(mahnKz_, 1);
    EXPECT_EQ(DetailsDateText(lastDunning()), "05.05.2001");

    // The first run moved the account's date, so it is set back; otherwise the question would not
    // open with 01.05. again.
    setPerson(k::PersKtoLetzteMahnung, Date(1, 5, kYear));
    mahnKz_ = 3;
    tagKDATE next{};
    lowerTo1(false);
    EXPECT_EQ(details(kCustomer, &next), 1);
    EXPECT_EQ(DetailsDateText(next), "05.05.2001");
    EXPECT_EQ(DetailsDateText(lastDunning()), "01.05.2001") << "the caller stores it";

    // No script for the date question is registered here. The level starts at 1, left in mahnKz_
    // by the run before.
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(f::itOpzMahnKz, EntryWith(d, f::itOpzMahnKz, "3 - ")));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(details(kCustomer), 1);
    EXPECT_EQ(mahnKz_, 3);

    // Editing a stored item stores the date with the item and the account.
    ItemRow row{kCustomer, "M-1", Date(1, 3, kYear), Date(31, 3, kYear), "100,00", "100,00"};
    row.mahnKz = 3;
    StoreItem(window(), row);
    // The account still has 01.05., because the run with next left it alone, so the same script
    // fits again.
    lowerTo1(false);
    EXPECT_EQ(EditOpo(window(), kCustomer, "M-1"), 1);
    EXPECT_EQ(DetailsDateText(lastDunning()), "05.05.2001");
    qvx::RecordPtr item(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 3));
    SetFieldValue(item.get(), f::OpMainKonto, kCustomer);
    SetFieldValue(item.get(), f::OpMainNummer, "M-1");
    ASSERT_TRUE(dbFind(item.get(), f::OpMainMainIndex));
    tagKDATE itemDunning{};
    GetFieldValue(item.get(), f::OpLastMahnung, &itemDunning);
    EXPECT_EQ(DetailsDateText(itemDunning), "05.05.2001");
    EXPECT_EQ(qvx::LongField(item.get(), f::OpMainMahnKz), 1);
}

TEST_F(OpDetails, ASuppliersDetailsHaveNoDunningLevelAndReadOnlyTerms)
{
    vertreter_ = "M000001";
    provision_ = Amount(5);
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(f::itOpzMahnKz));
        EXPECT_FALSE(d.visible(f::itOpzZession));
        EXPECT_TRUE(d.visible(f::itOpzVertreter));
        EXPECT_EQ(d.text(f::itOpzVertreter), "M000001");
        EXPECT_FALSE(d.enabled(f::itOpzRgDatum));
        EXPECT_FALSE(d.enabled(f::itOpzTage1));
        Picture(d.window(), "op_details_lieferant.png");
        EXPECT_TRUE(d.ok());
    });
    // The FALSE is the editable argument, which locks the date and the terms; OK still returns 1.
    EXPECT_EQ(details(kSupplier, nullptr, FALSE), 1);
}

// With the assignment of receivables in use a customer's item shows it.
TEST_F(OpDetails, TheAssignmentOfReceivablesShowsWhenTheLedgerUsesIt)
{
    qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(constants);
    const LONG silent = 1;
    SetFieldValue(constants.get(), f::FKZession, &silent);
    // The setting has to be stored before the dialog opens; without it the first test finds the
    // field hidden.
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(f::itOpzZession));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(details(kCustomer), 1);
}

// Editing a stored item: the new net days and reference are stored with the
// due date they give; a missing item is reported.
TEST_F(OpDetails, EditingAnItemStoresItWithItsNewDueDate)
{
    StoreItem(window(), ItemRow{kCustomer, "E-1", Date(1, 3, kYear), Date(31, 3, kYear), "100,00", "100,00", 10, 0, 30,
                                "2", "0"});
    qvx::ScriptDialog("OpZKD", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itOpzNummer), "E-1");
        // 45 days from 01.03. reach 15.04.: 30 days to 31.03. and 15 more.
        EXPECT_TRUE(d.enter(f::itOpzTage3, "45"));
        EXPECT_TRUE(d.enter(f::itOpzRefNr, "REF-1"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(EditOpo(window(), kCustomer, "E-1"), 1);
    ktfibu::OpoDetails item;
    // The item is read again from the store, so the checks below cover what EditOpo saved and not
    // what the dialog held.
    ASSERT_EQ(GetOpo(window(), kCustomer, "E-1", &item), 1);
    EXPECT_EQ(item.terms.days[2], 45);
    EXPECT_EQ(item.zkd, kZkdHeldWithAccount);
    EXPECT_EQ(item.refNr, "REF-1");
    EXPECT_EQ(DetailsDateText(item.faelligDatum), "15.04.2001");

    // No dialog is scripted for this call: the missing item has to end it with a message and 0
    // beforehand.
    EXPECT_EQ(EditOpo(window(), kCustomer, "X-9"), 0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().plain, "OP-Nr X-9 von D000001 nicht gefunden");
}

}  // namespace
}  // namespace ledger::test
