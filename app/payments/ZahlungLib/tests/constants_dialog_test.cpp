// The payment constants dialog: the pages by country, the special
// characters with their defaults and codes, and OK storing the constants.
#include "ZahlungLib/constants_dialog.h"

#include <gtest/gtest.h>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/tests/payment_support.h"
#include "dlg/dlg_driver.h"

namespace zahlung::test {
namespace {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

using ConstantsDialog = PaymentTest;

TEST_F(ConstantsDialog, SpecialCharactersAndPagesAreStored)
{
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3) << "no EDIFACT page outside Austria";
        EXPECT_TRUE(d.enter(z::FKZvkInterKto, "1360")) << d.error();
        EXPECT_TRUE(d.setCheck(z::FZvkAutoZahl, 1)) << d.error();
        ktutils::test::Picture(d.window(), "konstanten.png", "zahlung");
        EXPECT_TRUE(d.selectPage(2)) << d.error();
        EXPECT_EQ(d.text(z::cStuhl), "#") << "the default of an empty constant";
        EXPECT_EQ(d.text(l::itKonstHakenCode), "64");
        EXPECT_TRUE(d.enter(l::itKonstStuhlCode, "36")) << d.error();
        EXPECT_EQ(d.text(z::cStuhl), "$");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_NE(PromptZvkKonst(window()), 0);
    qvx::RecordPtr konst(CreateRecord(window(), ktzvk::Instance(), "$sZvkK"));
    ASSERT_TRUE(ktzvk::ZvkReadKonst(window(), konst.get()));
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkInterKto), "S136000");
    EXPECT_EQ(qvx::LongField(konst.get(), z::FZvkAutoZahl), 1);
    EXPECT_EQ(qvx::CharField(konst.get(), z::cStuhl), '$');
    EXPECT_EQ(qvx::CharField(konst.get(), z::cHaken), '@');
}

TEST_F(ConstantsDialog, AustriaHasTheEdifactPage)
{
    setCountry(43);
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 4);
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    EXPECT_EQ(PromptZvkKonst(window()), 0);
}

}  // namespace
}  // namespace zahlung::test
