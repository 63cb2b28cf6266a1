/*
 * Adapts the main window's menu to the company in two steps: ReadLedgerMenuFacts collects country,
 * accounting method, rights and ledger state, then InitFibuMenu applies them. Commands that do not
 * fit the company are deleted, others are greyed or enabled by its present state, and the two mode
 * commands get their check in menu and toolbar. Nothing deleted is put back here, so InitFibuMenu
 * counts on a menu that still has its commands.
 */
#include "BuchhaltDialog/ledger_menu.h"

#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/private_share.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "controls/toolbar_control.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "win/window.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace z = ids::Zavi;

void deleteItems(HWND mainWindow, std::initializer_list<UINT> ids)
{
    for (UINT id : ids) MenuDeleteItem(mainWindow, id);
}

// A popup is addressed by its position, looked up anew by caption on each call because deletions
// shift positions. A negative position means not found, and nothing is done.
void deletePopup(HWND mainWindow, const char* caption)
{
    HMENU menu = MenuGetHandle(mainWindow);
    const int position = FindMenu(menu, caption);
    if (position >= 0) MenuDeleteItemEx(menu, static_cast<UINT>(position), MF_BYPOSITION);
}

// Unlike deletePopup, this leaves the popup visible in the bar.
void greyPopup(HWND mainWindow, const char* caption)
{
    HMENU menu = MenuGetHandle(mainWindow);
    const int position = FindMenu(menu, caption);
    if (position >= 0) MenuEnableItemEx(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_GRAYED);
}

}  // namespace

LedgerMenuFacts ReadLedgerMenuFacts(HWND mainWindow)
{
    LedgerMenuFacts facts;
    facts.country = KtGetLand(mainWindow);
    LONG lastYear = 0;
    FibuGetFirstLastJahr(mainWindow, nullptr, &lastYear);
    // The last fiscal year decides for the whole menu, even if earlier years were kept by the
    // other method.
    facts.incomeSurplus = LedgerSetting(mainWindow, lastYear, kSettingIncomeSurplus) != 0;
    facts.masterDataRight = HasModuleRight(mainWindow, 0, 8);
    facts.reportRight = HasModuleRight(mainWindow, 1, 8);
    facts.portalRight = HasModuleRight(mainWindow, 0, 0x400);
    facts.closingRight = HasModuleRight(mainWindow, 1, 0x20);
    facts.fixedAssets = CountAnlagen(mainWindow) != 0;
    if (facts.incomeSurplus) {
        PERIODE closed = 0;
        FibuGetLastAbgBuchJahr(mainWindow, &closed);
        // The year after the last closed one is asked about: closed up to 2022 gives 2023.
        const LONG year = static_cast<LONG>(PeriodeGetJahr(closed)) + 1;
        facts.privateSharesDefined = DoExistPrivatanteil(mainWindow) != 0;
        // The setting is read just when private shares are defined; otherwise the flag is false.
        facts.privateSharesPosted = facts.privateSharesDefined &&
                                    LedgerSetting(mainWindow, year, kSettingPrivateSharesPosted) != 0;
    }
    facts.firstYearOpen = TestFirstBJ(mainWindow, nullptr, nullptr, nullptr) != 0;
    return facts;
}

int InitFibuMenu(HWND mainWindow, int expert)
{
    const LedgerMenuFacts facts = ReadLedgerMenuFacts(mainWindow);
    deleteItems(mainWindow, {z::mnuOpFaelligkeit, z::mnuPeriodenabschluss});
    if (facts.country == ktutils::kOesterreich)
        deleteItems(mainWindow, {z::mnuSonderAfA});
    else
        deleteItems(mainWindow, {z::mnuIfbListe, z::mnuIfbZuordnung});
    if (facts.country != ktutils::kDeutschland) deleteItems(mainWindow, {z::mnuDatevExport});
    // The two branches exclude each other: without income-surplus accounting its own commands go,
    // with it the annual closing goes and the texts change.
    if (!facts.incomeSurplus) {
        deleteItems(mainWindow, {z::mnuUmsatzkonten, z::mnuAbgrenzungen, z::mnuPrivatanteileBuchen,
                                 z::mnuPrivatanteileZurueck, z::mnuAbschlussAssistent});
    } else {
        deleteItems(mainWindow, {z::mnuJahresabschluss});
        MenuSetItemText(mainWindow, z::cmdExpertMode, Text(ids::BuchhaltDialog::sEinnahmeAusgabeModus).c_str());
        SetWindowText(mainWindow,
                      Text(expert ? ids::BuchhaltDialog::sEinnahmenAusgaben : ids::BuchhaltDialog::sFinanzbuchhaltung));
    }
    if (facts.country == ktutils::kSchweiz) deleteItems(mainWindow, {z::mnuZusammenfassendeMeldung});
    MenuEnableItem(mainWindow, z::mnuImport, facts.masterDataRight);
    MenuEnableItem(mainWindow, z::mnuExport, facts.masterDataRight);
    if (!facts.reportRight) deletePopup(mainWindow, "Report");
    if (!facts.portalRight) greyPopup(mainWindow, "Portal");
    // Some of these may already be gone, such as mnuIfbZuordnung outside Austria. Items are named
    // by command ID, so earlier deletions do not shift the target.
    if (!facts.closingRight)
        deleteItems(mainWindow,
                    {z::mnuAbgrenzungen, z::mnuPrivatanteileBuchen, z::mnuPrivatanteileZurueck, z::mnuIfbZuordnung});
    // Both commands depend on fixed assets; a count of 0 greys them.
    MenuEnableItem(mainWindow, z::mnuIfbZuordnung, facts.fixedAssets);
    MenuEnableItem(mainWindow, z::mnuAbgrenzungen, facts.fixedAssets);
    if (facts.incomeSurplus) {
        // One flag drives both commands with opposite sense, so the shares can be either posted or
        // taken back, not both.
        MenuEnableItem(mainWindow, z::mnuPrivatanteileBuchen, !facts.privateSharesPosted);
        MenuEnableItem(mainWindow, z::mnuPrivatanteileZurueck, facts.privateSharesPosted);
    }
    MenuEnableItem(mainWindow, z::mnuSaldovortrag, facts.firstYearOpen);
    // Menu and toolbar take opposite checks from the same flag, so exactly one mode shows as
    // active in each.
    MenuCheckItem(mainWindow, z::cmdExpertMode, expert != 0);
    MenuCheckItem(mainWindow, z::cmdGevoMode, expert == 0);
    HWND toolbar = ToolbarGetHandle(mainWindow);
    ToolbarCheckItem(toolbar, z::cmdExpertMode, expert != 0);
    ToolbarCheckItem(toolbar, z::cmdGevoMode, expert == 0);
    // Comes after the last change, since altering a menu does not by itself repaint the menu bar.
    MenuRedraw(mainWindow);
    return 1;
}

}  // namespace buchhalt
