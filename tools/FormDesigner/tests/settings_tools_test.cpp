// The settings the designer keeps for itself: the copy of the older
// version's settings made once, and the sizes of the docking tree bars.
#include "designer_support.h"

#include "FormDesigner/doc/dock_sizes.h"
#include "FormDesigner/doc/reg_key_tool.h"
#include "utils/settingsfile.h"

namespace designer_test {
namespace {

struct SettingsTools : ::testing::Test {
    void SetUp() override { qvx::SetSettingsPath((qvx::testing::TestDir("designer-settings") / "settings.ini").string()); }
    void TearDown() override { qvx::SetSettingsPath({}); }
    static void put(const std::string& key, const std::string& name, const std::string& value)
    {
        RegKeyTool k;
        ASSERT_EQ(k.Create(RootKey::CurrentUser, key), kRegOk);
        ASSERT_EQ(k.SetString(value, name), kRegOk);
    }
    static std::string get(const std::string& key, const std::string& name)
    {
        RegKeyTool k;
        std::string out;
        if (k.Open(RootKey::CurrentUser, key) != kRegOk || k.GetString(out, name, 260) != kRegOk) return "<fehlt>";
        return out;
    }
};

TEST_F(SettingsTools, TheOlderSettingsAreCopiedOncePerCopyNumber)
{
    const std::string older = kOlderDesignerKey, current = kDesignerProgramKey;
    put(older, "Zoom", "150");
    put(older + "\\Settings", "GlobalLibrary", "/daten/formular.frm");
    put(current, "Zoom", "100");

    CarryOverOlderSettings();
    EXPECT_EQ(get(current, "Zoom"), "150");  // values of the same name are overwritten
    EXPECT_EQ(get(current + "\\Settings", "GlobalLibrary"), "/daten/formular.frm");
    EXPECT_EQ(get(older + "\\_Copy_001_", "CopiedTo"), "HKEY_CURRENT_USER\\" + current);
    EXPECT_EQ(get(older + "\\_Copy_001_", "Date").size(), 8u);  // MM/DD/YY
    EXPECT_EQ(get(older + "\\_Copy_001_", "Time").size(), 8u);

    put(current, "Zoom", "75");
    CarryOverOlderSettings();  // marked: not copied again
    EXPECT_EQ(get(current, "Zoom"), "75");
    RegKeyTool::CopyOnce(RootKey::CurrentUser, older, current, 2);
    EXPECT_EQ(get(current, "Zoom"), "150");
    EXPECT_NE(get(current + "\\_Copy_001_", "CopiedTo"), "<fehlt>");  // the first marker came along

    // A root without a name: the marker is made, without values.
    put("Software\\Alt", "Wert", "1");
    RegKeyTool::CopyOnce(RootKey::Other, "Software\\Alt", "Software\\Neu", 1);
    RegKeyTool marker;
    EXPECT_EQ(marker.Open(RootKey::Other, "Software\\Alt\\_Copy_001_"), kRegOk);
    EXPECT_EQ(get("Software\\Alt\\_Copy_001_", "CopiedTo"), "<fehlt>");
    // A missing source copies nothing and says nothing.
    EXPECT_EQ(RegKeyTool::CopyOnce(RootKey::CurrentUser, "Software\\Fehlt", "Software\\Ziel", 1), 0);
    EXPECT_EQ(marker.Open(RootKey::CurrentUser, "Software\\Ziel"), kRegNotFound);
}

TEST_F(SettingsTools, MissingKeysAndValuesGiveTheRegistryCodes)
{
    RegKeyTool k;
    std::string out;
    EXPECT_EQ(k.SetString("x", "Wert"), kRegNoWrite);
    EXPECT_EQ(k.GetString(out, "Wert", 10), kRegNoRead);
    EXPECT_EQ(k.CopyTo(RootKey::CurrentUser, "Software\\Ziel"), kRegNoRead);
    put("Software\\Kurz", "Lang", "zwölf Zeichen");
    ASSERT_EQ(k.Open(RootKey::CurrentUser, "Software\\Kurz"), kRegOk);
    EXPECT_EQ(k.GetString(out, "Lang", 5), kRegNoRead);  // does not fit the buffer
    std::string name;
    EXPECT_TRUE(RegKeyTool::RootKeyName(RootKey::LocalMachine, name));
    EXPECT_EQ(name, "HKEY_LOCAL_MACHINE");
}

TEST_F(SettingsTools, TreeBarSizesAreKeptAndFollowTheLayout)
{
    EXPECT_EQ(LoadDockSizes("Tree"), (DockSizes{150, 250, 150, 250}));
    SaveDockSizes("List", {180, 300, 220, 400});
    EXPECT_EQ(LoadDockSizes("List"), (DockSizes{180, 300, 220, 400}));
    EXPECT_EQ(LoadDockSizes("Tree"), (DockSizes{150, 250, 150, 250}));

    DockSizes s;
    EXPECT_EQ(CalcDynamicLayout(s, true, 0, {.docked = true}), (BarSize{150, 250}));
    EXPECT_EQ(CalcDynamicLayout(s, true, 0, {.docked = true, .stretch = true, .horizontal = true}),
              (BarSize{32767, 250}));
    EXPECT_EQ(CalcDynamicLayout(s, true, 320, {}), (BarSize{320, 250}));
    EXPECT_EQ(s.dockedWidth, 320);  // the follow flag takes the floating length over
    EXPECT_EQ(CalcDynamicLayout(s, false, 400, {.lengthIsHeight = true}), (BarSize{320, 400}));
    EXPECT_EQ(s.dockedHeight, 250);
    EXPECT_EQ(CalcDynamicLayout(s, false, 0, {.lastUsedSize = true}), (BarSize{320, 400}));

    EXPECT_EQ(DraggedDockWidth(300, 150), 150);  // far from both edges: unchanged
    EXPECT_EQ(DraggedDockWidth(160, 150), 165);  // the right edge follows the pointer
    EXPECT_EQ(DraggedDockWidth(10, 150), 145);
}

}  // namespace
}  // namespace designer_test
