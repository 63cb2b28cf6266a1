// An inventory through its dialogs on a stock-kept article: the count list
// printed (its PDF text read back) puts the article on the inventory list,
// the counted quantity is stored against it, and the confirmed protocol
// books the difference into stock with a movement of kind "Inventur";
// answered No, the protocol leaves the company as it was, and no
// transaction is open while the question waits. Count pages number on from
// the pages printed before. The browse lists show the list and the pages.
// A protocol stopped in its progress window prints and books nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BestellLib/inventory.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtUtils/tests/euro_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/BestellLib.h"
#include "utils/progress.h"

namespace purch_inventory {
namespace {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;

// An article of its own for these tests, so that the lists and movements can be picked out by its
// number.
constexpr char kCounted[] = "DUEBEL-6";

// Each run scripts its dialog before calling the function that opens it, because the dialog is
// worked through inside that call.
class Inventory : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        // The macro is needed because a fatal failure inside the helper ends just the helper;
        // without it SetUp would go on with no article. The article starts with a stock of 5.
        ASSERT_NO_FATAL_FAILURE(bestelllib::test::StoreStockedArticle(
            window(), kCounted, "Dübel 6 mm", Currency(1), 5, {}, [](tagWUXRECORD* r) {
                // The bit is added to the options already set, so the others stay as the helper
                // stored them.
                qvx::SetLongField(r, k::ArtOptionen, qvx::LongField(r, k::ArtOptionen) | 1);
                // The mean price values the difference booked later: 3 pieces at 2,50 make 7,50.
                qvx::SetMoneyField(r, k::ArtEkQuer, Currency(2, 5000));
            }));
    }

    // Runs the count list for the one article through its dialog.
    LONG countList(const std::string& pdf, std::string* text)
    {
        // Has to exist before the list is printed, as it collects the text of the output; the text
        // is copied out before it goes out of scope.
        ktabf2::test::PrintedText out(pdf, "bestelllib");
        qvx::ScriptDialog("InvListe", [](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(b::itInvArtNrVon, kCounted));
            EXPECT_TRUE(dlg.enter(b::itInvArtNrBis, kCounted));
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        const LONG result = InventurListe(window());
        *text = out.text;
        return result;
    }
    // Runs the protocol through its dialog; the question answered (0: by
    // the presenter installed).
    LONG protocol(int answer, const std::string& pdf, std::string* text)
    {
        ktabf2::test::PrintedText out(pdf, "bestelllib");
        qvx::ScriptDialog("InvProt", [](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(b::itInvProtDurch, "Franz Zähler"));
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            // When the protocol is stopped, OK can leave the dialog open. It is then cancelled, as
            // DoInventur would otherwise not return.
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        if (answer) qvx::HeadlessMessages().answer(answer);
        const LONG result = DoInventur(window(), FALSE);
        *text = out.text;
        return result;
    }
    // Gives the number under which a count is stored for the article. It must be called after the
    // count list was printed, since printing is what creates the row.
    LONG listedRow()
    {
        return LONG(dbGetNumberFromSQL(window(), "SELECT InvNr FROM Inventur WHERE InvArtNr = ?", {kCounted}));
    }
    static std::string shown()
    {
        std::string texts;
        for (const auto& m : qvx::HeadlessMessages().shown()) texts += m.plain + "\n";
        return texts;
    }
    // Returns the company's whole content as text, so comparing two calls shows a change in
    // whatever table it happens. The working file goes to /tmp when the variable is unset or
    // empty.
    std::string content()
    {
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        return ktutils::test::CompanyContent(window(), std::string(tmp && *tmp ? tmp : "/tmp") + "/inventory.txt");
    }
};

TEST_F(Inventory, CountListCountAndConfirmedProtocolBookTheDifference)
{
    std::string text;
    EXPECT_EQ(countList("inventurliste", &text), 1) << shown();
    EXPECT_NE(text.find("Inventur-Zählliste"), std::string::npos) << text;
    EXPECT_NE(text.find(kCounted), std::string::npos) << text;
    EXPECT_NE(text.find("Dübel 6 mm"), std::string::npos) << text;
    const LONG row = listedRow();
    ASSERT_NE(row, 0);
    // The inventory list shows the article with its stock as starting count.
    qvx::RecordPtr listed(CreateRecord(window(), bestelllib::Instance(), "*Inventur"));
    qvx::ScriptBrowser("Inventur", [](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 1);
        const std::vector<std::string> cells = list.rowTexts(0);
        // Guards the cell accesses below, which would read past the end of a shorter row.
        ASSERT_GE(cells.size(), 5u);
        EXPECT_EQ(cells[0], kCounted);
        EXPECT_EQ(cells[3], "5");
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(BrowseInventur(window(), listed.get(), kCounted), 1);
    EXPECT_EQ(qvx::TextField(listed.get(), b::InvArtNr), kCounted);

    // Counting 8 against a stock of 5 gives a difference of +3, from which the movement and its
    // amount below follow.
    ASSERT_TRUE(bestelllib::StoreInventurZaehlung(window(), {{row, Currency(8)}}));
    // No transaction is held while the question waits.
    int levels = -1;
    // Answers Yes and notes the transaction level at the moment the question appears. The level
    // starts at -1, so a question that was never shown fails the check for 0 too.
    struct Watching : qvx::MessagePresenter {
        HWND window;
        int* levels;
        int show(const qvx::MessageBoxRequest&) override
        {
            *levels = dbTransLevel(window);
            return IDYES;
        }
    } watching;
    watching.window = window();
    watching.levels = &levels;
    qvx::SetMessagePresenter(&watching);
    EXPECT_EQ(protocol(0, "inventurprotokoll", &text), 1);
    // The presenter is a local object, so it must be taken out again before the test ends. The
    // checks in between do not return early, which keeps this line reachable.
    qvx::SetMessagePresenter(nullptr);
    EXPECT_EQ(levels, 0);
    EXPECT_NE(text.find("Inventurprotokoll"), std::string::npos) << text;
    EXPECT_NE(text.find("Franz Zähler"), std::string::npos) << text;
    EXPECT_NE(text.find("3"), std::string::npos) << text;

    EXPECT_EQ(stockFigure(k::ArtBestand, kCounted), Currency(8));
    // The confirmed protocol empties the inventory list, so the article can be listed anew for the
    // next count.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM Inventur"), 0);
    const long movements = dbGetNumberFromSQL(
        window(), "SELECT COUNT(*) FROM artbeweg WHERE ArtBewegArtNr = ? AND ArtBewegTyp = 3 AND ArtBewegMenge = ?",
        {kCounted, Currency(3)});
    EXPECT_EQ(movements, 1);
    // The query returns the amount as an integer in the currency's own scale, hence the comparison
    // with Value() of 7,50.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT ArtBewegBetrag FROM artbeweg WHERE ArtBewegArtNr = ?", {kCounted}),
              Currency(7, 5000).Value());
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT ArtInventur FROM sArtikel WHERE ArtNr = ?", {kCounted}),
              long(DateToJulian(&today_)));
}

TEST_F(Inventory, ProtocolAnsweredNoBooksNothing)
{
    std::string text;
    ASSERT_EQ(countList("inventurliste-nein", &text), 1);
    ASSERT_TRUE(bestelllib::StoreInventurZaehlung(window(), {{listedRow(), Currency(2)}}));
    // Taken after the count was stored, so a difference found later can come from the protocol
    // alone.
    const std::string before = content();
    EXPECT_EQ(protocol(IDNO, "inventurprotokoll-nein", &text), 0);
    // The protocol is printed before the question is asked, so there is text even though the
    // answer was No.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(content(), before);
}

TEST_F(Inventory, ProtocolStoppedInItsProgressPrintsAndBooksNothing)
{
    std::string text;
    ASSERT_EQ(countList("inventurliste-abbruch", &text), 1);
    ASSERT_TRUE(bestelllib::StoreInventurZaehlung(window(), {{listedRow(), Currency(2)}}));
    const std::string before = content();
    qvx::HeadlessProgress().reset();
    // Set before the protocol starts, so that it is stopped early in its progress window. No
    // answer is queued, because the run must end before the question.
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(protocol(0, "inventurprotokoll-abbruch", &text), 0);
    EXPECT_TRUE(text.empty()) << text;
    EXPECT_EQ(content(), before);
    const auto progress = qvx::HeadlessProgress().shown();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].title, "Inventurprotokoll");
    // Clears the stop again, which would otherwise carry over into a later test's progress window.
    qvx::HeadlessProgress().reset();
}

TEST_F(Inventory, InfoPrintOfTheCountListWritesNothing)
{
    const std::string before = content();
    ktabf2::test::PrintedText out("inventurliste-info", "bestelllib");
    qvx::ScriptDialog("InvListe", [](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enter(b::itInvArtNrVon, kCounted));
        // The info print leaves the dialog open, so it has to be cancelled afterwards; that is why
        // the list returns 0 although something was printed.
        EXPECT_TRUE(dlg.click(b::itInvInfodruck)) << dlg.error();
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(InventurListe(window()), 0);
    EXPECT_NE(out.text.find("Infodruck"), std::string::npos) << out.text;
    EXPECT_EQ(content(), before);
}

TEST_F(Inventory, CountPagesNumberOnFromThePagesPrintedBefore)
{
    ktabf2::test::PrintedText out("leerinventurliste", "bestelllib");
    // The first print stores pages 1 to 5, from which the second one goes on.
    ASSERT_EQ(bestelllib::PrintLeerInventurListe(window(), 5, false), bestelllib::InvResult::Printed) << shown();
    qvx::HeadlessMessages().answer(IDOK);  // extend the pages printed before
    ASSERT_EQ(bestelllib::PrintLeerInventurListe(window(), 3, false), bestelllib::InvResult::Printed);
    // Holds the last print alone, so there are 3 pages here and not 8.
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> numbers;
    for (const auto& page : pages)
        if (const auto* n = page.systemFieldText(0)) numbers.push_back(n->text);
    // A page without its number field is skipped when collecting, which makes the list too short
    // and fails this comparison.
    EXPECT_EQ(numbers, (std::vector<std::string>{"6", "7", "8"}));
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT MAX(SInvSeitNr) FROM SeitInv"), 8);
    qvx::RecordPtr page(CreateRecord(window(), bestelllib::Instance(), "*SeitInv"));
    qvx::ScriptBrowser("SeiteInv", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 8);
        // Rows count from 0, so row 5 is the page numbered 6.
        EXPECT_TRUE(list.select(5));
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(BrowseSeitenInventur(window(), page.get()), 1);
    EXPECT_EQ(qvx::LongField(page.get(), b::SInvSeitNr), 6);
}

}  // namespace
}  // namespace purch_inventory
