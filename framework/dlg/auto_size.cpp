/*
 * Works out where the items of a dialog page stand once the page has grown or shrunk, and lets
 * callers read, move and resize them. A place is built in layers: the template pixels of the
 * control, the growth rule around the reference item, then the offset set by the program. Only the
 * offset is written back to the item, so reading and setting both start from FittedPlace. The
 * DlgAutoSize functions record ids in the Dialog, from which later place queries derive the rule.
 */
#include "dlg/auto_size.h"

#include <algorithm>
#include <limits>

#include "controls/control.h"
#include "dlg/dlg.h"
#include "dlg/item_places.h"

using namespace qvx;

namespace {

// One axis of the rule: the item's start and extent, the reference
// coordinate and the growth.
void FitAxis(int& start, int& extent, int reference, int growth, bool centred)
{
    // With reference 100 and growth 21, an item at 100 moves to 121, or to 110 when centred
    // because the half is truncated. One from 80 to 130 widens from 50 to 71, and one ending
    // exactly at 100 stays.
    if (start >= reference)
        start += centred ? growth / 2 : growth;
    else if (start + extent > reference)
        extent += growth;
}

// How far an item reaching across the reference may shrink on one axis;
// none (0) for an item that does not reach across it.
int Shrinkable(int start, int extent, int reference)
{
    return start < reference && start + extent > reference ? start + extent - reference : 0;
}

Dialog* PlainDialog(HWND window)
{
    // Item windows are refused, and the test for forms lets callers use forms.front() unchecked.
    Dialog* d = DialogOf(window);
    return d && !d->multi && !ItemOf(window) && !d->forms.empty() ? d : nullptr;
}

}  // namespace

namespace qvx {

DlgPixels AutoSizedPlace(const DlgPixels& place, const DlgPixels& reference, int dx, int dy, bool centred)
{
    DlgPixels p = place;
    FitAxis(p.x, p.width, reference.x + reference.width, dx, centred);
    FitAxis(p.y, p.height, reference.y + reference.height, dy, centred);
    return p;
}

AutoSizeGrowth AutoSizeLeastGrowth(const std::vector<DlgPixels>& places, const DlgPixels& reference)
{
    constexpr int kNone = std::numeric_limits<int>::max();
    const int rx = reference.x + reference.width, ry = reference.y + reference.height;
    int shrinkX = kNone, shrinkY = kNone;
    for (const DlgPixels& p : places) {
        // A zero from Shrinkable is skipped; otherwise one item that does not stretch would stop
        // the whole axis from shrinking.
        if (const int s = Shrinkable(p.x, p.width, rx)) shrinkX = std::min(shrinkX, s);
        if (const int s = Shrinkable(p.y, p.height, ry)) shrinkY = std::min(shrinkY, s);
    }
    // The tightest item decides: 30 and 12 pixels to spare give -12. An untouched kNone must
    // become 0, not a huge shrink.
    return {shrinkX == kNone ? 0 : -shrinkX, shrinkY == kNone ? 0 : -shrinkY};
}

const DlgItem* AutoSizeReferenceOf(const DlgForm& form)
{
    const Dialog* d = form.dialog;
    return d && !d->multi && d->autoSizeItem ? form.find(d->autoSizeItem) : nullptr;
}

DlgPixels PageSize(const DlgForm& form)
{
    return {0, 0, static_cast<int>(form.tpl.width * kDluX) + form.grownX,
            static_cast<int>(form.tpl.height * kDluY) + form.grownY};
}

DlgPixels FittedPlace(const DlgItem& item)
{
    const DlgPixels place = PixelsOf(item.control);
    const DlgItem* reference = item.form ? AutoSizeReferenceOf(*item.form) : nullptr;
    if (!reference) return place;
    // A reference was found, so the form and its dialog are known to be non-null here.
    const bool centred = item.form->dialog->autoSizeCentred.count(item.id) != 0;
    return AutoSizedPlace(place, PixelsOf(reference->control), item.form->grownX, item.form->grownY, centred);
}

DlgPixels ItemPlace(const DlgItem& item)
{
    const DlgPixels fitted = FittedPlace(item);
    return {fitted.x + item.moved.x, fitted.y + item.moved.y, fitted.width + item.moved.width,
            fitted.height + item.moved.height};
}

void SetItemPlace(DlgItem& item, const DlgPixels& place)
{
    const DlgPixels fitted = FittedPlace(item);
    // With a fitted x of 121, a place of 130 stores 9; if growth moves the fitted x to 131, the
    // item goes to 140.
    item.moved = {place.x - fitted.x, place.y - fitted.y, place.width - fitted.width, place.height - fitted.height};
    if (Control* c = ControlFromWindow(item.hwnd)) c->setRectXYWH(place.x, place.y, place.width, place.height);
    NotifyItem(item);
}

}  // namespace qvx

BOOL DlgGetItemPlace(HWND dialog, WORD item, int* x, int* y, int* width, int* height)
{
    const DlgItem* i = FindItem(dialog, item);
    if (!i) return FALSE;
    const DlgPixels p = ItemPlace(*i);
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (width) *width = p.width;
    if (height) *height = p.height;
    return TRUE;
}

BOOL DlgSetItemPlace(HWND dialog, WORD item, int x, int y, int width, int height)
{
    DlgItem* i = FindItem(dialog, item);
    // Only sizes must not be negative; x and y may be.
    if (!i || width < 0 || height < 0) return FALSE;
    SetItemPlace(*i, {x, y, width, height});
    return TRUE;
}

BOOL DlgGetPageSize(HWND dialog, int* width, int* height)
{
    const std::vector<DlgForm*> forms = FormsOf(dialog);
    if (forms.empty()) return FALSE;
    const DlgPixels size = PageSize(*forms.front());
    if (width) *width = size.width;
    if (height) *height = size.height;
    return TRUE;
}

BOOL DlgSetSplitbar(HWND dialog, WORD item, int vertical)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i) return FALSE;
    i->splitbar = vertical ? kSplitSideways : kSplitUpDown;
    NotifyItem(*i);
    return TRUE;
}

BOOL DlgAutoSizeBegin(HWND dialog, WORD reference)
{
    Dialog* d = PlainDialog(dialog);
    // Id 0 is refused because a zero autoSizeItem means that sizing is off.
    if (!d || !reference || !d->forms.front()->find(reference)) return FALSE;
    d->autoSizeItem = reference;
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgAutoSizeCentre(HWND dialog, WORD item)
{
    Dialog* d = PlainDialog(dialog);
    if (!d || !d->forms.front()->find(item)) return FALSE;
    d->autoSizeCentred.insert(item);
    return TRUE;
}

BOOL DlgAutoSizeEnd(HWND dialog)
{
    Dialog* d = PlainDialog(dialog);
    if (!d || !d->autoSizeItem) return FALSE;
    d->autoSizeItem = 0;
    // Centred ids do not carry over to a later DlgAutoSizeBegin.
    d->autoSizeCentred.clear();
    NotifyDialog(*d);
    return TRUE;
}
