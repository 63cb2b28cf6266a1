#pragma once
// Why an imported record is refused, as the protocol line that says so: a
// KtApi string id or a message pattern, with its inserts (%1, %2, ...).
#include <string>
#include <vector>

#include "win/types.h"

namespace ktapi {

struct AsciiRefusal {
    bool refused = false;
    UINT id = 0;          // string id of the line; 0: pattern
    std::string pattern;  // "" with id 0: no line of its own
    std::vector<std::string> inserts;
};

}  // namespace ktapi
