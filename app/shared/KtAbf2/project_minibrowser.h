#pragma once
// The quick look-up of project numbers typed into an edit field: a number
// that exists is taken as typed, else a small list of the open projects
// offers one.
#include "br/minibrowser.h"

class CMiniBrowserProjekt : public CMiniBrowser {
public:
    // Only open projects (no end date) are listed.
    int OnFilter(HWND window, tagWUXRECORD* record) override;
    int Do(HWND edit, int mode) override;
};
