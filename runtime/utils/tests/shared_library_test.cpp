/*
 * Binds functions of a shared library to members and checks both success and failure. Each
 * subclass declares its pointers and fills them in its constructor; the test compares calls
 * through them with direct zlib calls, then reads the errors for an absent library and an absent
 * function.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "utils/shared_library.h"

// Declared only to give the bound member a type: no library has it.
extern "C" int kontoraAbsentFunction(int);

namespace {

// One list expands into both the members and their bindings, so a function added here cannot be
// declared yet left unbound.
#define ZLIB_TEST_FUNCTIONS(X) X(compressBound) X(zlibVersion)

struct ZlibLibrary : qvx::SharedLibrary {
    ZLIB_TEST_FUNCTIONS(KONTORA_SHARED_MEMBER)
    explicit ZlibLibrary(const char* soname) : SharedLibrary(soname) { ZLIB_TEST_FUNCTIONS(KONTORA_SHARED_BIND) }
};

struct PartialLibrary : qvx::SharedLibrary {
    KONTORA_SHARED_MEMBER(compressBound)
    KONTORA_SHARED_MEMBER(kontoraAbsentFunction)
    PartialLibrary() : SharedLibrary("libz.so.1")
    {
        // The absent function is bound first, so a non-null compressBound shows that a failed
        // binding does not stop the later ones.
        KONTORA_SHARED_BIND(kontoraAbsentFunction)
        KONTORA_SHARED_BIND(compressBound)
    }
};

}  // namespace

TEST(SharedLibrary, BindsTheFunctionsOrTellsWhatIsMissing)
{
    const ZlibLibrary zlib("libz.so.1");
    ASSERT_EQ(zlib.error(), "");
    EXPECT_EQ(zlib.compressBound(1000), ::compressBound(1000));
    EXPECT_STREQ(zlib.zlibVersion(), ::zlibVersion());

    const ZlibLibrary absent("libkontora-absent.so.1");
    EXPECT_NE(absent.error().find("libkontora-absent.so.1"), std::string::npos) << absent.error();
    EXPECT_EQ(absent.compressBound, nullptr);
    EXPECT_EQ(absent.failure().rfind("Die Bibliothek libkontora-absent.so.1 kann nicht geladen werden: ", 0), 0u)
        << absent.failure();

    // The first missing function is named; the ones found are still bound.
    const PartialLibrary partial;
    EXPECT_EQ(partial.error(), "libz.so.1: kontoraAbsentFunction fehlt");
    EXPECT_EQ(partial.kontoraAbsentFunction, nullptr);
    EXPECT_NE(partial.compressBound, nullptr);
}
