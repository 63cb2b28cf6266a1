/*
 * Loads forms from compound-file libraries written to disk and checks which blocks end up in the
 * form and in what order. The fixture writes a global and a company library before each test and
 * puts their paths into a tagFORMSTRUCT. The tests then set the variant switches or rewrite a
 * file, call LoadForm and compare the block names in slot order. The later tests cover lookup by
 * id, enumeration, a library held by a writer, the header parsers and the settings callback. Since
 * the files differ only by path, a test that changes one must write it before the load it wants to
 * affect.
 */
#include <gtest/gtest.h>

#include "forms/form.h"
#include "forms/formlib_read.h"
#include "forms/library_file.h"
#include "library_builder.h"
#include "utils/msgbox.h"

using namespace fixture;
using namespace qvx::forms;

namespace {

// Global library: "Rechnung" with blocks 1 and 5 in "Default", 5 and 6 in
// "Export"; the company library overrides block 5 in its "Default".
struct Libraries : ::testing::Test {
    // Declared before the two paths, because members are initialised in declaration order and both
    // are built from dir.
    fs::path dir = tempDir("read");
    fs::path global = dir / "formular.frm";
    fs::path company = dir / "firma.frm";

    void SetUp() override
    {
        // Set before the first load, so that the repeated attempts of LoadFormRetrying in the
        // writer test do not slow the run down.
        SetLibraryRetryPause(0);
        write(global,
              library30("3.0", 300,
                        {form30("Rechnung", 7,
                                {variant("Default", {block30("Kopf", 1, 1, {textField("Rechnung", 100, 0)}),
                                                     block30("Position", 5, 3, {dataField(9000, "Menge", 0, 0)})}),
                                 variant("Export", {block30("PositionExport", 5, 3, {}),
                                                    block30("Zusatz", 6, 3, {})})}),
                         form30("Liste", 7, {variant("Default", {})}),
                         form30("Lieferschein", 12, {variant("Default", {})})}));
        // The company library has no "Export", no "Liste" and no "Lieferschein", so whatever a
        // test finds under those names comes from the global file.
        write(company, library30("3.0", 300,
                                 {form30("Rechnung", 7, {variant("Default", {block30("PositionFirma", 5, 3, {})})})}));
        form.GlobalPath = global.string();
        form.MandantPath = company.string();
    }

    // Holds just the two paths after SetUp; each test sets the variant switches it depends on.
    tagFORMSTRUCT form;
};

}  // namespace

TEST_F(Libraries, BlockPrecedenceByLibraryAndVariant)
{
    // The variants are searched in turn, and the first block found for an id keeps it. In the
    // third row the company "Default" gives PositionFirma for id 5, the global "Export" can then
    // add only Zusatz for id 6, and the global "Default" only Kopf for id 1. In the fourth row
    // Zusatz precedes PositionExport although it was added second, because the compound file puts
    // the shorter name first.
    struct Case {
        int globVariant, origVariant;
        const char* variant;
        std::vector<std::string> blocks;
    } cases[] = {
        {1, 1, "Export", {"Kopf", "Position"}},                 // only the global "Default"
        {0, 1, "", {"PositionFirma", "Kopf"}},                  // company "Default" first
        {0, 0, "Export", {"PositionFirma", "Zusatz", "Kopf"}},  // company Default beats global variant
        {1, 0, "Export", {"Zusatz", "PositionExport", "Kopf"}}, // global variant before global Default
    };
    for (const Case& c : cases) {
        // A new struct for each row, so that no blocks or names of the row before can make a
        // comparison pass.
        tagFORMSTRUCT job;
        job.GlobalPath = form.GlobalPath;
        job.MandantPath = form.MandantPath;
        job.GlobVariant = c.globVariant;
        job.OrigVariant = c.origVariant;
        job.VariantName = c.variant;
        // The fixture writes no file called "ktfibu.frf"; the blocks still come from the two paths
        // in the job.
        ASSERT_EQ(LoadForm(&job, "ktfibu.frf", "Rechnung"), 1) << c.globVariant << c.origVariant;
        EXPECT_EQ(blockNames(&job), c.blocks) << c.globVariant << c.origVariant << c.variant;
        EXPECT_EQ(job.FormName, "Rechnung");
    }
}

TEST_F(Libraries, AdaptedVariantIsTheFallback)
{
    Node lib = read(global);
    // No variant is called just "Sammel". The loader has to build the longer name from FormName2,
    // the wanted variant and the suffix, and must still fill up from "Default": PositionSammel
    // takes id 5, so Kopf is the one block left to add.
    lib.child("Rechnung")->children.push_back(
        variant("Rechnung Sammel (angepaßt)", {block30("PositionSammel", 5, 3, {})}));
    write(global, lib);
    form.OrigVariant = 0;
    form.VariantName = "Sammel";
    form.FormName2 = "Rechnung";
    ASSERT_EQ(LoadForm(&form, nullptr, "Rechnung"), 1);
    EXPECT_EQ(blockNames(&form), (std::vector<std::string>{"PositionSammel", "Kopf"}));
    // The result is cut to 31 characters, the longest name a compound-file element can have. They
    // are counted as characters: the expected text takes 34 bytes in UTF-8, since ß, ü and ß need
    // two each.
    EXPECT_EQ(AdaptedVariantName("Schlußrechnung", "Export für Großkunden"), "Schlußrechnung Export für Großk");
}

// A library read for an earlier print and changed since is read again.
TEST_F(Libraries, AChangedLibraryIsReadAgain)
{
    // Keeps the company library out, so both loads depend on the one file that is rewritten
    // between them.
    form.GlobVariant = 1;
    ASSERT_EQ(LoadForm(&form, nullptr, "Rechnung"), 1);
    EXPECT_EQ(blockNames(&form), (std::vector<std::string>{"Kopf", "Position"}));
    // The new block has another name and Position is gone, so a stale copy would show up in the
    // names as well as in the count.
    write(global, library30("3.0", 300,
                            {form30("Rechnung", 7, {variant("Default", {block30("Kopfzeile", 1, 1, {})})})}));
    // A second struct, so the result cannot be what the first load left in form.
    tagFORMSTRUCT again;
    again.GlobalPath = form.GlobalPath;
    again.GlobVariant = 1;
    ASSERT_EQ(LoadForm(&again, nullptr, "Rechnung"), 1);
    EXPECT_EQ(blockNames(&again), (std::vector<std::string>{"Kopfzeile"}));
}

TEST_F(Libraries, CompanyLibraryMustHoldTheFormUnlessGlobalOnly)
{
    form.GlobVariant = 0;
    // MandantPath still names the removed file. With GlobVariant 0 that fails the load, although
    // the global library does hold the form.
    fs::remove(company);
    EXPECT_EQ(LoadForm(&form, nullptr, "Rechnung"), 0);
    // A failed load must leave neither blocks nor a name behind, as callers may look at the struct
    // afterwards.
    EXPECT_EQ(form.BlockCount, 0);
    EXPECT_TRUE(form.FormName.empty());
    // The same struct is used again after the failure, which shows that a failed load does not
    // spoil a later one.
    form.GlobVariant = 1;
    EXPECT_EQ(LoadForm(&form, nullptr, "Rechnung"), 1);
    EXPECT_EQ(LoadForm(&form, nullptr, "Gibtsnicht"), 0);
}

TEST_F(Libraries, DamagedOrNewerLibrariesAreNotLoaded)
{
    // A field count larger than the stream holds.
    Node lib = read(global);
    // A reference into lib, so the changes below go into the tree that is written back.
    Node& kopf = *lib.child("Rechnung")->child("Default")->child("Kopf");
    Bytes header = kopf.child("BlockHeader30")->data;
    // Offset 56 holds the field count, the last four bytes of the 60-byte header. Kopf has one
    // record, so a count of 1000 runs past the stream. The whole load must fail, not just this
    // block.
    putU32(header, 56, 1000);
    kopf.child("BlockHeader30")->data = header;
    write(global, lib);
    EXPECT_EQ(LoadForm(&form, nullptr, "Rechnung"), 0);

    // The release text is the usual "3.0" and only the number is raised, by one above the 300 the
    // fixture writes, so the refusal rests on the version.
    write(global, library30("3.0", 301, {form30("Rechnung", 7, {variant("Default", {})})}));
    EXPECT_EQ(LoadForm(&form, nullptr, "Rechnung"), 0);
}

TEST_F(Libraries, OlderLibraryLoadsItsRecordsAsTheyStand)
{
    // Built by hand, since the builder offers the older headers and blocks but no function for a
    // whole older form or library.
    Node root;
    root.storage = true;
    root.addStream("FormLib", libraryHeader20("", ""));
    Node f;
    f.name = "Alt";
    f.storage = true;
    f.addStream("FormHeader", formHeader20("Alt", "", 70000));
    // The stream starts with a four-byte record count, followed by the records in the open layout.
    Bytes list(4, 0);
    putU32(list, 0, 1);
    Bytes rec = textField("global", 0, 0);
    list.insert(list.end(), rec.begin(), rec.end());
    f.addStream("PosGlobalFields", list);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows; "\xDFe" would be read as one number too large for a char.
    f.children.push_back(variant("Default", {block20("Posten", 3, 3, {textField("Gr\xF6\xDF" "e", 10, 0), dataField(9001, "Preis", 500, 1)})}));
    root.children.push_back(f);
    write(global, root);

    ASSERT_EQ(LoadForm(&form, nullptr, "Alt"), 1);
    ASSERT_EQ(form.BlockCount, 1);
    std::vector<FieldRec> fields = BlockFields(form.Blocks[0]);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].extraRaw(), "Gr\xF6\xDF" "e");  // the file's bytes, Windows-1252
    EXPECT_EQ(fields[1].fieldName(), "Preis");
    // The list is kept with its leading count, so the 1 written above is found at offset 0, and it
    // does not spill over into GlobalFields.
    EXPECT_EQ(getU32(form.PosGlobalFields, 0), 1u);
    EXPECT_TRUE(form.GlobalFields.empty());
}

TEST_F(Libraries, FormIdsAndEnumeration)
{
    char name[256];
    // "Liste" has 5 letters and "Rechnung" 8, so "Liste" is met first although the fixture adds it
    // second.
    EXPECT_EQ(FormGetFormNameFromId(&form, 7, name), 1);
    // Two forms carry id 7: the first in the file's order (the compound
    // file keeps its elements ordered by name length, then by name).
    EXPECT_STREQ(name, "Liste");
    EXPECT_EQ(FormGetFormNameFromId(&form, 12, name), 1);
    EXPECT_STREQ(name, "Lieferschein");
    // An id that no form carries gives 0.
    EXPECT_EQ(FormGetFormNameFromId(&form, 99, name), 0);

    std::vector<std::string> names;
    char buffer[260];
    // A null handle means there was nothing to find and skips the body. Otherwise h stays the same
    // and the break ends the loop, after the name from the buffer has been copied.
    for (HFORMFIND h = FormFindFirst(global.c_str(), buffer); h;) {
        names.push_back(buffer);
        if (!FormFindNext(h, buffer)) break;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Liste", "Rechnung", "Lieferschein"}));

    names.clear();
    for (HFORMFIND h = FormFindFirstVariant(global.c_str(), "Rechnung", buffer); h;) {
        names.push_back(buffer);
        if (!FormFindNextVariant(h, buffer)) break;
    }
    // "Export" has 6 letters and "Default" 7, hence the reverse of the order in which the fixture
    // adds them.
    EXPECT_EQ(names, (std::vector<std::string>{"Export", "Default"}));
    EXPECT_EQ(FormFindFirstVariant(global.c_str(), "Gibtsnicht", buffer), nullptr);

    // A valid library without forms gives a null handle, just as an unknown form name does for the
    // variants.
    write(dir / "leer.frm", library30("3.0"));
    EXPECT_EQ(FormFindFirst((dir / "leer.frm").c_str(), buffer), nullptr);
}

TEST_F(Libraries, LibraryHeldByAWriterIsRetriedThenReported)
{
    // The message log is shared by the whole process, so messages of earlier tests must go before
    // they are counted.
    qvx::HeadlessMessages().reset();
    LibraryFile designer;
    ASSERT_TRUE(designer.open(global.string(), LibraryFile::Mode::Write));
    EXPECT_EQ(LoadFormRetrying(&form, nullptr, "Rechnung"), 0);
    auto shown = qvx::HeadlessMessages().shown();
    // One message for the whole call, however many attempts it made.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("konnte nicht geladen werden"), std::string::npos);
    // Once the writer lets go, the same call on the same struct succeeds, so the failure came from
    // the lock and not from the file.
    designer.close();
    EXPECT_EQ(LoadFormRetrying(&form, nullptr, "Rechnung"), 1);
}

TEST(FormLibFormat, HeadersRefuseShortStreams)
{
    // Headers of the right length are the least a parser may read. The older block header has 323
    // bytes, so 322 is the longest stream it must still refuse; for the newer one, whose count
    // ends at byte 60, it is 59.
    EXPECT_FALSE(ParseLibraryHeader30(Bytes(203, 0)));
    EXPECT_FALSE(ParseLibraryHeader20(Bytes(342, 0)));
    EXPECT_FALSE(ParseFormHeader30(Bytes(372, 0)));
    EXPECT_FALSE(ParseFormHeader20(Bytes(418, 0)));
    EXPECT_FALSE(ParseBlockHeader30(Bytes(59, 0)));
    EXPECT_FALSE(ParseBlockHeader20(Bytes(322, 0)));

    LibraryHeader lib;
    lib.name = "Formulare für Ärzte";
    lib.release = "2.5 Sonderstand";
    auto back = ParseLibraryHeader30(BuildLibraryHeader30(lib));
    ASSERT_TRUE(back);
    // The test sets neither the signature nor the version, so both values come from the defaults.
    EXPECT_EQ(back->signature, "FRM32");
    EXPECT_EQ(back->version, 300);
    EXPECT_EQ(back->name, lib.name);
    EXPECT_EQ(back->release, lib.release);

    auto block = ParseBlockHeader30(BuildBlockHeader30({std::string(60, 'x'), 0x1234, 3, 9}));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name, std::string(47, 'x'));  // cut so that the NUL fits
    EXPECT_EQ(block->id, 0x1234u);
    EXPECT_EQ(block->fieldCount, 9u);
}

TEST(FormSettings, CallbackReplacesTheSettingsStore)
{
    // Static because the lambda has to become a plain function pointer and therefore cannot
    // capture a local.
    static std::vector<std::pair<std::string, int>> calls;
    // The static list outlives the test body, so a repeated run would otherwise count the old
    // calls too.
    calls.clear();
    auto write = [](HWND, const char* key, const char* name, int type, void*, int size, int) -> BOOL {
        calls.emplace_back(std::string(key) + "\\" + name + ":" + std::to_string(type), size);
        return 1;
    };
    tagFORMSTRUCT form;
    form.SettingsWrite = write;
    LONG value = 5;
    // Size 0 is passed for a type 3 value, and the callback must receive 4, worked out from the
    // type.
    EXPECT_EQ(WriteSetting(&form, "Formular\\Liste", "Preview", &value, 3, 0, 0), 1);
    char text[] = "Arial;80";
    // Text has no size of its own, so the caller's 9 is passed on: eight characters and the
    // closing NUL.
    EXPECT_EQ(WriteSetting(&form, "Formular", "Font0", text, 12, 0, 9), 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<std::string, int>{"Formular\\Liste\\Preview:3", 4}));
    EXPECT_EQ(calls[1].second, 9);
    EXPECT_EQ(WriteSetting(nullptr, "Formular", "Preview", &value, 3, 0, 0), 0);
    // Type 12 gives 0 because the length of a text cannot be told from its type; the fixed types
    // give their byte size.
    struct Case {
        int type, size;
    } sizes[] = {{1, 1}, {4, 2}, {13, 4}, {11, 8}, {20, 20}, {12, 0}};
    for (auto c : sizes) EXPECT_EQ(SettingValueSize(c.type), c.size) << c.type;
}
