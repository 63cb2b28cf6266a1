/*
 * Picks the next suitable tip from the table Tips and shows it in a dialog. ShowTips reads the
 * user's settings, fills an empty table, then opens it for reading and runs the dialog on that
 * record. The dialog's counter holds the last tip number tried; ShowNextTip raises it until
 * passes() accepts a row. At the end of the table ShowNextTip and ResetTips call each other, and
 * wrapped_ limits this to one new round. Only OnOk writes the settings back.
 */
#include "KtUtils/tips.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/wux.h"

namespace {

namespace id = ids::KtUtils;
namespace k = ids::KtrWin;

constexpr std::int32_t kAudience = 2;  // this installation's audience bit
constexpr char kShowTips[] = "Tips";
constexpr char kNextTip[] = "Nächster Tip";
constexpr char kOnlyProgramTips[] = "Nur Programmtips";

// The fallback is set again after a failed read, so the result does not depend on what that call
// left in the variable.
std::int32_t profileValue(HWND mainWindow, const char* name, int type, std::int32_t fallback)
{
    std::int32_t value = fallback;
    if (!RegistryGetValue(mainWindow, ktutils::kProfileKey, name, &value, type, ktutils::kProfileScope))
        value = fallback;
    return value;
}

void setProfileValue(HWND mainWindow, const char* name, int type, std::int32_t value)
{
    RegistrySetValue(mainWindow, ktutils::kProfileKey, name, &value, type, ktutils::kProfileScope);
}

// The suite's own tips, title and text.
constexpr struct {
    // Resource ids of the texts. The position in the list gives the tip its number, so inserting
    // an entry renumbers those after it.
    UINT title, text;
} kShippedTips[] = {
    {id::sTipp1Titel, id::sTipp1Text}, {id::sTipp2Titel, id::sTipp2Text}, {id::sTipp3Titel, id::sTipp3Text},
    {id::sTipp4Titel, id::sTipp4Text}, {id::sTipp5Titel, id::sTipp5Text}, {id::sTipp6Titel, id::sTipp6Text},
};

// A data folder whose table of tips is empty (a new one) gets the suite's
// own tips, numbered from 1, for every audience and installation.
void fillShippedTips(HWND mainWindow)
{
    qvx::RecordPtr tips(dbCreateOpenRecord(mainWindow, ktutils::Instance(), "Tips", ktutils::kOpenReadWrite));
    // Any existing row keeps the table as it is, so these tips never mix with those already there.
    if (!tips || dbGetRecordCount(tips.get()) != 0) return;
    const std::string source = ktutils::LoadText(id::sTippQuelle);
    std::int32_t number = 0;
    for (const auto& shipped : kShippedTips) {
        // Empties the fields not set below, among them TipShowFlag and TipModul, by which passes()
        // could turn a tip away.
        ClearRecord(tips.get());
        ++number;
        const std::string title = ktutils::LoadText(shipped.title), text = ktutils::LoadText(shipped.text);
        const char* memo = text.c_str();
        // Marks the tip as one about the program, so that it still appears when the user restricts
        // the tips to those.
        const std::int32_t program = 1;
        SetFieldValue(tips.get(), k::TipNr, &number);
        SetFieldValue(tips.get(), k::TipTitel, title.c_str());
        SetFieldValue(tips.get(), k::TipInhalt, &memo);
        SetFieldValue(tips.get(), k::TipQuelle, source.c_str());
        SetFieldValue(tips.get(), k::TipIsPrg, &program);
        if (!dbStore(tips.get(), k::TipNr)) return;
    }
}

}  // namespace

int ShowTips(HWND mainWindow, int force)
{
    // Without a stored setting the tips count as switched on.
    if (!profileValue(mainWindow, kShowTips, QVT_BOOL, 1) && !force) return 1;
    fillShippedTips(mainWindow);
    qvx::RecordPtr tips(dbCreateOpenRecord(mainWindow, ktutils::Instance(), "Tips", ktutils::kOpenRead));
    if (!tips) return 0;
    // The dialog keeps only the bare pointer, so the record must live until Run() has returned.
    CTipOfTheDayDlg dialog(mainWindow, tips.get(), profileValue(mainWindow, kNextTip, QVT_LONG, 0),
                           profileValue(mainWindow, kOnlyProgramTips, QVT_BOOL, 0) != 0);
    if (!dialog.Open(mainWindow, ktutils::Instance(), "TipOfTheDay")) return 0;
    return dialog.Run();
}

CTipOfTheDayDlg::CTipOfTheDayDlg(HWND mainWindow, tagWUXRECORD* tips, long counter, bool onlyProgramTips)
    : mainWindow_(mainWindow),
      tips_(tips),
      counter_(counter),
      onlyProgramTips_(onlyProgramTips),
      country_(KtFirmaLand(mainWindow))
{
}

// ShowNextTip steps on before it searches, so a stored counter of 3 opens the window with the
// search at tip 4.
int CTipOfTheDayDlg::OnInitDialog()
{
    CheckButton(id::itTipsAnzeigen, profileValue(mainWindow_, kShowTips, QVT_BOOL, 1) != 0);
    CheckButton(id::itNurProgrammtipps, onlyProgramTips_);
    ShowNextTip();
    return 1;
}

int CTipOfTheDayDlg::OnClick(tagDLGEVENTPARAMS* params)
{
    if (!params) return 0;
    switch (params->nItemID) {
    case id::itNurProgrammtipps: {
        std::int32_t state = 0;
        GetItemValue(id::itNurProgrammtipps, QVT_BOOL, &state);
        // Takes effect at the next step; the tip on display stays.
        onlyProgramTips_ = state != 0;
        break;
    }
    case id::itNaechsterTipp: ShowNextTip(); break;
    case id::itTippsZuruecksetzen: ResetTips(); break;
    default: break;
    }
    return 0;
}

int CTipOfTheDayDlg::OnOk()
{
    std::int32_t show = 0;
    GetItemValue(id::itTipsAnzeigen, QVT_BOOL, &show);
    setProfileValue(mainWindow_, kShowTips, QVT_BOOL, show != 0);
    // The next start continues after this number.
    setProfileValue(mainWindow_, kNextTip, QVT_LONG, static_cast<std::int32_t>(counter_));
    setProfileValue(mainWindow_, kOnlyProgramTips, QVT_BOOL, onlyProgramTips_);
    return 0;
}

// Audience, program-tip and module tests of the tip at the record.
bool CTipOfTheDayDlg::passes()
{
    std::int32_t audience = 0;
    GetFieldValue(tips_, k::TipShowFlag, &audience);
    // A flag of 0 is for everybody; otherwise bit 2 must be set: 3 passes, 1 does not. In
    // Switzerland this test does not apply.
    if (country_ != ktutils::kSchweiz && audience != 0 && !(audience & kAudience)) return false;
    // Tests for null and not for the value, so even a stored 0 counts as a program tip.
    if (onlyProgramTips_ && FieldValueIsNull(tips_, k::TipIsPrg)) return false;
    char module[16] = {};
    GetFieldValue(tips_, k::TipModul, module);
    return !*module || IsModuleInstalled(mainWindow_, module);
}

void CTipOfTheDayDlg::ShowNextTip()
{
    for (;;) {
        ++counter_;
        const std::int32_t number = static_cast<std::int32_t>(counter_);
        SetFieldValue(tips_, k::TipNr, &number);
        // No row has this number or a higher one: the end of the table is reached.
        if (!dbFindGreaterEq(tips_, k::TipNr)) break;
        if (!passes()) continue;
        SetField(id::itTipTitel, tips_, k::TipTitel);
        SetField(id::itTipText, tips_, k::TipInhalt);
        SetField(id::itTipQuelle, tips_, k::TipQuelle);
        // A tip was found, so the next end of the table may start a new round.
        wrapped_ = false;
        return;
    }
    // First time at the end: start again from tip 1. If that round finds nothing either, wrapped_
    // is still set and the search stops, where it would otherwise recurse without end.
    if (!wrapped_) {
        wrapped_ = true;
        ResetTips();
        return;
    }
    showNothingFurther();
}

void CTipOfTheDayDlg::ResetTips()
{
    counter_ = 0;
    ShowNextTip();
}

void CTipOfTheDayDlg::showNothingFurther()
{
    SetItemValue(id::itTipTitel, QVT_TEXT, ktutils::LoadText(id::sKeineWeiterenTipps).c_str());
    SetItemValue(id::itTipText, QVT_TEXT, "");
    SetItemValue(id::itTipQuelle, QVT_TEXT, "");
}
