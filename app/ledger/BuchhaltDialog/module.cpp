// The exports of BuchhaltDialog that the host, the command maps and the task
// trees of Zavi name: the module entry of the posting workspace, the mode
// commands and the toolbar commands of the Edit menu.
#include "BuchhaltDialog/module.h"

#include <cstdio>

#include "BuchhaltDialog/expert_entry.h"
#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/posting_list.h"
#include "BuchhaltDialog/standard_mask.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/balance_lines.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtMain1/dunning_levels.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace z = ids::Zavi;

constexpr char kLibrary[] = "BuchhaltDialog";
constexpr char kExpertMode[] = "FibuExpertModus";
// The accelerators of the standard mask while it is the main dialog.
constexpr int kMaskAccelerators = ids::BuchhaltDialog::cmdBuchen;

using Entry = ktutils::Entry<kLibrary>;

bool expertMode(HWND mainWindow)
{
    BOOL on = FALSE;
    return RegistryGetValue(mainWindow, ktutils::kProfileKey, kExpertMode, &on, QVT_BOOL, 0) && on;
}

void setExpertMode(HWND mainWindow, bool on)
{
    const BOOL value = on;
    RegistrySetValue(mainWindow, ktutils::kProfileKey, kExpertMode, &value, QVT_BOOL, 0);
}

// The task tree: the reduced trees of the office and start editions first,
// then the Austrian one, else the full tree.
LONG queryToDo(HWND mainWindow, char* buffer)
{
    const LONG variant = KtGetAppType(mainWindow);
    const char* name = "FIBU";
    if (variant == ktutils::kVariantOffice)
        name = "VAROVUDUDA";
    else if (variant == ktutils::kVariantStart)
        name = "NORDSTART";
    else if (KtGetLand(mainWindow) == ktutils::kOesterreich)
        name = "DUVEDA";
    std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", name);
    return 1;
}

LONG openStandardMask(HWND mainWindow)
{
    StandardMask& mask = TheStandardMask();
    if (!mask.open(mainWindow)) return 0;
    SetMainDialog(mainWindow, mask.dialog(), kMaskAccelerators);
    DlgCustomEvent(mask.dialog(), 0, 1);
    return 1;
}

void closeStandardMask(HWND mainWindow)
{
    StandardMask& mask = TheStandardMask();
    if (!mask.isOpen()) return;
    RemoveMainDialog(mainWindow);
    mask.close();
}

// The mask of the stored mode; an expert mask that cannot open leaves the
// standard mask and mode 0.
LONG openMask(HWND mainWindow)
{
    if (expertMode(mainWindow)) {
        if (OpenExpertMask(mainWindow)) return 1;
        setExpertMode(mainWindow, false);
    }
    return openStandardMask(mainWindow);
}

LONG openWorkspace(HWND mainWindow)
{
    if (!FibuInit(mainWindow)) return 0;
    // A company made before every new one got its dunning levels gets them
    // now, so that its open-item list works at once.
    ktmain1::EnsureMahnLevels(mainWindow);
    PostingList().create(mainWindow);
    LastBuchOpen(mainWindow);
    return openMask(mainWindow);
}

LONG closeWorkspace(HWND mainWindow)
{
    const bool expert = expertMode(mainWindow);
    // The memory records the list's place and visibility while it exists.
    LastBuchClose();
    PostingList().close();
    if (expert)
        CloseExpertMask(mainWindow);
    else
        closeStandardMask(mainWindow);
    FibuExit(mainWindow);
    return 1;
}

}  // namespace

LONG FibuToolbar(HWND window, UINT commandId)
{
    if (expertMode(window)) return ExpertToolbarCommand(window, commandId);
    StandardMask& mask = TheStandardMask();
    switch (commandId) {
    case z::cmdQVX_EditBuchMemo: mask.editMemo(); return 1;
    case z::cmdQVX_EditBuchBrowser: {
        DWORD number = 0;
        PERIODE periode = 0;
        BrowseBuchung(window, &number, &periode, HasModuleRight(window, 1, 0x10));
        return 1;
    }
    case z::cmdQVX_EditShowOpAuskunft:
        if (MenuIsItemEnabled(window, commandId)) mask.openItemLookup(0);
        return 1;
    case z::cmdQVX_EditShowKtoAuskunft: {
        const std::string account = mask.focusedAccount();
        if (!MenuIsItemEnabled(window, commandId) || account.empty()) return 1;
        std::string name;
        FindKontoKurzBez(window, account[0] == 'K' || account[0] == 'D', account.c_str(), &name);
        ktfibu::FibuBrowseSalden(window, static_cast<LONG>(PeriodeGetJahr(mask.period())), account.c_str(),
                                 name.c_str());
        return 1;
    }
    default: return 0;
    }
}

LONG QVX(UINT commandId)
{
    if (commandId < z::cmdQVX_EditBuchMemo || commandId > z::cmdQVX_EditShowKtoAuskunft) return 0;
    FibuToolbar(Entry::window(), commandId);
    return 1;
}

LONG GevoMode(UINT)
{
    HWND mainWindow = Entry::window();
    if (!mainWindow || !expertMode(mainWindow)) return 0;
    CloseExpertMask(mainWindow);
    setExpertMode(mainWindow, false);
    return openStandardMask(mainWindow);
}

LONG ExpertMode(UINT)
{
    HWND mainWindow = Entry::window();
    if (!mainWindow || expertMode(mainWindow)) return 0;
    // The standard mask leaves the main view before the expert mask takes it.
    closeStandardMask(mainWindow);
    setExpertMode(mainWindow, true);
    if (OpenExpertMask(mainWindow)) return 1;
    setExpertMode(mainWindow, false);
    openStandardMask(mainWindow);
    return 0;
}

namespace {

const qvx::ModuleRegistration kRegistration(Entry::exportsWithView<openWorkspace, closeWorkspace>()
                                                .queryToDo(queryToDo)
                                                .handler("QVX", QVX)
                                                .handler("ExpertMode", ExpertMode)
                                                .handler("GevoMode", GevoMode)
                                                .add("FibuToolbar", FibuToolbar));

}  // namespace
}  // namespace buchhalt
