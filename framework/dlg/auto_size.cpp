#include "dlg/auto_size.h"

#include <algorithm>
#include <limits>

#include "dlg/dlg.h"

using namespace qvx;

namespace {

// One axis of the rule: the item's start and extent, the reference
// coordinate and the growth.
void FitAxis(int& start, int& extent, int reference, int growth, bool centred)
{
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
        if (const int s = Shrinkable(p.x, p.width, rx)) shrinkX = std::min(shrinkX, s);
        if (const int s = Shrinkable(p.y, p.height, ry)) shrinkY = std::min(shrinkY, s);
    }
    return {shrinkX == kNone ? 0 : -shrinkX, shrinkY == kNone ? 0 : -shrinkY};
}

const DlgItem* AutoSizeReferenceOf(const DlgForm& form)
{
    const Dialog* d = form.dialog;
    return d && !d->multi && d->autoSizeItem ? form.find(d->autoSizeItem) : nullptr;
}

}  // namespace qvx

BOOL DlgAutoSizeBegin(HWND dialog, WORD reference)
{
    Dialog* d = PlainDialog(dialog);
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
    d->autoSizeCentred.clear();
    NotifyDialog(*d);
    return TRUE;
}
