#include <gtest/gtest.h>

#include "controls/library.h"
#include "controls/library_classes.h"

using namespace qvx;

// Every class of the table can be created by its name, and its name, alias
// and codes all lead back to it; a class without a code of its own is found
// by name only.
TEST(LibraryClasses, EveryClassIsCreatedAndRoundTrips)
{
    ControlCreate top;
    top.style = 0;
    HWND dialog = CreateLibraryControl(kDialogClass.name, top);
    ASSERT_NE(dialog, nullptr);
    for (const LibraryClass* cls : LibraryClasses()) {
        ControlCreate c;
        c.parent = dialog;
        EXPECT_NE(CreateLibraryControl(cls->name, c), nullptr) << cls->name;

        const LibraryClass* named = LibraryClassNamed(cls->name);
        ASSERT_EQ(named, cls) << cls->name;
        if (cls->code != CC_OTHER) {
            const LibraryClass* back = LibraryClassOfCode(named->code);
            ASSERT_NE(back, nullptr) << cls->name;
            EXPECT_STREQ(back->name, cls->name);
        }
        for (ClassCode code : cls->styleCodes) {
            if (code == CC_OTHER) break;
            EXPECT_EQ(LibraryClassOfCode(code), cls) << cls->name << " " << code;
        }
        if (cls->alias) {
            EXPECT_EQ(TemplateClass(cls->alias), cls) << cls->alias;
            EXPECT_EQ(LibraryClassNamed(cls->alias), nullptr) << cls->alias;
        }
    }
    EXPECT_EQ(LibraryClassOfCode(CC_OTHER), nullptr);
    DestroyWindow(dialog);
    DispatchPostedMessages();
}
