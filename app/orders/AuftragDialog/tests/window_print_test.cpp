// The prints of the document as it stands in the window: the information
// print of an unsaved invoice with delivery in the invoice's layout, and
// the material list of the window's rows with the components of a bill of
// materials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/tests/window_support.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/form.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::window_print_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;

// Fixture for print tests: jobs go to a recording output instead of a printer, so a test can read
// back both the job titles and the page text.
class WindowPrint : public test::WindowTest {
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        // A fatal failure or skip in the base only leaves the base's own SetUp, so it is checked
        // again here before the company is used.
        if (HasFatalFailure() || IsSkipped()) return;
        company().frame().global_forms = KONTORA_FORMS;
        // The default recording is shared between tests. Without clearing it, printed() could
        // return the pages of an earlier test when no job ran.
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::forms::SetFormOutput(&output_);
    }
    void TearDown() override
    {
        // The form output is registered by pointer to a member of this fixture, so it is withdrawn
        // before the fixture is destroyed.
        qvx::forms::SetFormOutput(nullptr);
        test::WindowTest::TearDown();
    }
    void newDocument(UINT id)
    {
        // The choice is scripted first because the command for the new document asks for the
        // customer while it runs.
        chooseCustomer(ktabf2::test::kCustomer);
        ASSERT_EQ(command(id), 1);
    }
    void enter(int row, WORD field, const char* text)
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, row, field, text)) << d.error();
    }
    // The text of the last job's pages.
    static std::string printed()
    {
        std::string text;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) text += page.allText() + "\n";
        return text;
    }
    const std::vector<std::string>& titles() const { return output_.titles; }

private:
    printmode::test::TitledOutput output_;
};

TEST_F(WindowPrint, AnUnsavedInvoiceWithDeliveryPrintsItsRowsAsAnInvoice)
{
    newDocument(c::cmdDateiNeu_Rechnung);
    enter(0, k::ABFPosArtNr, ktabf2::test::kArticle);
    enter(0, k::ABFPosMengeStr, "3");
    ASSERT_GE(AddPosRow(-1), 1) << "an empty row below";
    ASSERT_EQ(command(c::cmdDateiDrucken_InfoTb), 1);
    // Comparing the whole list also proves that exactly one job was started.
    ASSERT_EQ(titles(), std::vector<std::string>{"Aktueller Vorgang"});
    const std::string text = printed();
    EXPECT_NE(text.find("Rechnung"), std::string::npos) << text;
    EXPECT_NE(text.find("Kabel 10 m"), std::string::npos) << text;
    // Three pieces at 12,50 each give 37,50.
    EXPECT_NE(text.find("37,50"), std::string::npos) << text;
    EXPECT_EQ(Win().docVisType, ktabf2::doc_kind::kRechnungLief);
    PullDocument();
    EXPECT_EQ(qvx::LongField(Win().docRec.get(), k::ABFDocVisType), ktabf2::doc_kind::kRechnungLief)
        << "the kind comes back after the print";
    EXPECT_FALSE(Win().docStored) << "an information print stores nothing";
}

TEST_F(WindowPrint, TheMaterialListTakesTheComponentsAndAnEmptyDocumentIsRefused)
{
    newDocument(c::cmdDateiNeu_Auftrag);
    // Earlier messages are dropped so that the count of one below belongs to the refused print
    // alone.
    qvx::HeadlessMessages().reset();
    // The command returns 1 even though the print is refused, so the refusal shows only in the
    // message and the missing job title.
    ASSERT_EQ(command(c::cmdDateiDrucken_MatList), 1);
    EXPECT_EQ(qvx::fixture::ShownTexts().size(), 1u) << "the document is empty";
    EXPECT_TRUE(titles().empty());

    ktabf2::test::StoreArticle(window(), "SCHRANK", "Schaltschrank", Currency(300));
    ktabf2::test::StoreArticle(window(), "SCHRAUBE", "Schraube M6", Currency(1));
    CStueckliste bill;
    ASSERT_TRUE(bill.Init(window(), "SCHRANK"));
    qvx::RecordPtr line(CreateRecord(window(), nullptr, "*StckList"));
    SetFieldValue(line.get(), k::StckListNr, "SCHRANK");
    SetFieldValue(line.get(), k::StckListArtNr, "SCHRAUBE");
    qvx::SetMoneyField(line.get(), k::StckListMenge, Currency(4));
    SetFieldValue(line.get(), k::StckListMengeStr, "4");
    ASSERT_TRUE(bill.Add(line.get()));
    ASSERT_TRUE(bill.Save("SCHRANK"));

    // The answer is queued before the article is entered, because the entry itself raises the
    // question.
    qvx::HeadlessMessages().answer(IDYES);  // the bill of materials is loaded
    enter(0, k::ABFPosArtNr, "SCHRANK");
    // The bill's component now stands in row 1, below the cabinet in row 0.
    ASSERT_EQ(PosRowKind(1), ktabf2::pos_type::kStueckliste);
    // The quantity is changed after the component was loaded, so the list must carry it down: 2
    // times 4 gives 8.
    enter(0, k::ABFPosMengeStr, "2");
    qvx::ScriptDialog("PrintZeitList", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    ASSERT_EQ(command(c::cmdDateiDrucken_MatList), 1);
    const std::string text = printed();
    EXPECT_NE(text.find("Material-Liste"), std::string::npos) << text;
    // Matching number, name, quantity and unit as consecutive lines ties the 8 to the screw's row;
    // an 8 elsewhere on the page would not pass.
    EXPECT_NE(text.find("SCHRAUBE\nSchraube M6\n8\nStck\n"), std::string::npos)
        << "two cabinets of four screws: " << text;
}

}  // namespace
}  // namespace auftragdlg::window_print_test
