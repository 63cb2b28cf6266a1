// Printing documents by mode on a company made from the shipped SKR 03: the
// final print of a new invoice (numbered, printed to PDF, marked, offered
// for posting, recorded in the correspondence), a numbered invoice kept as
// it is, info prints and copies that change nothing, a delivery note, an
// invoice with its delivery note in one job, a document of text rows only,
// the transfer form after a cancelled print and the card approval of a
// web-shop order whose cancel stops the final print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "testing/pdf_text.h"
#include "ids/AuftragLib.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"

namespace print_modes_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
using ktabf2::test::kCustomer;

// Runs PrintDocument or PrintDocumentEx on documents made by makeDocument and checks what each
// mode leaves behind. The calls work on the record behind documents(), while the helpers read the
// stored document, the correspondence, the boxes shown and the recorded pages afterwards, so a
// test sees what was saved and not what the call held in memory. Answers to boxes and scripts for
// dialogs are registered before the print that needs them, because the print runs through to its
// end in one call. A result of 1 means that the document was printed, 0 that the print was
// cancelled or stopped.
class PrintModes : public printmode::test::PrintModeTest {
protected:
    // The document as stored.
    qvx::RecordPtr stored(LONG id) { return document(id); }
    // Read from the stored record on each call, so the result follows what the print has saved so
    // far.
    bool printedMark(LONG id) { return qvx::LongField(stored(id).get(), k::ABFDocOptGedruckt) != 0; }
    LONG posting(LONG id) { return qvx::LongField(stored(id).get(), k::ABFDocBuchungsNr); }
    // Holds ktabf2::kErfNrNeu until the document is numbered, which is how the tests recognise a
    // print that took no number.
    std::string number(LONG id) { return qvx::TextField(stored(id).get(), k::ABFDocErfNr); }
    // The correspondence of the account: "<source> <short name>" a row.
    std::vector<std::string> correspondence(const char* account = kCustomer)
    {
        // A new list for each call, so rows recorded by the latest print are included.
        CKorresListe list(window());
        EXPECT_TRUE(list.InitListe(account, nullptr));
        std::vector<std::string> rows;
        for (const auto& e : list.current) rows.push_back(std::to_string(e.source) + " " + e.shortName);
        return rows;
    }
    // The texts of the message boxes shown.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
        return texts;
    }
    // The first headers printed in the last job (one per document kind).
    static int documentsInJob()
    {
        // Counts the pages of the last job that carry block 1; a page without that block adds
        // nothing. It can't tell how many jobs ran, so a test about jobs also compares the jobs
        // counter.
        int headers = 0;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) headers += page.hasBlock(1);
        return headers;
    }
};

TEST_F(PrintModes, TheFinalPrintOfANewInvoiceNumbersPrintsMarksAndRecordsIt)
{
    ktutils::test::PicturedPrint pdf("rechnung_endgueltig", "auftraglib");
    const LONG id = makeDocument(kind::kRechnung);
    ASSERT_EQ(number(id), ktabf2::kErfNrNeu);
    // Declines the posting question. This separates the two effects of a final print: the printed
    // mark is set although the posting number stays 0.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);

    EXPECT_EQ(number(id), "R000001");
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Vorgang R000001 buchen?\n\n(Bitte bestätigen Sie erst mit Ja, wenn der Ausdruck "
                              "erfolgreich war.)"}));
    EXPECT_TRUE(printedMark(id));
    EXPECT_EQ(posting(id), 0) << "declined: printed, not posted";
    EXPECT_EQ(correspondence(), (std::vector<std::string>{"6 R000001"}));

    const std::string text = qvx::testing::PdfText(ktutils::test::PicturePath("rechnung_endgueltig.pdf", "auftraglib"));
    ASSERT_FALSE(text.empty()) << "pdftotext";
    // 19 % of 37,50 is 7,125, rounded to 7,13, which gives the total of 44,63.
    for (const char* part : {"R000001", "Kabel 10 m", "37,50", "19,00 %", "7,13", "44,63", "Zahlbar"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(PrintModes, ANumberedInvoiceKeepsItsNumber)
{
    const LONG id = makeDocument(kind::kRechnung);
    // Numbers the invoice ahead of the print, so that the print meets a document that already has
    // R000001.
    ASSERT_EQ(SetRechnungNr(window(), documents()), 1);
    ASSERT_EQ(number(id), "R000001");
    load(id);
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);
    EXPECT_EQ(number(id), "R000001");
    // The counter holds the next free number. R000002 shows that one number was used; a second one
    // taken by the print would have moved it on.
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000002");
    EXPECT_TRUE(printedMark(id));
}

TEST_F(PrintModes, InfoPrintsAndCopiesChangeNothing)
{
    // Both cases print with the third argument 1, not final; the copy argument alone decides which
    // mark appears on the page.
    const struct {
        int copy;
        const char* mark;
    } cases[] = {{0, "Info-Druck"}, {1, "Abschrift"}};
    for (const auto& c : cases) {
        // A new invoice for each case, so the second result can't come from the first print.
        const LONG id = makeDocument(kind::kRechnung);
        EXPECT_EQ(PrintDocumentEx(window(), documents(), 1, 0, c.copy), 1) << c.mark;
        EXPECT_NE(ledger::test::RecordedPageTexts().front().find(c.mark), std::string::npos) << c.mark;
        EXPECT_EQ(number(id), ktabf2::kErfNrNeu) << c.mark;
        EXPECT_FALSE(printedMark(id)) << c.mark;
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(correspondence().empty());
}

TEST_F(PrintModes, AFinalDeliveryNoteIsRecordedButNeitherMarkedNorOfferedForPosting)
{
    const LONG id = makeDocument(kind::kLieferschein);
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);
    EXPECT_FALSE(printedMark(id));
    EXPECT_TRUE(messages().empty());
    // Built from the stored number, so the check doesn't depend on which number the delivery note
    // has. Source 9 stands here where the invoice has 6.
    EXPECT_EQ(correspondence(), (std::vector<std::string>{"9 " + number(id)}));
}

TEST_F(PrintModes, AnInvoiceWithDeliveryNotePrintsBothInOneJobOnlyWhenFinal)
{
    // The flag is on for both cases, which leaves the final or non-final print as the one
    // difference between one document and two.
    orderConstants([](tagWUXRECORD* c) { setFlag(c, k::FKAbfOptImmerLS, true); });
    const struct {
        int nonFinal;
        int documents;
    } cases[] = {{1, 1}, {0, 2}};
    for (const auto& c : cases) {
        makeDocument(kind::kRechnungLief);
        // The counter runs on across prints, so it is noted first and the difference compared. One
        // more job with two headers proves that both documents share a job.
        const int jobs = qvx::forms::DefaultRecordingOutput().jobs;
        // The final print alone asks about posting; an answer queued for the other case would be
        // left over for a later box.
        if (!c.nonFinal) qvx::HeadlessMessages().answer(IDNO);
        EXPECT_EQ(PrintDocument(window(), documents(), c.nonFinal, 0), 1);
        EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, jobs + 1) << c.nonFinal;
        EXPECT_EQ(documentsInJob(), c.documents) << c.nonFinal;
    }
}

TEST_F(PrintModes, ADocumentOfTextRowsOnlyIsMarkedButNotOfferedForPosting)
{
    const LONG id = makeDocument(kind::kRechnung, kCustomer, {0});
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);
    EXPECT_TRUE(printedMark(id));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(posting(id), 0);
}

TEST_F(PrintModes, TheTransferFormFollowsEvenACancelledInvoicePrint)
{
    useTransferForms();
    const LONG id = makeDocument(kind::kRechnung);
    // Makes the recording output report a cancelled print, which PrintDocument passes on as 0.
    qvx::forms::DefaultRecordingOutput().result = 0;
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Vorgang R000001", "Überweisung"}));
    // Numbering comes before printing, so a cancel at the printer doesn't take the number back,
    // unlike the mark and the correspondence, which follow a successful print.
    EXPECT_EQ(number(id), "R000001") << "the number given before the print stays";
    EXPECT_FALSE(printedMark(id));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(correspondence().empty());
}

TEST_F(PrintModes, ACancelledCardApprovalStopsTheFinalPrintOfAWebShopOrder)
{
    const LONG id = makeDocument(kind::kRechnung);
    // Web-shop orders arrive paid by card.
    const BOOL on = TRUE;
    SetFieldValue(documents(), k::ABFDocWebShop, &on);
    SetFieldValue(documents(), k::ABFDocKredKte, "4111111111111234");
    qvx::ScriptDialog("InputKreditGenNr", [](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.focused(), t::itKgnNummer);
        EXPECT_TRUE(dlg.enter(t::itKgnNummer, "GEN-1"));
        // Cancelled after a number was typed, to show that the entry alone doesn't let the print
        // go on.
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 0);
    // The approval is asked before the invoice is numbered, so this cancel uses up no number,
    // whereas a cancelled print does.
    EXPECT_EQ(number(id), ktabf2::kErfNrNeu);
    EXPECT_FALSE(printedMark(id));
    EXPECT_TRUE(titles().empty()) << "nothing printed";

    // The same document is printed again; the dialog opens a second time and needs its own script.
    qvx::ScriptDialog("InputKreditGenNr", [](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enter(t::itKgnNummer, "GEN-48213"));
        ktutils::test::Picture(dlg.window(), "kreditkartenzahlung.png", "auftraglib");
        EXPECT_TRUE(dlg.ok());
    });
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);
    qvx::RecordPtr d = stored(id);
    EXPECT_EQ(qvx::TextField(d.get(), k::ABFDocOPRefNr), "GEN-48213");
    // Of the 16 digits the first twelve become asterisks and the last four, 1234, stay readable.
    EXPECT_EQ(qvx::TextField(d.get(), k::ABFDocKredKte), "************1234") << "kept masked";
    EXPECT_TRUE(printedMark(id));
}

}  // namespace
}  // namespace print_modes_test
