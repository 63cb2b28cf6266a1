/*
 * Checks three ways of rewriting a form library: bringing a user's library up to an update, moving
 * document variants into the process form, and converting a 2.0 library into a new file. Libraries
 * are built as Node trees; the update and conversion tests write them to a temporary directory,
 * run the function on the paths and read the result back. Two record layouts meet here: the
 * builders and the form loader work with open-form records (open:: offsets), while a BlockFields30
 * stream holds stored records (stored:: offsets), which must be split before a field can be looked
 * at.
 */
#include <gtest/gtest.h>

#include "forms/form.h"
#include "forms/formlib_convert.h"
#include "forms/formlib_read.h"
#include "forms/library_file.h"
#include "library_builder.h"

using namespace fixture;
using namespace qvx::forms;

namespace {

// Takes the record by value and returns the changed copy, so it can wrap a builder call inside an
// initialiser list.
Bytes withX(Bytes r, int x)
{
    putU32(r, open::X, static_cast<std::uint32_t>(x));
    return r;
}

// Cuts a block's field stream into records, using the field count from the block's header. A
// stream that does not split gives an empty list, which the callers' size checks then report.
std::vector<StoredRecord> storedFields(const Node& block)
{
    auto header = ParseBlockHeader30(block.child("BlockHeader30")->data);
    auto records = SplitStoredRecords(block.child("BlockFields30")->data, header->fieldCount);
    return records ? *records : std::vector<StoredRecord>{};
}

// The pointer leads into the list passed in, so the list must be a named variable that outlives
// it; nullptr when no field has the name.
const StoredRecord* findField(const std::vector<StoredRecord>& list, const std::string& name)
{
    for (const auto& r : list)
        if (r.fieldName() == name) return &r;
    return nullptr;
}

struct Update : ::testing::Test {
    // Declared first because the two paths below are initialised from it, in declaration order.
    fs::path dir = tempDir("convert");
    fs::path library = dir / "formular.frm";
    // Same place and stem as the library: the tests that pass nullptr as the update path rely on
    // this file being found.
    fs::path update = dir / "formular.frt";
    tagFORMSTRUCT form;

    void SetUp() override
    {
        // No waiting between attempts on a busy library, which would slow the test that holds it
        // open.
        SetLibraryRetryPause(0);
        form.GlobalPath = library.string();
    }

    // The library as a user left it and the update of the next release.
    void writeBoth()
    {
        // The x of ArtNr marks the variant: 777 for Default, 555 for Export, and neither is the
        // update's 10. After an update the value shows whose layout survived.
        auto position = [](int artNrX) {
            return block30("Position", 5, 3,
                           {textField("Menge:", 100, 0), withX(dataField(100, "ArtNr", 0, 0), artNrX),
                            dataField(101, "Alt", 0, 1)});
        };
        write(library, library30("3.0", 300,
                                 {form30("Rechnung", 7, {variant("Default", {position(777)}),
                                                         variant("Export", {position(555)})}),
                                  form30("Eigenes", 40, {variant("Default", {})})}));
        // Against the user's form the id goes from 7 to 8, ArtNr gets a new field id and data
        // type, Alt is gone, and Neu and the block Summe are added. There is no Export variant
        // here, though the user has one.
        Node rechnung = form30("Rechnung", 8,
                               {variant("Default", {block30("Position", 5, 3,
                                                            {withX(dataField(200, "ArtNr", 0, 0, 400, 3), 10),
                                                             dataField(300, "Neu", 50, 0)}),
                                                    block30("Summe", 9, 3, {})})});
        write(update, library30("3.1", 300, {rechnung, form30("Mahnung", 20, {variant("Default", {})})}));
    }
};

}  // namespace

TEST_F(Update, NewerLibraryIsRefusedAndLeftAsItIs)
{
    write(library, library30("3.5", 301, {form30("Rechnung", 7, {variant("Default", {})})}));
    write(update, library30("3.1", 300, {form30("Rechnung", 7, {variant("Default", {})})}));
    std::string before = fileBytes(library);
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 0);
    // Returns 1 although nothing is written, so only the byte comparison below proves that the
    // library was left alone.
    EXPECT_EQ(FormFRTtoFRF(library.c_str(), update.c_str(), 1, "3.1"), 1);
    EXPECT_EQ(fileBytes(library), before);

    Node bad = library30("3.0");
    // The first four bytes hold the header's size, so byte 4 is the first letter of the signature.
    bad.child("FormLib30")->data[4] = 'X';  // signature
    write(library, bad);
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 0);
}

TEST_F(Update, NothingToDoLeavesTheLibrary)
{
    writeBoth();
    // No update file: the library is not even opened, a writer may hold it.
    fs::remove(update);
    LibraryFile designer;
    ASSERT_TRUE(designer.open(library.string(), LibraryFile::Mode::Write));
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 1);

    // Brings the update file back while the designer still holds the library. Now the check has to
    // open the library, so the same call that gave 1 gives 0.
    writeBoth();
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 0);  // busy: the callers retry
    designer.close();

    // Same release as the library's 3.0: even without a writer in the way nothing may be
    // rewritten.
    write(update, library30("3.0", 300, {}));
    std::string before = fileBytes(library);
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 1);
    EXPECT_EQ(fileBytes(library), before);
}

TEST_F(Update, OlderLibraryHeaderBecomesCurrent)
{
    Node root;
    root.storage = true;
    // An old header with its size at 0, the name at 12 and the release at 88. The zero fill ends
    // both strings.
    Bytes old(kLibraryHeader20Size, 0);
    putU32(old, 0, kLibraryHeader20Size);
    std::memcpy(old.data() + 12, "Standard", 8);
    std::memcpy(old.data() + 88, "3.0", 3);
    root.addStream("FormLib", old);
    write(library, root);
    // The release equals the library's, so no forms need synchronising; the old header must be
    // replaced all the same.
    write(update, library30("3.0"));
    EXPECT_EQ(FormVersionCheck(&form, library.c_str(), 1, nullptr), 1);
    Node back = read(library);
    EXPECT_EQ(back.child("FormLib"), nullptr);
    auto h = ParseLibraryHeader30(back.child("FormLib30")->data);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->version, 300);
    EXPECT_EQ(h->name, "Standard");
    EXPECT_EQ(h->release, "3.0");
}

TEST_F(Update, SynchronisationKeepsTheUserLayout)
{
    struct Case {
        BOOL global;
        // Whether the form Mahnung and the block Summe, found only in the update, are expected to
        // be added; this follows the global flag.
        bool newForm, newBlock;
    } cases[] = {{1, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        // Each pass changes the library, so both files are written afresh for the next case.
        writeBoth();
        ASSERT_EQ(FormVersionCheck(&form, library.c_str(), c.global, update.c_str()), 1);
        Node lib = read(library);
        auto header = ParseLibraryHeader30(lib.child("FormLib30")->data);
        EXPECT_EQ(header->release, "3.1");
        EXPECT_EQ(header->name, "");
        EXPECT_EQ(lib.child("Eigenes"), nullptr);  // not in the update: removed
        EXPECT_EQ(lib.child("Mahnung") != nullptr, c.newForm);

        const Node& rechnung = *lib.child("Rechnung");
        EXPECT_EQ(ParseFormHeader30(rechnung.child("FormHeader30")->data)->id, 8u);
        EXPECT_EQ(rechnung.child("Default")->child("Summe") != nullptr, c.newBlock);
        // Not added even in the global case, because the update has Summe only in its Default
        // variant.
        EXPECT_EQ(rechnung.child("Export")->child("Summe"), nullptr);

        for (const char* v : {"Default", "Export"}) {
            auto fields = storedFields(*rechnung.child(v)->child("Position"));
            // The unnamed text "Menge:", ArtNr and Neu. The text has no counterpart in the update
            // and still stays, whereas the data field Alt is removed.
            ASSERT_EQ(fields.size(), 3u) << v;
            EXPECT_EQ(fields[0].kind(), kText);
            const StoredRecord* artNr = findField(fields, "ArtNr");
            ASSERT_NE(artNr, nullptr);
            EXPECT_EQ(artNr->get(5, 2), std::string(v) == "Default" ? 777u : 555u);  // the user's x
            // The library's ArtNr had id 100, so fields are matched by name and the id is taken
            // from the update. Export gets it too, although the update has no such variant.
            EXPECT_EQ(artNr->get(stored::FieldId, 2), 200u);
            EXPECT_EQ(artNr->get(stored::DataType, 1), 3u);
            EXPECT_EQ(findField(fields, "Alt"), nullptr);
            const StoredRecord* neu = findField(fields, "Neu");
            ASSERT_NE(neu, nullptr);
            // A new field arrives hidden and in font 0, so the user's printed page does not change
            // until the field is switched on.
            EXPECT_EQ(neu->get(stored::Visible, 1), 0u);
            EXPECT_EQ(neu->get(stored::FontIndex, 1), 0u);
        }
    }
}

TEST(Migration, DocumentVariantsMoveIntoTheProcessForm)
{
    Node lib = library30("2.0", 300,
                         {form30("Rechnung", 7,
                                 {variant("Default", {block30("Position", 5, 3, {dataField(1, "A", 0, 0)})}),
                                  variant("Export", {block30("Position", 5, 3, {dataField(1, "B", 0, 0)}),
                                                     variant("Vorgangsinfo", {})})}),
                          form30("Schlußrechnung", 8, {variant("Export für Großkunden", {})})});
    // Supplies the process form, which the first library lacks, with one variant named after the
    // document form Rechnung.
    Node second = library30("2.5", 300,
                            {form30("ABF Vorgang", 1,
                                    {variant("Rechnung (angepaßt)", {block30("Spaltentitel", 2, 3, {})})})});
    EXPECT_EQ(MigrateDocumentForms(lib, &second, nullptr), 1);

    const Node* target = lib.child("ABF Vorgang");
    ASSERT_NE(target, nullptr);
    std::vector<std::string> variants;
    for (const Node& v : target->children) variants.push_back(v.name);
    // The last name is cut to 31 characters, counted as letters and not as UTF-8 bytes: 14 for
    // "Schlußrechnung", 1 + 6 for " Export", 1 + 3 for " für" and 1 + 5 for " Großk". That leaves
    // no room for the "(angepaßt)" ending. Default is expected although neither source has it in
    // this form.
    EXPECT_EQ(variants, (std::vector<std::string>{"Default", "Rechnung (angepaßt)", "Rechnung Export (angepaßt)",
                                                  "Schlußrechnung Export für Großk"}));
    const Node& exported = *target->child("Rechnung Export (angepaßt)");
    EXPECT_NE(exported.child("Spaltentitel"), nullptr);  // from the second library
    auto fields = storedFields(*exported.child("Position"));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].fieldName(), "B");  // the variant itself is copied last
    // Vorgangsinfo was built as a bare storage without block streams; the move has to give it a
    // 60-byte header and an empty field stream so that it reads as a block.
    const Node& info = *exported.child("Vorgangsinfo");
    ASSERT_NE(info.child("BlockHeader30"), nullptr);
    EXPECT_EQ(getU32(info.child("BlockHeader30")->data, 0), 60u);
    EXPECT_TRUE(info.child("BlockFields30")->data.empty());
}

TEST(Convert, OlderLibraryBecomesCurrent)
{
    fs::path dir = tempDir("convert20");
    Node root;
    root.storage = true;
    root.addStream("FormLib", libraryHeader20("Alt", "2.0"));

    Node form;
    form.name = "Rechnung";
    form.storage = true;
    // Too large for the 16-bit id of the current form header: 70000 - 65536 = 4464 is what remains
    // after the conversion.
    form.addStream("FormHeader", formHeader20("Rechnung", "", 70000));

    Bytes ownFont = textField("Kopf", 0, 0);
    // Index -1 selects the record's own LOGFONT, whose face name starts 28 bytes in.
    putU32(ownFont, open::TextFontIndex, static_cast<std::uint32_t>(-1));
    putU32(ownFont, open::TextFontSize, 120);
    std::memcpy(ownFont.data() + open::TextLogFont + 28, "Courier New", 11);
    // A global list is a u32 record count followed by the records, here one.
    Bytes list(4, 0);
    putU32(list, 0, 1);
    list.insert(list.end(), ownFont.begin(), ownFont.end());
    form.addStream("GlobalFields", list);

    Node block = block20("Position", 5, 3, {ownFont, dataField(9000, "Menge", 100, 1)});
    // Arbitrary bytes that the converter must carry over unchanged.
    Bytes objects(300, 0xAB);
    block.addStream("Objects", objects);
    form.children.push_back(variant("Default", {block}));
    root.children.push_back(form);
    write(dir / "alt.frm", root);

    // Static, so the lambda can reach it without a capture and still convert to a plain function
    // pointer. Static data outlives the test, hence the clear before use.
    static std::vector<std::string> reports;
    reports.clear();
    auto collect = [](const char* text, DWORD) { reports.push_back(text); };
    EXPECT_EQ(FormConvert20to30((dir / "alt.frm").c_str(), (dir / "neu.frm").c_str(), collect, 0), 1);
    EXPECT_EQ(reports.front(), "Konvert " + (dir / "alt.frm").string() + " in " + (dir / "neu.frm").string());
    EXPECT_EQ(reports.back(), "Konvertierung abgeschloßen");
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Default Variante konvertieren"), reports.end());

    Node out = read(dir / "neu.frm");
    auto header = ParseLibraryHeader30(out.child("FormLib30")->data);
    EXPECT_EQ(header->version, 300);
    EXPECT_EQ(header->name, "Alt");
    EXPECT_EQ(header->release, "2.0");
    const Node& f = *out.child("Rechnung");
    EXPECT_EQ(f.child("FormHeader"), nullptr);
    EXPECT_EQ(ParseFormHeader30(f.child("FormHeader30")->data)->id, 70000u & 0xFFFF);
    const Node& b = *f.child("Default")->child("Position");
    EXPECT_EQ(b.child("Objects")->data, objects);
    // One 60-byte LOGFONT: the own font has moved from the field record into the block's font
    // table, and the data field adds no entry.
    EXPECT_EQ(b.child("BlockFonts30")->data.size(), 60u);
    EXPECT_EQ(b.child("BlockHeader"), nullptr);

    // Both generations load to the same open-form records.
    tagFORMSTRUCT older, newer;
    older.GlobalPath = (dir / "alt.frm").string();
    newer.GlobalPath = (dir / "neu.frm").string();
    ASSERT_EQ(LoadForm(&older, nullptr, "Rechnung"), 1);
    ASSERT_EQ(LoadForm(&newer, nullptr, "Rechnung"), 1);
    // Loading turns both generations into open-form records, so the same accessors work on either.
    auto a = BlockFields(older.Blocks[0]), n = BlockFields(newer.Blocks[0]);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(n[0].ownLogFont()) + 28), "Courier New");
    EXPECT_EQ(n[0].fontSize(), 120);
    EXPECT_EQ(n[1].fieldName(), a[1].fieldName());
    EXPECT_EQ(n[1].get(open::X), 100);
    // A global list has no font table: the own font falls back to font 0.
    ASSERT_EQ(getU32(newer.GlobalFields, 0), 1u);
    // The record starts after the four bytes of the count.
    EXPECT_EQ(FieldRec(newer.GlobalFields.data() + 4).fontIndex(), 0);

    // A current source keeps its four global lists.
    Node current = library30("3.0", 300, {form30("Liste", 1, {variant("Default", {})})});
    // Four zero bytes are a valid list with a count of 0; even such empty lists must survive the
    // copy.
    for (const char* name : {"GlobalFields30", "PosGlobalFields30", "HeadGlobalFields30", "FootGlobalFields30"})
        current.child("Liste")->addStream(name, Bytes(4, 0));
    write(dir / "aktuell.frm", current);
    FormConvert20to30((dir / "aktuell.frm").c_str(), (dir / "kopie.frm").c_str(), nullptr, 0);
    Node copy = read(dir / "kopie.frm");
    for (const char* name : {"GlobalFields30", "PosGlobalFields30", "HeadGlobalFields30", "FootGlobalFields30"})
        EXPECT_NE(copy.child("Liste")->child(name), nullptr) << name;
}
