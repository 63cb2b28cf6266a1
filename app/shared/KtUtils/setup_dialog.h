#pragma once
// Program options: the two pages "Einstellungen" and "Farben und
// Schriftarten" in which a user sets how the suite behaves for him (Enter
// key, database protocol of the company, personal portal access, browse
// lists, euro symbol, title colours, memo font). The values are read from
// the settings store when the dialog opens and written back only on OK;
// cancelling leaves every stored value and colour as it was.
//
// Stored values: "ReturnAsTab" (the suite's own key), "Browser" with
// "FillMaximum", "Grid", "HotTracking", "LastSelection", the participant's
// "Profile" with "PersTicket", "EuroSymbol", "Memofont" and "MemofontLF",
// the company value "Profile\Protocol" ("1"/"0") and the control library's
// colours 132 and 133.
#include <optional>
#include <string>

#include "dlg/cdlg.h"
#include "rtf/logfont.h"
#include "win/types.h"

namespace ktutils {

// The memo font as the profile keeps it: face;tenths of a point;weight;
// italic;underline.
struct MemoFont {
    std::string face = "Arial";
    int pointTenths = 80;
    int weight = 400;
    int italic = 0;
    int underline = 0;
};
// Reads "Memofont"; nullopt when it lacks ";" or the four numbers.
std::optional<MemoFont> ParseMemoFont(const std::string& text);
std::string FormatMemoFont(const MemoFont& font);
// "Arial, 8 pt": the size in whole points, cut toward zero.
std::string MemoFontCaption(const MemoFont& font);

}  // namespace ktutils

// Runs the options for the main window: 0 when the dialog cannot be
// prepared (or the stored memo font is damaged, which is shown), else the
// dialog's result.
int SetupDlg(HWND mainWindow);

class CSetupDlg : public CMultiDlg {
public:
    explicit CSetupDlg(HWND mainWindow);

    // Opens the pages and reads the stored values; 0 when it cannot.
    int Init();
    int OnInitDialog() override;
    int OnClick(tagDLGEVENTPARAMS* params) override;
    int OnOk() override;

    int ChooseTheColor(WORD item);
    void SelectFont();
    void SetFontName();

private:
    void readValues();
    void showFillMaximum();
    void writeProtocol(bool on);
    void writePortalAccess(bool on);

    HWND mainWindow_;
    DWORD titleColor_;
    DWORD titleTextColor_;
    bool returnAsTab_ = true;
    ktutils::MemoFont memoFont_;
    qvx::LogFont memoLogFont_;
    bool protocol_ = false;
    LONG fillMaximum_ = 200;
    bool grid_ = true;
    bool hotTracking_ = false;
    bool lastSelection_ = false;
    bool persTicket_ = false;
    bool portal_ = false;  // the host offers its online services
    bool swiss_ = false;
};
