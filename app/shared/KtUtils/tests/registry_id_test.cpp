// The registry name of each product variant, as the host asks KtrWin for it.
#include <gtest/gtest.h>

#include <string>

#include "KtUtils/registry_id.h"
#include "host/module_exports.h"

TEST(GetRegistryId, NamesEachVariantByTheLowByteOfItsCode)
{
    using Proc = LONG (*)(LONG, char*, LONG);
    Proc proc = qvx::GetModuleProc<Proc>("KtrWin", "GetRegistryId");
    ASSERT_NE(proc, nullptr);
    struct Case {
        LONG code;
        const char* name;
    } cases[] = {
        {'1', "Kontora Komplett"},
        {'7', "Kontora Office"},
        {'5', "Kontora Start"},
        {'E', "Kontora Einnahmen"},
        {0x4100 | 'K', "Kontora Kasse"},  // only the low byte counts
        {'X', "Kontora"},
        {0, "Kontora"},
    };
    for (const Case& c : cases) {
        char buffer[40] = "alt";
        EXPECT_EQ(proc(c.code, buffer, sizeof buffer), 1);
        EXPECT_STREQ(buffer, c.name) << c.code;
    }
    // A short buffer gets the start of the name; no buffer only the result.
    char shortBuffer[5] = {};
    EXPECT_EQ(GetRegistryId('7', shortBuffer, sizeof shortBuffer), 1);
    EXPECT_STREQ(shortBuffer, "Kont");
    EXPECT_EQ(GetRegistryId('7', nullptr, 0), 1);
}
