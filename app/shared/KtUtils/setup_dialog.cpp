/*
 * Runs the two-page settings dialog, from loading the stored values to writing them back on OK.
 * SetupDlg calls Init, which reads the values and builds the pages, and then Run; OnInitDialog
 * completes the controls that depend on rights, country and font. Colours and the memo font are
 * chosen into members and take effect in OnOk only, so cancelling leaves the stored ones alone.
 * The check boxes are read from their controls in OnOk, while the members keep the state found at
 * the start, against which the protocol and portal switches are compared.
 */
#include "KtUtils/setup_dialog.h"

#include <cstdio>

#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/db_protocol.h"
#include "KtUtils/module_instance.h"
#include "controls/classes.h"
#include "controls/memo.h"
#include "controls/static_control.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace u = ids::KtUtils;

namespace {

constexpr char kBrowser[] = "Browser";
constexpr LONG kDefaultFillMaximum = 200;
constexpr DWORD kMayUseProtocol = 0x100;
constexpr int kPageSettings = 0, kPageLook = 1;

// The fallback is assigned again after a failed read, so a value changed by that read does not get
// through.
LONG readLong(HWND w, const char* subkey, const char* name, int type, int scope, LONG fallback)
{
    LONG value = fallback;
    if (!RegistryGetValue(w, subkey, name, &value, type, scope)) value = fallback;
    return value;
}

void writeLong(HWND w, const char* subkey, const char* name, int type, int scope, LONG value)
{
    RegistrySetValue(w, subkey, name, &value, type, scope);
}

}  // namespace

namespace ktutils {

// Reads the format FormatMemoFont writes: "Arial;100;700;0;1" is Arial with 10 points, weight 700,
// not italic, underlined. The face ends at the first semicolon. A text without one, or with
// numbers that cannot be split, gives nullopt.
std::optional<MemoFont> ParseMemoFont(const std::string& text)
{
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) return std::nullopt;
    int numbers[4] = {};
    if (!qvx::splitInts(std::string_view(text).substr(semicolon + 1), ';', numbers, 4)) return std::nullopt;
    MemoFont font;
    font.face = text.substr(0, semicolon);
    font.pointTenths = numbers[0];
    font.weight = numbers[1];
    font.italic = numbers[2];
    font.underline = numbers[3];
    return font;
}

// The order of the fields has to stay the one ParseMemoFont reads, or stored fonts would be
// misread.
std::string FormatMemoFont(const MemoFont& f)
{
    return f.face + ";" + std::to_string(f.pointTenths) + ";" + std::to_string(f.weight) + ";" +
           std::to_string(f.italic) + ";" + std::to_string(f.underline);
}

std::string MemoFontCaption(const MemoFont& font)
{
    // The caption shows whole points: 105 tenths appear as 10.
    qvx::StringPtr text(
        StringLoadf(nullptr, Instance(), u::sSetupSchrift, FALSE, font.face.c_str(), font.pointTenths / 10));
    return text ? text.get() : "";
}

}  // namespace ktutils

int SetupDlg(HWND mainWindow)
{
    CSetupDlg dialog(mainWindow);
    // If Init fails, the dialog is never run and the result is 0.
    if (!dialog.Init()) return 0;
    return dialog.Run();
}

CSetupDlg::CSetupDlg(HWND mainWindow)
    : mainWindow_(mainWindow), titleColor_(GetQVXColor(qvx::QC_TITLE)), titleTextColor_(GetQVXColor(qvx::QC_TITLETEXT))
{
    // The second form of the font starts from the same defaults as memoFont_, so the two agree
    // when no font is stored.
    memoLogFont_.weight = memoFont_.weight;
    memoLogFont_.setFace(memoFont_.face);
}

void CSetupDlg::readValues()
{
    using namespace ktutils;
    const HWND w = mainWindow_;
    fillMaximum_ = readLong(w, kBrowser, "FillMaximum", QVT_LONG, kProfileScope, kDefaultFillMaximum);
    returnAsTab_ = readLong(w, "", "ReturnAsTab", QVT_BOOL, ktutils::kSuiteScope, 1) != 0;
    // This switch is stored as text per company, unlike its neighbours, and counts as on when the
    // text reads as a number other than 0. A missing value means off.
    char protocol[8] = "";
    protocol_ = RegistryMandantGetValue(w, ktutils::kProfileKey, "Protocol", protocol, QVT_TEXT, sizeof protocol) &&
                std::atoi(protocol) != 0;
    grid_ = readLong(w, kBrowser, "Grid", QVT_LONG, kProfileScope, 1) != 0;
    hotTracking_ = readLong(w, kBrowser, "HotTracking", QVT_LONG, kProfileScope, 0) != 0;
    lastSelection_ = readLong(w, kBrowser, "LastSelection", QVT_LONG, kProfileScope, 0) != 0;
    persTicket_ = readLong(w, ktutils::kProfileKey, "PersTicket", QVT_BOOL, kProfileScope, 0) != 0;
}

int CSetupDlg::Init()
{
    using namespace ktutils;
    // The values have to be loaded before the pages are filled from them further down.
    readValues();
    std::string stored;
    if (RegistryGetString(mainWindow_, ktutils::kProfileKey, "Memofont", stored, kProfileScope) && !stored.empty()) {
        const auto font = ParseMemoFont(stored);
        // An unreadable font text is reported with its content, and the dialog does not open.
        if (!font) {
            DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow_, u::sSetupMemofontUngueltig, stored.c_str());
            return 0;
        }
        memoFont_ = *font;
        memoLogFont_.setFace(memoFont_.face);
        memoLogFont_.weight = memoFont_.weight;
        memoLogFont_.italic = static_cast<std::uint8_t>(memoFont_.italic != 0);
        memoLogFont_.underline = static_cast<std::uint8_t>(memoFont_.underline != 0);
    }
    // The stored binary form, when it can be read, replaces the one just derived from the text.
    // Otherwise the derived one stays in use.
    char lf[qvx::LogFont::kSize] = {};
    if (RegistryGetValue(mainWindow_, ktutils::kProfileKey, "MemofontLF", lf, 0, kProfileScope,
                         static_cast<int>(sizeof lf)))
        if (const auto stored = qvx::LogFont::fromBytes(std::string_view(lf, sizeof lf))) memoLogFont_ = *stored;
    // The portal switch needs the host's online services.
    portal_ = GetProp(GetTopLevelWindow(mainWindow_), PROP_ONLINE_SERVICES) != nullptr;
    // For a Swiss company the euro fields are hidden, and OnOk neither stores nor sets a euro
    // symbol.
    swiss_ = KtGetLand(mainWindow_) == kSchweiz;

    if (!Open(mainWindow_, Instance(), LoadText(u::sSetupTitel).c_str(), DLGMULTI_PAGES, nullptr, "SystemTb", nullptr))
        return 0;
    // The pages are added in the order of kPageSettings and kPageLook, which are the indexes
    // GetPage is called with; swapping them would send values to the wrong page.
    if (!AddPage(Instance(), "System1") || !AddPage(Instance(), "System2")) return 0;
    DlgItemSendMessage(GetPage(kPageLook), u::itSetupFarbMuster, qvx::QM_STATIC_BACKCOLOR, titleColor_, 0);
    const HWND settings = GetPage(kPageSettings);
    ktutils::SetChecked(settings, u::itSetupReturnAsTab, returnAsTab_);
    ktutils::SetChecked(settings, u::itSetupProtokoll, protocol_);
    ktutils::SetChecked(settings, u::itSetupGrid, grid_);
    ktutils::SetChecked(settings, u::itSetupHotTracking, hotTracking_);
    ktutils::SetChecked(settings, u::itSetupLastSelection, lastSelection_);
    ktutils::SetChecked(settings, u::itSetupPersTicket, persTicket_);
    DlgItemEnable(settings, u::itSetupProtokollDatei, protocol_);
    DlgItemEnable(settings, u::itSetupPersTicket, portal_);
    return 1;
}

int CSetupDlg::OnInitDialog()
{
    using namespace ktutils;
    const HWND settings = GetPage(kPageSettings);
    // The participant's right overrides the state Init gave the protocol controls: without it the
    // switch and its file button are both disabled, even if the protocol is on.
    const bool mayProtocol = (GetModuleRights(mainWindow_, 0) & kMayUseProtocol) != 0;
    DlgItemEnable(settings, u::itSetupProtokoll, mayProtocol);
    DlgItemEnable(settings, u::itSetupProtokollDatei, mayProtocol && protocol_);
    showFillMaximum();
    DlgItemSendMessage(GetPage(kPageLook), u::itSetupFarbMuster, qvx::QM_STATIC_TEXTCOLOR, titleTextColor_, 0);
    // Besides showing the caption, this recomputes the height in memoLogFont_ from the point size,
    // also for a font loaded in binary form.
    SetFontName();
    for (WORD item : {u::itSetupEuroGruppe, u::itSetupEuroText, u::itSetupEuroSymbol, u::itSetupEuroHinweis})
        DlgItemShow(settings, item, !swiss_);
    if (!swiss_) {
        char euro[12] = "";
        KtGetEuroSymbol(mainWindow_, euro, sizeof euro);
        DlgSetItemValue(settings, u::itSetupEuroSymbol, QVT_TEXT, euro);
    }
    return 1;
}

// A maximum below 1 means no limit: the box is then unchecked and the number field disabled.
void CSetupDlg::showFillMaximum()
{
    const HWND settings = GetPage(kPageSettings);
    ktutils::SetChecked(settings, u::itSetupBeschraenkung, fillMaximum_ >= 1);
    DlgItemEnable(settings, u::itSetupFillMaximum, fillMaximum_ >= 1);
    DlgSetItemValue(settings, u::itSetupFillMaximum, QVT_LONG, &fillMaximum_);
}

int CSetupDlg::OnClick(tagDLGEVENTPARAMS* params)
{
    if (!params) return 0;
    const HWND settings = GetPage(kPageSettings);
    switch (params->nItemID) {
    case u::itSetupProtokoll:
        // The button follows the box at once, although the protocol itself is switched in OnOk
        // only.
        DlgItemEnable(settings, u::itSetupProtokollDatei, ktutils::IsChecked(settings, u::itSetupProtokoll));
        return 1;
    case u::itSetupProtokollDatei: ShowDbProtocol(mainWindow_); return 1;
    case u::itSetupBeschraenkung:
        // Checking the box again starts from the default, not from the earlier number: 500,
        // unchecked and checked again, becomes 200.
        fillMaximum_ = ktutils::IsChecked(settings, u::itSetupBeschraenkung) ? kDefaultFillMaximum : 0;
        showFillMaximum();
        return 1;
    case u::itSetupFarbeTitel:
    case u::itSetupFarbeTitelText: return ChooseTheColor(params->nItemID);
    case u::itSetupSchriftauswahl: SelectFont(); return 1;
    default: return 0;
    }
}

int CSetupDlg::ChooseTheColor(WORD item)
{
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    const bool background = item == u::itSetupFarbeTitel;
    // The reference leads to the member, so the choice is kept there until OnOk; until then only
    // the sample shows it.
    DWORD& color = background ? titleColor_ : titleTextColor_;
    const auto chosen = dialogs ? dialogs->color(m_hWnd, color) : std::nullopt;
    // A cancelled choice, or a host without these dialogs, changes nothing but still counts as a
    // handled click.
    if (!chosen) return 1;
    color = *chosen;
    DlgItemSendMessage(GetPage(kPageLook), u::itSetupFarbMuster,
                       background ? qvx::QM_STATIC_BACKCOLOR : qvx::QM_STATIC_TEXTCOLOR, color, 0);
    return 1;
}

void CSetupDlg::SelectFont()
{
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    const qvx::MemoFontChoice current{memoFont_.face, memoFont_.pointTenths, memoFont_.weight, memoFont_.italic != 0,
                                      memoFont_.underline != 0};
    const auto chosen = dialogs ? dialogs->font(m_hWnd, current, 6, 72) : std::nullopt;
    if (!chosen) return;
    // Both forms of the font are changed together because OnOk stores both, and Init lets the
    // binary one win.
    memoFont_ = {chosen->face, chosen->pointTenths, chosen->weight, chosen->italic ? 1 : 0, chosen->underline ? 1 : 0};
    memoLogFont_.setFace(memoFont_.face);
    memoLogFont_.weight = memoFont_.weight;
    memoLogFont_.italic = static_cast<std::uint8_t>(memoFont_.italic != 0);
    memoLogFont_.underline = static_cast<std::uint8_t>(memoFont_.underline != 0);
    SetFontName();
}

void CSetupDlg::SetFontName()
{
    // The height as the screen's 96 pixels per inch give it.
    memoLogFont_.height = -(memoFont_.pointTenths / 10 * 96 + 36) / 72;
    DlgSetItemValue(GetPage(kPageLook), u::itSetupSchriftMuster, QVT_TEXT, ktutils::MemoFontCaption(memoFont_).c_str());
}

void CSetupDlg::writeProtocol(bool on)
{
    // A line is written only when the switch changes, and before SetProtoOn, so that switching off
    // is noted ahead of taking effect. The setting is stored and applied in either case.
    if (on != protocol_)
        ProtoWriteString(mainWindow_, ktutils::LoadText(on ? u::sSetupProtokollEin : u::sSetupProtokollAus).c_str());
    RegistryMandantSetValue(mainWindow_, ktutils::kProfileKey, "Protocol", on ? "1" : "0", QVT_TEXT);
    SetProtoOn(mainWindow_, on);
}

void CSetupDlg::writePortalAccess(bool on)
{
    // Without the host's online services there is no portal to tell.
    if (!portal_ || on == persTicket_) return;
    writeLong(mainWindow_, ktutils::kProfileKey, "PersTicket", QVT_BOOL, ktutils::kProfileScope, on);
}

int CSetupDlg::OnOk()
{
    using namespace ktutils;
    MouseWait();
    const HWND settings = GetPage(kPageSettings);
    const HWND w = mainWindow_;
    // A colour is set only if it differs from the current one, which spares an unneeded colour
    // change.
    if (titleColor_ != GetQVXColor(qvx::QC_TITLE)) {
        const int index = qvx::QC_TITLE;
        SetQVXColors(1, &index, &titleColor_);
    }
    if (titleTextColor_ != GetQVXColor(qvx::QC_TITLETEXT)) {
        const int index = qvx::QC_TITLETEXT;
        SetQVXColors(1, &index, &titleTextColor_);
    }
    // With the box unchecked the 0 remains and is stored, which the next start reads as no limit.
    LONG fill = 0;
    if (IsChecked(settings, u::itSetupBeschraenkung)) DlgGetItemValue(settings, u::itSetupFillMaximum, QVT_LONG, &fill);
    writeLong(w, kBrowser, "FillMaximum", QVT_LONG, kProfileScope, fill);
    writeLong(w, "", "ReturnAsTab", QVT_BOOL, ktutils::kSuiteScope, IsChecked(settings, u::itSetupReturnAsTab));
    if (!swiss_) {
        // The symbol goes both into the participant's profile and to KtSetEuroSymbol, so the two
        // have to be kept in step.
        const std::string symbol = ItemText(settings, u::itSetupEuroSymbol);
        RegistrySetValue(w, ktutils::kProfileKey, "EuroSymbol", symbol.c_str(), QVT_TEXT, kProfileScope);
        KtSetEuroSymbol(w, symbol.c_str());
    }
    writeLong(w, kBrowser, "Grid", QVT_LONG, kProfileScope, IsChecked(settings, u::itSetupGrid));
    writeLong(w, kBrowser, "HotTracking", QVT_LONG, kProfileScope, IsChecked(settings, u::itSetupHotTracking));
    writeLong(w, kBrowser, "LastSelection", QVT_LONG, kProfileScope, IsChecked(settings, u::itSetupLastSelection));
    writePortalAccess(IsChecked(settings, u::itSetupPersTicket));
    writeProtocol(IsChecked(settings, u::itSetupProtokoll));
    // The text form carries the point size and is read first by Init; the binary form stored below
    // it is laid over the result.
    RegistrySetValue(w, ktutils::kProfileKey, "Memofont", FormatMemoFont(memoFont_).c_str(), QVT_TEXT, kProfileScope);
    const std::string lf = memoLogFont_.toBytes();
    RegistrySetValue(w, ktutils::kProfileKey, "MemofontLF", lf.data(), 0, kProfileScope, static_cast<int>(lf.size()));
    // Comes after all the writes above, so that whatever reads the profile in response finds the
    // new values.
    ChangeProfile("QVX");
    MouseNormal();
    return 0;
}
