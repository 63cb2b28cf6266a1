#pragma once
// The start's choice among several installed applications whose forms the
// designer can edit (dialog "APPCHOICE"): one row per application, OK
// enabled once a row is chosen, a double click confirms.
#include <vector>

#include "FormDesigner/doc/app_options.h"

namespace qvx::designer {

// The index of the chosen installation, -1 when cancelled.
int ChooseApplication(const std::vector<Installation>& found);

}  // namespace qvx::designer
