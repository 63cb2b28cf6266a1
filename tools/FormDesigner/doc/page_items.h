#pragma once
// Small helpers the designer's pages share to read and set their items
// through the dialog engine.
#include <initializer_list>
#include <string>

#include "FormDesigner/doc/object_props.h"
#include "dlg/dlg.h"

namespace qvx::designer::pages {

bool Checked(HWND page, WORD item);
void SetChecked(HWND page, WORD item, bool on);
void SetNumber(HWND page, WORD item, int value);
std::string ItemText(HWND page, WORD item);
void SetText(HWND page, WORD item, const std::string& text);
// A list of the texts, each with its index as item data.
void FillList(HWND page, WORD item, std::initializer_list<unsigned> texts);
// The number typed into the item within the range; otherwise the message
// "Der Wert von '<label>' muss zwischen ... liegen." and false.
bool ReadNumber(HWND owner, HWND page, WORD item, WORD label, ValueRange range, int& value);

}  // namespace qvx::designer::pages
