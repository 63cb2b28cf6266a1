/*
 * Gives each test its own engine session: a folder, an owner window that answers path requests
 * from that folder, and the records made on it. SetUp clears the message and engine state that
 * outlives a single test before it creates the window. A test then calls Connect, which writes the
 * engine setting before the session starts, and Record for what it wants to read. TearDown gives
 * everything back in the opposite order. The free helpers turn short lists into definition bytes
 * and data files, so a test can state its input in code.
 */
#pragma once
// What the reader's tests share: an owner window with the marker that
// answers the data folder, the tests' engine named in the settings, and
// definitions made in the dictionary's own form.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "BtrieveReader/btrieve.h"
#include "BtrieveReader/old_files.h"
#include "BtrieveReader/test_engine/test_engine.h"
#include "res/dictionary.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "win/window.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace btrvtest {

struct FieldShape {
    const char* name;
    std::uint16_t type;
    std::uint16_t count;  // characters of a text with its zero, else elements
    const char* caption;
};

// Each field's size is its element size times its count, so elements of 4 bytes with count 3 take
// 12 bytes. The product is cut to 16 bits and must stay below 65536.
inline qvx::dict::Definition MakeDefinition(std::uint16_t table, const std::vector<FieldShape>& shapes)
{
    qvx::dict::Definition def;
    def.kind = qvx::dict::kKindTable;
    for (const auto& s : shapes) {
        qvx::dict::FieldDef f;
        f.type = s.type;
        f.count = s.count;
        f.size = static_cast<std::uint16_t>(qvx::dict::ElementSize(s.type) * s.count);
        f.name = s.name;
        f.caption = s.caption;
        def.fields.push_back(f);
    }
    // The layout needs the sizes of the whole list, and the record length follows from the end it
    // returns, so both come after the loop.
    std::uint32_t end = qvx::dict::LayoutFields(def.fields, table, 0, 0);
    def.recordLength = static_cast<std::uint16_t>(qvx::dict::RecordLengthFor(def.fields, end));
    return def;
}

inline std::vector<std::uint8_t> DefinitionBytes(const qvx::dict::Definition& def)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value. A failed write is reported
    // with its error text and the test goes on with whatever bytes there are.
    EXPECT_TRUE(qvx::dict::WriteDefinition(def, bytes, &error)) << error;
    return bytes;
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, so the caller's comparison has to notice
    // it.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An old data file in the engine's format with rows of the given length.
inline void WriteOldFile(const std::string& path, std::uint16_t recordLength,
                         const std::vector<std::vector<std::uint8_t>>& rows)
{
    TestFile file;
    file.createBlock = btrv::DataFileCreateBlock(recordLength);
    file.records = rows;
    ASSERT_TRUE(WriteTestFile(path, file));
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qvx::testing::TestDir("btrieve").string();
        std::ofstream(dir + "/.keep") << "x";  // the data folder must not be empty
        qvx::SetSettingsPath(dir + "/settings.ini");
        // Messages and engine state are shared by the tests of one process; leftovers from an
        // earlier test would otherwise count against this one.
        qvx::HeadlessMessages().reset();
        TestEngineReset();
        owner = CreateWindowHandle(nullptr);
        SetProp(owner, btrv::kPropMarker, reinterpret_cast<void*>(btrv::kMarker));
        // The procedure captures the fixture itself, so dir is read when a message arrives. The
        // window must not outlive the fixture.
        SetWindowProc(owner, [this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message == btrv::kMsgDataDirectory && lParam) {
                std::strcpy(reinterpret_cast<char*>(lParam), dir.c_str());
                return 1;
            }
            if (message == btrv::kMsgCompanyFile && lParam) {
                std::strcpy(reinterpret_cast<char*>(lParam), (dir + "/firma.ktr").c_str());
                return 1;
            }
            return 0;
        });
    }
    void TearDown() override
    {
        // Records go first because they were created on the owner, then the session, which is
        // still addressed through the window, and the window last.
        for (auto* r : records)
            DestroyRecord(r);
        dbBtrvExit(owner);
        DestroyWindow(owner);
        // A test that provokes a message has to take it from the queue itself, or it fails here.
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
    }

    void NameEngine()
    {
        RegistrySetValue(owner, btrv::kEngineKey, btrv::kEngineValue, KONTORA_BTRIEVE_TEST_ENGINE, 12, 1);
    }
    void Connect()
    {
        NameEngine();
        // A failed ASSERT leaves only Connect, not the test that called it.
        ASSERT_EQ(dbBtrvInit(owner, 0, 0), 1);
    }
    tagWUXRECORD* Record(const char* name, const qvx::dict::Definition& def)
    {
        auto bytes = DefinitionBytes(def);
        tagWUXRECORD* r = CreateRecordIndirect(owner, name, bytes.data(), bytes.size());
        EXPECT_NE(r, nullptr);
        // The fixture owns the record from here on; a test that destroys it itself would have it
        // destroyed again in TearDown.
        records.push_back(r);
        return r;
    }
    tagDBSTRUCT* State() { return static_cast<tagDBSTRUCT*>(GetProp(owner, btrv::kPropState)); }

    std::string dir;
    HWND owner = nullptr;
    std::vector<tagWUXRECORD*> records;
};

}  // namespace btrvtest
