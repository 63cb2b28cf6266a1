/*
 * Checks the compiler that turns form definitions in text into a binary form library. A ready
 * library is read back twice, once through the project's own parsers and form loader and once by a
 * Python script that compares raw bytes, so a mistake shared by writer and reader still shows. The
 * other tests compile short texts, in memory or from several files, and look at the first error,
 * the resulting node tree or the file written. Sources and messages are UTF-8, while the text
 * inside the library is cp1252.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "forms/form.h"
#include "forms/form_source.h"
#include "forms/formlib_read.h"
#include "library_builder.h"
#include "utils/codepage.h"

using namespace fixture;
using namespace qvx::forms;

TEST(FormSource, CompiledLibraryReadsBack)
{
    Node root = read(TEST_FORM_LIBRARY);
    auto lib = ParseLibraryHeader30(root.child("FormLib30")->data);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->signature, "FRM32");
    EXPECT_EQ(lib->version, 300);
    EXPECT_EQ(lib->name, "Testformulare");
    EXPECT_EQ(lib->release, "3.0");

    tagFORMSTRUCT form;
    form.GlobalPath = TEST_FORM_LIBRARY;
    ASSERT_EQ(LoadForm(&form, nullptr, "Brief"), 1);
    // Turns block id 4 into a position in Blocks; the result is negative when no block has the id,
    // so it is checked before it is used as an index.
    int index = FindBlockIndex(&form, 4);
    ASSERT_GE(index, 0);
    auto fields = BlockFields(form.Blocks[index]);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(qvx::cp1252ToUtf8(fields[0].extraRaw()), "Mit freundlichen Grüßen");
    // -1 marks a field with a font of its own, so the size and the LOGFONT checked next come from
    // the field and not from a form font.
    EXPECT_EQ(fields[0].fontIndex(), -1);
    EXPECT_EQ(fields[0].fontSize(), 110);
    // In a LOGFONT five 32-bit numbers and eight single bytes precede the face name, which
    // therefore starts at byte 5 * 4 + 8 = 28.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields[0].ownLogFont()) + 28), "Times New Roman");
    EXPECT_EQ(fields[0].fontStyle(), 2);
    EXPECT_EQ(fields[1].kind(), kSystemField);
    EXPECT_EQ(fields[1].get(open::FieldId), 6);
}

TEST(FormSource, IndependentReaderSeesTheHeaders)
{
    if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) GTEST_SKIP() << "olefile missing";
    // The headers are packed without alignment, so the offsets are plain sums: u32 size, then the
    // signature at 4 and the u16 version at 10. A text field's record is 87 fixed bytes followed
    // by its text; the greeting has 23 characters, so n is 110 in cp1252, where UTF-8 would give
    // 112.
    std::string script =
        "import olefile,struct,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "h=o.openstream('FormLib30').read()\n"
        "assert len(h)==204 and struct.unpack('<I',h[0:4])[0]==204\n"
        "assert h[4:10]==b'FRM32\\0' and struct.unpack('<H',h[10:12])[0]==300\n"
        "assert h[12:25]==b'Testformulare' and h[76:79]==b'3.0'\n"
        "f=o.openstream(['Brief','FormHeader30']).read()\n"
        "assert len(f)==373 and f[4:9]==b'Brief' and struct.unpack('<H',f[307:309])[0]==901\n"
        "b=o.openstream(['Brief','Default','Gruss','BlockHeader30']).read()\n"
        "assert len(b)==60 and b[4:9]==b'Gruss' and struct.unpack('<HHI',b[52:60])==(4,3,2)\n"
        "r=o.openstream(['Brief','Default','Gruss','BlockFields30']).read()\n"
        "n=struct.unpack('<I',r[0:4])[0]\n"
        "assert r[4]==1 and n==87+len('Mit freundlichen Grüßen'.encode('cp1252'))\n"
        "assert r[87:n]=='Mit freundlichen Grüßen'.encode('cp1252')\n"
        "assert len(o.openstream(['Brief','Default','Gruss','BlockFonts30']).read())==60\n"
        "assert o.exists('Artikelliste/Default/Position') and o.exists('Brief/Export/Gruss')\n";
    fs::path file = tempDir("olefile") / "check.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(file) << script;
    std::string cmd = "/usr/bin/python3 " + file.string() + " " + TEST_FORM_LIBRARY;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(FormSource, FaultyDefinitionsAreRefused)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"form \"A\" id=1\nvariant \"Default\"", "library fehlt"},
        {"library\nform \"A\" id=1\nvariant \"Export\"", "Zeile 2: Formular A hat keine Variante \"Default\""},
        {"library\nform \"A\"\nvariant \"Default\"\nblock \"K\" id=100", "Zeile 4: ungültiger Wert für id: 100"},
        {"library\nform \"A\"\nvariant \"Default\"\nblock \"K\" id=1\nblock \"L\" id=1",
         "Zeile 5: Block-Nummer doppelt: 1"},
        {"library\nform \"Ein sehr langer Formularname, zu lang\"", "länger als 31 Zeichen"},
        {"library\nform \"A\"\nvariant \"Default\"\nblock \"K\" id=1\ntext x=0 line=0 width=10 colour=#000000",
         "Zeile 5: unbekannte Angabe: colour"},
        {"library\nform \"A\"\nvariant \"Default\"\nblock \"K\" id=1\ntext x=0 line=1000 width=10",
         "Zeile 5: ungültiger Wert für line: 1000"},
        {"library\nform \"A\"\nvariant \"Default\"\ntext x=0 line=0 width=10 \"X\"", "Feld außerhalb"},
        {"library\nform \"A\"\nvariant \"Default\"\nblock \"K\" id=1\ndata x=0 line=0 width=10 id=5",
         "Zeile 5: Angabe name= fehlt"},
        {"library\nform \"A\" subject=\"offen", "Zeile 2: Anführungszeichen nicht geschlossen"},
    };
    for (const Case& c : cases) {
        Node root;
        std::vector<std::string> errors;
        EXPECT_FALSE(CompileFormSource(c.text, root, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // A refused text must leave no half-built forms in the tree.
        EXPECT_TRUE(root.children.empty());
    }
}

TEST(FormSource, SeveralDefinitionsMakeOneLibrary)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "form_sources";
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    const std::string head = write("head.txt", "library name=\"Standard\" release=\"3.1.*\"\n");
    const std::string a = write("a.txt", "library name=\"A\"\nform \"Liste A\" id=1\nvariant \"Default\"\n");
    const std::string b = write("b.txt", "library name=\"B\"\nform \"Liste B\" id=2\nvariant \"Default\"\n");
    const std::string again = write("again.txt", "library\nform \"LISTE A\" id=3\nvariant \"Default\"\n");
    const std::string library = (dir / "formular.frm").string();

    std::vector<std::string> errors;
    ASSERT_TRUE(CompileFormSourceFiles({head, a, b}, library, errors)) << (errors.empty() ? "" : errors[0]);
    Node root = read(library);
    auto lib = ParseLibraryHeader30(root.child("FormLib30")->data);
    ASSERT_TRUE(lib);
    // The first file's library line wins; the names "A" and "B" of the later files are dropped.
    EXPECT_EQ(lib->name, "Standard");
    // The release carries a fingerprint of the texts: other forms, other release.
    ASSERT_EQ(lib->release.size(), 12u);
    // The star is replaced by eight characters: 4 for "3.1." and 8 more make the 12 checked above.
    EXPECT_EQ(lib->release.substr(0, 4), "3.1.");
    EXPECT_TRUE(root.child("Liste A"));
    EXPECT_TRUE(root.child("Liste B"));

    // An update with the library's own release counts as nothing to do, so two different sets of
    // forms must not end up with the same one.
    ASSERT_TRUE(CompileFormSourceFiles({head, b}, (dir / "b.frm").string(), errors));
    auto onlyB = ParseLibraryHeader30(read(dir / "b.frm").child("FormLib30")->data);
    ASSERT_TRUE(onlyB);
    EXPECT_NE(onlyB->release, lib->release);

    // A form name twice in the set is refused, naming the file and line.
    EXPECT_FALSE(CompileFormSourceFiles({head, a, again}, (dir / "other.frm").string(), errors));
    ASSERT_FALSE(errors.empty());
    // Form names are compared without regard to case, and the line number counts within the file
    // named, not across the set.
    EXPECT_EQ(errors[0], again + ": Zeile 2: Formular doppelt: LISTE A");
    EXPECT_FALSE(std::filesystem::exists(dir / "other.frm"));
}
