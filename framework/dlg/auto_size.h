#pragma once
// Automatic sizing of a plain dialog (DlgAutoSizeBegin): the geometry rule
// the view applies when the user makes the dialog larger or smaller. It
// works on pixel places of the page (dlg/model.h, PixelsOf) and needs no
// screen.
//
// The reference point is the bottom-right corner of the reference item. On
// each axis an item that starts at or past the point moves with the edge
// (a centred item by half the growth, so that it stays in the middle of
// what stretches around it), an item that reaches across the point
// stretches, and an item before it stays where it is.
#include <vector>

#include "dlg/model.h"

namespace qvx {

// The place of an item on a page that grew by (dx, dy) pixels beyond its
// template size (negative: shrank).
DlgPixels AutoSizedPlace(const DlgPixels& place, const DlgPixels& reference, int dx, int dy, bool centred = false);

// The smallest growth (zero or negative) the page allows on each axis: the
// stretching items shrink no further than to the reference point. An axis
// on which nothing stretches does not shrink.
struct AutoSizeGrowth {
    int dx = 0, dy = 0;
};
AutoSizeGrowth AutoSizeLeastGrowth(const std::vector<DlgPixels>& places, const DlgPixels& reference);

// The reference item of the form while its dialog sizes automatically;
// null when it does not (or the item is not on the form).
const DlgItem* AutoSizeReferenceOf(const DlgForm& form);

// The page's size now: its template size and the growth the view gave it.
DlgPixels PageSize(const DlgForm& form);
// Where the automatic sizing puts the template place of the item (the
// template place itself on a page of fixed size), and where the item is
// now: that place moved by the program.
DlgPixels FittedPlace(const DlgItem& item);
DlgPixels ItemPlace(const DlgItem& item);
// Puts the item at the place (pixels of its page): the distance from its
// fitted place is kept, so the item follows later growth by the same rule.
// The engine's own control takes the place at once; the view follows.
void SetItemPlace(DlgItem& item, const DlgPixels& place);

}  // namespace qvx
