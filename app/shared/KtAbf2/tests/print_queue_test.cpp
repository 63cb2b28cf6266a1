// The print queue and its editor "EditStapel" on a company made from the
// shipped SKR 03: the list shows the queued documents that exist, oldest
// first; "Löschen" takes exactly the selected ones out of the queue after
// the question and keeps the documents; "Nein" changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/print_queue.h"
#include "KtAbf2/tests/document_test.h"
#include "KtAbf2/tests/print_queue_support.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace print_queue_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;
namespace kind = ktabf2::doc_kind;

// Queues documents through the shared helper and drives the editor by script, so that a test can
// compare the rows shown, the messages and the queue itself.
class PrintQueue : public ktabf2::test::DocumentTest {
protected:
    // The day falls in March of the company's first fiscal year; the tests vary it to control the
    // order by date.
    LONG queued(LONG visType, const char* erfNr, int day)
    {
        return ktabf2::test::StoreQueued(window(), documents(), visType, 0, erfNr,
                                         {static_cast<BYTE>(day), 3, static_cast<WORD>(year())});
    }
    std::vector<LONG> queue() { return ktabf2::test::QueuedIds(window()); }
    // Looks the document up through the fixture's shared document record, whose former contents
    // are lost.
    bool exists(LONG id)
    {
        tagWUXRECORD* d = documents();
        ClearRecord(d);
        return ktabf2::FindDocument(d, id);
    }
    // Runs the editor: selects the rows, presses "Löschen" with the answer
    // given to the question, and returns the rows shown before and after.
    struct Run {
        std::vector<std::string> before, after;
        std::vector<qvx::ScriptedResponder::Shown> messages;
    };
    // Rows are chosen by their index in the list, counted from 0. The rows after the deletion are
    // read before the editor is closed, while the list still exists.
    Run edit(const std::vector<int>& selected, int answer)
    {
        Run run;
        qvx::ScriptDialog("EditStapel", [&](qvx::DlgDriver& dlg) {
            EXPECT_FALSE(dlg.visible(t::itStapelProjektListe));
            run.before = dlg.entries(t::itStapelListe);
            for (int row : selected) EXPECT_TRUE(dlg.toggleEntry(t::itStapelListe, row, true)) << dlg.error();
            // The question appears during the click on "Löschen", so its answer has to be laid
            // ready before that.
            qvx::DlgDriver::answer(answer);
            EXPECT_TRUE(dlg.click(t::itStapelLoeschen)) << dlg.error();
            run.after = dlg.entries(t::itStapelListe);
            run.messages = dlg.messages();
            EXPECT_TRUE(dlg.click(t::itStapelSchliessen));
            EXPECT_TRUE(dlg.ended());
        });
        EXPECT_EQ(EditDruckstapel(window()), 0);
        return run;
    }
    std::string question() { return ktabf2::Text(t::sStapelLoeschenFrage); }
};

TEST_F(PrintQueue, AQueueIsKeptOncePerDocument)
{
    const LONG id = queued(kind::kRechnung, "R000001", 2);
    EXPECT_TRUE(ktabf2::QueueDocument(window(), id)) << "queued twice";
    // Queueing the same document again succeeds but adds no second entry.
    EXPECT_EQ(queue(), std::vector<LONG>{id});
    EXPECT_TRUE(ktabf2::DequeueDocument(window(), id));
    EXPECT_TRUE(ktabf2::DequeueDocument(window(), id)) << "not queued is fine";
    EXPECT_TRUE(queue().empty());
}

TEST_F(PrintQueue, AnEmptyQueueShowsNothingAndDeletingWithoutSelectionChangesNothing)
{
    const Run run = edit({}, IDYES);
    EXPECT_TRUE(run.before.empty());
    EXPECT_TRUE(run.after.empty());
    // The question is asked even when no row is selected, so one message is expected here too.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, question()) << "only the question, no error";
    EXPECT_TRUE(queue().empty());
}

TEST_F(PrintQueue, TheListShowsQueuedDocumentsThatExistOldestFirst)
{
    // The later document is queued first, so a list in queue order would differ from the expected
    // one by date.
    const LONG invoice = queued(kind::kRechnung, "R000007", 9);
    const LONG offer = queued(kind::kAngebot, "A000003", 4);
    // The sum lies above both ids, so it matches neither document. The queue accepts it, and the
    // editor has to leave it out.
    ASSERT_TRUE(ktabf2::QueueDocument(window(), invoice + offer + 100)) << "an id without document";
    const Run run = edit({}, IDNO);
    // The qualified name is needed because the local variable already hides the fixture's year()
    // within its own initializer.
    const std::string year = std::to_string(PrintQueue::year());
    EXPECT_EQ(run.before, (std::vector<std::string>{"Angebot\tA000003\t04.03." + year + "\tD10000\tHuber",
                                                    "Rechnung\tR000007\t09.03." + year + "\tD10000\tHuber"}));
}

TEST_F(PrintQueue, DeletingTakesExactlyTheSelectedDocumentsOutOfTheQueue)
{
    const LONG first = queued(kind::kLieferschein, "L000001", 1);
    const LONG second = queued(kind::kRechnung, "R000001", 2);
    const LONG third = queued(kind::kGutschrift, "R000002", 3);

    // The first and last rows are chosen and the middle one is left, so removing the wrong row
    // after the list has shifted would be noticed.
    const Run no = edit({0, 2}, IDNO);
    EXPECT_EQ(no.after, no.before) << "Nein keeps the list";
    EXPECT_EQ(queue(), (std::vector<LONG>{first, second, third})) << "and the queue";

    // The refused run left all three entries in place, so the same indices mean the same documents
    // again.
    const Run yes = edit({0, 2}, IDYES);
    ASSERT_EQ(yes.before.size(), 3u);
    EXPECT_EQ(yes.after, std::vector<std::string>{yes.before[1]});
    EXPECT_EQ(yes.messages.size(), 1u) << "no error after the question";
    EXPECT_EQ(queue(), std::vector<LONG>{second});
    // Leaving the queue must not delete anything, so the two removed documents are looked up as
    // well as the one that stayed.
    for (LONG id : {first, second, third}) EXPECT_TRUE(exists(id)) << "documents stay: " << id;
}

}  // namespace
}  // namespace print_queue_test
