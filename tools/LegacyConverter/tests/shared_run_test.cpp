// The shared-data run: the chosen shared tables into the global database of
// the target's folder, with Windows-1252 texts.
#include "converter_fixture.h"

using namespace convtest;

TEST_F(ConverterTest, SharedRunConvertsTheChosenTablesIntoTheGlobalDatabase)
{
    auto plz = Record("sPlz");
    SetFieldSzValue(plz.get(), "PlzLandPlz", "D-80331");
    auto row = Row(plz.get());
    const auto* def = qvx::RecordGetDef(plz.get());
    // "München" as the old program wrote it.
    std::memcpy(row.data() + def->fields()[static_cast<std::size_t>(def->fieldIndexByName("PlzOrt"))].offset,
                "M\xFCnchen", 8);
    WriteTable("SPLZ", "sPlz", {row});
    WriteTable("SBANK", "sBank", {Row(Record("sBank").get())});

    // The global database lies in the target's folder, as the dialog sets it.
    std::string global = dir + "/Ziel/Global.qvx";
    dbExit(window);
    host.data_folder = dir + "/Ziel";
    ASSERT_TRUE(dbInit(window));
    legacy::RunOptions options = Options();
    options.target = global;
    std::vector<bool> offered;
    ASSERT_TRUE(legacy::SharedDataRun(window, view, options, [&](const std::vector<bool>& present) {
        offered = present;
        return std::vector<int>{0};
    }));
    EXPECT_EQ(offered, (std::vector<bool>{true, true, false, false}));
    std::string protocol = ReadText(dir + "/Ziel/Global.cop");
    EXPECT_NE(protocol.find("Ausgangsverzeichnis:\n"), std::string::npos);
    EXPECT_NE(protocol.find("SPLZ.DAT\n\tgelesen: 1\n\tgeschrieben: 1\n"), std::string::npos) << protocol;
    EXPECT_EQ(protocol.find("SBANK.DAT"), std::string::npos);

    auto read = Record("sPlz");
    ASSERT_TRUE(dbOpenRecord(read.get(), 3));
    ASSERT_TRUE(dbGetFirst(read.get(), qvx::RecordGetDef(read.get())->keys().front().id));
    char town[40] = {};
    GetFieldSzValue(read.get(), "PlzOrt", town);
    EXPECT_STREQ(town, "München");
}
