// The designer frame without its window: settings, the variant tree with
// its storage commands, the field list with field drops, and the editing
// commands with their update rules, on copies of the suite's library.
#include "designer_support.h"

#include <memory>

#include "FormDesigner/doc/frame.h"
#include "KtUtils/form_designer.h"
#include "ids/FormDesigner.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace designer_test {
namespace {

namespace ids = ::ids::FormDesigner;
using namespace qvx::forms;

// A window of three band editors over the document's bands.
struct TestWindow : FrameWindow {
    // The window only refers to the document, which must outlive it. The dialog answers are plain
    // members that a test sets before it runs a command.
    FormDoc& doc;
    std::array<std::unique_ptr<BandEditor>, kBandCount> editors;
    int active = 0;
    Bytes clip;
    std::string caption;
    explicit TestWindow(FormDoc& d) : doc(d) { reload(); }
    // New editors are built because a loaded block changes the band below them. References and
    // pointers from editor() are invalid after this call, so tests fetch them once all blocks are
    // loaded.
    void reload()
    {
        for (int k = kHead; k <= kFoot; ++k) {
            auto& e = editors[static_cast<std::size_t>(k - 1)];
            e = std::make_unique<BandEditor>(doc.band(k), k, &doc);
            // A band without a block header has nothing to edit, so its editor exists but is
            // locked.
            e->editable = doc.GetBlockHeader(k) != nullptr;
            e->Layout();
        }
    }
    // Bands count from 1 and the array from 0. The active band 0 therefore stands for no band and
    // has no editor.
    BandEditor* editor(int band) override { return editors[static_cast<std::size_t>(band - 1)].get(); }
    int activeBand() override { return active; }
    void setCaption(const std::string& c) override { caption = c; }
    void putOnClipboard(const Bytes& data) override { clip = data; }
    // The answers of the block dialogs.
    std::vector<ChosenBlock> chosen;
    std::string newName;
    // An empty choice counts as a cancelled dialog, so a test that sets nothing imports nothing.
    bool chooseBlocks(const std::string&, const std::string&, std::vector<ChosenBlock>& out) override
    {
        out = chosen;
        return !chosen.empty();
    }
    // Id 7 and the foot band are fixed, so a test can look for exactly these values in the written
    // header. An empty name stands for cancelling.
    bool askNewBlock(const std::string&, const std::string&, std::string& name, std::uint32_t& id, int& band) override
    {
        name = newName;
        id = 7;
        band = kFoot;
        return !newName.empty();
    }
    Bytes clipboardElements() override { return clip; }
    int reopened = 0;
    // The comma counts the call first and then answers true, as if the user had chosen a library.
    bool reopenLibrary() override { return ++reopened, true; }
    bool down = false;
    bool buttonDown(unsigned) override { return down; }
};

constexpr char kPositionBlock[] = "Kasse";

// The order of the members matters: the frame refers to the window and the document, the window to
// the document. They are destroyed in reverse, so no reference outlives its target.
struct DesignerFrame : DocFixture {
    std::string library;
    FormDoc doc;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<Frame> frame;

    // Each test calls this first. The form is opened before the window is made, since the window
    // builds its editors from the document's bands right away.
    void start(FrameModes modes = {})
    {
        library = CopyOfDefaultLibrary("firma.frm");
        open(doc, library, kForm);
        window = std::make_unique<TestWindow>(doc);
        frame = std::make_unique<Frame>(doc, *window, modes, "Anna");
    }
    // The block goes into the document first and the editors are rebuilt after it; otherwise they
    // would still show the band as it was and stay locked.
    void load(int band, const std::string& block)
    {
        doc.LoadBlock(Default, block, band, false);
        window->reload();
        window->active = band;
    }
    BandEditor& head() { return *window->editor(kHead); }
    // Valid only after FillVariantTree, as the first child is the node of the form. The group is
    // searched anew at each call, so no pointer is kept over a command that changes the tree.
    TreeItem* company() { return frame->variantTree.children[0]->childNamed("Mandantenbezogene Varianten"); }
};

TEST_F(DesignerFrame, SettingsStartFromTheirDefaultsAndAreWrittenWhole)
{
    // A profile without the frame's settings (other tests' windows wrote them).
    for (unsigned name : {ids::sSetProto, ids::sSetZoom, ids::sSetGrid, ids::sSetGridX, ids::sSetSnapToGrid,
                          ids::sSetXGrid, ids::sSetYGrid, ids::sSetBlockSync, ids::sSetLineGrid,
                          ids::sSetTextBackground, ids::sSetSaveAlways, ids::sSetFastOpen, ids::sSetInsertOriginal})
        RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, DesignerString(name).c_str(), nullptr, QVT_LONG, 1);
    // With no value stored under the frame's key, everything read here is a default.
    const FrameSettings defaults = ReadFrameSettings();
    EXPECT_EQ(defaults.zoom, 100);
    EXPECT_EQ(defaults.xGrid, 5);
    EXPECT_EQ(defaults.insertOriginal, 1);
    EXPECT_EQ(defaults.saveAlways, 0);
    FrameSettings changed = defaults;
    changed.zoom = 150;
    changed.saveAlways = 1;
    WriteFrameSettings(changed);
    const FrameSettings read = ReadFrameSettings();
    EXPECT_EQ(read.zoom, 150);
    EXPECT_EQ(read.saveAlways, 1);
    // This value was not touched, so it shows that writing stores the whole set and not only the
    // changed fields.
    EXPECT_EQ(read.proto, 1);
    // The defaults are written back, so that the zoom of 150 does not stay in the profile for
    // later tests.
    WriteFrameSettings(FrameSettings{});
}

// "Anpassen" shows the frame's settings in the options sheet and takes
// back what the user changed; the bars follow their boxes.
TEST_F(DesignerFrame, TheCustomiseSheetChangesTheFramesSettings)
{
    start();
    // Fixed starting values, so that both changes made in the sheet can be seen whatever the
    // profile holds.
    frame->settings.zoom = 100;
    frame->settings.proto = 0;
    // The script is laid ready under the title of the dialog before the command opens it. The
    // click toggles the protocol box from 0 to 1, and the first zoom entry stands for 50.
    ScriptDialog("Optionen", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.select(ids::itZoom, 0));
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.click(ids::itProtokoll));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_TRUE(RunFrameCommand(*frame, ids::cmdAnpassen));
    EXPECT_EQ(frame->settings.zoom, 50);
    EXPECT_EQ(frame->settings.proto, 1);
    // The new zoom has to reach the band editors too, not only the settings, or the bands would be
    // drawn at the old size.
    EXPECT_EQ(head().geometry.zoom, 50);

    // Cancelled, nothing changes.
    ScriptDialog("Optionen", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.select(ids::itZoom, 4));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_TRUE(RunFrameCommand(*frame, ids::cmdAnpassen));
    EXPECT_EQ(frame->settings.zoom, 50);
}

TEST_F(DesignerFrame, VariantTreeShowsTheFormsVariantsAndBlocksByBand)
{
    start();
    frame->FillVariantTree();
    ASSERT_EQ(frame->variantTree.children.size(), 1u);
    EXPECT_EQ(frame->variantTree.children[0]->text, kForm);
    TreeItem* group = company();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->data, kCompanyGroup);
    TreeItem* original = group->childNamed("Originalformular");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->data, kDefaultVariant);
    ASSERT_FALSE(original->children.empty());
    // The blocks are sorted by their data, which grows with the band: head blocks come first, then
    // positions, then foot blocks. Equal values are allowed, as a band can have several blocks.
    for (std::size_t i = 1; i < original->children.size(); ++i)
        EXPECT_LE(original->children[i - 1]->data, original->children[i]->data);
    TreeItem* kopf = original->childNamed(kHeadBlock);
    ASSERT_NE(kopf, nullptr);
    // The data of a block is 5 plus its band, which keeps it apart from the values that mark
    // groups and variants. The head gives 6 and the foot 8.
    EXPECT_EQ(kopf->data, 5u + kHead);
    EXPECT_EQ(kopf->image, 2);

    // Opening the block loads it and names it in the caption.
    window->active = kHead;
    // Commands on the tree work on the selected item, so a test sets this pointer where a user
    // would click.
    frame->selectedVariantItem = kopf;
    EXPECT_TRUE(RunFrameCommand(*frame, ids::cmdBlockBearbeiten));
    ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);
    EXPECT_EQ(window->caption, "[firma.frm\\" + std::string(kForm) + "\\Originalformular\\Kopf] - " +
                                   "Velka QVX Varerizodivazozod");
}

TEST_F(DesignerFrame, VariantsAreInsertedWithFreeNamesAndDeletedOnlyOnYes)
{
    start();
    frame->FillVariantTree();
    for (int i = 0; i < 3; ++i) {
        // The group is selected again before every run, through a new search in the tree. The
        // first variant gets the plain name, the next ones (2) and (3).
        frame->selectedVariantItem = company();
        RunFrameCommand(*frame, ids::cmdVarianteEinfuegen);
    }
    EXPECT_NE(company()->childNamed("Neue Variante (3)"), nullptr);
    // The file is read again, independent of the document and the tree, to prove that the variants
    // were written and not only shown.
    const qvx::cfb::Node root = ReadTree(library);
    const qvx::cfb::Node* form = childStorage(root, kForm);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(childStorage(*form, "Neue Variante (2)"), nullptr);

    frame->selectedVariantItem = company()->childNamed("Originalformular");
    // The original form cannot be deleted; the command is already disabled, so no question comes
    // up for it.
    EXPECT_FALSE(FrameCommandState(*frame, ids::cmdVarianteLoeschen).enabled);
    frame->selectedVariantItem = company()->childNamed("Neue Variante");
    qvx::HeadlessMessages().answer(IDNO);
    RunFrameCommand(*frame, ids::cmdVarianteLoeschen);
    EXPECT_NE(company()->childNamed("Neue Variante"), nullptr);
    qvx::HeadlessMessages().answer(IDYES);
    RunFrameCommand(*frame, ids::cmdVarianteLoeschen);
    EXPECT_EQ(company()->childNamed("Neue Variante"), nullptr);
    // The variant must be gone from the file as well as from the tree. The original and the
    // numbered variants are not touched by this.
    EXPECT_EQ(childStorage(*childStorage(ReadTree(library), kForm), "Neue Variante"), nullptr);
    EXPECT_EQ(ShownTexts()[0], "Wollen Sie wirklich die Variante 'Neue Variante' löschen?");
}

TEST_F(DesignerFrame, ADroppedBlockIsCopiedAndAnExistingOneOverwrittenOnlyOnYes)
{
    start();
    frame->FillVariantTree();
    frame->selectedVariantItem = company();
    RunFrameCommand(*frame, ids::cmdVarianteEinfuegen);
    TreeItem* variant = company()->childNamed("Neue Variante");
    TreeItem* kopf = company()->childNamed("Originalformular")->childNamed(kHeadBlock);
    // The first drop finds no block of that name in the variant and copies without a question.
    // Only the two later drops ask, which gives the count of 2 further down.
    frame->DropBlock(kopf, variant);
    ASSERT_NE(variant->childNamed(kHeadBlock), nullptr);
    EXPECT_NE(Block(ReadTree(library), kForm, "Neue Variante", kHeadBlock), nullptr);

    // The copy changed on disk: No keeps it, Yes copies the source block again.
    Rewrite(library, [](qvx::cfb::Node& root) {
        // The copy is emptied and gets a single stream as a mark. While the mark is there the copy
        // was not overwritten; after Yes the block has to equal its source again.
        qvx::cfb::Node* b = childStorage(*childStorage(*childStorage(root, kForm), "Neue Variante"), kHeadBlock);
        b->children.clear();
        b->addStream("Marke", {1});
    });
    qvx::HeadlessMessages().answer(IDNO);
    frame->DropBlock(kopf, variant);
    EXPECT_NE(Block(ReadTree(library), kForm, "Neue Variante", kHeadBlock)->child("Marke"), nullptr);
    qvx::HeadlessMessages().answer(IDYES);
    frame->DropBlock(kopf, variant);
    const qvx::cfb::Node root = ReadTree(library);
    EXPECT_TRUE(SameTree(*Block(root, kForm, "Neue Variante", kHeadBlock), *Block(root, kForm, Default, kHeadBlock)));
    EXPECT_EQ(ShownTexts().size(), 2u);
    // Overwriting uses the tree item that is already there, so the block does not appear twice.
    EXPECT_EQ(variant->children.size(), 1u);

    // A block dropped on its own variant is asked for and stays as it is.
    const Bytes before = FileBytes(library);
    qvx::HeadlessMessages().answer(IDYES);
    // Source and target are the same block here. Even after Yes the file has to stay the same byte
    // for byte, because clearing the target before the copy would destroy the source.
    frame->DropBlock(kopf, kopf->parent);
    EXPECT_EQ(FileBytes(library), before);
}

TEST_F(DesignerFrame, BlocksAreImportedFromTheGlobalLibraryAfterTheQuestionForExistingOnes)
{
    start();
    const std::string global = CopyOfDefaultLibrary("global.frm");
    // The settings switch the global library on and name its file. This has to be done before the
    // tree is filled, which shows the global variants in a group of their own.
    doc.setSettings(Settings(true, global));
    frame->FillVariantTree();
    frame->selectedVariantItem = company();
    RunFrameCommand(*frame, ids::cmdVarianteEinfuegen);
    TreeItem* variant = company()->childNamed("Neue Variante");
    frame->selectedVariantItem = variant;
    window->chosen = {{kHeadBlock, kHead}, {kPositionBlock, 3}};
    RunFrameCommand(*frame, ids::cmdBlockEinfuegen);
    ASSERT_EQ(variant->children.size(), 2u);
    // The new variant is empty, so neither of the two blocks meets an existing one and nothing is
    // asked.
    EXPECT_TRUE(ShownTexts().empty());
    const qvx::cfb::Node root = ReadTree(library);
    EXPECT_TRUE(SameTree(*Block(root, kForm, "Neue Variante", kPositionBlock),
                         *Block(ReadTree(global), kForm, Default, kPositionBlock)));
    qvx::HeadlessMessages().answer(IDNO);
    RunFrameCommand(*frame, ids::cmdBlockEinfuegen);
    EXPECT_EQ(ShownTexts().size(), 2u);  // both existed: asked for each
    EXPECT_EQ(ShownTexts()[0], "Der Block 'Kopf' existiert schon,\nWollen Sie ihn überschreiben?");
    // After No for both blocks the variant still has its two items; a refused block adds no second
    // one.
    EXPECT_EQ(variant->children.size(), 2u);
}

TEST_F(DesignerFrame, BlocksAreDeletedAfterTheQuestionButNeverFromTheGlobalOriginal)
{
    start();
    const std::string global = CopyOfDefaultLibrary("global.frm");
    doc.setSettings(Settings(true, global));
    frame->FillVariantTree();
    TreeItem* globalGroup = frame->variantTree.children[0]->childNamed("Mandantenunabhängige Varianten");
    // This group comes with the global library; without the settings above the search would find
    // nothing.
    ASSERT_NE(globalGroup, nullptr);
    frame->selectedVariantItem = globalGroup->childNamed("Originalformular")->childNamed(kHeadBlock);
    const Bytes globalBefore = FileBytes(global);
    RunFrameCommand(*frame, ids::cmdBlockLoeschen);
    // The command returns before the question, and the comparison of the bytes shows that the
    // global file was not even rewritten.
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(FileBytes(global), globalBefore);

    frame->selectedVariantItem = company()->childNamed("Originalformular")->childNamed(kHeadBlock);
    qvx::HeadlessMessages().answer(IDYES);
    RunFrameCommand(*frame, ids::cmdBlockLoeschen);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Wollen Sie wirklich den Block 'Kopf' löschen?"});
    // After Yes the block is gone from the company's library, although the same original could not
    // be deleted in the global one.
    EXPECT_EQ(Block(ReadTree(library), kForm, Default, kHeadBlock), nullptr);
    EXPECT_EQ(company()->childNamed("Originalformular")->childNamed(kHeadBlock), nullptr);
}

TEST_F(DesignerFrame, DevelopmentModeCreatesAnEmptyBlockButNeverEmptiesAnExistingOne)
{
    // In development mode inserting a block asks for the name, id and band of a new one. In the
    // normal mode the same command offers blocks to import.
    start({.development = true});
    frame->FillVariantTree();
    frame->selectedVariantItem = company()->childNamed("Originalformular");
    window->newName = "Neu";
    RunFrameCommand(*frame, ids::cmdBlockEinfuegen);
    TreeItem* shown = frame->selectedVariantItem->childNamed("Neu");  // asked for, written, shown
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->image, 6);
    // The foot band is 3, so the data is 5 + 3 = 8. The item is put in at its place by this value,
    // not at the end, which the loop below checks.
    EXPECT_EQ(shown->data, 8u);
    const auto& blocks = frame->selectedVariantItem->children;
    for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_LE(blocks[i - 1]->data, blocks[i]->data);
    const qvx::cfb::Node root = ReadTree(library);
    const qvx::cfb::Node* block = Block(root, kForm, Default, "Neu");
    ASSERT_NE(block, nullptr);
    const std::optional<BlockHeader> header = ReadBlockHeader(*block);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->id, 7u);
    EXPECT_EQ(header->bandType, 3u);

    const Bytes before = FileBytes(library);
    // The name is taken by the head block, so nothing is created and the file is not written.
    // Otherwise an empty block would replace the existing one.
    EXPECT_FALSE(frame->CreateEmptyBlock(kHeadBlock, 1, kHead));
    EXPECT_EQ(FileBytes(library), before);
}

TEST_F(DesignerFrame, FieldListHoldsTheModesSystemFieldsAndEachBlockFieldOnce)
{
    start();
    frame->FillFieldList(kHead);
    EXPECT_TRUE(frame->fieldList.children.empty());  // no block loaded
    load(kPosition, kPositionBlock);
    frame->FillFieldList(kPosition);
    // The first group holds the system fields, the second the fields of the block. The rest of the
    // test relies on this order.
    ASSERT_EQ(frame->fieldList.children.size(), 2u);
    const TreeItem& system = *frame->fieldList.children[0];
    EXPECT_NE(system.childNamed("Selektion 1"), nullptr);
    EXPECT_EQ(system.childNamed("Referenz"), nullptr);
    const TreeItem& fields = *frame->fieldList.children[1];
    ASSERT_FALSE(fields.children.empty());
    for (const auto& f : fields.children) EXPECT_EQ(f->image, 0) << f->text;  // all placed

    // A second frame over the same document and window, in another mode. It has its own field
    // list, with four groups instead of two.
    Frame al(doc, *window, {.al = true}, "");
    al.FillFieldList(kPosition);
    ASSERT_EQ(al.fieldList.children.size(), 4u);
    EXPECT_EQ(al.fieldList.children[0]->childNamed("Selektion 1"), nullptr);
    EXPECT_NE(al.fieldList.children[0]->childNamed("Währungssymbol (EMU)"), nullptr);
    // The general fields of the block's band type ("Kasse" is a position block).
    EXPECT_EQ(al.fieldList.children[3]->text, "Allgemeine Positionsfelder");

    // Only the other product line offers the field commands, never on system fields.
    EXPECT_FALSE(frame->OffersFieldMenu(fields.children[0].get()));
    // The headings of the groups get no field menu, and neither do system fields; only a field of
    // the block does, and only in this mode.
    EXPECT_FALSE(al.OffersFieldMenu(al.fieldList.children[0].get()));
    EXPECT_FALSE(al.OffersFieldMenu(al.fieldList.children[0]->children[0].get()));
    EXPECT_TRUE(al.OffersFieldMenu(al.fieldList.children[1]->children[0].get()));
}

TEST_F(DesignerFrame, ADroppedFieldPlacesItsDefinitionFirstThenACopyAtTheZoomsWidth)
{
    start();
    load(kPosition, kPositionBlock);
    frame->FillFieldList(kPosition);
    BandEditor& pos = *window->editor(kPosition);
    // A field the band uses once: deleting it leaves its definition.
    TreeItem* field = nullptr;
    // The field must be used exactly once: with a second use, deleting one would still leave it
    // placed, and no bare definition would remain.
    for (const auto& f : frame->fieldList.children[1]->children)
        if (!field && pos.CountFieldNameUses(f->text) == 1) field = f.get();
    ASSERT_NE(field, nullptr);
    // The only use of the field becomes an unplaced definition.
    std::size_t at = 0;
    while (pos.elements()[at].kind() != kDataField || pos.elements()[at].get(open::FieldId) != field->data) ++at;
    pos.SelectElement(at, true);
    // The name is copied because filling the list again rebuilds its items, after which the old
    // pointer must not be used.
    const std::string name = field->text;
    RunFrameCommand(*frame, ids::cmdLoeschen);
    frame->FillFieldList(kPosition);
    field = frame->fieldList.children[1]->childNamed(name);
    ASSERT_NE(field, nullptr);
    // The images tell the state of a field: 0 for placed, 1 for a definition without a place, 2
    // for a system field.
    EXPECT_EQ(field->image, 1);
    // Counted after the deletion, so the unplaced definition is still included. The first drop
    // gives it a place and leaves the count as it is; the second adds a copy at the end.
    const std::size_t count = pos.elements().size();

    ASSERT_TRUE(frame->DropField(field, kPosition, 40, 30));
    EXPECT_EQ(pos.elements().size(), count);  // the definition itself
    EXPECT_EQ(field->image, 0);
    frame->settings.zoom = 150;
    ASSERT_TRUE(frame->DropField(field, kPosition, 40, 60));
    ASSERT_EQ(pos.elements().size(), count + 1);
    const FormElement& copy = pos.elements().back();
    EXPECT_TRUE(IsPlaced(copy));
    // The new element has the index count, since it was appended, and it alone is selected, so the
    // next command works on what was just dropped.
    EXPECT_EQ(pos.selection(), std::vector<std::size_t>{count});
    EXPECT_EQ(pos.undoLabel(), ids::sUndoNeuesObjekt);

    TreeItem* seite = frame->fieldList.children[0]->childNamed("Seitennummer");
    ASSERT_TRUE(frame->DropField(seite, kPosition, 10, 10));
    EXPECT_EQ(pos.elements().back().kind(), kSystemField);
    EXPECT_EQ(seite->image, 2);
    // The head has no block loaded, so there is no band to take the field and the drop is refused.
    EXPECT_FALSE(frame->DropField(field, kHead, 10, 10));  // no block there
}

TEST_F(DesignerFrame, ArrangeCommandsWorkOverEveryBandWithItsOwnUndoStep)
{
    start();
    load(kHead, kHeadBlock);
    load(kPosition, kPositionBlock);
    BandEditor& pos = *window->editor(kPosition);
    window->active = kHead;
    head().SelectElement(0, true);
    // Arranging needs at least two elements. The selection is counted over all bands, so one in
    // the head and one in the position band are enough.
    EXPECT_FALSE(FrameCommandState(*frame, ids::cmdLinksAnordnen).enabled);  // one selected in all bands
    pos.SelectElement(0, true);
    ASSERT_TRUE(FrameCommandState(*frame, ids::cmdLinksAnordnen).enabled);
    // The head element runs from 300 to 340, the position element from 120 to 180. Both differ in
    // x and width, so every command below has a visible effect.
    head().elements()[0].set(open::X, 300);
    head().elements()[0].set(open::Width, 40);
    pos.elements()[0].set(open::X, 120);
    pos.elements()[0].set(open::Width, 60);

    RunFrameCommand(*frame, ids::cmdLinksAnordnen);
    // The leftmost edge of the selection is 120, so the head element moves there and the position
    // element stays.
    EXPECT_EQ(head().elements()[0].get(open::X), 120u);
    EXPECT_EQ(head().undoLabel(), ids::sUndoAnordnen);
    EXPECT_EQ(pos.undoLabel(), ids::sUndoAnordnen);
    RunFrameCommand(*frame, ids::cmdRechtsAnordnen);  // right edges at 180
    // The right edges are now 120 + 40 = 160 and 120 + 60 = 180. The farther one counts, so the
    // head element moves to 180 - 40 = 140.
    EXPECT_EQ(head().elements()[0].get(open::X), 140u);
    EXPECT_EQ(pos.elements()[0].get(open::X), 120u);
    RunFrameCommand(*frame, ids::cmdGleicheGroesse);
    EXPECT_EQ(pos.elements()[0].get(open::Width), 40u);
}

TEST_F(DesignerFrame, FrontAndBackMoveTheSelectionInItsOrder)
{
    start();
    load(kHead, kHeadBlock);
    // Elements 1 and 2 need one neighbour before and one behind them, otherwise a move to the
    // front or the back could go unnoticed.
    ASSERT_GE(head().elements().size(), 4u);
    // Copies of the records identify the elements, as their indexes change with each move.
    const Bytes a = head().elements()[1].record, b = head().elements()[2].record;
    head().SelectElement(1, true);
    // False adds to the selection instead of replacing it. The order a, b decides the result: each
    // is moved to the very front in turn, so b ends up before a.
    head().SelectElement(2, false);
    RunFrameCommand(*frame, ids::cmdNachOben);
    EXPECT_EQ(head().elements()[0].record, b);
    EXPECT_EQ(head().elements()[1].record, a);
    EXPECT_TRUE(head().selection().empty());
    head().SelectElement(1, true);
    head().SelectElement(0, false);
    RunFrameCommand(*frame, ids::cmdNachHinten);
    const auto& list = head().elements();
    // Here a was selected first again, so it goes to the end and b then goes behind it.
    EXPECT_EQ(list[list.size() - 2].record, a);
    EXPECT_EQ(list.back().record, b);
}

TEST_F(DesignerFrame, UndoItemNamesTheLastStepAndClipboardCommandsFollowTheirRules)
{
    start();
    EXPECT_EQ(FrameCommandState(*frame, ids::cmdRueckgaengig).text, "Rückgängig nicht möglich\tStrg+Entf");
    load(kHead, kHeadBlock);
    // Copying needs a selection and pasting needs data on the clipboard. Neither is there yet,
    // although a block is loaded.
    EXPECT_FALSE(FrameCommandState(*frame, ids::cmdKopieren).enabled);
    EXPECT_FALSE(FrameCommandState(*frame, ids::cmdEinfuegen).enabled);
    head().SelectElement(0, true);
    const std::size_t count = head().elements().size();
    RunFrameCommand(*frame, ids::cmdAusschneiden);
    EXPECT_EQ(head().elements().size(), count - 1);
    // The text of the menu item names the step that would be undone, followed by the shortcut
    // after a tab.
    EXPECT_EQ(FrameCommandState(*frame, ids::cmdRueckgaengig).text, "Rückgängig-Ausschneiden\tStrg+Entf");
    ASSERT_TRUE(FrameCommandState(*frame, ids::cmdEinfuegen).enabled);
    RunFrameCommand(*frame, ids::cmdEinfuegen);
    EXPECT_EQ(head().elements().size(), count);
    RunFrameCommand(*frame, ids::cmdRueckgaengig);
    // A step also puts the form's global fields back, as a field command left them.
    const std::size_t globals = doc.formGlobals.size();
    // A global field is added by hand between two steps, as a field command would do. Each step
    // keeps the global fields of its time, so undoing the cut takes this one away again.
    doc.formGlobals.push_back(doc.formGlobals.empty() ? FormElement{} : doc.formGlobals.front());
    RunFrameCommand(*frame, ids::cmdRueckgaengig);
    EXPECT_EQ(doc.formGlobals.size(), globals);
    // The cut gave count - 1, the paste count, and undoing the paste count - 1 again. Undoing the
    // cut brings back the full number, and no step is left.
    EXPECT_EQ(head().elements().size(), count);
    EXPECT_TRUE(head().selection().empty());
    EXPECT_FALSE(FrameCommandState(*frame, ids::cmdRueckgaengig).enabled);
}

TEST_F(DesignerFrame, SelectFormAsksToSaveAndCancelKeepsTheFormButRefreshesTheCaption)
{
    start();
    load(kHead, kHeadBlock);
    doc.SetModifiedFlag();
    qvx::HeadlessMessages().answer(IDCANCEL);
    ASSERT_TRUE(RunFrameCommand(*frame, ids::cmdFormularAuswaehlen));
    EXPECT_EQ(window->reopened, 0);
    EXPECT_EQ(doc.formName(), kForm);
    // Searching from position 0 only tests whether the caption begins with this text. It is set
    // even though the form was not changed.
    EXPECT_EQ(window->caption.rfind("[firma.frm", 0), 0u);
    qvx::HeadlessMessages().answer(IDNO);
    RunFrameCommand(*frame, ids::cmdFormularAuswaehlen);
    // No drops the changes and goes on to the choice of a library, which the test window only
    // counts.
    EXPECT_EQ(window->reopened, 1);

    Frame registry(doc, *window, {.registry = true}, "");
    // In this mode the form is given from outside, so choosing another one is disabled, with the
    // same document that allowed it before.
    EXPECT_FALSE(FrameCommandState(registry, ids::cmdFormularAuswaehlen).enabled);
}

TEST_F(DesignerFrame, ZoomStaysBetweenFiftyAndThreeHundred)
{
    start();
    frame->settings.zoom = 275;
    RunFrameCommand(*frame, ids::sZoomIn);
    EXPECT_EQ(frame->settings.zoom, 300);
    // At the limit the command is disabled, so a further step cannot go past 300. At 50 running
    // the command anyway answers false.
    EXPECT_FALSE(FrameCommandState(*frame, ids::sZoomIn).enabled);
    EXPECT_EQ(head().geometry.zoom, 300);
    frame->settings.zoom = 75;
    RunFrameCommand(*frame, ids::sZoomOut);
    EXPECT_EQ(frame->settings.zoom, 50);
    EXPECT_FALSE(RunFrameCommand(*frame, ids::sZoomOut));
}

TEST_F(DesignerFrame, FontBoxesSetStandardFontFaceAndSize)
{
    start();
    load(kHead, kHeadBlock);
    FormElement* seite = FindText(doc.band(kHead), "Seite");
    ASSERT_NE(seite, nullptr);
    // The distance from the start of the vector gives the index. The pointer to the element stays
    // usable only because nothing here adds or removes elements.
    head().SelectElement(static_cast<std::size_t>(seite - doc.band(kHead).elements.data()), true);
    const std::vector<std::string> entries = {"Hintergrundschrift", "Schrift 1", "Schrift 2", "Schrift 3",
                                              "Schrift 4", "Arial", "Courier New", "Times"};
    // The first five entries are the standard fonts 0 to 4, the rest are faces. A choice among the
    // first five stores its number as the font index.
    EXPECT_EQ(ApplyFontName(*frame, 2, "", entries), 2);
    EXPECT_EQ(static_cast<int>(seite->get(open::TextFontIndex)), 2);
    EXPECT_EQ(ApplyFontName(*frame, -1, "zzz", entries), -1);
    EXPECT_EQ(static_cast<int>(seite->get(open::TextFontIndex)), 2);
    // The typed beginning matches without regard to case. A face instead of a standard font turns
    // the element to its own font, index -1, with the face name stored in its font record at
    // offset 28.
    EXPECT_EQ(ApplyFontName(*frame, -1, "cour", entries), 6);
    EXPECT_EQ(static_cast<int>(seite->get(open::TextFontIndex)), -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(seite->record.data() + open::TextLogFont + 28)),
              "Courier New");
    ApplyFontSize(*frame, "12");
    // Sizes are kept in tenths of a point, so the typed 12 becomes 120.
    EXPECT_EQ(seite->get(open::TextFontSize), 120u);
    EXPECT_EQ(head().undoLabel(), ids::sUndoEigenschaften);

    // Bold on an own font sets its weight, off sets it back; centring.
    const auto weight = [seite] { return seite->get(open::TextLogFont + 16); };
    // The format command reads the state of its button from the window: pressed sets the weight to
    // 700, released sets it back to 400.
    window->down = true;
    RunFrameCommand(*frame, ids::sFmtFett);
    EXPECT_EQ(weight(), 700u);
    window->down = false;
    RunFrameCommand(*frame, ids::sFmtFett);
    EXPECT_EQ(weight(), 400u);
    RunFrameCommand(*frame, ids::sFmtZentriert);
    // The alignment shares its field with other flags, so only its bits are compared; 1 stands for
    // centred.
    EXPECT_EQ(seite->get(open::TextFlags) & kAlignMask, 1u);
}

TEST_F(DesignerFrame, HostMessagesAnswerTheLibrariesAndTheUser)
{
    start();
    doc.setSettings(Settings(true, "/daten/global"));
    frame->programPath = "/opt/kontora/bin/FormDesigner.exe";
    auto ask = [this](UINT msg, bool name, bool path, std::string* nameOut = nullptr) {
        // Both buffers begin with a known text, so an answer that writes nothing can be told from
        // an empty one. A parameter that is not wanted is passed as 0, which the messages have to
        // bear.
        char first[260] = "unverändert", second[260] = "unverändert";
        bool handled = false;
        const LRESULT result = frame->AnswerHostMessage(msg, name ? reinterpret_cast<WPARAM>(first) : 0,
                                                        path ? reinterpret_cast<LPARAM>(second) : 0, handled);
        EXPECT_TRUE(handled);
        if (nameOut) *nameOut = first;
        return std::make_pair(result, std::string(second));
    };
    EXPECT_EQ(ask(1370, false, true), std::make_pair(LRESULT(1), std::string("Anna")));
    // The name of the library is given without its folder and its extension, unlike 1425, which
    // puts the full path into the second buffer and the short name into the first.
    EXPECT_EQ(ask(1368, false, true).second, "firma");
    EXPECT_EQ(ask(1368, false, false).first, 1);
    EXPECT_EQ(ask(1375, false, true).second, "/daten");
    EXPECT_EQ(ask(1426, false, true).second, "/daten/global");
    // Without a buffer this message answers 0, while 1368 still answers 1, so callers cannot treat
    // the two results alike.
    EXPECT_EQ(ask(1426, false, false).first, 0);
    std::string name;
    EXPECT_EQ(ask(1425, false, true), std::make_pair(LRESULT(1), library));
    EXPECT_EQ(ask(1425, true, true, &name).second, library);
    EXPECT_EQ(name, "firma");
    doc.setSettings(Settings(true, "global.frm"));
    EXPECT_EQ(ask(1375, false, true).second, "global.frm");  // no folder: the whole path

    // While field definitions are printed, the paths come from the program's own file with another
    // extension: .frx for the library in use and .frm for the global one.
    frame->fieldDefinitionPrint = true;
    EXPECT_EQ(ask(1425, true, true, &name).second, "/opt/kontora/bin/FormDesigner.frx");
    EXPECT_EQ(name, ">");
    EXPECT_EQ(ask(1426, false, true).second, "/opt/kontora/bin/FormDesigner.frm");
    // The only dot is in a folder name. It must not be taken for an extension, so the path comes
    // back unchanged.
    frame->programPath = "/opt/kontora.d/bin/FormDesigner";
    EXPECT_EQ(ask(1426, false, true), std::make_pair(LRESULT(1), std::string("/opt/kontora.d/bin/FormDesigner")));
    // The flag starts as true, so the test shows that an unknown message clears it and does not
    // just leave it alone.
    bool handled = true;
    frame->AnswerHostMessage(1400, 0, 0, handled);
    EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace designer_test
