// The form-library merge on libraries made by the form compiler and by the
// compound-file layer in both generations.
#include <gtest/gtest.h>
#include <algorithm>

#include <cstring>
#include <filesystem>

#include "FormMerge/form_merge.h"
#include "forms/form.h"
#include "forms/formlib_format.h"
#include "forms/formlib_records.h"
#include "forms/library_file.h"
#include "forms/tests/library_builder.h"

namespace {

using namespace fixture;
using namespace qvx::forms;

// Every stream name in the tree below `node`, as "a/b/c".
void collectStreams(const Node& node, const std::string& prefix, std::vector<std::string>& out)
{
    // Only streams are listed, and storages show up just as path parts, so an empty storage leaves
    // no trace in the result.
    for (const Node& c : node.children) {
        std::string path = prefix.empty() ? c.name : prefix + "/" + c.name;
        if (c.storage)
            collectStreams(c, path, out);
        else
            out.push_back(path);
    }
}

std::vector<std::string> formNames(const Node& root)
{
    std::vector<std::string> names;
    // Forms are the storages directly below the root; the library header is a stream there and is
    // passed over.
    for (const Node& c : root.children)
        if (c.storage) names.push_back(c.name);
    return names;
}

// An older library: header "FormLib", one form "Brief" with an older header,
// an older global list with an own-font text, and one older block holding
// two texts of the same own font, one of another font, a line of 230 bytes
// and an embedded object stream.
Node olderLibrary()
{
    Node root;
    root.storage = true;
    root.addStream("FormLib", libraryHeader20("Altbestand", "Version 2"));

    Node form;
    form.name = "Brief";
    form.storage = true;
    form.addStream("FormHeader", formHeader20("Brief", "Korrespondenz", 4711));

    auto ownFont = [](const std::string& text, const char* face) {
        // An index of -1 marks the text as bringing its own font. The face name starts 28 bytes
        // into a LOGFONT, behind five 4-byte numbers and eight single bytes.
        Bytes r = textField(text, 0, 0);
        putU32(r, open::TextFontIndex, static_cast<std::uint32_t>(-1));
        putU32(r, open::TextFontSize, 100);
        std::memcpy(r.data() + open::TextLogFont + 28, face, std::strlen(face));
        return r;
    };
    // The list starts with a 4-byte record count, here 1, and the records follow directly behind
    // it.
    Bytes list(4, 0);
    putU32(list, 0, 1);
    Bytes global = ownFont("Global", "Arial");
    list.insert(list.end(), global.begin(), global.end());
    form.addStream("GlobalFields", list);

    Bytes line = openRecord(kLine, 0, 1, 1000, 1, std::string(14, 'L'));
    // The id 3, the band 1 and the four records are what the block header is checked against after
    // the conversion.
    Node block = block20("Anschrift", 3, 1,
                         {ownFont("Herr", "Arial"), ownFont("Frau", "Arial"), ownFont("Firma", "Courier New"), line});
    // A plain byte pattern is enough, as the merge has to carry this stream over without reading
    // it.
    block.addStream("Objects", Bytes(40, 0xAB));
    form.children.push_back(variant("Default", {block}));
    root.children.push_back(form);
    return root;
}

TEST(FormMerge, NewTargetGetsTheChosenFormsOfTheSource)
{
    const fs::path dir = tempDir("merge_new");
    const Node source = read(TEST_FORM_LIBRARY);
    // With a single form in the source, the cases "every form" and "one form" would expect the
    // same and prove nothing about the filter.
    ASSERT_GE(formNames(source).size(), 2u);
    const std::string first = formNames(source).front();

    struct Case {
        const char* name;
        std::string form;
        std::vector<std::string> expected;
    };
    // This case needs at least one upper-case letter in the first form's name; without one the
    // lowered name would match and the form would be copied.
    std::string lower = first;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"every form", "", formNames(source)},
        {"one form", first, {first}},
        {"other letter case", lower, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a target file of its own, so none merges into the result of the one
        // before.
        const fs::path target = dir / (std::string(c.name) + ".frm");
        // The empty name goes in as null here, while the test of the older source passes an empty
        // string; both have to select every form.
        Merge(target.c_str(), TEST_FORM_LIBRARY, c.form.empty() ? nullptr : c.form.c_str(), 0);
        const Node out = read(target);
        EXPECT_EQ(formNames(out), c.expected);
        ASSERT_NE(childStream(out, "FormLib30"), nullptr);
        // Holds for the case without a matching form too, because MergeTrees copies the header
        // before it looks at the names.
        EXPECT_EQ(childStream(out, "FormLib30")->data, childStream(source, "FormLib30")->data);
        for (const std::string& name : c.expected) {
            std::vector<std::string> want, got;
            collectStreams(*source.child(name), "", want);
            collectStreams(*out.child(name), "", got);
            // The lists are compared unsorted, so the order in which the streams are read back
            // counts as well. Only the paths are compared, not the contents.
            EXPECT_EQ(got, want) << name;
        }
    }
}

TEST(FormMerge, OlderSourceComesOutInTheCurrentFormat)
{
    const fs::path dir = tempDir("merge_older");
    write(dir / "alt.frm", olderLibrary());
    // No neu.frm exists yet, so this run also takes the path that creates the target.
    Merge((dir / "neu.frm").c_str(), (dir / "alt.frm").c_str(), "", 0);
    const Node out = read(dir / "neu.frm");

    std::vector<std::string> streams;
    collectStreams(out, "", streams);
    // Sorting keeps the check free of the order in which streams were copied. As the list is
    // exact, an older stream left behind, such as Brief/FormHeader, would fail it.
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams, (std::vector<std::string>{"Brief/Default/Anschrift/BlockFields30",
                                                 "Brief/Default/Anschrift/BlockFonts30",
                                                 "Brief/Default/Anschrift/BlockHeader30",
                                                 "Brief/Default/Anschrift/Objects", "Brief/FormHeader30",
                                                 "Brief/GlobalFields30", "FormLib30"}));

    auto lib = ParseLibraryHeader30(out.child("FormLib30")->data);
    // The assertion ends the test on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->signature, "FRM32");
    // The version is the current one set by CopyLibraryHeader, while name and release come from
    // the older header.
    EXPECT_EQ(lib->version, 300);
    EXPECT_EQ(lib->name, "Altbestand");
    EXPECT_EQ(lib->release, "Version 2");

    const Node& form = *out.child("Brief");
    auto header = ParseFormHeader30(form.child("FormHeader30")->data);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "Brief");
    EXPECT_EQ(header->subject, "Korrespondenz");
    EXPECT_EQ(header->id, 4711u);

    // The global text had its own font: with no font table it falls back.
    const Bytes& global = form.child("GlobalFields30")->data;
    ASSERT_EQ(getU32(global, 0), 1u);
    // The records begin behind the 4-byte count, which the line above has checked to be 1.
    auto globals = SplitStoredRecords(Bytes(global.begin() + 4, global.end()), 1);
    ASSERT_TRUE(globals);
    EXPECT_EQ((*globals)[0].get(16, 1), 0u);
    EXPECT_EQ((*globals)[0].get(20, 1), 0u);

    const Node& block = *form.child("Default")->child("Anschrift");
    auto blockHeader = ParseBlockHeader30(block.child("BlockHeader30")->data);
    ASSERT_TRUE(blockHeader);
    EXPECT_EQ(blockHeader->id, 3u);
    EXPECT_EQ(blockHeader->bandType, 1u);
    EXPECT_EQ(blockHeader->fieldCount, 4u);
    auto records = SplitStoredRecords(block.child("BlockFields30")->data, 4);
    ASSERT_TRUE(records);
    // Equal fonts share an entry of the font table, another font gets the next.
    EXPECT_EQ((*records)[0].get(20, 1), 0u);
    // Traced through the three texts: Arial gets entry 0, the second Arial finds it again, and
    // Courier New opens entry 1.
    EXPECT_EQ((*records)[1].get(20, 1), 0u);
    EXPECT_EQ((*records)[2].get(20, 1), 1u);
    // Three texts with two different fonts make a table of two entries; the line record adds none.
    EXPECT_EQ(block.child("BlockFonts30")->data.size(), 2 * kLogFontSize);
    // A 230-byte line keeps its 14 bytes behind the 42-byte fixed part.
    const Bytes& line = (*records)[3].bytes;
    ASSERT_EQ(line.size(), 56u);
    // A stored record begins with its own length, so the shortened line must say 42 + 14 = 56
    // there and not its former 230.
    EXPECT_EQ(getU32(line, 0), 56u);
    EXPECT_EQ(std::string(line.begin() + 42, line.end()), std::string(14, 'L'));
    EXPECT_EQ(block.child("Objects")->data, Bytes(40, 0xAB));
}

TEST(FormMerge, ReplaceFlagDecidesWhoseFormStays)
{
    const fs::path dir = tempDir("merge_replace");
    const Node source = read(TEST_FORM_LIBRARY);
    // The name is taken from the source, so the target built below is certain to collide with it.
    const std::string shared = formNames(source).front();
    // The target's own version of the shared form has only a variant "Alt";
    // a form the source lacks must survive both runs.
    Node target = library30("Ziel", 300,
                            {form30(shared, 1, {variant("Alt", {block30("Kopf", 1, 1, {textField("Ziel", 0, 0)})})}),
                             form30("Eigenes", 2, {})});
    for (int replace : {0, 1}) {
        SCOPED_TRACE(replace);
        const fs::path path = dir / ("ziel" + std::to_string(replace) + ".frm");
        // The target is written afresh for each run; otherwise the run with replace 1 would start
        // from the result of the run with 0.
        write(path, target);
        Merge(path.c_str(), TEST_FORM_LIBRARY, shared.c_str(), replace);
        const Node out = read(path);
        // MergeTrees walks the source's forms only, so a form known just to the target is out of
        // reach even when replacing.
        ASSERT_NE(out.child("Eigenes"), nullptr);
        const Node& form = *out.child(shared);
        // With replace 0 the target's form stays whole, so Alt is there and Default is not. With 1
        // it is removed before copying, so the variants are not mixed: Alt goes and Default comes
        // from the source.
        EXPECT_EQ(form.child("Alt") != nullptr, replace == 0);
        EXPECT_EQ(form.child("Default") != nullptr, replace != 0);
    }
}

TEST(FormMerge, FailuresLeaveTheTargetAsItWas)
{
    const fs::path dir = tempDir("merge_fail");
    const Node target = library30("Ziel", 300, {form30("Eigenes", 2, {})});
    write(dir / "ziel.frm", target);
    // The raw bytes are kept rather than the tree, so even a rewrite with equal forms but another
    // layout would show.
    const std::string before = fileBytes(dir / "ziel.frm");
    // The temporary stream closes at the end of the statement, so the text is on disk before Merge
    // opens the file.
    std::ofstream(dir / "kaputt.frm") << "keine Bibliothek";

    // The replace flag is set in these calls, so the target gets no protection from the rule that
    // keeps existing forms.
    Merge((dir / "ziel.frm").c_str(), (dir / "fehlt.frm").c_str(), nullptr, 1);
    Merge((dir / "ziel.frm").c_str(), (dir / "kaputt.frm").c_str(), nullptr, 1);
    EXPECT_EQ(fileBytes(dir / "ziel.frm"), before);

    {  // Another program holds the target open for writing.
        LibraryFile held;
        ASSERT_TRUE(held.open((dir / "ziel.frm").string(), LibraryFile::Mode::Write));
        // The source is a good library here, which leaves the held target as the one reason for
        // the merge to stop.
        Merge((dir / "ziel.frm").c_str(), TEST_FORM_LIBRARY, nullptr, 1);
    }
    EXPECT_EQ(fileBytes(dir / "ziel.frm"), before);

    // A target that cannot be made (its folder is a file) leaves nothing.
    Merge((dir / "kaputt.frm" / "neu.frm").c_str(), TEST_FORM_LIBRARY, nullptr, 0);
    // The path has a regular file where a folder is needed, so creating the target fails; the
    // check below makes sure that file kept its text.
    EXPECT_FALSE(fs::exists(dir / "kaputt.frm" / "neu.frm"));
    EXPECT_EQ(fileBytes(dir / "kaputt.frm"), "keine Bibliothek");
}

}  // namespace
