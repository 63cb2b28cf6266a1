#include "KtMain1/units_combo.h"

#include "KtMain1/module_instance.h"

namespace {

// *ABFMe: the kind (1 unit, 2 article group) and the text, keyed by both.
constexpr WORD kKindField = 14080;
constexpr WORD kTextField = 14081;
constexpr WORD kKindTextKey = 0x8400;
constexpr LONG kUnits = 1;
constexpr int kUnitLength = 6;

}  // namespace

BOOL CMECombo::Init(HWND mainWindow)
{
    if (!CLearningCombo::Init(mainWindow, ktmain1::Instance(), "*ABFMe", kKindField, kKindTextKey, kTextField))
        return FALSE;
    SetType(kUnits, kUnitLength);
    return TRUE;
}
