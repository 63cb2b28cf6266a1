// The order-processing constants: the dialog stores what the pages show,
// asks before a changed tax kind recomputes base prices, refuses a cash
// account that is no financial account, discards on cancel; the account
// questions of the document modules; the print.
#include <string>
#include <vector>

#include "KtAbf/order_constants.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtAbf.h"
#include "qtui/dialog_view.h"
#include "utils/msgbox.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::Messages;

// Runs the constants dialog with scripted input and then compares the company's row with what was
// entered. A script is set up before PromptFKAbf and acts while that call is open, so the return
// value (1 for stored, 0 for cancelled) and the row are checked only afterwards. Answers to
// message boxes are likewise queued before the step that asks. The tests of the account questions
// and of the print bypass the dialog: they write fields straight into the shared row that
// constants() returns and call the module functions on it.
class OrderConstants : public ArticleTest {
protected:
    // Hands out the context's own row without the lock (FALSE). Callers must not release it; what
    // they write into it is seen by the module functions without being stored.
    tagWUXRECORD* constants()
    {
        tagWUXRECORD* abf = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        return abf;
    }
    // The kind decides whether the dialog takes the account as a cash account: 'F' is accepted,
    // 'E' is refused. It is passed by address, unlike the texts.
    void storeAccount(const char* number, char kind)
    {
        store("*sSachKto", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::SachKtoNummer, number);
            SetFieldValue(r, k::SachKtoBezeichnung, "Konto");
            SetFieldValue(r, k::SachKtoKontenArt, &kind);
        });
    }
    // Only a failure to render fails the test, with the reason from `why`; the picture itself is
    // compared with nothing here.
    static void picture(HWND dialog, const std::string& name)
    {
        std::string why;
        EXPECT_TRUE(qvx::RenderDialogToPngAt(dialog, 640, 440, masterdata::test::PicturePath(name), &why)) << why;
    }
};

TEST_F(OrderConstants, SavedPagesGoIntoTheCompanysRow)
{
    storeAccount("S100000", 'F');
    storeAccount("S840000", 'E');
    qvx::ScriptDialog("Firmenkonst1", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 6);
        EXPECT_TRUE(d.enter(k::FKAbfNrRechnung, "R000500")) << d.error();
        // The entry itself succeeds even though the account is refused, so the refusal has to be
        // read from the message.
        EXPECT_TRUE(d.enter(k::FKAbfKassenKonto, "S840000")) << d.error();  // a revenue account: refused
        EXPECT_EQ(Messages(), Texts{"Das Kassenkonto existiert nicht (mehr)."});
        EXPECT_TRUE(d.enter(k::FKAbfKassenKonto, "S100000")) << d.error();
        picture(d.window(), "konstanten_nummernkreise.png");
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_TRUE(d.enter(k::FKAbfPreisGrp2, "Händler")) << d.error();
        EXPECT_TRUE(d.selectText(3032, "Brutto")) << d.error();
        picture(d.window(), "konstanten_preise.png");
        // Pages count from 0. Pages 0 and 3 have their pictures from above, so this completes the
        // six.
        for (int page : {1, 2, 4, 5}) {
            EXPECT_TRUE(d.selectPage(page));
            picture(d.window(), "konstanten_seite" + std::to_string(page) + ".png");
        }
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    // Choosing "Brutto" raises the question when the dialog is confirmed, so the answer must wait
    // before PromptFKAbf starts. Declining keeps the base prices but still stores the new tax
    // kind.
    qvx::HeadlessMessages().answer(kNo);  // the base prices of group 2 stay
    EXPECT_EQ(PromptFKAbf(window()), 1);
    // Messages() keeps the text already read inside the script, so the refused account counts
    // again here. A total of 2 also shows that S100000 was taken without complaint.
    EXPECT_EQ(Messages().size(), 2u) << "the account, then the base prices of group 2";
    tagWUXRECORD* abf = constants();
    EXPECT_EQ(qvx::TextField(abf, k::FKAbfNrRechnung), "R000500");
    EXPECT_EQ(qvx::TextField(abf, k::FKAbfKassenKonto), "S100000");
    EXPECT_EQ(qvx::TextField(abf, k::FKAbfPreisGrp2), "Händler");
    LONG gross = 0;
    // The vector counts from 0 and the groups from 1, so group 2 is element 1.
    GetVectorFieldValue(abf, k::FKAbfUSTPauschal, 1, &gross);
    EXPECT_EQ(gross, 1);
    // The names are the key descriptions of the price groups too.
    char name[64] = "";
    // Kind 10 holds the price groups and the number is the group itself, so group 2 is looked up
    // as 2 and not as element 1.
    EXPECT_TRUE(GetSchlBez(window(), 10, 2, name));
    EXPECT_STREQ(name, "Händler");
}

// The fields of table 107 keep the ids company files give them.
static_assert(k::FKAbfOptBestLangtext == 13696 && k::FKAbfOptGPPrint == 13698 && k::FKAbfKassenKontoEUR == 13699);

TEST_F(OrderConstants, EuroCashAccountAndPurchasePrintOptions)
{
    storeAccount("S100000", 'F');
    storeAccount("S120000", 'F');
    storeAccount("S840000", 'E');
    char first[8] = "", second[8] = "";
    // The labels carry the codes of currencies 0 and 1, so the expected texts are built from the
    // codes instead of being written out.
    KtGetWaehrungCode(0, first);
    KtGetWaehrungCode(1, second);
    qvx::ScriptDialog("Firmenkonst1", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(3020), "Kassenkonto [" + std::string(first) + "]:");
        EXPECT_EQ(d.text(3021), "Kassenkonto [" + std::string(second) + "]:");
        EXPECT_TRUE(d.enter(k::FKAbfKassenKontoEUR, "S840000")) << d.error();
        EXPECT_EQ(Messages(), Texts{"Das Kassenkonto existiert nicht (mehr)."});
        // After a refusal the focus must stay in the field, so that the next entry replaces the
        // wrong account.
        EXPECT_EQ(d.focused(), k::FKAbfKassenKontoEUR);
        EXPECT_TRUE(d.enter(k::FKAbfKassenKontoEUR, "S120000")) << d.error();
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.setCheck(k::FKAbfOptBestLangtext, 1)) << d.error();
        EXPECT_TRUE(d.setCheck(k::FKAbfOptGPPrint, 1)) << d.error();
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PromptFKAbf(window()), 1);
    tagWUXRECORD* abf = constants();
    EXPECT_EQ(qvx::TextField(abf, k::FKAbfKassenKontoEUR), "S120000");
    EXPECT_EQ(qvx::LongField(abf, k::FKAbfOptBestLangtext), 1);
    EXPECT_EQ(qvx::LongField(abf, k::FKAbfOptGPPrint), 1);

    // A Swiss company has no euro cash account.
    tagWUXRECORD* konst = nullptr;
    // The country is changed in the row fetched with TRUE and stored by KtUpdate before the dialog
    // opens, because the visible fields depend on it. The label 3021 has to vanish together with
    // its field.
    ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
    const LONG swiss = ktutils::kSchweiz;
    SetFieldValue(konst, k::FKonstLaendercode, &swiss);
    ASSERT_TRUE(KtUpdate(window()));
    qvx::ScriptDialog("Firmenkonst1", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(k::FKAbfKassenKontoEUR));
        EXPECT_FALSE(d.visible(3021));
        EXPECT_TRUE(d.visible(k::FKAbfKassenKonto));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptFKAbf(window()), 0);
}

// The variables of the delivery text go to the caret, in place of a
// selection; the caret follows what went in.
TEST_F(OrderConstants, DeliveryTextVariablesGoWhereTheCaretIs)
{
    // Item ids repeat between pages: 3020 is the label of the cash account on the first page and
    // the editor on page 4. The page must therefore be selected before the id is used.
    constexpr WORD kEditor = 3020;
    qvx::ScriptDialog("Firmenkonst1", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(4));
        EXPECT_TRUE(d.enter(kEditor, "Rest von  fehlt")) << d.error();
        // "Rest von " is 9 characters long, so position 9 lies between the two blanks. Equal start
        // and end mean a caret without a selection.
        EXPECT_TRUE(d.setSelection(kEditor, 9, 9)) << d.error();
        EXPECT_TRUE(d.click(1240)) << d.error();  // $A
        EXPECT_EQ(d.text(kEditor), "Rest von $A fehlt");
        // Positions 0 to 4 cover "Rest". $M replaces it and leaves the caret at 2, where $E then
        // goes in, giving "$M$E".
        EXPECT_TRUE(d.setSelection(kEditor, 0, 4)) << d.error();
        EXPECT_TRUE(d.click(1242)) << d.error();  // $M for "Rest"
        EXPECT_TRUE(d.click(1241)) << d.error();  // $E right behind it
        EXPECT_EQ(d.text(kEditor), "$M$E von $A fehlt");
        EXPECT_EQ(d.focused(), kEditor) << "the user writes on where the variable went";
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PromptFKAbf(window()), 1);
    EXPECT_EQ(qvx::TextField(constants(), k::FKAbfNachLiefMemo), "$M$E von $A fehlt");
}

TEST_F(OrderConstants, CancelDiscardsAndReleasesTheLock)
{
    // A copy of the text is kept, since the row behind constants() is shared and could show the
    // dialog's changes.
    const std::string before = qvx::TextField(constants(), k::FKAbfNrAngebot);
    qvx::ScriptDialog("Firmenkonst1", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::FKAbfNrAngebot, "O999999"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptFKAbf(window()), 0);
    EXPECT_EQ(qvx::TextField(constants(), k::FKAbfNrAngebot), before);
    // Getting the row with TRUE is itself the check. The test then holds the lock and has to give
    // it back.
    tagWUXRECORD* locked = nullptr;
    EXPECT_TRUE(KtGetFKAbf(window(), &locked, TRUE)) << "the lock was released";
    KtUnlockFKAbf(window());
}

// Printing applies the pages, so a changed currency converts the group's
// prices at once; discarding afterwards must keep the group in the
// currency its prices now have.
TEST_F(OrderConstants, DiscardAfterAConversionKeepsTheConvertedCurrency)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::ScriptDialog("Firmenkonst1", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_TRUE(d.select(3034, qvx::fixture::kFranken)) << d.error();
        // The conversion is asked for by command 1243, which applies the pages before it prints,
        // so the answer is queued just ahead of it.
        qvx::HeadlessMessages().answer(masterdata::test::kYes);  // convert the prices of group 1
        EXPECT_TRUE(d.command(1243)) << d.error();
        // Entered after the pages were applied, so this name is still pending when the dialog is
        // cancelled, unlike the currency.
        EXPECT_TRUE(d.enter(k::FKAbfPreisGrp1, "Verworfen")) << d.error();
        EXPECT_TRUE(d.cancel());
    });
    // The result is 0 although the converted currency stays in the row: it reports the cancel, not
    // whether anything was changed.
    EXPECT_EQ(PromptFKAbf(window()), 0);
    LONG currency = -1;
    GetVectorFieldValue(constants(), k::FKAbfCurrencyIdx, 0, &currency);
    EXPECT_EQ(currency, qvx::fixture::kFranken);
    EXPECT_NE(qvx::TextField(constants(), k::FKAbfPreisGrp1), "Verworfen") << "the rest is discarded";
    tagWUXRECORD* locked = nullptr;
    EXPECT_TRUE(KtGetFKAbf(window(), &locked, TRUE)) << "the lock was released";
    KtUnlockFKAbf(window());
}

TEST_F(OrderConstants, AccountQuestionsOfTheDocumentModules)
{
    struct Case {
        LONG structure, goodsToLedger, revenue, expense;
    };
    // The revenue answer follows the structure alone: 0 gives -1, 3 gives 1. The expense answer
    // needs goodsToLedger as well, so structure 3 with 0 gives 1 for revenue but -1 for expense.
    for (const Case& c : {Case{0, 1, -1, -1}, Case{3, 1, 1, 1}, Case{3, 0, 1, -1}}) {
        qvx::SetLongField(constants(), k::FKAbfErlKtoAufbau, c.structure);
        qvx::SetLongField(constants(), k::FKAbfOptWEFibu, c.goodsToLedger);
        // 9 is neither of the expected answers, so a function that leaves its variable untouched
        // is noticed. Both calls return 1 even when the answer is -1.
        LONG revenue = 9, expense = 9;
        EXPECT_EQ(KtCheckABFErloesKonto(window(), &revenue), 1);
        EXPECT_EQ(KtCheckABFAufwandKonto(window(), &expense), 1);
        EXPECT_EQ(revenue, c.revenue) << c.structure;
        EXPECT_EQ(expense, c.expense) << c.structure << " " << c.goodsToLedger;
    }
}

TEST_F(OrderConstants, PrintShowsTheNumberRanges)
{
    company().frame().global_forms = KONTORA_FORMS;
    // The number is set only in the row that is handed to the print, so finding it on a page shows
    // that the print reads that row.
    SetFieldValue(constants(), k::FKAbfNrRechnung, "R004711");
    ktutils::test::PicturedPrint print("abf_konstanten", "ktabf");
    EXPECT_EQ(PrintFKAbf(window(), constants()), 1);
    bool found = false;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts()) found = found || item->text == "R004711";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace articles::test
