#pragma once
// The quick look-up of project numbers typed into an edit field: a number
// that exists is taken as typed, else a small list of the open projects
// offers one.
#include <string>

#include "br/minibrowser.h"

class CMiniBrowserProjekt : public CMiniBrowser {
public:
    // Only open projects (no end date) are listed.
    int OnFilter(HWND window, tagWUXRECORD* record) override;
    int Do(HWND edit, int mode) override;
};

namespace ktabf2::projects {
// A typed number in the stored form of project numbers: digits only (and
// the empty text) are formatted as the number field shows them, any other
// text is kept.
std::string StoredNumber(const std::string& typed);
}  // namespace ktabf2::projects
