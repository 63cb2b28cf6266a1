#pragma once
// The units-of-measure combo box of order processing: a learning combo over
// the texts of kind 1 (units, up to 5 characters) of the table *ABFMe.
#include "dlg/learning_combo.h"

class CMECombo : public CLearningCombo {
public:
    CMECombo() = default;
    explicit CMECombo(HWND mainWindow) { Init(mainWindow); }
    BOOL Init(HWND mainWindow);
};
