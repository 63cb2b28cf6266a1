#pragma once
// "Felddefinitionen drucken": a listing of every field defined in the open
// form (global fields, the general fields of the three band kinds and each
// block's fields), printed through the form runtime with the designer's own
// form "Felddefinitionen" from the library beside the program. One binding
// opens the form being listed, the other prints; the event procedure
// supplies every text of the listing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FormDesigner/doc/form_runtime.h"

namespace qvx::designer {

class FormDoc;

inline constexpr char kFieldListForm[] = "Felddefinitionen";

// What the event procedure prints from: the fields of the current section
// ordered by id, the section's caption and the field being printed.
struct FieldDefinitionsList {
    HWND owner = nullptr;
    std::vector<const std::uint8_t*> fields;  // field records of the listed form
    std::string caption;
    std::string formName;
    std::size_t index = 0;
};

// Puts the field records (kind 2) of the given scope of a record list into
// the list, ordered by id; an id already there is skipped.
void CollectFields(std::vector<const std::uint8_t*>& list, const std::uint8_t* records, int count, int scope);

// Field ids 1 and 2: the form's name and the caption; 3 to 7: id, name,
// type name, digits before the point and decimals of the current field.
// Always 1 (go on).
int FieldDefinitionsEventProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

// The frame's two bindings.
struct FieldPrintBindings {
    FormRuntime form;
    FormRuntime report;
};

// Enabled when a form is open, the global library is known and the
// document's library and form name are not empty (also the test print's rule).
bool PrintCommandsEnabled(const FormDoc* doc);

// "&Drucken...": without a form nothing; else offers to save the changed
// form and then shows the test-print dialog, whatever the answer was.
void RunTestPrint(FormDoc* doc, const std::function<void()>& showDialog);

// Prints the listing; false when it stopped (form or report could not be
// opened, the printer choice was cancelled). Every path exits both forms.
bool PrintFieldDefinitions(FieldPrintBindings& bindings, const FormDoc& doc, HWND frame,
                           const std::string& reportLibrary);

// The designer's own form library: beside the program, named like it.
std::string DesignerFormLibrary();

}  // namespace qvx::designer
