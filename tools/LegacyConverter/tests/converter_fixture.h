#pragma once
// What the converter's tests share: the main window of a conversion (the
// reader's marker, a host answering the data folder and the target, the
// tests' engine named in the settings, the database layer started) and an
// old installation written file by file: data files in the engine's format
// with their layout descriptions, memo files and SEQ files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BtrieveReader/btrieve.h"
#include "BtrieveReader/old_files.h"
#include "BtrieveReader/test_engine/test_engine.h"
#include "LegacyConverter/conversion.h"
#include "LegacyConverter/runs.h"
#include "db/db.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace convtest {

namespace fs = std::filesystem;

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RecordingView : legacy::RunView {
    std::vector<std::string> statuses;
    void Status(const std::string& text) override { statuses.push_back(text); }
};

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qvx::testing::TestDir("legacy").string();
        qvx::SetSettingsPath(dir + "/settings.ini");
        qvx::HeadlessMessages().reset();
        ::TestEngineReset();
        source = dir + "/ALT/DATEN/01";
        fs::create_directories(source);
        fs::create_directories(dir + "/temp");
        std::ofstream(dir + "/temp/.keep") << "x";
        host.data_folder = dir + "/temp";
        host.temp_folder = dir + "/temp";
        target = dir + "/Ziel/M1.ktr";
        fs::create_directories(dir + "/Ziel");
        host.company_file = target;
        window = CreateWindowHandle(nullptr);
        SetWindowHost(window, &host);
        SetProp(window, btrv::kPropMarker, reinterpret_cast<void*>(btrv::kMarker));
        RegistrySetValue(window, btrv::kEngineKey, btrv::kEngineValue, KONTORA_BTRIEVE_TEST_ENGINE, 12, 1);
        ASSERT_TRUE(dbInit(window));
        ASSERT_EQ(dbBtrvInit(window, 0, 0), 1);
    }
    void TearDown() override
    {
        dbBtrvExit(window);
        dbExit(window);
        DestroyWindow(window);
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
    }

    // A record of the suite's definition of the table (with its mark).
    qvx::RecordPtr Record(const std::string& table)
    {
        auto def = legacy::FindDefinition(table);
        EXPECT_TRUE(def) << table;
        return qvx::RecordPtr(CreateRecordIndirect(window, def->name.c_str(), def->bytes->data(), def->bytes->size(),
                                                   def->library));
    }

    // The old data file of the table in the current layout, rows given as
    // records of its definition.
    void WriteTable(const std::string& file, const std::string& table, const std::vector<std::vector<std::uint8_t>>& rows)
    {
        auto record = Record(table);
        const auto* def = qvx::RecordGetDef(record.get());
        btrvtest::TestFile old;
        old.createBlock = btrv::DataFileCreateBlock(def->recordLength());
        old.records = rows;
        ASSERT_TRUE(btrvtest::WriteTestFile(source + "/" + file + ".DAT", old));
        ASSERT_TRUE(btrv::WriteLayoutFile(source + "/" + file + ".inf", btrv::DescribeDefinition(def->definition())));
    }

    legacy::RunOptions Options() const
    {
        legacy::RunOptions options;
        options.source = source;
        options.target = target;
        return options;
    }

    static std::vector<std::uint8_t> Row(tagWUXRECORD* record)
    {
        auto bytes = qvx::RecordRowBytes(record);
        return {bytes.begin(), bytes.end()};
    }

    // A SEQ file of the values given by field name (raw bytes of the listed
    // element size), packed as the old program wrote it.
    void WriteSeq(const std::string& file, const std::map<std::string, std::vector<std::uint8_t>>& values)
    {
        auto list = legacy::SeqFieldList(file);
        std::vector<std::uint8_t> data;
        for (const auto& f : list) {
            if (f.type != 1 && f.type != 2 && f.type != 12 && data.size() % 2)
                data.push_back(0);
            std::size_t element = f.type == 12 ? 1 : f.type == 11 ? 8 : (f.type == 5 || f.type == 13 || f.type == 18) ? 4 : 2;
            std::vector<std::uint8_t> value(element * f.count, 0);
            if (auto it = values.find(f.name); it != values.end())
                std::memcpy(value.data(), it->second.data(), std::min(value.size(), it->second.size()));
            data.insert(data.end(), value.begin(), value.end());
        }
        std::vector<std::uint8_t> head(14, 0);
        head[0] = 'S';
        head[1] = 'Q';
        head[2] = static_cast<std::uint8_t>(data.size());
        head[3] = static_cast<std::uint8_t>(data.size() >> 8);
        head[4] = static_cast<std::uint8_t>(list.size());
        std::ofstream out(source + "/" + file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head.data()), 14);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }

    HeadlessHost host;
    std::string dir, source, target;
    HWND window = nullptr;
    RecordingView view;
};

inline std::vector<std::uint8_t> Text(const char* text) { return {text, text + std::strlen(text) + 1}; }
inline std::vector<std::uint8_t> Short(std::int16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

}  // namespace convtest
