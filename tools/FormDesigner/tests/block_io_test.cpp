// Loading blocks from a form library and saving them back, checked against
// the print runtime, which reads what the designer wrote.
#include "designer_support.h"

#include <cstring>

#include "forms/output.h"
#include "forms/qvxform.h"
#include "forms/recording.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

struct BlockIo : DocFixture {};

TEST_F(BlockIo, AChangedTextIsSavedLoadedAgainAndPrinted)
{
    const std::string library = CopyOfDefaultLibrary();
    std::vector<RecordedItem> keep;
    const RecordedItem* before = Printed(PrintedHead(library, kForm, keep), "Seite");
    ASSERT_NE(before, nullptr);
    const int xBefore = before->x1;

    {
        FormDoc doc;
        open(doc, library, kForm);
        doc.LoadBlock(Default, kHeadBlock, kHead, false);
        ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);
        EXPECT_EQ(doc.GetBlockVariant(kHead), "Default");
        EXPECT_EQ(doc.GetBlockLibrary(kHead), library);
        FormElement* seite = FindText(doc.band(kHead), "Seite");
        ASSERT_NE(seite, nullptr);
        seite->setExtraBytes(std::string("Blatt\0", 6));
        seite->set(open::X, seite->get(open::X) - 120);
        doc.SetModifiedFlag();
        EXPECT_TRUE(doc.OnSaveDocument());
        EXPECT_FALSE(doc.IsModified());
    }

    FormDoc again;
    open(again, library, kForm);
    again.LoadBlock(Default, kHeadBlock, kHead, false);
    FormElement* blatt = FindText(again.band(kHead), "Blatt");
    ASSERT_NE(blatt, nullptr);
    EXPECT_EQ(FindText(again.band(kHead), "Seite"), nullptr);

    std::vector<const RecordedItem*> printed = PrintedHead(library, kForm, keep);
    EXPECT_EQ(Printed(printed, "Seite"), nullptr);
    const RecordedItem* after = Printed(printed, "Blatt");
    ASSERT_NE(after, nullptr);
    // 12 mm further left at 300 dots per inch.
    EXPECT_NEAR(xBefore - after->x1, 12 * 300 / 25.4, 2);
    EXPECT_TRUE(ShownTexts().empty());
}

// The blocks of the suite's library (every twelfth form, each save writes the
// whole library) come back byte for byte when loaded and saved unchanged.
bool Sampled(const qvx::cfb::Node& root, const qvx::cfb::Node& form)
{
    return form.storage && (&form - root.children.data()) % 12 == 0;
}

TEST_F(BlockIo, SavingAnUnchangedBlockKeepsItsStreams)
{
    const std::string library = CopyOfDefaultLibrary();
    const qvx::cfb::Node stored = ReadTree(library);
    int blocks = 0;
    for (const qvx::cfb::Node& form : stored.children) {
        const qvx::cfb::Node* variant = Sampled(stored, form) ? childStorage(form, Default) : nullptr;
        if (!variant) continue;
        FormDoc doc;
        open(doc, library, form.name);
        for (const qvx::cfb::Node& block : variant->children) {
            std::optional<BlockHeader> h = ReadBlockHeader(block);
            ASSERT_TRUE(h) << form.name << "/" << block.name;
            int band = h->bandType >= kHead && h->bandType <= kFoot ? static_cast<int>(h->bandType) : kPosition;
            doc.LoadBlock(Default, block.name, band, false);
            ASSERT_TRUE(doc.SaveBlock(band, Default, library)) << form.name << "/" << block.name;
            ++blocks;
        }
    }
    ASSERT_GT(blocks, 20);
    const qvx::cfb::Node saved = ReadTree(library);
    for (const qvx::cfb::Node& form : stored.children) {
        const qvx::cfb::Node* variant = Sampled(stored, form) ? childStorage(form, Default) : nullptr;
        if (!variant) continue;
        for (const qvx::cfb::Node& block : variant->children) {
            for (const char* stream : {element::BlockHeader30, element::BlockFields30, element::BlockFonts30}) {
                const qvx::cfb::Node* was = childStream(block, stream);
                const qvx::cfb::Node* now = childStream(*Block(saved, form.name, Default, block.name), stream);
                ASSERT_EQ(was != nullptr, now != nullptr) << form.name << "/" << block.name << "/" << stream;
                if (was) {
                    EXPECT_EQ(was->data, now->data) << form.name << "/" << block.name << "/" << stream;
                }
            }
        }
    }
}

// Where a block or form holds a stream of the older generation beside the
// current one, the older one is loaded; saving leaves only current streams.
TEST_F(BlockIo, TheOlderStreamsArePreferredAndReplacedOnSaving)
{
    const std::string library = CopyOfDefaultLibrary();
    // An older writer's block: the current fields with one text changed,
    // stored in the open layout.
    FormDoc reader;
    open(reader, library, kForm);
    reader.LoadBlock(Default, kHeadBlock, kHead, false);
    ASSERT_NE(reader.GetBlockHeader(kHead), nullptr);
    BandContent older = reader.band(kHead);
    FindText(older, "Seite")->setExtraBytes(std::string("Alt\0", 4));
    Bytes olderFields;
    for (const FormElement& e : older.elements) olderFields.insert(olderFields.end(), e.record.begin(), e.record.end());
    BlockHeader header = *reader.GetBlockHeader(kHead);
    header.fieldCount = static_cast<std::uint32_t>(older.elements.size());
    Rewrite(library, [&](qvx::cfb::Node& root) {
        qvx::cfb::Node& block = *childStorage(*childStorage(*childStorage(root, kForm), Default), kHeadBlock);
        putStream(block, element::BlockFields, olderFields);
        putStream(block, element::BlockHeader, BuildBlockHeader20(header, false));
    });

    FormDoc doc;
    open(doc, library, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    ASSERT_NE(FindText(doc.band(kHead), "Alt"), nullptr);
    EXPECT_EQ(FindText(doc.band(kHead), "Seite"), nullptr);

    doc.SetModifiedFlag();
    ASSERT_EQ(doc.SaveIfModified(false), IDYES);
    const qvx::cfb::Node tree = ReadTree(library);
    const qvx::cfb::Node* block = Block(tree, kForm, Default, kHeadBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(childStream(*block, element::BlockFields), nullptr);
    EXPECT_EQ(childStream(*block, element::BlockHeader), nullptr);
    ASSERT_NE(childStream(*block, element::BlockFields30), nullptr);
    FormDoc again;
    open(again, library, kForm);
    again.LoadBlock(Default, kHeadBlock, kHead, false);
    EXPECT_NE(FindText(again.band(kHead), "Alt"), nullptr);
}

TEST_F(BlockIo, AMissingFormVariantOrBlockEndsTheLoadWithoutMessage)
{
    const std::string library = CopyOfDefaultLibrary();
    struct Case {
        const char* form;
        const char* variant;
        const char* block;
    };
    for (const Case& c : {Case{"Gibt es nicht", Default, kHeadBlock}, Case{kForm, "Keine Variante", kHeadBlock},
                          Case{kForm, Default, "Kein Block"}}) {
        // The band showed a block before; after the failed load nothing is
        // saved over it.
        FormDoc doc;
        open(doc, library, kForm);
        doc.LoadBlock(Default, kHeadBlock, kHead, false);
        ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);
        if (std::strcmp(c.form, kForm) != 0) open(doc, library, c.form);
        doc.LoadBlock(c.variant, c.block, kHead, false);
        EXPECT_EQ(doc.GetBlockHeader(kHead), nullptr) << c.form << "/" << c.variant << "/" << c.block;
        EXPECT_TRUE(doc.band(kHead).elements.empty());
        const Bytes before = FileBytes(library);
        doc.SetModifiedFlag();
        EXPECT_EQ(doc.SaveIfModified(false), IDYES);
        EXPECT_EQ(FileBytes(library), before);
    }
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(BlockIo, ALibraryThatCannotBeOpenedIsReported)
{
    const std::string missing = (qvx::testing::TestDir("designer") / "fehlt.frm").string();
    FormDoc doc;
    open(doc, missing, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    EXPECT_EQ(doc.GetBlockHeader(kHead), nullptr);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Die Datei\n'" + missing + "'\nkonnte nicht geöffnet werden.");
    EXPECT_EQ(shown[0].caption, "Fehler");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// While another program reads the library (the print runtime holds it), a
// save is refused with the message and the library stays as it was.
TEST_F(BlockIo, AFailedSaveLeavesTheLibraryAsItWas)
{
    const std::string library = CopyOfDefaultLibrary();
    FormDoc doc;
    open(doc, library, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    FindText(doc.band(kHead), "Seite")->setExtraBytes(std::string("Blatt\0", 6));
    doc.SetModifiedFlag();
    const Bytes before = FileBytes(library);

    LibraryFile printing;
    ASSERT_TRUE(printing.open(library, LibraryFile::Mode::Read));
    doc.SaveIfModified(false);
    printing.close();

    EXPECT_EQ(FileBytes(library), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Die Datei\n'" + library + "'\nkonnte nicht geöffnet werden."});
}

// The global texts of a band (the letter head of every page) are not edited
// by the designer, but saving a block of that band keeps them.
TEST_F(BlockIo, SavingKeepsTheGlobalRecordsTheDesignerDoesNotEdit)
{
    const std::string library = CopyOfDefaultLibrary();
    Bytes globalText(kOpenRecordSize, 0);
    putU32(globalText, open::RecordSize, kOpenRecordSize + 8);
    putU32(globalText, open::Kind, kText);
    putU32(globalText, open::Width, 500);
    putU32(globalText, open::LineCount, 1);
    putU32(globalText, open::Visible, 1);
    putU32(globalText, open::ExtraLength, 8);
    const char text[8] = "Kopfzei";
    globalText.insert(globalText.end(), text, text + 8);
    Bytes stream(4, 0);
    putU32(stream, 0, 1);
    ASSERT_TRUE(CompactFieldRecords(globalText, 1, stream, nullptr));
    Rewrite(library,
            [&](qvx::cfb::Node& root) { putStream(*childStorage(root, kForm), "HeadGlobalFields30", stream); });

    FormDoc doc;
    open(doc, library, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    EXPECT_TRUE(doc.bandGlobals[kHead - 1].empty());  // no data field among them
    ASSERT_TRUE(doc.SaveBlock(kHead, Default, library));

    const qvx::cfb::Node tree = ReadTree(library);
    const qvx::cfb::Node* form = childStorage(tree, kForm);
    ASSERT_NE(form, nullptr);
    const qvx::cfb::Node* head = childStream(*form, "HeadGlobalFields30");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->data, stream);
    // An empty list of form-global fields is written in the older name with
    // count 0.
    const qvx::cfb::Node* globals = childStream(*form, element::GlobalFields);
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals->data, Bytes(4, 0));
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

// Embedded objects are not instantiated: the block's "Objects" stream is
// carried as stored, an object element whose object is missing is dropped,
// and a block left without object elements loses the stream.
TEST_F(BlockIo, ObjectsAreCarriedAndDroppedWithTheirElements)
{
    const std::string library = CopyOfDefaultLibrary();
    auto object = [](std::uint32_t index) {
        Bytes r(kOpenRecordSize, 0);
        putU32(r, open::RecordSize, kOpenRecordSize);
        putU32(r, open::Kind, kOleObject);
        putU32(r, open::Width, 300);
        putU32(r, open::LineCount, 2);
        putU32(r, open::Visible, 1);
        putU32(r, open::ObjectIndex, index);
        return r;
    };
    const Bytes objects = {1, 0, 0, 0, 'O', 'L', 'E', 0};  // one stored item
    Rewrite(library, [&](qvx::cfb::Node& root) {
        qvx::cfb::Node& block = *childStorage(*childStorage(*childStorage(root, kForm), Default), kHeadBlock);
        Bytes records = object(0);
        const Bytes second = object(1);  // its object is not there
        records.insert(records.end(), second.begin(), second.end());
        Bytes fields = childStream(block, element::BlockFields30)->data;
        ASSERT_TRUE(CompactFieldRecords(records, 2, fields, nullptr));
        std::optional<BlockHeader> h = ReadBlockHeader(block);
        h->fieldCount += 2;
        putStream(block, element::BlockHeader30, BuildBlockHeader30(*h));
        putStream(block, element::BlockFields30, fields);
        putStream(block, element::Objects, objects);
    });

    FormDoc doc;
    open(doc, library, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    std::vector<FormElement>& elements = doc.band(kHead).elements;
    ASSERT_EQ(
        std::count_if(elements.begin(), elements.end(), [](const FormElement& e) { return e.kind() == kOleObject; }),
        1);
    EXPECT_EQ(elements.back().handles, kHandlesAll);
    ASSERT_TRUE(doc.SaveBlock(kHead, Default, library));
    {
        const qvx::cfb::Node tree = ReadTree(library);
        const qvx::cfb::Node* stream = childStream(*Block(tree, kForm, Default, kHeadBlock), element::Objects);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->data, objects);
    }

    elements.pop_back();
    ASSERT_TRUE(doc.SaveBlock(kHead, Default, library));
    const qvx::cfb::Node tree = ReadTree(library);
    EXPECT_EQ(childStream(*Block(tree, kForm, Default, kHeadBlock), element::Objects), nullptr);
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

// A damaged field list is shown as far as it reads, but the block is never
// saved over it: saving would drop the records that could not be read.
TEST_F(BlockIo, ABlockWithADamagedFieldListIsNotSaved)
{
    const std::string library = CopyOfDefaultLibrary();
    Rewrite(library, [](qvx::cfb::Node& root) {
        qvx::cfb::Node& form = *childStorage(root, kForm);
        qvx::cfb::Node& block = *childStorage(*childStorage(form, Default), kHeadBlock);
        Bytes& fields = childStream(block, element::BlockFields30)->data;
        fields.resize(fields.size() - 10);
    });
    const Bytes before = FileBytes(library);

    FormDoc doc;
    open(doc, library, kForm);
    doc.LoadBlock(Default, kHeadBlock, kHead, false);
    EXPECT_FALSE(doc.band(kHead).elements.empty());
    EXPECT_EQ(doc.GetBlockHeader(kHead), nullptr);
    doc.SetModifiedFlag();
    doc.SaveIfModified(false);
    EXPECT_EQ(FileBytes(library), before);
}

}  // namespace
}  // namespace designer_test
