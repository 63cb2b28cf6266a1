/*
 * Runs the modal selection windows: each function opens its browser or dialog, lets the user
 * choose, closes it and returns 0 when it could not open or nothing was chosen. The browsers work
 * on the caller's record, while the dialog hands back text.
 */
#include "KtChef/prompts.h"

#include "KtChef/module_instance.h"
#include "KtMain1/order_combos.h"
#include "br/br.h"
#include "dlg/dlg.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "utils/values.h"

namespace ktchef {

namespace {

// A list to choose a row from, with its search field and print.
constexpr DWORD kBrowseFlags = BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
constexpr std::size_t kGroupSize = 32;

}  // namespace

int ClBrowseAuftrag(HWND window, tagWUXRECORD* document, LONG type)
{
    HBROWSER browser = BrowserOpen(window, Instance(), "Auftrag", document, kBrowseFlags, type);
    if (!browser) return 0;
    // The type compared whole, as a bound value.
    if (type) BrowserSetSQLFilter(browser, "ABFDocType = ?", {type});
    const int chosen = BrowserDo(browser, ids::KtrWin::ABFDocErfNrKey, nullptr);
    BrowserClose(browser);
    return chosen == 1 ? 1 : 0;
}

int ClBrowseBestell(HWND window, tagWUXRECORD* document)
{
    HBROWSER browser = BrowserOpen(window, Instance(), "Bestell", document, kBrowseFlags, 0);
    if (!browser) return 0;
    BrowserSetSQLFilter(browser, "BestDocType = ? AND BestDocOptGeliefert = ?", {LONG{0}, LONG{0}});
    const int chosen = BrowserDo(browser, ids::KtrWin::BestDocErfNrKey, nullptr);
    BrowserClose(browser);
    return chosen == 1 ? 1 : 0;
}

// The field is emptied after the list is filled, so confirming without a choice gives an empty
// text and 0. *group is written only on success and may be null; the nonzero result is DlgDo's own
// value.
int ClPromptArtGruppe(HWND window, std::string* group)
{
    HWND dialog = DlgOpen(window, Instance(), "AGR", 0);
    if (!dialog) return 0;
    CArtGrpCombo groups(window);
    groups.Attach(DlgGetItem(dialog, ids::KtChef::itArtGruppe));
    groups.Fill();
    DlgSetItemValue(dialog, ids::KtChef::itArtGruppe, QVT_TEXT, "");
    const int end = DlgDo(dialog);
    // The text has to be fetched while the dialog still exists, hence before DlgClose.
    char text[kGroupSize] = "";
    DlgGetItemValue(dialog, ids::KtChef::itArtGruppe, QVT_TEXT, text, sizeof text);
    DlgClose(dialog);
    if (!end || !*text) return 0;
    if (group) *group = text;
    return end;
}

}  // namespace ktchef
