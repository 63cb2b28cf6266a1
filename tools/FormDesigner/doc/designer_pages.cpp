/*
 * Runs modal sheets and dialogs that edit copies of the caller's settings and hand them back only
 * after OK. A sheet is opened and given its pages first, because filling the controls needs the
 * page windows that GetPage returns; then Run takes over. While it runs, OnOk reads the controls,
 * checks them and stores the outcome in a working copy, refusing the OK when a value does not
 * pass. The font dialog instead updates its copy with each click, so that its preview can follow.
 */
#include "FormDesigner/doc/designer_pages.h"

#include <algorithm>

#include "FormDesigner/doc/object_props.h"
#include "FormDesigner/doc/page_items.h"
#include "controls/memo.h"
#include "dlg/cdlg.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

// A text of at most `length` characters; false after the message.
bool readName(HWND owner, HWND w, WORD item, std::size_t length, std::string& name)
{
    // The length is counted in characters, not bytes, so a name of 30 umlauts passes a limit of 30
    // although it takes 60 bytes in UTF-8. A text that is too long leaves `name` untouched.
    const std::string text = pages::ItemText(w, item);
    if (utf8Length(text) > length) {
        DesignerMessage(owner, ids::sFehler, MB_OK | MB_ICONWARNING, ids::sNameZuLang, static_cast<int>(length));
        return false;
    }
    name = text;
    return true;
}

// A sheet of one page whose values are taken on OK.
class OnePageSheet : public CMultiDlg {
public:
    // The callback runs inside Run, from OnOk, while the page's controls can still be read. Its
    // lambdas capture locals of the calling function by reference, so the sheet must not outlive
    // that function.
    explicit OnePageSheet(std::function<bool(HWND page)> take) : take_(std::move(take)) {}
    // 0 accepts the OK; 1 refuses it after the callback has rejected a value.
    int OnOk() override { return take_(GetPage(0)) ? 0 : 1; }

private:
    std::function<bool(HWND)> take_;
};

// Opens the sheet and adds its pages in the given order, which fixes the index each one has in
// GetPage. False as soon as one step fails; the callers then give up before they touch a control.
bool openSheet(CMultiDlg& sheet, HWND owner, unsigned caption, std::initializer_list<const char*> pages)
{
    if (!sheet.Open(owner, DesignerInstance(), DesignerString(caption).c_str(), DLGMULTI_PAGES, nullptr, "FDPROPTB",
                    nullptr))
        return false;
    for (const char* page : pages)
        if (!sheet.AddPage(DesignerInstance(), page)) return false;
    return true;
}

}  // namespace

// The lambda writes to `result`, never to `values`. A refused OK may therefore leave a new name
// beside an old id in `result`, but the next OK reads the fields again, and Cancel discards the
// copy.
bool RunBlockProperties(HWND owner, BlockValues& values, bool maintenance)
{
    BlockValues result = values;
    OnePageSheet sheet([&](HWND w) {
        // Read-only values are accepted without reading the page, so `result` is still the
        // unchanged copy when it is assigned back.
        if (values.readOnly) return true;
        if (!readName(owner, w, ids::itBlockName, kBlockNameLength, result.name)) return false;
        // The id's controls are hidden outside maintenance mode, so the id is read and checked
        // only there; otherwise the copied one stays.
        if (maintenance && !pages::ReadNumber(owner, w, ids::itBlockId, ids::itBlockIdText, {0, 255}, result.id))
            return false;
        result.typeIndex = DlgListGetCurIndex(w, ids::itTyp);
        return true;
    });
    if (!openSheet(sheet, owner, ids::sBlockeigenschaften, {"BLOCKPAGE"})) return false;
    const HWND w = sheet.GetPage(0);
    // The order of the entries defines typeIndex: 0 head, 1 position, 2 foot. The list has to be
    // filled before an entry can be selected.
    pages::FillList(w, ids::itTyp, {ids::sBandKopf, ids::sBandPosition, ids::sBandFuss});
    DlgListSetCurIndex(w, ids::itTyp, values.typeIndex);
    DlgSetItemValue(w, ids::itBlockName, QVT_TEXT, values.name.c_str());
    pages::SetNumber(w, ids::itBlockId, values.id);
    for (WORD item : {ids::itTyp, ids::itBlockName, ids::itBlockId}) DlgItemEnable(w, item, !values.readOnly);
    for (WORD item : {ids::itBlockIdText, ids::itBlockId}) DlgItemShow(w, item, maintenance);
    if (sheet.Run() != IDOK) return false;
    values = result;
    return true;
}

bool RunFieldProperties(HWND owner, FieldValues& values, bool maintenance)
{
    FieldValues result = values;
    OnePageSheet sheet([&](HWND w) {
        // Outside maintenance mode the controls are disabled and OK returns the copy as it was,
        // without any range check.
        if (!maintenance) return true;
        // The chain stops at the first number that is refused, so one OK reports at most one of
        // them.
        if (!pages::ReadNumber(owner, w, ids::itFeldId, ids::itFeldIdText, {1, 8192}, result.id) ||
            !pages::ReadNumber(owner, w, ids::itVks, ids::itVorkommaText, kDigitRange, result.digits) ||
            !pages::ReadNumber(owner, w, ids::itNks, ids::itNachkommaText, kDigitRange, result.decimals))
            return false;
        result.name = pages::ItemText(w, ids::itFeldName);
        result.typeIndex = DlgListGetCurIndex(w, ids::itTyp);
        return true;
    });
    if (!openSheet(sheet, owner, ids::sFeldeigenschaftenDefinition, {"FIELDPAGE"})) return false;
    const HWND w = sheet.GetPage(0);
    pages::FillList(w, ids::itTyp,
             {ids::sDatentyp0, ids::sDatentyp1, ids::sDatentyp2, ids::sDatentyp3, ids::sDatentyp4, ids::sDatentyp5});
    DlgListSetCurIndex(w, ids::itTyp, values.typeIndex);
    pages::SetNumber(w, ids::itFeldId, values.id);
    DlgSetItemValue(w, ids::itFeldName, QVT_TEXT, values.name.c_str());
    pages::SetNumber(w, ids::itVks, values.digits);
    pages::SetNumber(w, ids::itNks, values.decimals);
    for (WORD item : {ids::itTyp, ids::itFeldId, ids::itFeldName, ids::itVks, ids::itNks})
        DlgItemEnable(w, item, maintenance);
    if (sheet.Run() != IDOK) return false;
    values = result;
    return true;
}

// Values outside 50 to 300 are clamped, and values between two steps round down: 110 gives 60 / 25
// = entry 2, which ZoomOfEntry turns into 100. The highest entry is 10, for 300.
int ZoomEntry(int zoom) { return (std::clamp(zoom, 50, 300) - 50) / 25; }
int ZoomOfEntry(int entry) { return 25 * entry + 50; }

namespace {

// Position i belongs to DesignerOptions::bars[i], both when showing and when reading, so the order
// must match that array. An item left out here would compile as item 0.
constexpr WORD kBarItems[kBars] = {ids::itLeiste0, ids::itLeiste1, ids::itLeiste2,
                                   ids::itLeiste3, ids::itLeiste4, ids::itLeiste5};

// Keeps a reference to the caller's options, which stay the old state while the sheet runs, and a
// separate result that OnOk replaces as a whole.
class OptionsSheet : public CMultiDlg {
public:
    OptionsSheet(HWND owner, DesignerOptions& options) : owner_(owner), options_(options), result_(options) {}
    void show();
    int OnOk() override;
    const DesignerOptions& result() const { return result_; }

private:
    HWND owner_;
    const DesignerOptions& options_;
    DesignerOptions result_;
};

// Fills the three pages from the old options; it must follow openSheet, which creates them.
void OptionsSheet::show()
{
    const HWND bars = GetPage(0), view = GetPage(1), settings = GetPage(2);
    for (int i = 0; i < kBars; ++i) pages::SetChecked(bars, kBarItems[i], options_.bars[static_cast<std::size_t>(i)]);
    DlgListClear(view, ids::itZoom);
    // The list is built from the same two functions that convert the selection, so entries and
    // zoom values cannot drift apart: 50 % at entry 0 up to 300 % at entry 10.
    for (int entry = 0; entry <= ZoomEntry(300); ++entry)
        DlgListAddString(view, ids::itZoom, (std::to_string(ZoomOfEntry(entry)) + " %").c_str(), entry);
    DlgListSetCurIndex(view, ids::itZoom, ZoomEntry(options_.zoom));
    pages::SetChecked(view, ids::itRasterH, options_.horizontalGrid);
    pages::SetChecked(view, ids::itRasterV, options_.verticalGrid);
    pages::SetNumber(view, ids::itRasterHSchritt, options_.xGrid);
    pages::SetNumber(view, ids::itRasterVSchritt, options_.yGrid);
    pages::SetChecked(view, ids::itAnRaster, options_.snap);
    pages::SetChecked(view, ids::itZeilenraster, options_.lineGrid);
    pages::SetChecked(view, ids::itSynchron, options_.syncBlocks);
    pages::SetChecked(settings, ids::itHintergrund, options_.textBackground);
    pages::SetChecked(settings, ids::itOhneAbfrage, options_.saveAlways);
    pages::SetChecked(settings, ids::itOhneBaum, options_.flatFormList);
    pages::SetChecked(settings, ids::itProtokoll, options_.changeLog);
    pages::SetChecked(settings, ids::itOriginalposition, options_.pasteOriginal);
}

int OptionsSheet::OnOk()
{
    const HWND bars = GetPage(0), view = GetPage(1), settings = GetPage(2);
    // Starting from the old options keeps whatever the pages do not supply, such as the zoom when
    // no entry is selected.
    DesignerOptions o = options_;
    constexpr ValueRange kGrid{1, 10};
    // The grid steps are the only input that can be refused, so they come first. They are checked
    // even when their grid is switched off.
    if (!pages::ReadNumber(owner_, view, ids::itRasterHSchritt, ids::itRasterH, kGrid, o.xGrid) ||
        !pages::ReadNumber(owner_, view, ids::itRasterVSchritt, ids::itRasterV, kGrid, o.yGrid)) {
        // Brings the page with the refused number to the front, as OK may have been pressed on
        // another one.
        SelectPage(1);
        return 1;
    }
    for (int i = 0; i < kBars; ++i) o.bars[static_cast<std::size_t>(i)] = pages::Checked(bars, kBarItems[i]);
    if (const int entry = DlgListGetCurIndex(view, ids::itZoom); entry >= 0) o.zoom = ZoomOfEntry(entry);
    o.horizontalGrid = pages::Checked(view, ids::itRasterH);
    o.verticalGrid = pages::Checked(view, ids::itRasterV);
    o.snap = pages::Checked(view, ids::itAnRaster);
    o.lineGrid = pages::Checked(view, ids::itZeilenraster);
    o.syncBlocks = pages::Checked(view, ids::itSynchron);
    o.textBackground = pages::Checked(settings, ids::itHintergrund);
    o.saveAlways = pages::Checked(settings, ids::itOhneAbfrage);
    o.flatFormList = pages::Checked(settings, ids::itOhneBaum);
    o.changeLog = pages::Checked(settings, ids::itProtokoll);
    o.pasteOriginal = pages::Checked(settings, ids::itOriginalposition);
    result_ = o;
    return 0;
}

}  // namespace

bool RunOptions(HWND owner, DesignerOptions& options, const std::function<void(const std::string&)>& protocol)
{
    OptionsSheet sheet(owner, options);
    if (!openSheet(sheet, owner, ids::sOptionen, {"OPTPAGE1", "OPTPAGE2", "OPTPAGE3"})) return false;
    sheet.show();
    if (sheet.Run() != IDOK) return false;
    // The comparison needs the old setting, so it has to come before `options` is overwritten. An
    // empty `protocol` is allowed and skips the line.
    if (sheet.result().changeLog != options.changeLog && protocol)
        protocol(DesignerString(sheet.result().changeLog ? ids::sProtokollEin : ids::sProtokollAus));
    options = sheet.result();
    return true;
}

std::string FontChoiceCaption(const FontChoice& choice)
{
    return FontCaptionText(choice.slot, choice.own.face(), choice.pointTenths);
}

namespace {

// Works on its own copy of the choice; RunFontChoice fetches it after OK.
class FontChoiceDialog : public CDlg {
public:
    explicit FontChoiceDialog(FontChoice choice) : choice_(std::move(choice)) {}
    int OnInitDialog() override
    {
        pages::FillList(m_hWnd, ids::itSchriftart,
                 {ids::sFontauswahl, ids::sStandardschrift0, ids::sStandardschrift1, ids::sStandardschrift2, ids::sStandardschrift3,
                  ids::sStandardschrift4});
        // Entry 0 is the own font, slot -1, so entries lie one above the slots: standard slot 4 is
        // entry 5. OnClick subtracts the 1 again.
        DlgListSetCurIndex(m_hWnd, ids::itSchriftart, choice_.slot + 1);
        refresh();
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == ids::itSchriftart) {
            choice_.slot = DlgListGetCurIndex(m_hWnd, ids::itSchriftart) - 1;
            refresh();
            return 1;
        }
        if (p->nItemID == ids::itSchriftartauswahl) {
            chooseOwnFont();
            return 1;
        }
        return 0;
    }
    const FontChoice& choice() const { return choice_; }

private:
    // Brings button, colour and preview in line with the slot; needed after every change to
    // choice_.
    void refresh()
    {
        DlgItemEnable(m_hWnd, ids::itSchriftartauswahl, choice_.slot < 0);
        // A standard font carries no colour of its own here. Switching to one and back to the own
        // font therefore leaves colour 0, while face, size and style are kept.
        if (choice_.slot >= 0) choice_.color = 0;
        DlgSetItemValue(m_hWnd, ids::itSchriftMuster, QVT_TEXT, FontChoiceCaption(choice_).c_str());
    }
    void chooseOwnFont()
    {
        qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
        const qvx::MemoFontChoice current{choice_.own.face(), choice_.pointTenths, choice_.own.weight,
                                          choice_.own.italic != 0, choice_.own.underline != 0};
        // Without a dialog provider, or when nothing was chosen, the result is empty and the
        // current font stays as it is.
        const auto chosen = dialogs ? dialogs->font(m_hWnd, current, 1, 255) : std::nullopt;
        if (!chosen) return;
        choice_.own.setFace(chosen->face);
        choice_.own.weight = chosen->weight;
        choice_.own.italic = chosen->italic ? 1 : 0;
        choice_.own.underline = chosen->underline ? 1 : 0;
        choice_.pointTenths = chosen->pointTenths;
        refresh();
    }
    FontChoice choice_;
};

}  // namespace

bool RunFontChoice(HWND owner, FontChoice& choice)
{
    FontChoiceDialog dialog(choice);
    // A dialog that cannot be opened counts like Cancel: false, with `choice` untouched.
    if (!dialog.Open(owner, DesignerInstance(), "FONTCHOICE") || dialog.Run() != IDOK) return false;
    choice = dialog.choice();
    return true;
}

}  // namespace qvx::designer
