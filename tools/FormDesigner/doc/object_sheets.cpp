/*
 * Runs the property sheet of a form object on a copy of its element and hands back the changed
 * copy after OK. A page is filled from the copy when it is first shown and written back when it is
 * left or when OK is pressed; a refused value keeps the user on that page. Some choices, such as
 * colours, fonts, the barcode kind and the picture file, go into the copy at the click, because
 * the controls do not hold them for the later store. EditObjectProperties puts an accepted and
 * really changed result into the band editor as one undoable step.
 */
#include "FormDesigner/doc/object_sheets.h"

#include "FormDesigner/doc/page_items.h"

#include <algorithm>

#include "controls/memo.h"
#include "controls/static_control.h"
#include "ids/FormDesigner.h"
#include "utils/files.h"
#include "utils/values.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
namespace open = forms::open;

namespace {

// The names of the dialog templates that Build hands to AddPage.
const char* pageName(PropPage page)
{
    switch (page) {
    case PropPage::GrphPage1: return "GRPHPAGE1";
    case PropPage::GrphPage2: return "GRPHPAGE2";
    case PropPage::LinePage1: return "LINEPAGE1";
    case PropPage::LinePage2: return "LINEPAGE2";
    case PropPage::RectPage1: return "RECTPAGE1";
    case PropPage::RectPage2: return "RECTPAGE2";
    case PropPage::TxtPage1: return "TXTPAGE1";
    case PropPage::TxtPage2: return "TXTPAGE2";
    case PropPage::TxtPage3: return "TXTPAGE3";
    case PropPage::TxtPage4: return "TXTPAGE4";
    }
    return "";
}

void show(HWND w, std::initializer_list<WORD> items, bool on)
{
    for (WORD item : items) DlgItemShow(w, item, on);
}

int listIndex(HWND w, WORD item) { return DlgListGetCurIndex(w, item); }

// A swatch is a static control that shows the colour as its background; the value itself lives in
// the record.
void showSwatch(HWND w, WORD swatch, std::uint32_t color)
{
    DlgItemSendMessage(w, swatch, qvx::QM_STATIC_BACKCOLOR, color, 0);
}

}  // namespace

// shown_ is sized from the member layout_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so layout_ has to be declared before
// shown_.
ObjectPropertySheet::ObjectPropertySheet(const FormElement& element, SheetLayout layout, const SheetOptions& options)
    : copy_(element), layout_(std::move(layout)), options_(options), shown_(layout_.pages.size(), false)
{
}

bool ObjectPropertySheet::Build()
{
    const HINSTANCE instance = DesignerInstance();
    if (!Open(options_.owner, instance, DesignerString(layout_.caption).c_str(), DLGMULTI_PAGES, nullptr, "FDPROPTB",
              nullptr))
        return false;
    // Pages are added in layout order, so a page's number in the dialog is also its index in
    // layout_.pages and shown_. indexOf, init and store depend on this.
    for (PropPage page : layout_.pages)
        if (!AddPage(instance, pageName(page))) return false;
    SelectPage(layout_.firstPage);
    return true;
}

// Gives -1 for a page the element's kind does not have.
int ObjectPropertySheet::indexOf(PropPage page) const
{
    const auto it = std::find(layout_.pages.begin(), layout_.pages.end(), page);
    return it == layout_.pages.end() ? -1 : static_cast<int>(it - layout_.pages.begin());
}

HWND ObjectPropertySheet::pageWindow(PropPage page)
{
    const int index = indexOf(page);
    return index < 0 ? nullptr : GetPage(index);
}

int ObjectPropertySheet::OnInitDialog() { return 1; }

// Control passes through here at each page change: the page being left is stored first, then the
// new one is filled if it has not been shown yet. In that order the new page is read from a copy
// that already holds the values just typed.
int ObjectPropertySheet::OnSelPage(tagDLGEVENTPARAMS* p)
{
    if (!p || refusing_) return 1;
    if (p->nPrevPage >= 0 && !store(p->nPrevPage)) {
        // Selecting the old page can raise this event again. The flag makes that inner call return
        // at once, so the same bad value is not checked and reported a second time.
        refusing_ = true;
        SelectPage(p->nPrevPage);
        refusing_ = false;
        return 1;
    }
    // A page is filled once; on a later visit its controls still hold what the user entered.
    if (!shown_[static_cast<std::size_t>(p->nPage)]) init(p->nPage);
    return 1;
}

int ObjectPropertySheet::OnOk()
{
    // The other visited pages were stored as they were left, so the current one is all that
    // remains. The result is set after that check alone, which is why a sheet closed without OK
    // returns nothing.
    if (!store(GetCurrentPage())) return 1;
    result_ = copy_;
    return 0;
}

void ObjectPropertySheet::init(int page)
{
    // From here on store takes the page's controls as meaningful, and barcodeChosen writes a new
    // height straight into page 1 instead of keeping it pending.
    shown_[static_cast<std::size_t>(page)] = true;
    const PropPage kind = layout_.pages[static_cast<std::size_t>(page)];
    const HWND w = GetPage(page);
    switch (kind) {
    case PropPage::GrphPage1:
        initPosition(w);
        pages::SetChecked(w, ids::itHoeheInMm, copy_.get(open::PictureInLine) != 0);
        break;
    case PropPage::LinePage1:
    case PropPage::RectPage1: initPosition(w); break;
    case PropPage::TxtPage1: initText1(w); break;
    case PropPage::GrphPage2: initPicture(w); break;
    case PropPage::LinePage2: initLineSettings(w, false); break;
    case PropPage::RectPage2: initLineSettings(w, true); break;
    case PropPage::TxtPage2: initText2(w); break;
    case PropPage::TxtPage3: initText3(w); break;
    case PropPage::TxtPage4: initText4(w); break;
    }
}

// Writes the page's controls into the copy; false (after the message, the
// copy unchanged) when a value is out of its range. A page never shown
// stores nothing.
bool ObjectPropertySheet::store(int page)
{
    if (page < 0 || !shown_[static_cast<std::size_t>(page)]) return true;
    const PropPage kind = layout_.pages[static_cast<std::size_t>(page)];
    const HWND w = GetPage(page);
    switch (kind) {
    case PropPage::GrphPage1:
        if (!storePosition(w, kind)) return false;
        copy_.set(open::PictureInLine, pages::Checked(w, ids::itHoeheInMm) ? 1 : 0);
        return true;
    case PropPage::LinePage1:
    case PropPage::RectPage1: return storePosition(w, kind);
    case PropPage::TxtPage1: return storeText1(w);
    case PropPage::GrphPage2: {
        int number = 0;
        // The index is checked just for a placeholder. For a file the number stays 0 and
        // StorePicture does not use it, so a 0 in the disabled index field is no obstacle.
        if (pages::Checked(w, ids::itPlatzhalter) && !readNumber(w, ids::itIndex, ids::itIndexText, kPlaceholderRange, number))
            return false;
        StorePicture(copy_, pages::Checked(w, ids::itPlatzhalter), number);
        return true;
    }
    case PropPage::LinePage2: storeLineSettings(w, false); return true;
    case PropPage::RectPage2: storeLineSettings(w, true); return true;
    case PropPage::TxtPage2: storeText2(w); return true;
    case PropPage::TxtPage3: storeText3(w); return true;
    case PropPage::TxtPage4: return storeText4(w);
    }
    return true;
}

bool ObjectPropertySheet::readNumber(HWND w, WORD item, WORD label, ValueRange range, int& value)
{
    return pages::ReadNumber(GetSafeHwnd(), w, item, label, range, value);
}

// ------------------------------------------------------------ position

void ObjectPropertySheet::initPosition(HWND w)
{
    const Position p = ReadPosition(copy_);
    pages::SetNumber(w, ids::itPosX, p.x);
    pages::SetNumber(w, ids::itPosY, p.line);
    pages::SetNumber(w, ids::itBreite, p.width);
    // A height proposed by barcodeChosen before this page was shown replaces the record's height
    // once. Text sheets with more than one page open on page 2, so this is the usual case: choose
    // a barcode there, and page 1 then first appears with 151.
    pages::SetNumber(w, ids::itHoehe, pendingHeight_ >= 0 ? pendingHeight_ : p.height);
    pendingHeight_ = -1;
}

bool ObjectPropertySheet::storePosition(HWND w, PropPage page)
{
    const PositionRanges r = PositionRangesOf(page);
    Position p;
    // All four values are read into a local position before anything is written, so a bad height
    // does not leave a new x in the copy. The first value refused ends the reading, and the user
    // gets one message at a time.
    if (!readNumber(w, ids::itPosX, ids::itPosXText, r.x, p.x) ||
        !readNumber(w, ids::itPosY, ids::itPosYText, r.line, p.line) ||
        !readNumber(w, ids::itBreite, ids::itBreiteText, r.width, p.width) ||
        !readNumber(w, ids::itHoehe, ids::itHoeheText, r.height, p.height))
        return false;
    WritePosition(copy_, p);
    return true;
}

// ------------------------------------------------------------- picture

void ObjectPropertySheet::initPicture(HWND w)
{
    pages::SetChecked(w, ids::itPlatzhalter, copy_.get(open::PictureNumber) != 0);
    refreshPicture(w);
}

// Called again after each change of the placeholder box or the file, so caption and enabled
// controls follow the copy.
void ObjectPropertySheet::refreshPicture(HWND w)
{
    const int number = static_cast<int>(copy_.get(open::PictureNumber));
    pages::SetText(w, ids::itDateiname, PictureCaption(copy_));
    if (IsLogo(copy_)) {
        // A logo is chosen through its system field, not here.
        pages::SetNumber(w, ids::itIndex, 0);
        for (WORD item : {ids::itIndex, ids::itDateiWaehlen, ids::itPlatzhalter}) DlgItemEnable(w, item, FALSE);
        return;
    }
    pages::SetNumber(w, ids::itIndex, number);
    // Index and file button exclude each other: with placeholder 3 the index can be edited and the
    // button is disabled, with number 0 it is the other way round.
    DlgItemEnable(w, ids::itIndex, number != 0);
    DlgItemEnable(w, ids::itDateiWaehlen, number == 0);
}

// --------------------------------------------------- line and rectangle

void ObjectPropertySheet::initLineSettings(HWND w, bool rect)
{
    if (rect) {
        DlgListClear(w, ids::itLinientyp);
        // The widths run from 0 to 9, so a list index is at the same time the pen width, and
        // storeLineSettings can store the index as it is.
        for (LONG width = 0; width < kPenWidths; ++width)
            DlgListAddString(w, ids::itLinientyp, std::to_string(width).c_str(), width);
        DlgListSetCurIndex(w, ids::itLinientyp, static_cast<int>(copy_.get(open::PenWidth)));
        // The strings must stand in the item order of FillItemOf and StoreFillItem: 0 to 4
        // hatches, 5 solid, 6 and 7 hollow, then the shades. Entry 8 (sFarbe4) is fill 13 and
        // entry 11 (sFarbe1) is fill 10.
        pages::FillList(w, ids::itFuellmuster,
                 {ids::sFuellmuster0, ids::sFuellmuster1, ids::sFuellmuster2, ids::sFuellmuster3, ids::sFuellmuster4,
                  ids::sFuellmuster5, ids::sKeinMuster, ids::sTransparent, ids::sFarbe4, ids::sFarbe3, ids::sFarbe2,
                  ids::sFarbe1});
        DlgListSetCurIndex(w, ids::itFuellmuster, FillItemOf(copy_));
        // Mind the spelling: itFuellMuster is the colour swatch, itFuellmuster the list of fill
        // items.
        showSwatch(w, ids::itFuellMuster, copy_.get(rec::FrameFillColor));
        pages::SetChecked(w, ids::itBisNaechsterBlock, copy_.get(open::FrameToNextBlock) != 0);
    } else {
        pages::FillList(w, ids::itLinientyp,
                 {ids::sLinientyp0, ids::sLinientyp1, ids::sLinientyp2, ids::sLinientyp3, ids::sLinientyp4,
                  ids::sLinientyp5, ids::sLinientyp6, ids::sLinientyp7, ids::sLinientyp8, ids::sLinientyp9});
        DlgListSetCurIndex(w, ids::itLinientyp, static_cast<int>(copy_.get(open::LineStyle)));
        pages::SetChecked(w, ids::itBisNaechsterBlock, copy_.get(open::LineToNextBlock) != 0);
    }
    pages::FillList(w, ids::itStiftart,
             {ids::sStiftart0, ids::sStiftart1, ids::sStiftart2, ids::sStiftart3, ids::sStiftart4, ids::sKeineLinie,
              ids::sStiftart6});
    DlgListSetCurIndex(w, ids::itStiftart, static_cast<int>(copy_.get(open::PenStyle)));
    showSwatch(w, ids::itFarbMuster, copy_.get(open::PenColor));
}

void ObjectPropertySheet::storeLineSettings(HWND w, bool rect)
{
    // A list without a choice keeps the record's value.
    if (const int style = listIndex(w, ids::itStiftart); style >= 0) copy_.set(open::PenStyle, style);
    // The same list control holds pen widths on the rectangle page and line styles on the line
    // page, so the index goes to a different value for each.
    const int first = listIndex(w, ids::itLinientyp);
    if (rect) {
        if (first >= 0) copy_.set(open::PenWidth, first);
        if (const int fill = listIndex(w, ids::itFuellmuster); fill >= 0) StoreFillItem(copy_, fill);
        copy_.set(open::FrameToNextBlock, pages::Checked(w, ids::itBisNaechsterBlock) ? 1 : 0);
    } else {
        if (first >= 0) copy_.set(open::LineStyle, first);
        copy_.set(open::LineToNextBlock, pages::Checked(w, ids::itBisNaechsterBlock) ? 1 : 0);
    }
}

// Writes the chosen colour into the copy at once, because storeLineSettings does not read the
// swatches back. Cancelling the whole sheet still discards it along with the copy.
void ObjectPropertySheet::chooseColor(WORD button)
{
    const bool fill = button == ids::itFuellfarbe;
    // Any button other than the fill colour's stands for the pen colour: itFarbe on the line page,
    // itRahmenfarbe on the rectangle page.
    const std::size_t at = fill ? rec::FrameFillColor : open::PenColor;
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    // When no dialogs are installed this behaves like a cancelled choice, and the record stays as
    // it is.
    const auto chosen = dialogs ? dialogs->color(GetSafeHwnd(), copy_.get(at)) : std::nullopt;
    if (!chosen) return;
    copy_.set(at, *chosen);
    const PropPage page = copy_.kind() == forms::kLine ? PropPage::LinePage2 : PropPage::RectPage2;
    showSwatch(pageWindow(page), fill ? ids::itFuellMuster : ids::itFarbMuster, *chosen);
}

// ---------------------------------------------------------------- texts

void ObjectPropertySheet::initText1(HWND w)
{
    // A condition field uses this page for its line count and its yes/no sense in place of the
    // attribute group.
    const bool condition = IsConditionField(copy_);
    show(w, {ids::itBedingungZeilenText, ids::itBedingungZeilen, ids::itWennJa, ids::itWennNein}, condition);
    show(w, {ids::itAttributeGruppe}, !condition);
    if (condition) {
        pages::SetNumber(w, ids::itBedingungZeilen, copy_.record[rec::ConditionLines]);
        const bool yes = copy_.record[rec::ConditionSense] != 0;
        pages::SetChecked(w, ids::itWennJa, yes);
        pages::SetChecked(w, ids::itWennNein, !yes);
    }
    // The buttons are set even when they are hidden below, because storeText1 reads them for any
    // kind. A condition field keeps its alignment this way.
    const int alignment = Alignment(copy_);
    pages::SetChecked(w, ids::itLinksbuendig, alignment == 0);
    pages::SetChecked(w, ids::itZentriert, alignment == 1);
    pages::SetChecked(w, ids::itRechtsbuendig, alignment == 2);
    pages::SetChecked(w, ids::itUntererRand, (FormatFlags(copy_) & kFlagAlignBottom) != 0);
    pages::SetChecked(w, ids::itKeineZeilenhoehe, (FormatFlags(copy_) & kFlagNoLineGrowth) != 0);
    const bool memo = IsMemoField(copy_);
    show(w, {ids::itLinksbuendig, ids::itZentriert, ids::itRechtsbuendig}, !memo && !condition);
    show(w, {ids::itUntererRand, ids::itKeineZeilenhoehe}, memo);
    initPosition(w);
}

bool ObjectPropertySheet::storeText1(HWND w)
{
    int lines = 0;
    const bool condition = IsConditionField(copy_);
    // Read before the position is stored, so a refused line count leaves the copy's position
    // alone. The range 0 to 255 is what the single byte in the record can hold.
    if (condition && !readNumber(w, ids::itBedingungZeilen, ids::itBedingungZeilenText, kDigitRange, lines))
        return false;
    if (!storePosition(w, PropPage::TxtPage1)) return false;
    // Left adds nothing, centred gives 1 and right gives 2; at most one of the buttons is expected
    // to be checked.
    const int alignment = (pages::Checked(w, ids::itZentriert) ? 1 : 0) + (pages::Checked(w, ids::itRechtsbuendig) ? 2 : 0);
    // StoreAlignment picks by kind: a memo takes the two boxes, other objects the alignment.
    StoreAlignment(copy_, alignment, pages::Checked(w, ids::itUntererRand), pages::Checked(w, ids::itKeineZeilenhoehe));
    if (condition) {
        copy_.record[rec::ConditionLines] = static_cast<std::uint8_t>(lines);
        copy_.record[rec::ConditionSense] = pages::Checked(w, ids::itWennJa) ? 1 : 0;
    }
    return true;
}

void ObjectPropertySheet::initText2(HWND w)
{
    const std::uint32_t flags = FormatFlags(copy_);
    const bool multiLine = (flags & kFlagMultiLine) != 0;
    pages::SetChecked(w, ids::itMehrzeilig, multiLine);
    pages::SetChecked(w, ids::itNegativRot, (flags & kFlagNegativeRed) != 0);
    pages::SetChecked(w, ids::itPruefen, BarcodeCheck(copy_));
    pages::SetChecked(w, ids::itUntererRand, (flags & kFlagAlignBottom) != 0);
    pages::SetChecked(w, ids::itKeineZeilenhoehe, (flags & kFlagNoLineGrowth) != 0);
    // Both options are open to the user just for multi-line content; OnClick repeats this when the
    // box changes.
    DlgItemEnable(w, ids::itUntererRand, multiLine);
    DlgItemEnable(w, ids::itKeineZeilenhoehe, multiLine);
    DlgItemShow(w, ids::itEsc, options_.showEsc);
    DlgItemEnable(w, ids::itEsc, copy_.kind() == forms::kText);
    pages::SetChecked(w, ids::itEsc, EscFlag(copy_));
    pages::SetText(w, ids::itInhalt, DisplayText(copy_));
    DlgItemEnable(w, ids::itInhalt, ContentEditable(copy_));
    if (IsMemoField(copy_))
        show(w, {ids::itUntererRand, ids::itMehrzeilig, ids::itNegativRot, ids::itBarcode, ids::itBarcodeText,
                 ids::itPruefen, ids::itKeineZeilenhoehe},
             false);
    DlgListClear(w, ids::itBarcode);
    // Entry 0 stands for no barcode and carries the value 0, so the kinds start at entry 1.
    DlgListAddString(w, ids::itBarcode, DesignerString(ids::sKeinBarcode).c_str(), 0);
    // One name for each entry of BarcodeKinds, in the same order.
    const unsigned names[] = {ids::sBarcode3, ids::sBarcode8, ids::sBarcode10, ids::sBarcode13, ids::sBarcode16,
                              ids::sBarcode20};
    // A stored kind that is not in the list is shown as no barcode. The record still keeps it
    // until the user makes a choice, since storeText2 does not write the kind.
    int selected = 0;
    for (std::size_t i = 0; i < BarcodeKinds().size(); ++i) {
        const int kind = BarcodeKinds()[i];
        DlgListAddString(w, ids::itBarcode, DesignerString(names[i]).c_str(), kind);
        // EAN 8 is at i = 2 and so selects entry 3.
        if (kind == BarcodeKind(copy_)) selected = static_cast<int>(i) + 1;
    }
    DlgListSetCurIndex(w, ids::itBarcode, selected);
}

// Takes the new kind into the copy and proposes a matching height for page 1.
void ObjectPropertySheet::barcodeChosen(HWND w)
{
    LONG kind = 0;
    // The kind is the value attached to the list entry, not its index; without a selection it
    // counts as 0.
    if (listIndex(w, ids::itBarcode) < 0 || !DlgGetItemValue(w, ids::itBarcode, QVT_LONG, &kind)) kind = 0;
    // The old kind has to be compared before SetBarcodeKind below overwrites it; afterwards both
    // would be equal and no height would ever be proposed.
    if (const auto height = BarcodeHeight(BarcodeKind(copy_), static_cast<int>(kind))) {
        const int first = indexOf(PropPage::TxtPage1);
        // A page 1 already shown gets the height in its control, because its next store reads from
        // there. Otherwise the height waits for initPosition.
        if (first >= 0 && shown_[static_cast<std::size_t>(first)])
            pages::SetNumber(GetPage(first), ids::itHoehe, *height);
        else
            pendingHeight_ = *height;
    }
    SetBarcodeKind(copy_, static_cast<int>(kind));
}

void ObjectPropertySheet::storeText2(HWND w)
{
    ContentValues v;
    // Read for any kind; StoreContent decides whether the element takes it.
    v.text = pages::ItemText(w, ids::itInhalt);
    v.multiLine = pages::Checked(w, ids::itMehrzeilig);
    v.negativeRed = pages::Checked(w, ids::itNegativRot);
    v.alignBottom = pages::Checked(w, ids::itUntererRand);
    v.noLineGrowth = pages::Checked(w, ids::itKeineZeilenhoehe);
    v.check = pages::Checked(w, ids::itPruefen);
    // With the setting off, esc stays empty and the record's flag survives.
    if (options_.showEsc) v.esc = pages::Checked(w, ids::itEsc);
    // StoreContent rewrites all format bits, so the hidden boxes must not be used for a memo. If
    // page 2 is filled, bottom alignment is then ticked on page 1 and OK is pressed back on page
    // 2, the hidden box here still shows the old state.
    if (IsMemoField(copy_)) {
        // Its page 1 owns the memo's flags.
        const std::uint32_t flags = FormatFlags(copy_);
        v.multiLine = (flags & kFlagMultiLine) != 0;
        v.negativeRed = (flags & kFlagNegativeRed) != 0;
        v.alignBottom = (flags & kFlagAlignBottom) != 0;
        v.noLineGrowth = (flags & kFlagNoLineGrowth) != 0;
        v.check = BarcodeCheck(copy_);
    }
    StoreContent(copy_, v);
}

void ObjectPropertySheet::initText3(HWND w)
{
    pages::FillList(w, ids::itSchriftart,
             {ids::sFontauswahl, ids::sStandardschrift0, ids::sStandardschrift1, ids::sStandardschrift2, ids::sStandardschrift3,
              ids::sStandardschrift4});
    // Entry 0 is the own font (-1), and entries 1 to 5 are the standard fonts 0 to 4.
    DlgListSetCurIndex(w, ids::itSchriftart, FontIndex(copy_) + 1);
    const std::uint32_t style = StyleFlags(copy_);
    pages::SetChecked(w, ids::itFett, (style & kStyleBold) != 0);
    pages::SetChecked(w, ids::itKursiv, (style & kStyleItalic) != 0);
    pages::SetChecked(w, ids::itUnterstrichen, (style & kStyleUnderline) != 0);
    pages::SetChecked(w, ids::itProportional, (style & kStyleProportional) != 0);
    refreshFont(w);
}

void ObjectPropertySheet::refreshFont(HWND w)
{
    const bool standard = FontIndex(copy_) >= 0;
    // Bold, italic and underline come from the style flags for standard fonts only; an own font
    // carries them itself and is changed through the font dialog.
    for (WORD item : {ids::itFett, ids::itKursiv, ids::itUnterstrichen}) DlgItemEnable(w, item, standard);
    DlgItemEnable(w, ids::itSchriftartauswahl, !standard);
    pages::SetText(w, ids::itSchriftMuster, FontCaption(copy_));
}

// Stores just the style flags, as one whole word. The font index and the own font were already put
// into the copy by OnClick and chooseFont.
void ObjectPropertySheet::storeText3(HWND w)
{
    SetStyleFlags(copy_, (pages::Checked(w, ids::itFett) ? kStyleBold : 0u) | (pages::Checked(w, ids::itKursiv) ? kStyleItalic : 0u) |
                             (pages::Checked(w, ids::itUnterstrichen) ? kStyleUnderline : 0u) |
                             (pages::Checked(w, ids::itProportional) ? kStyleProportional : 0u));
}

void ObjectPropertySheet::chooseFont()
{
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    const LogFont own = OwnFont(copy_);
    const qvx::MemoFontChoice current{own.face(), OwnFontSize(copy_), own.weight, own.italic != 0,
                                      own.underline != 0};
    const auto chosen = dialogs ? dialogs->font(GetSafeHwnd(), current, 1, 255) : std::nullopt;
    if (!chosen) return;
    // Starting from the present font keeps those of its values that the dialog does not return.
    LogFont font = own;
    font.setFace(chosen->face);
    font.weight = chosen->weight;
    font.italic = chosen->italic ? 1 : 0;
    font.underline = chosen->underline ? 1 : 0;
    // The size is kept beside the font in tenths of a point, and the colour is written back
    // unchanged.
    SetOwnFont(copy_, font, chosen->pointTenths, OwnFontColor(copy_));
    refreshFont(pageWindow(PropPage::TxtPage3));
}

void ObjectPropertySheet::initText4(HWND w)
{
    pages::FillList(w, ids::itTyp,
             {ids::sDatentyp0, ids::sDatentyp1, ids::sDatentyp2, ids::sDatentyp3, ids::sDatentyp4, ids::sDatentyp5});
    const NumberFormat f = ReadNumberFormat(copy_);
    DlgListSetCurIndex(w, ids::itTyp, f.dataType);
    pages::SetNumber(w, ids::itVks, f.digits);
    pages::SetNumber(w, ids::itNks, f.decimals);
    pages::SetChecked(w, ids::itNullunterdrueckung, f.zeroSuppression);
    pages::SetChecked(w, ids::itTausendpunkt, f.thousands);
}

bool ObjectPropertySheet::storeText4(HWND w)
{
    // Starting from the stored format keeps the data type when the type list has no selection. The
    // copy is written after both numbers have passed, so a refusal changes nothing.
    NumberFormat f = ReadNumberFormat(copy_);
    if (!readNumber(w, ids::itVks, ids::itVksText, kDigitRange, f.digits) ||
        !readNumber(w, ids::itNks, ids::itNksText, kDigitRange, f.decimals))
        return false;
    if (const int type = listIndex(w, ids::itTyp); type >= 0) f.dataType = type;
    f.zeroSuppression = pages::Checked(w, ids::itNullunterdrueckung);
    f.thousands = pages::Checked(w, ids::itTausendpunkt);
    WriteNumberFormat(copy_, f);
    return true;
}

// Handles the clicks that must act at once instead of waiting for the page to be stored; 1 means
// the click was dealt with here, 0 that it was not.
int ObjectPropertySheet::OnClick(tagDLGEVENTPARAMS* p)
{
    if (!p) return 0;
    const HWND w = p->hDlg;
    // A page number outside the layout is treated as the first page.
    const PropPage page = p->nPage >= 0 && p->nPage < static_cast<int>(layout_.pages.size())
                              ? layout_.pages[static_cast<std::size_t>(p->nPage)]
                              : layout_.pages.front();
    switch (page) {
    case PropPage::GrphPage2:
        if (p->nItemID == ids::itPlatzhalter) {
            // Ticking the box starts with placeholder 1 and clearing it sets 0, so a number such
            // as 5 is not remembered across the two clicks. The refresh then shows the value and
            // enables the index or the file button.
            copy_.set(open::PictureNumber, pages::Checked(w, ids::itPlatzhalter) ? 1 : 0);
            refreshPicture(w);
            return 1;
        }
        if (p->nItemID == ids::itDateiWaehlen) {
            std::string name;
            if (DlgOpenFile(GetSafeHwnd(), DesignerString(ids::sGrafikdateiAuswaehlen).c_str(),
                            DesignerString(ids::sGrafikFilter).c_str(), name, 0)) {
                // The path goes into the copy now, since store does not read the name from the
                // page. The picture type is derived from it later, in StorePicture.
                SetPictureFile(copy_, name);
                refreshPicture(w);
            }
            return 1;
        }
        return 0;
    case PropPage::LinePage2:
        if (p->nItemID != ids::itFarbe) return 0;
        chooseColor(p->nItemID);
        return 1;
    case PropPage::RectPage2:
        if (p->nItemID != ids::itRahmenfarbe && p->nItemID != ids::itFuellfarbe) return 0;
        chooseColor(p->nItemID);
        return 1;
    case PropPage::TxtPage2:
        if (p->nItemID == ids::itBarcode) {
            barcodeChosen(w);
            return 1;
        }
        if (p->nItemID == ids::itMehrzeilig) {
            const bool on = pages::Checked(w, ids::itMehrzeilig);
            DlgItemEnable(w, ids::itUntererRand, on);
            DlgItemEnable(w, ids::itKeineZeilenhoehe, on);
            return 1;
        }
        return 0;
    case PropPage::TxtPage3:
        if (p->nItemID == ids::itSchriftart) {
            // Without a selection this writes -2, which FontIndex reads as -1, the own font.
            SetFontIndexOf(copy_, listIndex(w, ids::itSchriftart) - 1);
            refreshFont(w);
            return 1;
        }
        if (p->nItemID == ids::itSchriftartauswahl) {
            chooseFont();
            return 1;
        }
        return 0;
    default: return 0;
    }
}

// An empty result can mean that the kind has no sheet, that the dialog could not be built or that
// it ended without an accepted OK; the caller cannot tell these apart.
std::optional<FormElement> RunObjectSheet(const FormElement& element, const SheetOptions& options)
{
    auto layout = SheetFor(element, options.alMode);
    if (!layout) return std::nullopt;
    ObjectPropertySheet sheet(element, *layout, options);
    if (!sheet.Build()) return std::nullopt;
    sheet.Run();
    return sheet.result();
}

bool EditObjectProperties(BandEditor& editor, std::size_t index, const SheetOptions& options)
{
    if (!editor.editable || index >= editor.elements().size()) return false;
    const auto result = RunObjectSheet(editor.elements()[index], options);
    // Comparing the records means that an OK without a real change adds no undo step.
    if (!result || result->record == editor.elements()[index].record) return false;
    // The undo step has to be taken while the element still holds its old record.
    editor.PushUndo(ids::sUndoEigenschaften);
    editor.elements()[index].record = result->record;
    editor.elements()[index].changed = false;
    // Position, size or font may have changed, so the band is laid out again once the new record
    // is in place.
    editor.Layout();
    return true;
}

}  // namespace qvx::designer
