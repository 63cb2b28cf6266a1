/*
 * Searches one constant table of window classes by name, by template name or alias, and by class
 * code. The lookups walk the table from its start and hand out pointers to compile-time constants,
 * so a result needs no release and stays valid as long as the program runs.
 */
#include "controls/library_classes.h"

#include <algorithm>

#include "utils/strings.h"

namespace qvx {

namespace {

constexpr const LibraryClass* kClasses[] = {
    &kDialogClass,   &kEditClass,       &kButtonClass,   &kComboClass,      &kListBoxClass,
    &kMlEditClass,   &kStaticClass,     &kToolbarClass,  &kStatusClass,     &kTableClass,
    &kChartClass,    &kPopupTextClass,  &kTextViewerClass, &kHeaderClass,   &kListViewClass,
    &kTreeViewClass, &kProgressClass,   &kMemoEditorClass, &kMemoClass,     &kPictureClass,
};

bool sameName(const char* a, std::string_view b) { return a && compareNoCase(a, b) == 0; }

}  // namespace

std::span<const LibraryClass* const> LibraryClasses() { return kClasses; }

const LibraryClass* LibraryClassNamed(std::string_view name)
{
    for (const LibraryClass* c : kClasses)
        if (sameName(c->name, name)) return c;
    return nullptr;
}

const LibraryClass* TemplateClass(std::string_view name)
{
    for (const LibraryClass* c : kClasses)
        if (sameName(c->name, name) || sameName(c->alias, name)) return c;
    return nullptr;
}

const LibraryClass* LibraryClassOfCode(int code)
{
    // Unused style code slots are 0 as well, so without this test the code 0 would find the dialog
    // class, the first in the table.
    if (code == CC_OTHER) return nullptr;
    for (const LibraryClass* c : kClasses)
        if (c->code == code || std::ranges::find(c->styleCodes, code) != c->styleCodes.end()) return c;
    return nullptr;
}

}  // namespace qvx
