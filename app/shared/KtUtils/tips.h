#pragma once
// Tip of the day: a window that shows one tip of the global table Tips at a
// time (title, text, source). The user steps on, restricts the tips to
// those about the program, starts again at the first and decides whether
// the window comes up at every start; where he stopped is kept per user in
// the profile ("Tips", "Nächster Tip", "Nur Programmtips"), written only
// when the window is closed with "Schließen".
#include "dlg/cdlg.h"
#include "win/types.h"
#include "wux/record_ptr.h"

// Shows the window: 1 without opening it when the tips are switched off and
// force is 0; 0 when the table or the dialog cannot be opened; else the
// dialog's result.
int ShowTips(HWND mainWindow, int force);

class CTipOfTheDayDlg : public CDlg {
public:
    CTipOfTheDayDlg(HWND mainWindow, tagWUXRECORD* tips, long counter, bool onlyProgramTips);

    int OnInitDialog() override;
    int OnClick(tagDLGEVENTPARAMS* params) override;
    int OnOk() override;

    long Counter() const { return counter_; }

private:
    // Steps to the next tip that passes the tests, wrapping once.
    void ShowNextTip();
    void ResetTips();
    bool passes();
    void showNothingFurther();

    HWND mainWindow_;
    tagWUXRECORD* tips_;
    long counter_;
    bool onlyProgramTips_;
    bool wrapped_ = false;
    long country_;
};
