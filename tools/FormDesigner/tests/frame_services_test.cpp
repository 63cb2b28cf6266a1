// The frame's services without the window: the standard fonts of a form
// from the settings, the placement kept between runs, the plug-in commands,
// the change protocol and the question on closing.
#include "designer_support.h"

#include "FormDesigner/doc/band_editor.h"
#include "FormDesigner/doc/frame_services.h"
#include "KtUtils/form_designer.h"
#include "host/module_exports.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace designer_test {
namespace {

constexpr char kFormKey[] = "Software\\Velka\\QVX\\Formular";  // as the suite hands it over

struct FrameServices : DocFixture {
    // An ASSERT needs a function without a return value, and when it fails it leaves only this
    // helper; the calling test goes on. The key is relative: what is written under "Formular" is
    // read back through kFormKey.
    static void set(const std::string& key, const char* name, const std::string& value)
    {
        ASSERT_TRUE(RegistrySetValue(nullptr, key.c_str(), name, value.c_str(), QVT_TEXT, 1));
    }
    static void setInt(const char* name, int value)
    {
        const std::int32_t v = value;
        ASSERT_TRUE(RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, name, &v, QVT_LONG, 1));
    }
    static int getInt(const char* name)
    {
        // The -1 remains when the value does not exist, so a missing entry cannot be taken for a
        // stored 0.
        std::int32_t v = -1;
        RegistryGetValue(nullptr, ktutils::kFormDesignerSettings, name, &v, QVT_LONG, 1);
        return v;
    }
};

TEST_F(FrameServices, StandardFontsComeFromTheFormsKeyThenTheSharedKey)
{
    set("Formular\\Rechnung", "Font2", "Arial;120;700;1;0");
    set("Formular", "Font0", "Times New Roman;100;400;0;1");
    set("Formular", "Font2", "Courier;90;400;0;0");  // the form's own value wins
    set("Formular", "Font3", "Courier New;80;400;0;0");
    StandardFonts fonts;
    // The old face shows that a font without a value in either key is reset and does not keep what
    // the array held before.
    fonts[4].face = "old";
    LoadStandardFonts(fonts, kFormKey, "Rechnung");
    EXPECT_EQ(fonts[0], (StandardFont{"Times New Roman", 100, 400, 0, 1}));
    EXPECT_TRUE(fonts[1].cleared());
    // Font2 stands in both keys, so this tells the order of the search: the form's key first, and
    // the shared key only where the form has no value.
    EXPECT_EQ(fonts[2], (StandardFont{"Arial", 120, 700, 1, 0}));
    EXPECT_EQ(fonts[3], (StandardFont{"Courier New", 80, 400, 0, 0}));
    EXPECT_TRUE(fonts[4].cleared());  // no value: cleared
    EXPECT_EQ(StandardFontText(fonts[2]), "Arial;120;700;1;0");
}

TEST_F(FrameServices, ABadFontValueEndsTheReadingAndKeepsTheLaterFonts)
{
    set("Formular", "Font0", "Arial;100;400;0;0");
    set("Formular", "Font1", "Arial 120 700");  // no ";"
    set("Formular", "Font2", "Arial;120;700;0;0");
    StandardFonts fonts;
    // All fonts get a known content first. Afterwards it can be told which ones were read, which
    // were cleared and which were never reached.
    for (auto& f : fonts) f = {"vorher", 90, 400, 0, 0};
    LoadStandardFonts(fonts, kFormKey, "Rechnung");
    EXPECT_EQ(fonts[0].face, "Arial");
    EXPECT_TRUE(fonts[1].cleared());
    // Font2 has a valid value, but the reading stopped at Font1, so the entry keeps what it held
    // before the call.
    EXPECT_EQ(fonts[2].face, "vorher");
    EXPECT_EQ(fonts[4].face, "vorher");

    set("Formular", "Font1", "Arial;zwölf;700");  // numbers that do not convert
    LoadStandardFonts(fonts, kFormKey, "Rechnung");
    // The face is taken, the size that does not convert becomes 0, and the 700 after it is not
    // read either. This also ends the reading, so Font2 keeps its old content in the second run
    // too.
    EXPECT_EQ(fonts[1], (StandardFont{"Arial", 0, 0, 0, 0}));
    EXPECT_EQ(fonts[2].face, "vorher");
}

TEST_F(FrameServices, OpeningAFormReadsItsFontsAndTheBandDrawsWithThem)
{
    const std::string library = CopyOfDefaultLibrary("fonts.frm");
    set(std::string("Formular\\") + kForm, "Font0", "Courier New;240;700;0;0");
    // The last setting is the registry key under which the document looks for its standard fonts
    // when a form is opened. The value must therefore be written before open.
    FormDoc doc(DocumentSettings{false, {}, false, {}, kFormKey});
    open(doc, library, kForm);
    EXPECT_EQ(doc.standardFonts[0], (StandardFont{"Courier New", 240, 700, 0, 0}));
    BandEditor editor(doc.band(kHead), kHead, &doc);
    TextMeasure measure;
    // The measure only points to the document's fonts, so the document has to live as long as the
    // measure is used.
    measure.fonts = &doc.standardFonts;
    const qvx::LogFont big = measure.standardFont(0, 100);
    EXPECT_EQ(big.face(), "Courier New");
    EXPECT_EQ(big.weight, 700);
    // A cleared font is what the print runtime prints for it: Arial 8 pt.
    const qvx::LogFont cleared = measure.standardFont(1, 100);
    EXPECT_EQ(cleared.face(), "Arial");
    // Font heights are negative when they mean the character height, hence the minus signs. 8 pt
    // is less than half of the 24 pt in font 0.
    EXPECT_LT(-cleared.height, -big.height / 2);
    EXPECT_EQ(editor.lines().height[0], measure.metrics(big).height);  // band lines follow font 0
}

TEST_F(FrameServices, PlacementIsKeptBetweenRuns)
{
    EXPECT_EQ(ReadPlacement().showMode, kShowMaximized);  // nothing stored
    // A stored show mode that is not one of the usable ones counts like a missing one and gives a
    // maximised window.
    for (int bad : {0, 7}) {
        setInt("Window Show Mode", bad);
        EXPECT_EQ(ReadPlacement().showMode, kShowMaximized) << bad;
    }
    WritePlacement({kShowNormal, 10, 20, 810, 620});
    Placement p = ReadPlacement();
    EXPECT_EQ(p.showMode, kShowNormal);
    EXPECT_EQ((std::array{p.left, p.top, p.right, p.bottom}), (std::array{10, 20, 810, 620}));
    // Maximised: only the show mode is written; the normal edges stay.
    WritePlacement({kShowMaximized, 0, 0, 1, 1});
    EXPECT_EQ(getInt("Window Show Mode"), kShowMaximized);
    // The edges 0, 0, 1, 1 passed with the maximised mode were not stored, so a later return to
    // normal size still finds 810.
    EXPECT_EQ(getInt("Window Normal Right"), 810);
}

// The entry point is a plain function pointer without room for a context, so its calls are
// collected in a global list, which the test empties before use.
std::vector<std::string> g_calls;
void PlugInEntry(HWND, const char* library, const char* form) { g_calls.push_back(std::string(library) + "|" + form); }

TEST_F(FrameServices, PlugInsAreTheSuitesModulesByNameOnly)
{
    qvx::ModuleExports e("FdTestPlugIn");
    // "#2" is an export by number. It matches the ";2" after the module name in the registry
    // values, while ";3" finds no export.
    e.add("#2", &PlugInEntry);
    qvx::RegisterModule(std::move(e));
    const char* key = "Shared Tools\\FormDesigner.exe\\PlugIns";
    set(key, "Erster", "FdTestPlugIn;2");
    set(key, "Ohne Nummer", "FdTestPlugIn");
    set(key, "Fremd", "/usr/lib/libfremd.so;2");  // a path is never loaded
    set(key, "Unbekannt", "FdTestPlugIn;3");
    for (int i = 2; i <= 6; ++i) set(key, ("Weiterer " + std::to_string(i)).c_str(), "FdTestPlugIn;2");
    std::vector<PlugIn> plugins = FindPlugIns();
    // "Erster" and the five further ones remain. The value without a number, the path and the
    // unknown export are left out and use up no command id, so the ids run from 32222 to 32227
    // without a gap.
    ASSERT_EQ(plugins.size(), 6u);
    EXPECT_EQ(plugins[0].name, "Erster");
    EXPECT_EQ(plugins[0].commandId, 32222u);
    EXPECT_EQ(plugins[5].commandId, 32227u);

    const std::string library = CopyOfDefaultLibrary("plugin.frm");
    FormDoc doc;
    EXPECT_FALSE(PlugInsEnabled(&doc));  // no form open
    EXPECT_FALSE(RunPlugIn(plugins, 32222, nullptr, nullptr));
    open(doc, library, kForm);
    EXPECT_TRUE(PlugInsEnabled(&doc));
    g_calls.clear();
    EXPECT_TRUE(RunPlugIn(plugins, 32222, &doc, nullptr));
    EXPECT_FALSE(RunPlugIn(plugins, 32227, &doc, nullptr));  // no handler serves a sixth
    // Exactly one call arrived, with the path of the library and the name of the form. The refused
    // commands did not reach the entry point.
    EXPECT_EQ(g_calls, std::vector<std::string>{library + "|" + kForm});
    // The module is taken out again, so that later tests do not find it among the registered ones.
    qvx::UnregisterModule("FdTestPlugIn");
}

TEST_F(FrameServices, ProtocolTextsAreDroppedWithoutTheDatabaseLibrary)
{
    ProtocolWriter writer;
    // The text is dropped without a message or an error, and the answer is 0, so callers can write
    // to the protocol whether or not a database is there.
    EXPECT_EQ(writer.Write(nullptr, "Formularblock wird gespeichert"), 0);
}

TEST_F(FrameServices, ClosingAskesForAChangedFormAndCancelKeepsItOpen)
{
    const std::string library = CopyOfDefaultLibrary("close.frm");
    FormDoc doc;
    open(doc, library, kForm);
    EXPECT_TRUE(QueryCloseFrame(&doc));  // unchanged: no question
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    doc.SetModifiedFlag();
    // The answer has to be laid ready before the call, because the question is answered inside
    // QueryCloseFrame.
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_FALSE(QueryCloseFrame(&doc));
    EXPECT_TRUE(doc.IsModified());
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_TRUE(QueryCloseFrame(&doc));
    // No discards the changes: the frame may close and the flag is cleared, so a second query
    // would not ask again.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FrameServices, AFormThatCannotBeSavedOnClosingStaysOpen)
{
    const std::string library = CopyOfDefaultLibrary("unsaved.frm");
    FormDoc doc;
    open(doc, library, kForm);
    // A block is loaded so that saving has something to write; without one the failure might not
    // come up.
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);
    doc.SetModifiedFlag();
    // Where the library was, a folder now stands: it cannot be written.
    fs::remove(library);
    fs::create_directory(library);
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_FALSE(QueryCloseFrame(&doc));
    // The flag stays set after the failed save, so the changes remain in the document and the next
    // attempt to close asks again.
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(ShownTexts().size(), 2u);  // the question, then the error
    EXPECT_NE(ShownTexts()[1].find("unsaved.frm"), std::string::npos);
}

}  // namespace
}  // namespace designer_test
