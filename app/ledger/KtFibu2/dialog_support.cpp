/*
 * Thin wrappers over the dialog calls and the ledger module: they return item values directly
 * instead of through a pointer, and test the application type.
 */
#include "KtFibu2/dialog_support.h"

#include "KtFibu/dialog_choices.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "dlg/dlg.h"

namespace ktfibu2 {

bool CompactVariant(HWND main)
{
    const LONG type = KtGetAppType(main);
    return type == ktutils::kVariantStart || type == ktutils::kVariantOffice;
}

LONG ItemLong(HWND dialog, WORD item, int type)
{
    // Preset, so the result is defined even if the call writes nothing.
    LONG value = 0;
    DlgGetItemValue(dialog, item, type, &value);
    return value;
}

void SetItemLong(HWND dialog, WORD item, LONG value, int type) { DlgSetItemValue(dialog, item, type, &value); }

LONG ChosenData(HWND dialog, WORD item) { return ktfibu::ChosenData(dialog, item, 0); }

}  // namespace ktfibu2
