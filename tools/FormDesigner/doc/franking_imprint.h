#pragma once
// The franking imprint on the band: the franking component's specimen (its
// imprint without a bought franking code, the picture the designer shows
// while no code exists) drawn into the element's rectangle at the view's
// zoom.
#include "FormDesigner/doc/form_object.h"

namespace qvx::designer {

void DrawFrankingImprint(forms::FormPainter& painter, const ElementRect& rect, const ViewGeometry& g);

}  // namespace qvx::designer
