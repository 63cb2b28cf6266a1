// The invoice-out journal through its dialog on posted invoices: a
// confirmed final print marks its rows and documents, keeps their pages and
// moves the next page on; Cancel at the confirmation leaves every table of
// the company as it was; the info print says "Info-Druck" and marks
// nothing; the entered first page against the constants; the reset needs
// its rights and two confirmations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/queries.h"
#include "AuftragReport/tests/journal_test.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtUtils/tests/euro_support.h"
#include "db/backend.h"
#include "db/schema.h"
#include "db/workspace.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragReport.h"

namespace ordrep_invoice_journal {
namespace {

namespace r = ids::AuftragReport;
using Row = auftragreport::test::JournalTest::JournalRowState;

class InvoiceJournal : public auftragreport::test::JournalTest {
public:
    using JournalTest::documents;
    using JournalTest::window;

protected:
    // Runs the command: the dialog shows the next page, takes `page` when
    // given and ends with the button; the boxes are answered in order.
    LONG run(WORD button, const char* page = nullptr, std::vector<int> answers = {})
    {
        qvx::ScriptDialog("RABuch", [=, this](qvx::DlgDriver& dlg) {
            shownPage_ = dlg.text(r::itRaSeite);
            if (page) {
                EXPECT_TRUE(dlg.enter(r::itRaSeite, page));
            }
            EXPECT_TRUE(button == IDOK ? dlg.ok() : dlg.click(button)) << dlg.error();
        });
        for (int a : answers) qvx::HeadlessMessages().answer(a);
        return RABuchCommand(window());
    }
    std::string printedText() const
    {
        std::string text;
        for (const auto& page : printedPages()) text += page.allText() + "\n";
        return text;
    }
    // The company's tables as text, for comparing before and after.
    std::string content()
    {
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        return ktutils::test::CompanyContent(window(), std::string(tmp && *tmp ? tmp : "/tmp") + "/journal-content.txt");
    }

    std::string shownPage_;
};

TEST_F(InvoiceJournal, ConfirmedFinalPrintMarksItsRowsAndGoesOnOnTheNextPage)
{
    const std::string first = postedInvoice(2), second = postedInvoice(3);
    EXPECT_EQ(run(IDOK, nullptr, {IDOK}), 1);
    EXPECT_EQ(shownPage_, "1");
    EXPECT_EQ(shown(), std::vector<std::string>{"Ausdruck in Ordnung ?"});
    EXPECT_EQ(journalRows(), (std::vector<Row>{{first, true, 1, true}, {second, true, 1, true}}));
    EXPECT_EQ(storedNextPage(), 2);
    const std::string text = printedText();
    EXPECT_NE(text.find(first), std::string::npos) << text;
    EXPECT_NE(text.find(second), std::string::npos) << text;
    EXPECT_EQ(text.find("Info-Druck"), std::string::npos) << text;

    // Nothing is left to print; a later invoice starts on the next page.
    EXPECT_EQ(run(IDOK), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Keine Rechnungen im Rechnungsausgangsbuch vorhanden!"});
    const std::string third = postedInvoice(1);
    EXPECT_EQ(run(IDOK, nullptr, {IDOK}), 1);
    EXPECT_EQ(shownPage_, "2");
    EXPECT_EQ(journalRows().back(), (Row{third, true, 2, true}));
    EXPECT_EQ(storedNextPage(), 3);
}

TEST_F(InvoiceJournal, CancelAtTheConfirmationLeavesTheCompanyAsItWas)
{
    postedInvoice(2);
    postedCreditNote(1);
    const std::string before = content();
    EXPECT_EQ(run(IDOK, nullptr, {IDCANCEL}), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Ausdruck in Ordnung ?"});
    EXPECT_EQ(content(), before);
    EXPECT_EQ(auftragreport::NextJournalPage(window()), 1) << "the constants held in memory are read again";
}

TEST_F(InvoiceJournal, InfoPrintSaysInfoDruckAndMarksNothing)
{
    const std::string number = postedInvoice(2);
    const std::string before = content();
    ktabf2::test::PrintedText pdf("rechnungsausgangsbuch-info", "auftragreport");
    EXPECT_EQ(run(r::itRaInfodruck), 1);
    EXPECT_EQ(pdf.jobs, 1);
    EXPECT_NE(pdf.text.find("Info-Druck"), std::string::npos) << pdf.text;
    EXPECT_NE(pdf.text.find(number), std::string::npos) << pdf.text;
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(content(), before);
}

// An invoice of three tax rates: the info print shows a line per rate in
// both currencies, and the lines are those the final print shows of the row.
TEST_F(InvoiceJournal, AnInvoiceOfThreeRatesPrintsTheSameLinesInfoAndFinal)
{
    // Two further articles of other tax keys than the cable's.
    auto storeArticle = [&](const char* number, const char* name, int price, LONG key) {
        ktabf2::test::StoreArticle(window(), number, name, Currency(price), 0,
                                   [key](tagWUXRECORD* a) { SetFieldValue(a, ids::KtrWin::ArtUstSatz, &key); });
    };
    ASSERT_NO_FATAL_FAILURE(storeArticle("BUCH-1", "Buch", 8, 2));
    ASSERT_NO_FATAL_FAILURE(storeArticle("LAMPE-1", "Lampe", 10, 3));
    // An order of the three articles and its invoice of the three positions.
    tagKDATE date = day(1);
    LONG ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        Doc d = records();
        ASSERT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(),
                                 i ? ktabf2::doc_kind::kRechnung : ktabf2::doc_kind::kAuftrag, ids[0],
                                 ktabf2::test::kCustomer, &date, 1, &d.handle));
        tagCY two = Currency(2).Cy(), three = Currency(3).Cy();
        ASSERT_TRUE(ABFDocAddPosition(d.handle, i ? 1 : 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                      nullptr, nullptr, i ? nullptr : &two, 0, nullptr));
        ASSERT_TRUE(ABFDocAddPosition(d.handle, i ? 2 : 0, ktabf2::pos_type::kNormal, nullptr, "BUCH-1", nullptr,
                                      nullptr, i ? nullptr : &three, 0, nullptr));
        tagCY one = Currency(1).Cy();
        ASSERT_TRUE(ABFDocAddPosition(d.handle, i ? 3 : 0, ktabf2::pos_type::kNormal, nullptr, "LAMPE-1", nullptr,
                                      nullptr, i ? nullptr : &one, 0, nullptr));
        ASSERT_NE(commit(d, &ids[i]), "");
    }
    const LONG id = ids[1];
    ASSERT_TRUE(ktabf2::FindDocument(documents(), id));
    ASSERT_EQ(SetRechnungNr(window(), documents()), 1);
    ASSERT_TRUE(ktabf2::FindDocument(documents(), id));
    ASSERT_EQ(BuchSingleDoc(window(), documents(), nullptr), 1);

    // The printed lines that hold an amount, in order.
    auto amountLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
            next = std::min(text.find('\n', at), text.size());
            line = text.substr(at, next - at);
            if (line.find(',') != std::string::npos && line.find("Info-Druck") == std::string::npos)
                lines.push_back(line);
        }
        return lines;
    };
    ktabf2::test::PrintedText info("rechnungsausgangsbuch-drei-saetze", "auftragreport");
    EXPECT_EQ(run(r::itRaInfodruck), 1);
    EXPECT_NE(info.text.find("25,00"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("24,00"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("10,00"), std::string::npos) << info.text;
    const std::vector<std::string> shownInfo = amountLines(printedText());
    EXPECT_EQ(run(IDOK, nullptr, {IDOK}), 1);
    EXPECT_EQ(amountLines(printedText()), shownInfo);
}

// A company file of a version whose print index ended before the document
// id: the journal's first opening of the table makes the index anew, and
// the unprinted rows are then read in print order without a sort of their
// own; the journal prints them in that order.
TEST_F(InvoiceJournal, AnOlderFilesPrintIndexEndsWithTheDocumentIdOnceOpened)
{
    const std::string first = postedInvoice(2), second = postedInvoice(3);
    qvx::db::Workspace* ws = qvx::db::workspaceOf(window());
    ASSERT_NE(ws, nullptr);
    std::shared_ptr<qvx::db::SqlBackend> company = qvx::db::companyOf(*ws);
    auto printIndex = [&] {
        auto s = company->prepareStatement("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = "
                                           "'RABuch' AND sql LIKE '%RASeitenNr%'");
        return s->step() ? std::make_pair(s->column(0).text(), s->column(1).text())
                         : std::make_pair(std::string(), std::string());
    };
    const std::string name = printIndex().first;
    ASSERT_FALSE(name.empty());
    company->exec("DROP INDEX \"" + name + "\"");
    company->exec("CREATE INDEX \"" + name + "\" ON \"RABuch\" (\"RADocOptGedruckt\", \"RASeitenNr\", \"RADocErfNr\")");
    qvx::db::forgetTable(*company, "main", "RABuch");  // as a program that opens the file the first time

    ktabf2::test::PrintedText pdf("rechnungsausgangsbuch-alt", "auftragreport");
    EXPECT_EQ(run(r::itRaInfodruck), 1);
    EXPECT_LT(pdf.text.find(first), pdf.text.find(second)) << pdf.text;
    EXPECT_NE(printIndex().second.find("\"RADocErfNr\", \"RADocId\")"), std::string::npos) << printIndex().second;
    const qvx::JetTranslation t = company->translate(auftragreport::sql::kRABuchUngedruckt.text, {});
    ASSERT_EQ(t.statements.size(), 1u);
    std::string plan;
    for (auto s = company->prepareStatement("EXPLAIN QUERY PLAN " + t.statements.front()); s->step();)
        plan += s->column(3).text() + "\n";
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_NE(plan.find(name), std::string::npos) << plan;
}

// An invoice whose posting is taken back while the question waits (its
// journal row goes) makes the run refuse its marks as a whole.
TEST_F(InvoiceJournal, ARowChangedDuringTheQuestionRefusesTheMarks)
{
    const std::string first = postedInvoice(2), second = postedInvoice(3);
    struct Reversing : qvx::MessagePresenter {
        InvoiceJournal* test = nullptr;
        std::string number;
        std::vector<std::string> texts;
        int show(const qvx::MessageBoxRequest& request) override
        {
            texts.push_back(request.text);
            if (texts.size() == 1) {
                EXPECT_TRUE(ktabf2::FindDocumentByErfNr(test->documents(), number));
                EXPECT_EQ(UnBuchSingleDoc(test->window(), test->documents()), 1);
            }
            return IDOK;
        }
    } presenter;
    presenter.test = this;
    presenter.number = second;
    qvx::ScriptDialog("RABuch", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.ok()); });
    qvx::SetMessagePresenter(&presenter);
    const LONG result = RABuchCommand(window());
    qvx::SetMessagePresenter(nullptr);
    EXPECT_EQ(result, 0);
    ASSERT_GE(presenter.texts.size(), 2u);  // the reversal may ask its own question
    EXPECT_NE(presenter.texts.back().find("von einem anderen Arbeitsplatz"), std::string::npos)
        << presenter.texts.back();
    EXPECT_EQ(journalRows(), (std::vector<Row>{{first, false, 0, false}}));
    EXPECT_EQ(storedNextPage(), 1);
}

// The first page of a final print: the entered number, or the constants'
// one (1) when the user answers No; 0 counts as 1.
TEST_F(InvoiceJournal, TheEnteredFirstPageAgainstTheConstants)
{
    const struct {
        const char* entered;
        int answer;
        LONG page;
    } cases[] = {{"5", IDYES, 5}, {"5", IDNO, 1}, {"0", IDYES, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " " + std::to_string(c.answer));
        const std::string number = postedInvoice(1);
        EXPECT_EQ(run(IDOK, c.entered, {c.answer, IDOK}), 1);
        EXPECT_EQ(shown().front(), "Die eingegebene erste Seitennummer(" + std::string(c.entered) +
                                       ") unterscheidet sich von\n der in den Abf-Konstanten eingestellten "
                                       "Seitennummer (1).\n\nSoll die eingegebene erste Seitennummer benutzt werden ?");
        EXPECT_EQ(journalRows().back(), (Row{number, true, c.page, true}));
        EXPECT_EQ(storedNextPage(), c.page + 1);
        // Back to page 1 for the next case.
        qvx::HeadlessMessages().answer(IDOK);
        qvx::HeadlessMessages().answer(IDOK);
        ASSERT_TRUE(auftragreport::ResetInvoiceJournal(window()));
        shown();
    }
}

TEST_F(InvoiceJournal, ResetNeedsItsRightsAndTwoConfirmations)
{
    const std::string number = postedInvoice(2);
    ASSERT_EQ(run(IDOK, nullptr, {IDOK}), 1);
    shown();
    const std::vector<Row> printed{{number, true, 1, true}};

    const DWORD journalOnly = 1 | 2 | 8;
    ASSERT_TRUE(SetModuleRights(window(), 2, &journalOnly));
    EXPECT_FALSE(auftragreport::ResetInvoiceJournal(window()));
    EXPECT_EQ(shown(), std::vector<std::string>{"Sie haben kein Recht, das Rechnungsausgangsbuch zurückzusetzen."});
    const DWORD all = 0xffffffff;
    ASSERT_TRUE(SetModuleRights(window(), 2, &all));

    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_FALSE(auftragreport::ResetInvoiceJournal(window()));
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(journalRows(), printed);

    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_TRUE(auftragreport::ResetInvoiceJournal(window()));
    EXPECT_EQ(shown().back(), "Rechnungsausgangsbuch zurückgesetzt");
    EXPECT_EQ(journalRows(), (std::vector<Row>{{number, false, 0, false}}));
    EXPECT_EQ(storedNextPage(), 1);
    EXPECT_EQ(auftragreport::NextJournalPage(window()), 1);
}

}  // namespace
}  // namespace ordrep_invoice_journal
