/*
 * Exercises the progress window in its handle form and as a dialog class, and the nested wait
 * cursor, without a display. A process-wide recorder takes the place of the screen: it notes
 * titles, texts and positions and can be told beforehand at which step the user cancels. Code
 * under test learns of a cancel from the result of its next update or by asking, and has to stop
 * by itself.
 */
#include <gtest/gtest.h>

#include "utils/progress.h"
#include "win/module.h"

using namespace qvx;

// Resets on both sides, so that neither a scripted cancel nor recorded windows pass from one test
// to the next.
class ProgressWindows : public ::testing::Test {
protected:
    void SetUp() override { HeadlessProgress().reset(); }
    void TearDown() override { HeadlessProgress().reset(); }
};

TEST_F(ProgressWindows, ScriptedCancelStopsTheRunAtTheNthStep)
{
    HeadlessProgress().cancelAfter(3);
    HDLGCOMP comp = DlgCompOpen(nullptr, 3, "Konsistenzprüfung", 0, 10);
    ASSERT_NE(comp, nullptr);
    int done = 0;
    for (long i = 1; i <= 10; ++i) {
        // The third update is the one refused, so the loop ends before done is raised again and
        // two rounds count as finished. The refused position is still recorded, which is why
        // lastPos is 3 below.
        if (!DlgCompUpdate(comp, i)) break;
        ++done;
    }
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(DlgCompUpdateText(comp, "weiter"));  // stays cancelled
    EXPECT_TRUE(DlgCompClose(comp));
    // After closing, a second close or a further update reports failure instead of acting on the
    // window.
    EXPECT_FALSE(DlgCompClose(comp));
    EXPECT_FALSE(DlgCompUpdate(comp, 1));

    auto shown = HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Konsistenzprüfung");
    EXPECT_EQ(shown[0].kind, 3);
    EXPECT_EQ(shown[0].upper, 10);
    EXPECT_EQ(shown[0].lastPos, 3);
    EXPECT_TRUE(shown[0].cancelled);
    EXPECT_TRUE(shown[0].closed);
}

TEST_F(ProgressWindows, UnscriptedWindowRunsToTheEndAndRecordsSections)
{
    HDLGCOMP comp = DlgCompOpen(nullptr, 2, "Reorganisation", 0, 5);
    EXPECT_TRUE(DlgCompUpdateText(comp, "Tabelle sArtikel"));
    // Runs past the upper end of 5 on purpose; going beyond the range is not a cancel.
    for (long i = 0; i <= 7; ++i) EXPECT_TRUE(DlgCompUpdate(comp, i));
    // Starts a new section in the same window: title and upper end are replaced and the position
    // returns to 0, while the texts recorded before are kept.
    EXPECT_TRUE(DlgCompReset(comp, "Abschnitt 2", 100));
    EXPECT_TRUE(DlgCompUpdateText(comp, "Tabelle sPersKto"));
    DlgCompClose(comp);

    auto shown = HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].cancelled);
    EXPECT_EQ(shown[0].title, "Abschnitt 2");
    EXPECT_EQ(shown[0].upper, 100);
    EXPECT_EQ(shown[0].lastPos, 0);
    EXPECT_EQ(shown[0].texts, (std::vector<std::string>{"Tabelle sArtikel", "Tabelle sPersKto"}));
    // Eight position updates for 0 to 7, two texts and one reset.
    EXPECT_EQ(shown[0].steps, 11);
}

TEST_F(ProgressWindows, ProgressDialogClassPositionsAndCancel)
{
    HINSTANCE inst = ModuleRegister("ProgressTestModule");
    ModuleAddString(inst, 9420, "Formular wird gedruckt...");
    CProgressDlg dlg(9420, inst);
    EXPECT_FALSE(dlg.CheckCancelButton());  // not open yet
    HeadlessProgress().cancelAfter(4);
    ASSERT_TRUE(dlg.Create(nullptr, FALSE));
    EXPECT_FALSE(dlg.Create());
    dlg.SetRange(0, 4);

    struct Step {
        int (CProgressDlg::*op)(int);
        int arg;
        int before, after;
        bool cancelled;
    } steps[] = {
        {&CProgressDlg::OffsetPos, 1, 0, 1, false},
        {&CProgressDlg::SetStep, 2, 1, 1, false},  // changes nothing shown
        {&CProgressDlg::OffsetPos, 2, 1, 3, false},
        {&CProgressDlg::SetPos, 9, 3, 4, true},     // clamped to the range
    };
    for (auto& s : steps) {
        // The position calls return the position held before, whereas SetStep returns the previous
        // step width, which is 1 at the start.
        EXPECT_EQ((dlg.*s.op)(s.arg), s.op == &CProgressDlg::SetStep ? 1 : s.before);
        EXPECT_EQ(dlg.GetPos(), s.after);
        EXPECT_EQ(dlg.CheckCancelButton() != 0, s.cancelled);
    }
    // The step width is 2 by now. From 4 that leads to 6, and with the range 0 to 4 the count goes
    // on from 4 to 0 and then 1.
    EXPECT_EQ(dlg.StepIt(), 4);
    EXPECT_EQ(dlg.GetPos(), 1);  // past the upper end it wraps to the start
    dlg.DestroyWindow();

    auto shown = HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Formular wird gedruckt...");
    EXPECT_TRUE(shown[0].closed);
}

TEST_F(ProgressWindows, WaitCursorNests)
{
    ASSERT_EQ(mouseWaitDepth(), 0);
    MouseWait();
    MouseWait();
    EXPECT_TRUE(HeadlessProgress().waitCursor());
    MouseNormal();
    EXPECT_TRUE(HeadlessProgress().waitCursor());
    MouseNormal();
    EXPECT_FALSE(HeadlessProgress().waitCursor());
    // If the depth fell to -1 here, the next MouseWait would just bring it back to 0 and the wait
    // cursor would not show.
    MouseNormal();  // one too many does nothing
    EXPECT_EQ(mouseWaitDepth(), 0);
    MouseWait();
    EXPECT_TRUE(HeadlessProgress().waitCursor());
    MouseNormal();
}
