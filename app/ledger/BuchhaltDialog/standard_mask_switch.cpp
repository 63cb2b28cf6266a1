// The hooks between the expert mask and the module entry.
#include "BuchhaltDialog/standard_mask_switch.h"

#include "host/window_services.h"

namespace buchhalt {

namespace {

// Forwards closing, opening and menu set-up of the standard mask to one registered set of
// callbacks; an empty callback is skipped, and opening then reports false.
constexpr UINT kCmdExpertMode = 1838;
constexpr UINT kCmdStandardMode = 1839;

// The static is built on first use, so hooks can be registered even during static initialisation.
StandardMaskHooks& hooks()
{
    static StandardMaskHooks h;
    return h;
}

}  // namespace

void SetStandardMaskHooks(StandardMaskHooks h) { hooks() = std::move(h); }

void CloseStandardMask(HWND mainWindow)
{
    if (hooks().close) hooks().close(mainWindow);
}

bool OpenStandardMask(HWND mainWindow) { return hooks().open && hooks().open(mainWindow); }

void InitLedgerMenu(HWND mainWindow, bool expert)
{
    if (hooks().initMenu) hooks().initMenu(mainWindow, expert);
    MenuCheckItem(mainWindow, kCmdExpertMode, expert);
    MenuCheckItem(mainWindow, kCmdStandardMode, !expert);
    MenuRedraw(mainWindow);
}

}  // namespace buchhalt
