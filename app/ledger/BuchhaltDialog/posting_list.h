#pragma once
// The list of the postings made in the workspace since it opened ("Letzte
// Buchungen", newest first), the preview of one posting, and the two small
// dialogs of the posting step: the total tax of a posting ("NoSteuer") and
// a tax difference ("SteuerDiff").
//
// The list is one modeless dialog of the library, created hidden with the
// module; it keeps its place and visibility itself, which the last-posting
// memory stores. Every operation does nothing while it does not exist.
#include <string>
#include <vector>

#include "dlg/dlg.h"
#include "utils/currency.h"
#include "win/types.h"

namespace buchhalt {

// A window's place in screen coordinates.
struct WindowPlace {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

class PostingListWindow {
public:
    // Opens the list hidden on the main window; 1 also when it cannot be
    // opened (the list then stays away).
    int create(HWND mainWindow);
    void close();
    // Hidden: shown and registered with the host; shown: hidden.
    void toggle();
    void show();
    // Unchecks the menu command, unregisters and hides the list.
    void hide();
    bool exists() const { return dialog_ != nullptr; }
    bool isVisible() const { return dialog_ && visible_; }
    // False when the list does not exist.
    bool place(WindowPlace* place) const;
    // Nothing when the list does not exist or the left or right edge is 0.
    void move(const WindowPlace& place);
    // The posting as the first line.
    void add(DWORD postingNumber);
    HWND dialog() const { return dialog_; }
    // The posting numbers of the lines, first line first.
    std::vector<DWORD> postings() const;

private:
    static int onEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);

    HWND mainWindow_ = nullptr;
    HWND dialog_ = nullptr;
    bool visible_ = false;
    WindowPlace place_;
};

// The library's one list.
PostingListWindow& PostingList();

// The modal preview of one posting: header and lines.
void ShowPostingPreview(HWND mainWindow, DWORD postingNumber);
// "NoSteuer": the total tax of a posting for editing; 1 and the edited
// amount when confirmed, 0 when cancelled or not opened.
int EditTaxAmount(HWND mainWindow, Currency* amount);
// End codes of "SteuerDiff".
inline constexpr int kTaxDiffOk = 1;
inline constexpr int kTaxDiffCancel = 2;
inline constexpr int kTaxDiffDistribute = 3007;
// "SteuerDiff" for the difference: a large one offers only "Ok", a small
// one "&Verteilen" and "Abbrechen". The end code, 0 when not opened.
int ShowTaxDifference(HWND mainWindow, const Currency& difference, bool large);

}  // namespace buchhalt
