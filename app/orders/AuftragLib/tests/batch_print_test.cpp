// Batch printing of the print queue on a company made from the shipped
// SKR 03: which kinds the dialog counts and offers, the date range, the
// message when nothing matches, and which queued documents the batch
// prints, posts and takes out of the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/batch_print.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/print_queue.h"
#include "KtAbf2/tests/document_test.h"
#include "KtAbf2/tests/print_queue_support.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace batch_print_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;

// Both lists follow the order in which the dialog test writes its expected counts: offers, orders,
// delivery notes, invoices, collective invoices, credit notes. They are read with the same index,
// so an entry moved in one must move in the other.
constexpr WORD kBoxes[] = {t::itSdAngebote,   t::itSdAuftraege,       t::itSdLieferscheine,
                           t::itSdRechnungen, t::itSdSammelrechnungen, t::itSdGutschriften};
constexpr WORD kCounts[] = {t::itSdAnzahlAngebote,   t::itSdAnzahlAuftraege,         t::itSdAnzahlLieferscheine,
                            t::itSdAnzahlRechnungen, t::itSdAnzahlSammelrechnungen, t::itSdAnzahlGutschriften};

TEST(BatchSelection, KindsByBoxAndDatesInTheRange)
{
    // Indexed by document kind, with -1 for a kind that has no box. Kinds 3 and 5 share the
    // invoice box, and 4 and 6 the credit note box. If kCount grew, the entries not listed here
    // would be filled with 0 and not with -1, so a new kind needs its own entry.
    const int boxes[kind::kCount] = {auftraglib::kBatchOffers,      auftraglib::kBatchOrders,
                                     auftraglib::kBatchDeliveryNotes, auftraglib::kBatchInvoices,
                                     auftraglib::kBatchCreditNotes, auftraglib::kBatchInvoices,
                                     auftraglib::kBatchCreditNotes, -1,
                                     -1,                            auftraglib::kBatchCollective,
                                     -1,                            -1,
                                     -1,                            -1};
    for (LONG k = 0; k < kind::kCount; ++k) EXPECT_EQ(auftraglib::BatchBoxOfKind(k), boxes[k]) << "kind " << k;

    auftraglib::BatchSelection all;
    all.boxes.fill(true);
    const tagKDATE day{15, 3, 2026};
    // All boxes are ticked and the dates are open, so only the missing box can rule these kinds
    // out.
    for (LONG k : {kind::kProformarechnung, kind::kBarverkauf, kind::kSchlussrechnung, kind::kAkontoforderung})
        EXPECT_FALSE(auftraglib::BatchSelects(all, k, day)) << "never printed by the batch: kind " << k;

    struct Range {
        tagKDATE from, to;
        bool taken;
    } ranges[] = {
        {{}, {}, true},                      // both ends open
        {{15, 3, 2026}, {15, 3, 2026}, true},  // both ends belong to the range
        {{16, 3, 2026}, {}, false},
        {{}, {14, 3, 2026}, false},
    };
    // Each case works on a copy, so "all" keeps its open range for the check after the loop.
    for (const Range& r : ranges) {
        auftraglib::BatchSelection s = all;
        s.from = r.from;
        s.to = r.to;
        EXPECT_EQ(auftraglib::BatchSelects(s, kind::kRechnung, day), r.taken) << int(r.from.day) << "-" << int(r.to.day);
    }
    // A delivery note with invoice goes by the invoice box, so clearing that box must exclude it
    // although the others stay ticked.
    all.boxes[auftraglib::kBatchInvoices] = false;
    EXPECT_FALSE(auftraglib::BatchSelects(all, kind::kRechnungLief, day));
}

// Steps that note which documents they were given, by entry number.
struct Noted {
    std::vector<std::string> printed, posted;
};
// The steps are plain functions and cannot capture the fixture, so they reach its notes through
// this pointer. It is valid only between SetUp and TearDown.
Noted* g_noted = nullptr;

// Reports success without printing, so the batch goes on as after a real print and the test sees
// only which documents were chosen.
bool NotePrint(auftraglib::BatchRun& run)
{
    g_noted->printed.push_back(qvx::TextField(run.document, k::ABFDocErfNr));
    return true;
}
bool NotePost(auftraglib::BatchRun& run)
{
    g_noted->posted.push_back(qvx::TextField(run.document, k::ABFDocErfNr));
    return true;
}

// Runs the real batch and dialog against a test company, with the print and post steps replaced by
// the noting ones. Tests queue documents, script the dialog, call run and then compare the notes,
// the messages and the queue.
class BatchPrint : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        g_noted = &noted_;
    }
    void TearDown() override
    {
        g_noted = nullptr;
        DocumentTest::TearDown();
    }
    // A queued document of the kind, dated in March.
    LONG queued(LONG visType, LONG flags, const char* erfNr, int day = 10)
    {
        return ktabf2::test::StoreQueued(window(), documents(), visType, flags, erfNr,
                                         {static_cast<BYTE>(day), 3, static_cast<WORD>(year())});
    }
    std::vector<LONG> queue() { return ktabf2::test::QueuedIds(window()); }
    std::string date(int day, int month) { return qvx::FormatText("%02d.%02d.%d", day, month, year()); }
    // Runs the batch, answering the question to post; the texts of the
    // message boxes it showed.
    LONG run(int answer = IDYES)
    {
        // The answer has to be set before the batch starts, since the question comes up while it
        // runs. The texts are copied before the second reset clears them, which also keeps the
        // answer from reaching later message boxes.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(answer);
        const LONG result = auftraglib::RunStapeldruck(window(), {NotePrint, NotePost});
        shown_.clear();
        for (const auto& box : qvx::HeadlessMessages().shown()) shown_.push_back(box.text);
        qvx::HeadlessMessages().reset();
        return result;
    }
    std::vector<std::string> nothingFound() { return {auftraglib::Text(t::sStapelKeineDaten)}; }

    Noted noted_;
    std::vector<std::string> shown_;
};

// With nothing queued the boxes are disabled but still ticked, so OK goes through and it is the
// search that ends with the message and a result of 0.
TEST_F(BatchPrint, AnEmptyQueueDisablesEveryKindAndOkFindsNothing)
{
    qvx::ScriptDialog("StapelDruck", [&](qvx::DlgDriver& dlg) {
        for (WORD box : kBoxes) {
            EXPECT_FALSE(dlg.enabled(box)) << box;
            EXPECT_EQ(dlg.checked(box), 1) << box;
        }
        EXPECT_EQ(dlg.cellText(t::SDruckDatum, 0, t::SDruckDatum), "") << "from: open";
        tagKDATE today{};
        GetCurDate(&today);
        EXPECT_EQ(dlg.cellText(t::SDruckDatum, 1, t::SDruckDatum),
                  qvx::FormatText("%02d.%02d.%d", today.day, today.month, today.year))
            << "up to today";
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown_, nothingFound());
    EXPECT_TRUE(noted_.printed.empty());
}

// Counts go by box and not by kind: the invoice and the delivery note with invoice make 2, and the
// credit note and the reversal invoice make another 2. The pro forma invoice carries the order
// flag but does not count as an order, and the id without a document counts nowhere.
TEST_F(BatchPrint, TheDialogCountsQueuedDocumentsPerKind)
{
    queued(kind::kAngebot, flag::kAngebot, "A000001");
    queued(kind::kRechnung, flag::kRechnung | flag::kMitMengen, "R000001");
    queued(kind::kRechnungLief, flag::kRechnung | flag::kLieferschein | flag::kMitMengen, "R000002");
    queued(kind::kGutschrift, flag::kRechnung | flag::kStorno | flag::kMitMengen, "R000003");
    queued(kind::kStornorechnung, flag::kRechnung | flag::kStorno, "R000004");
    queued(kind::kSammelrechnung, flag::kRechnung | flag::kMitMengen, "R000005");
    queued(kind::kProformarechnung, flag::kAuftrag, "P000001");
    ASSERT_TRUE(ktabf2::QueueDocument(window(), 9999)) << "an id without document";
    // An empty text stands for no documents, and the loop below derives from it that the box must
    // be disabled.
    const char* expected[] = {"1", "", "", "2", "1", "2"};
    qvx::ScriptDialog("StapelDruck", [&](qvx::DlgDriver& dlg) {
        for (int box = 0; box < 6; ++box) {
            EXPECT_EQ(dlg.enabled(kBoxes[box]), *expected[box] != 0) << box;
            EXPECT_EQ(dlg.text(kCounts[box]), expected[box]) << box;
        }
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(noted_.printed.empty());
    // Seven documents and the id without one make 8. Even that id stays in the queue after a
    // cancel.
    EXPECT_EQ(queue().size(), 8u) << "a cancel changes nothing";
}

// The user's rights are cut down before the run. No dialog is scripted, because the batch must
// stop with its message before opening one.
TEST_F(BatchPrint, WithoutTheRightToPrintForGoodTheDialogDoesNotOpen)
{
    queued(kind::kRechnung, flag::kRechnung | flag::kMitMengen, "R000001");
    const DWORD editOnly = 1;
    ASSERT_TRUE(SetModuleRights(window(), 2, &editOnly));
    // Runs recorded earlier have to be cleared, or the check for no dialog below could fail
    // because of them.
    qvx::ClearHeadlessDialogRuns();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown_, std::vector<std::string>{auftraglib::Text(t::sStapelKeinRecht)});
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty());
    EXPECT_EQ(queue().size(), 1u);
}

// The documents are dated 10 and 12 March and the range covers April. Their boxes stay ticked, so
// the dates alone exclude them, and the message is the same as for an empty queue.
TEST_F(BatchPrint, ARangeThatExcludesEveryDocumentFindsNothingAndChangesNothing)
{
    queued(kind::kRechnung, flag::kRechnung | flag::kMitMengen, "R000001", 10);
    queued(kind::kLieferschein, flag::kLieferschein | flag::kMitMengen, "L000001", 12);
    qvx::ScriptDialog("StapelDruck", [&](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enterCell(t::SDruckDatum, 0, t::SDruckDatum, date(1, 4))) << dlg.error();
        EXPECT_TRUE(dlg.enterCell(t::SDruckDatum, 1, t::SDruckDatum, date(30, 4))) << dlg.error();
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown_, nothingFound());
    EXPECT_TRUE(noted_.printed.empty());
    EXPECT_EQ(queue().size(), 2u);
}

// Of the six documents only the delivery note has a ticked box. The offer stays because its box is
// cleared, the other four because the batch has no box for their kinds.
TEST_F(BatchPrint, OnlyTheSelectedKindsArePrintedAndPostedAndLeaveTheQueue)
{
    queued(kind::kLieferschein, flag::kLieferschein | flag::kMitMengen, "L000001");
    const LONG offer = queued(kind::kAngebot, flag::kAngebot, "A000001");
    // Filled in the order of queuing, since the comparison at the end also checks the order of the
    // ids left in the queue.
    std::vector<LONG> stay = {offer};
    stay.push_back(queued(kind::kProformarechnung, flag::kAuftrag, "P000001"));
    stay.push_back(queued(kind::kBarverkauf, flag::kRechnung | flag::kOhneOP, "*neu*"));
    stay.push_back(queued(kind::kSchlussrechnung, flag::kRechnung | flag::kMitMengen, "R000009"));
    stay.push_back(queued(kind::kAkontoforderung, 0, "K000001"));
    ASSERT_TRUE(ktabf2::QueueDocument(window(), 9999)) << "an id without document";
    qvx::ScriptDialog("StapelDruck", [&](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.setCheck(t::itSdAngebote, 0));
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(run(IDYES), 1);
    // The only message is the question to post, and answering yes is what lets the delivery note
    // reach the posting step as well.
    EXPECT_EQ(shown_, std::vector<std::string>{auftraglib::Text(t::sStapelBuchenFrage)}) << "asked once";
    EXPECT_EQ(noted_.printed, std::vector<std::string>{"L000001"});
    EXPECT_EQ(noted_.posted, std::vector<std::string>{"L000001"});
    // Five ids remain of the seven queued. Id 9999 goes although nothing was printed for it.
    EXPECT_EQ(queue(), stay) << "the delivery note and the id without document left the queue";
}

}  // namespace
}  // namespace batch_print_test
