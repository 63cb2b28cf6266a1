// The form and block choice, the forms' and blocks' own storage operations,
// block properties and copies, variant renaming and the reorganisation.
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "FormDesigner/doc/library_select.h"
#include "FormDesigner/window/main_window.h"
#include "controls/listview.h"
#include "controls/treeview.h"
#include "designer_support.h"
#include "dlg/dlg_driver.h"
#include "ids/FormDesigner.h"
#include "qtui/dialog_view.h"
#include "utils/progress.h"

namespace designer_test {
namespace {

using namespace qvx::forms;
namespace ids = ::ids::FormDesigner;
using qvx::DlgDriver;
using qvx::ScriptDialog;

// Gives each test its own copy of the default library, so a test may rewrite it freely. The dialog
// scripts and the progress record live outside the fixture and would carry over from one test to
// the next, so both are emptied before each test.
struct LibrarySelect : DocFixture {
    std::string library;
    void SetUp() override
    {
        DocFixture::SetUp();
        qvx::ClearDialogScripts();
        qvx::HeadlessProgress().reset();
        library = CopyOfDefaultLibrary();
    }
    void TearDown() override
    {
        // A script still pending means that a dialog the test expected never opened. Without this
        // check, the expectations inside that script would be skipped in silence.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        DocFixture::TearDown();
    }

    // A library with only its header and the forms given, in that order.
    std::string freshLibrary(const std::vector<FormProperties>& forms)
    {
        // The new file lies beside the library copy under a fixed name, so a test can hold one
        // such library at a time.
        const std::string path = (fs::path(library).parent_path() / "neu.frm").string();
        LibraryFile file;
        EXPECT_TRUE(file.create(path));
        // The header stream is a child of the root like the forms are. It therefore takes part in
        // the numbering that the tests on the next form number check.
        putStream(file.root, element::FormLib30, BuildLibraryHeader30({kSignature, kCurrentVersion, {}, {}}));
        EXPECT_TRUE(file.save());
        // CreateForm gets only the path and works on the file itself, so the new library is saved
        // and closed before the first form is added.
        file.close();
        for (const FormProperties& p : forms) EXPECT_EQ(CreateForm(path, p), FormChange::Done) << p.name;
        return path;
    }

    // Gives nullptr when no item has the text. The tests use that to show that a topic or a
    // deleted form is absent from the tree.
    static HTREEITEM item(DlgDriver& d, const char* text)
    {
        return TreeViewFindItem(DlgGetItem(d.window(), ids::itFormBaum), text);
    }
    // The ASSERT leaves only this helper. If the item is missing, the calling script goes on with
    // the selection it had before.
    static void choose(DlgDriver& d, const char* text)
    {
        HTREEITEM i = item(d, text);
        ASSERT_NE(i, nullptr) << text;
        TreeViewSetCurSel(DlgGetItem(d.window(), ids::itFormBaum), i);
    }
    // The form page filled and confirmed.
    static void answerFormPage(const std::string& name, const std::string& topic, int* proposed = nullptr)
    {
        // The script runs later, when the page opens, so name and topic are captured by value.
        // Only the pointer is shared, and its target must live until the dialog has run.
        ScriptDialog("FormEigenschaften", [=](DlgDriver& page) {
            // Taken before anything is entered, so this is the number the page itself offers for
            // the form.
            if (proposed) *proposed = std::stoi(page.text(ids::itFormNummer));
            EXPECT_TRUE(page.enter(ids::itFormName, name));
            EXPECT_TRUE(page.enter(ids::itFormThema, topic));
            EXPECT_TRUE(page.ok());
        });
    }
};

// Checks only that the dialog can be drawn and leaves the PNG for a person to look at; nothing
// compares the image. The target folder comes from KONTORA_TEST_TMP, or is /tmp when that variable
// is unset or empty.
void Picture(HWND dialog, const char* name)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const fs::path dir = fs::path(tmp && *tmp ? tmp : "/tmp") / "pictures";
    fs::create_directories(dir);
    std::string why;
    EXPECT_TRUE(qvx::RenderDialogToPng(dialog, (dir / name).string(), &why)) << why;
}

// A form that does not exist gives nullopt, just as a header that cannot be read may do.
std::optional<FormHeader> HeaderOf(const qvx::cfb::Node& root, const std::string& form)
{
    const qvx::cfb::Node* f = childStorage(root, form);
    return f ? ReadFormHeader(*f) : std::nullopt;
}

// --- Form choice ---

TEST_F(LibrarySelect, FormsAreListedUnderTheirTopicsAndTheNextNumberCountsEveryElement)
{
    // The compound file lists shorter names first: the header stream, then
    // the forms numbered 5, 3 and 2 give 0, 6, 7, 8.
    const std::string path =
        freshLibrary({{"Rechnungen", "Verkauf", 5}, {"Lieferschein", "", 3}, {"Angebotsliste", "Verkauf", 2}});
    // The result depends on the listing order. The names have 10, 12 and 13 characters, so 5 comes
    // first and gives 6, and the smaller numbers 3 and 2 still add one each: 7, then 8. Renaming
    // these forms can change the expected value.
    EXPECT_EQ(ListForms(path).nextNumber, 8);

    // The dialog is modal, so its script has to be queued before ChooseForm is called; it runs
    // inside that call.
    ScriptDialog("FormAuswahl", [](DlgDriver& d) {
        HWND tree = DlgGetItem(d.window(), ids::itFormBaum);
        HTREEITEM topic = item(d, "Verkauf");
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(TreeViewGetParentItem(tree, item(d, "Rechnungen")), topic);
        EXPECT_EQ(TreeViewGetParentItem(tree, item(d, "Angebotsliste")), topic);
        EXPECT_EQ(TreeViewGetParentItem(tree, item(d, "Lieferschein")), nullptr);  // no topic: top level
        // Outside maintenance mode only OK and Cancel.
        for (WORD b : {ids::itFormNeu, ids::itFormBearbeiten, ids::itFormKopieren, ids::itFormLoeschen})
            EXPECT_FALSE(d.visible(b));
        EXPECT_FALSE(d.enabled(IDOK));
        choose(d, "Verkauf");
        // A topic is no form, so selecting one must leave OK disabled. Otherwise the dialog could
        // return a name that belongs to no form.
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_TRUE(d.dblClick(ids::itFormBaum));  // on a topic: nothing
        EXPECT_FALSE(d.ended());
        choose(d, "Angebotsliste");
        EXPECT_TRUE(d.enabled(IDOK));
        EXPECT_TRUE(d.ok());
    });
    std::string chosen;
    // The first flag switches on maintenance mode, the second the flat list without topics.
    EXPECT_TRUE(ChooseForm(nullptr, path, false, false, chosen));
    EXPECT_EQ(chosen, "Angebotsliste");

    // The flat list: every form at top level, no topic items; a double
    // click chooses.
    ScriptDialog("FormAuswahl", [](DlgDriver& d) {
        HWND tree = DlgGetItem(d.window(), ids::itFormBaum);
        // Three items are just the three forms. With topics there would be a fourth one for
        // "Verkauf".
        EXPECT_EQ(TreeViewGetItemCount(tree), 3);
        EXPECT_EQ(item(d, "Verkauf"), nullptr);
        choose(d, "Rechnungen");
        EXPECT_TRUE(d.dblClick(ids::itFormBaum));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_TRUE(ChooseForm(nullptr, path, false, true, chosen));
    EXPECT_EQ(chosen, "Rechnungen");
}

// The dialog opens even when the file cannot be read, so a script must be queued for it here too.
// The user sees one message, an empty tree, and can only cancel.
TEST_F(LibrarySelect, AnUnreadableLibraryGivesTheMessageAndAnEmptyList)
{
    ScriptDialog("FormAuswahl", [](DlgDriver& d) {
        EXPECT_EQ(TreeViewGetItemCount(DlgGetItem(d.window(), ids::itFormBaum)), 0);
        EXPECT_TRUE(d.cancel());
    });
    std::string chosen;
    EXPECT_FALSE(ChooseForm(nullptr, library + ".fehlt", true, false, chosen));
    ASSERT_EQ(ShownTexts().size(), 1u);
    // Only a fragment is compared, so the rest of the message, such as the path, does not matter
    // to the test.
    EXPECT_NE(ShownTexts()[0].find("konnte nicht geöffnet werden"), std::string::npos);
}

// Runs every maintenance command in one dialog session and then checks the file. Scripts are
// matched by dialog name: "FormAuswahl" is queued last but opens first, while the four
// "FormEigenschaften" scripts are used in queue order. That order must stay the same as the order
// of the clicks below.
TEST_F(LibrarySelect, MaintenanceMakesChangesCopiesAndDeletesForms)
{
    const std::string path = freshLibrary({{"Rechnung", "Verkauf", 5}});
    // The form "Alt" as an older designer wrote it: only the older header.
    Rewrite(path, [](qvx::cfb::Node& root) {
        qvx::cfb::Node& f = root.addStorage("Alt");
        // The zero fill ends the two texts written below and leaves every other field of the older
        // header at zero.
        Bytes old(kFormHeader20Size, 0);
        // The layout written here is the header's own size at offset 0, the name at 4, the topic
        // at 52 and the form number at 339. The 9 is the number that the proposal further down
        // starts from.
        putU32(old, 0, kFormHeader20Size);
        std::copy_n("Alt", 3, old.begin() + 4);
        std::copy_n("Lager", 5, old.begin() + 52);
        putU32(old, 339, 9);
        f.addStream(element::FormHeader, old);
        // The block gives the form some content, so that the test can tell a real rename from a
        // newly created empty form.
        f.addStorage(element::Default).addStorage("Kopf");
    });
    int proposed = -1;
    answerFormPage("Lieferschein", "Verkauf", &proposed);   // Neu
    answerFormPage("Bestand", "Lager");                       // Bearbeiten of "Alt"
    answerFormPage("Bestand2", "Lager");                      // Kopieren of "Bestand"
    answerFormPage("Rechnung", "");                           // Kopieren onto a taken name
    ScriptDialog("FormAuswahl", [&](DlgDriver& d) {
        EXPECT_TRUE(d.click(ids::itFormNeu));
        EXPECT_NE(item(d, "Lieferschein"), nullptr);
        choose(d, "Alt");
        EXPECT_TRUE(d.click(ids::itFormBearbeiten));
        EXPECT_EQ(item(d, "Alt"), nullptr);
        choose(d, "Bestand");
        EXPECT_TRUE(d.click(ids::itFormKopieren));
        EXPECT_NE(item(d, "Bestand2"), nullptr);
        // Taken after the earlier commands, because only the refused copy that follows must leave
        // the file unchanged.
        const Bytes before = FileBytes(path);
        choose(d, "Bestand");
        EXPECT_TRUE(d.click(ids::itFormKopieren));
        EXPECT_EQ(FileBytes(path), before);
        choose(d, "Bestand2");
        // The question is asked inside the click, so its answer has to be set first. No keeps the
        // form, Yes then deletes it.
        d.answer(IDNO);
        EXPECT_TRUE(d.click(ids::itFormLoeschen));
        EXPECT_NE(item(d, "Bestand2"), nullptr);
        d.answer(IDYES);
        EXPECT_TRUE(d.click(ids::itFormLoeschen));
        EXPECT_EQ(item(d, "Bestand2"), nullptr);
        EXPECT_TRUE(d.cancel());
    });
    std::string chosen;
    // Cancel makes ChooseForm return false but takes nothing back. Each command has already
    // written to the library, which is why the checks below read the file.
    EXPECT_FALSE(ChooseForm(nullptr, path, true, false, chosen));
    EXPECT_EQ(proposed, 12);  // "Alt" 9, "Rechnung" 5, the header stream: 10, 11, 12

    const qvx::cfb::Node root = ReadTree(path);
    std::optional<FormHeader> made = HeaderOf(root, "Lieferschein");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->subject, "Verkauf");
    // The renamed older form carries only the current header, with its blocks.
    const qvx::cfb::Node* renamed = childStorage(root, "Bestand");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(childStream(*renamed, element::FormHeader), nullptr);
    ASSERT_NE(childStream(*renamed, element::FormHeader30), nullptr);
    EXPECT_EQ(HeaderOf(root, "Bestand")->name, "Bestand");
    EXPECT_EQ(HeaderOf(root, "Bestand")->subject, "Lager");
    EXPECT_NE(Block(root, "Bestand", Default, "Kopf"), nullptr);
    EXPECT_EQ(childStorage(root, "Alt"), nullptr);
    EXPECT_EQ(childStorage(root, "Bestand2"), nullptr);
    EXPECT_EQ(HeaderOf(root, "Rechnung")->subject, "Verkauf");  // the taken name's form untouched
    const auto texts = ShownTexts();
    // Counts just the texts about the taken name, whatever else the dialog has shown, and expects
    // the refused copy to report it once.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("'Rechnung' gibt es") != std::string::npos; }),
              1);
}

TEST_F(LibrarySelect, ChangingAFormToAnotherFormsNameWritesNothing)
{
    const std::string path = freshLibrary({{"Rechnung", "Verkauf", 5}, {"Angebot", "Verkauf", 2}});
    const Bytes before = FileBytes(path);
    // Names are compared without regard to case: "rechnung" meets the existing "Rechnung", and on
    // the next line "ANGEBOT" meets "Angebot". Both calls must be refused before anything is
    // written.
    EXPECT_EQ(ChangeForm(path, "Angebot", {"rechnung", "", 1}), FormChange::NameTaken);
    EXPECT_EQ(CreateForm(path, {"ANGEBOT", "", 1}), FormChange::NameTaken);
    EXPECT_EQ(FileBytes(path), before);
    // The own name in another case is no conflict; a current header keeps
    // its further bytes.
    EXPECT_EQ(ChangeForm(path, "Angebot", {"ANGEBOT", "Alt", 4}), FormChange::Done);
    EXPECT_EQ(ReadFormProperties(path, "ANGEBOT")->number, 4);
}

// Opens the dialog in maintenance mode so that the picture also shows the maintenance buttons.
TEST_F(LibrarySelect, PictureOfTheFormChoice)
{
    const std::string path = freshLibrary({{"Rechnung", "Verkauf", 5}, {"Notiz", "", 3}, {"Angebot", "Verkauf", 2}});
    ScriptDialog("FormAuswahl", [](DlgDriver& d) {
        choose(d, "Rechnung");
        Picture(d.window(), "designer-form-choice.png");
        EXPECT_TRUE(d.cancel());
    });
    std::string chosen;
    EXPECT_FALSE(ChooseForm(nullptr, path, true, false, chosen));
}

// --- Block choice ---

TEST_F(LibrarySelect, BlockChoiceReturnsTheSelectedBlocksInListOrder)
{
    // The same flag goes to ListBlocks here and to ChooseBlocks below, so the dialog must show as
    // many rows as this list has entries.
    const std::vector<BlockEntry> blocks = ListBlocks(library, kForm, false);
    ASSERT_GE(blocks.size(), 2u);
    std::vector<BlockEntry> chosen;
    std::vector<std::string> shown;
    ScriptDialog("BlockAuswahl", [&](DlgDriver& d) {
        HWND view = DlgGetItem(d.window(), ids::itBlockListe);
        ASSERT_EQ(ListViewGetItemCount(view), static_cast<LONG>(blocks.size()));
        EXPECT_FALSE(d.enabled(IDOK));
        // Row 1 is clicked before row 0. The result is expected as 0, 1, so its order can only
        // come from the list and not from the clicks.
        for (int row : {1, 0}) {
            ListViewSetClearSel(view, row, TRUE);
            // The selection was set by code, so the click notification is sent by hand. OK is
            // expected to be enabled after it.
            qvx::SendNotify(view, ids::itBlockListe, qvx::NM_CLICK);
        }
        EXPECT_TRUE(d.enabled(IDOK));
        Picture(d.window(), "designer-block-choice.png");
        for (int row : {0, 1}) {
            char text[128] = "";
            ListViewGetItemText(view, row, text, sizeof text);
            // The row text holds its columns separated by tabs, and the name is the part before
            // the first one. Without a tab, find gives npos and the whole text is taken.
            shown.push_back(std::string(text).substr(0, std::string(text).find('\t')));
        }
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(ChooseBlocks(nullptr, library, kForm, false, chosen));
    ASSERT_EQ(chosen.size(), 2u);
    for (int i : {0, 1}) {
        EXPECT_EQ(chosen[static_cast<std::size_t>(i)].name, shown[static_cast<std::size_t>(i)]);
        // The entry is looked up by name and not by row, so the test does not need the list view
        // to have the same order as ListBlocks.
        auto b = std::find_if(blocks.begin(), blocks.end(), [&](const BlockEntry& e) { return e.name == shown[i]; });
        ASSERT_NE(b, blocks.end());
        EXPECT_EQ(chosen[static_cast<std::size_t>(i)].band, b->band);
    }
}

TEST_F(LibrarySelect, AFormWithoutBaseVariantListsNoBlocks)
{
    // CreateForm makes the form without a base variant. Having no blocks is no error: the list is
    // empty and the ids start at 1, and the last line expects the same 1 when the file does not
    // exist.
    ASSERT_EQ(CreateForm(library, {"Leer", "", 1}), FormChange::Done);
    EXPECT_TRUE(ListBlocks(library, "Leer", false).empty());
    EXPECT_EQ(NextBlockId(library, "Leer"), 1);
    EXPECT_EQ(NextBlockId(library + ".fehlt", kForm), 1);
}

// --- Block names ---

TEST(BlockNames, StorageNamesEncodeAndDecode)
{
    struct Case {
        const char* display;
        const char* storage;
    };
    // A space becomes one underscore, a dot two, and an umlaut its vowel with an "e", while "ß"
    // stays. So "Kopf Übersicht.alt" turns into "Kopf_Uebersicht__alt", and each of these names
    // decodes back to itself.
    for (const Case& c : {Case{"Kopf Übersicht.alt", "Kopf_Uebersicht__alt"}, Case{"Neue Reihe", "Neue_Reihe"},
                          Case{"Größe", "Groeße"}}) {
        EXPECT_EQ(EncodeStorageName(c.display, false), c.storage);
        EXPECT_EQ(DecodeStorageName(c.storage, false), c.display);
    }
    struct Decode {
        const char* storage;
        const char* display;
    };
    // Decoding cannot know whether "ue" was an umlaut. In these cases it stays after an "e", as in
    // "Feuer" and "neue", but is turned into "ü" after an "a", so "Bauer" gives "Baür". A stored
    // name is therefore not always the name that was typed.
    for (const Decode& c : {Decode{"Feuer", "Feuer"}, Decode{"neue", "neue"}, Decode{"Bauer", "Baür"},
                            Decode{"ende", "ende"}, Decode{"uebrig", "übrig"}, Decode{"Maerz", "März"}})
        EXPECT_EQ(DecodeStorageName(c.storage, false), c.display) << c.storage;
    // A display name with "ae" comes back with "ä".
    EXPECT_EQ(DecodeStorageName(EncodeStorageName("Kaese", false), false), "Käse");
    // With the second argument true, both functions hand the name back unchanged.
    EXPECT_EQ(EncodeStorageName("Kopf Übersicht.alt", true), "Kopf Übersicht.alt");
    EXPECT_EQ(DecodeStorageName("Kopf_Uebersicht__alt", true), "Kopf_Uebersicht__alt");
}

// --- Block properties and copies ---

struct BlockCommands : LibrarySelect {
    // The document has the form open while a command changes the library, so the tests can check
    // both the file and what is loaded. It is made after the base SetUp because it needs the path
    // of the copy.
    std::unique_ptr<FormDoc> doc;
    void SetUp() override
    {
        LibrarySelect::SetUp();
        doc = std::make_unique<FormDoc>(Settings(false, library));
        open(*doc, library, kForm);
    }
    static void answerBlockPage(const std::string& name, int band, int id)
    {
        ScriptDialog("BlockEigenschaften", [=](DlgDriver& page) {
            EXPECT_TRUE(page.enter(ids::itBlockName, name));
            // Bands count from 1 and the rows of the drop-down from 0. For kFoot, stored as band
            // type 3, this selects row 2.
            EXPECT_TRUE(page.select(ids::itBlockTyp, band - 1));
            EXPECT_TRUE(page.enter(ids::itBlockId, std::to_string(id)));
            EXPECT_TRUE(page.ok());
        });
    }
};

TEST_F(BlockCommands, PropertiesRenameTheBlockAndWriteACurrentHeader)
{
    // The head block with an older header, loaded in the document.
    std::uint32_t fields = 0;
    // Leaves the block with the older header alone, so the edit has to read that one and write the
    // current one. The field count is kept because the page does not ask for it and it must
    // survive the change.
    Rewrite(library, [&](qvx::cfb::Node& root) {
        qvx::cfb::Node* b = childStorage(*childStorage(*childStorage(root, kForm), Default), kHeadBlock);
        BlockHeader h = *ReadBlockHeader(*b);
        fields = h.fieldCount;
        removeChild(*b, element::BlockHeader30);
        putStream(*b, element::BlockHeader, BuildBlockHeader20(h, true));
    });
    // Loaded after the rewrite, so the document's copy of the block comes from the older header as
    // well.
    doc->LoadBlock(Default, kHeadBlock, kHead, false);
    ASSERT_NE(doc->GetBlockHeader(kHead), nullptr);

    answerBlockPage("Kopf neu", kFoot, 7);
    BlockHeader written;
    // The page changes name, band and id in one go. The final true is development mode, and the
    // header that was written comes back through the last argument.
    ASSERT_TRUE(EditBlockProperties(*doc, nullptr, {Default, kHeadBlock, false}, true, &written));
    EXPECT_EQ(written.name, "Kopf neu");

    const qvx::cfb::Node root = ReadTree(library);
    EXPECT_EQ(Block(root, kForm, Default, kHeadBlock), nullptr);
    const qvx::cfb::Node* b = Block(root, kForm, Default, "Kopf neu");
    ASSERT_NE(b, nullptr);
    // The older stream must go. Otherwise the block would carry two headers with different names
    // and ids.
    EXPECT_EQ(childStream(*b, element::BlockHeader), nullptr);
    std::optional<BlockHeader> h = ParseBlockHeader30(childStream(*b, element::BlockHeader30)->data);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->bandType, 3u);
    EXPECT_EQ(h->id, 7u);
    EXPECT_EQ(h->fieldCount, fields);
    // The document holds the block under its new name in the foot band,
    // and saving it finds it.
    ASSERT_NE(doc->GetBlockHeader(kFoot), nullptr);
    EXPECT_EQ(doc->GetBlockHeader(kFoot)->name, "Kopf neu");
    EXPECT_EQ(doc->GetBlockHeader(kHead), nullptr);
    EXPECT_TRUE(doc->SaveBlock(kFoot, Default, library));
}

TEST_F(BlockCommands, ANameAnotherBlockHasWritesNothing)
{
    const std::vector<BlockEntry> blocks = ListBlocks(library, kForm, true);
    // Any block but the head block will do; its name is the one that is already taken.
    auto other = std::find_if(blocks.begin(), blocks.end(), [](const BlockEntry& b) { return b.name != kHeadBlock; });
    ASSERT_NE(other, blocks.end());
    const Bytes before = FileBytes(library);
    answerBlockPage(other->name, kHead, 1);
    EXPECT_FALSE(EditBlockProperties(*doc, nullptr, {Default, kHeadBlock, false}, true));
    answerBlockPage(other->name, kHead, 1);
    EXPECT_FALSE(CopyBlockWithProperties(*doc, nullptr, {Default, kHeadBlock, false}));
    EXPECT_EQ(FileBytes(library), before);
    // One message for the refused rename and one for the refused copy.
    EXPECT_EQ(ShownTexts().size(), 2u);
}

// The last argument of EditBlockProperties is false here. Name and type are then shown but locked,
// and the id is hidden together with its label.
TEST_F(BlockCommands, OutsideDevelopmentModeThePageIsReadOnly)
{
    ScriptDialog("BlockEigenschaften", [](DlgDriver& page) {
        EXPECT_EQ(page.text(ids::itBlockName), kHeadBlock);
        EXPECT_FALSE(page.enabled(ids::itBlockName));
        EXPECT_FALSE(page.enabled(ids::itBlockTyp));
        EXPECT_FALSE(page.visible(ids::itBlockId));
        EXPECT_FALSE(page.visible(ids::itBlockIdText));
        EXPECT_TRUE(page.cancel());
    });
    EXPECT_FALSE(EditBlockProperties(*doc, nullptr, {Default, kHeadBlock, false}, false));
}

TEST_F(BlockCommands, ACopyProposesTheNextIdAndKeepsTheFields)
{
    // Read before the copy exists, as the page must offer this same value.
    const int next = NextBlockId(library, kForm);
    ScriptDialog("BlockEigenschaften", [next](DlgDriver& page) {
        EXPECT_EQ(page.text(ids::itBlockId), std::to_string(next));
        EXPECT_TRUE(page.enter(ids::itBlockName, ""));
        EXPECT_TRUE(page.ok());
        EXPECT_FALSE(page.ended());  // no name: the message, and the page stays
        // Compares the whole list, so this message must be the only one shown so far.
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Bitte geben Sie einen Namen ein."});
        EXPECT_TRUE(page.enter(ids::itBlockName, "Kopf2"));
        EXPECT_TRUE(page.enter(ids::itBlockId, std::to_string(next + 3)));
        EXPECT_TRUE(page.ok());
    });
    ASSERT_TRUE(CopyBlockWithProperties(*doc, nullptr, {Default, kHeadBlock, false}));
    const qvx::cfb::Node root = ReadTree(library);
    const qvx::cfb::Node* source = Block(root, kForm, Default, kHeadBlock);
    const qvx::cfb::Node* copy = Block(root, kForm, Default, "Kopf2");
    ASSERT_TRUE(source && copy);
    // The field data is copied byte for byte, while the copy's header gets the name and id from
    // the page.
    EXPECT_EQ(childStream(*copy, element::BlockFields30)->data, childStream(*source, element::BlockFields30)->data);
    EXPECT_EQ(ReadBlockHeader(*copy)->id, static_cast<std::uint32_t>(next + 3));
    // The next id follows the highest one in use and does not fill gaps. If the page offered 5,
    // the copy was given 8 and the next proposal is 9.
    EXPECT_EQ(NextBlockId(library, kForm), next + 4);
}

// --- Variants ---

TEST_F(BlockCommands, VariantLabelsAreCheckedCutAndRenamedInTheLibrary)
{
    // The three calls below build on each other. The first two change nothing, so "Filiale" is
    // still the current label when the third one renames it.
    doc->CreateVariant("Filiale", false);
    std::string taken;
    // The unchanged name is one the group has.
    EXPECT_EQ(RenameVariantLabel(*doc, nullptr, {"Filiale"}, "Filiale", "Filiale", false, taken), LabelEdit::Refused);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find("'Filiale' existiert bereits"), std::string::npos);
    EXPECT_EQ(RenameVariantLabel(*doc, nullptr, {"Filiale"}, "Filiale", "", false, taken), LabelEdit::Discarded);
    // 35 characters are cut to 30. A compound file allows at most 31 characters in a storage name,
    // so the cut label fits as one. The caller gets the shortened name back in taken and must go
    // on with that.
    const std::string longName(35, 'x');
    EXPECT_EQ(RenameVariantLabel(*doc, nullptr, {"Filiale"}, "Filiale", longName, false, taken), LabelEdit::Renamed);
    EXPECT_EQ(taken, std::string(30, 'x'));
    const qvx::cfb::Node root = ReadTree(library);
    EXPECT_NE(childStorage(*childStorage(root, kForm), std::string(30, 'x')), nullptr);
    EXPECT_EQ(childStorage(*childStorage(root, kForm), "Filiale"), nullptr);
}

TEST(VariantTreeRules, EditingInsertingAndDeletingAreOfferedWhereAllowed)
{
    EXPECT_TRUE(CanEditVariantLabel(kNamedVariant));
    // The casts give the list a single element type, without which it could not be deduced. The
    // last value lies past kBlockItem and stands for a block in the tree.
    for (int data : {int(kGlobalGroup), int(kCompanyGroup), int(kDefaultVariant), int(kBlockItem) + 1})
        EXPECT_FALSE(CanEditVariantLabel(data));
    EXPECT_TRUE(InsertBlockEnabled(true, false));
    EXPECT_TRUE(InsertBlockEnabled(false, true));
    EXPECT_FALSE(InsertBlockEnabled(false, false));
    // Deletion depends on the variant and its group together: the default variant is closed to it
    // in the global group but open in the company group.
    EXPECT_FALSE(DeleteBlockEnabled(kDefaultVariant, kGlobalGroup));
    EXPECT_TRUE(DeleteBlockEnabled(kDefaultVariant, kCompanyGroup));
    EXPECT_TRUE(DeleteBlockEnabled(kNamedVariant, kGlobalGroup));
    EXPECT_TRUE(DeleteBlockEnabled(kDefaultVariant, 0));
    EXPECT_FALSE(DeleteBlockEnabled(kGlobalGroup, 0));  // a variant selected, not a block
}

// --- Reorganisation ---

TEST_F(LibrarySelect, ReorganisationKeepsABackupAndEveryForm)
{
    const qvx::cfb::Node before = ReadTree(library);
    ASSERT_TRUE(ReorganiseLibrary(nullptr, library));
    const fs::path dir = fs::path(library).parent_path();
    EXPECT_TRUE(fs::exists(dir / "formular.bak"));
    EXPECT_FALSE(fs::exists(dir / "formular.tmp"));
    // Compares the content of the trees and not the bytes, since the reorganised file may be laid
    // out differently from the old one.
    EXPECT_TRUE(SameTree(ReadTree(library), before));
    EXPECT_TRUE(SameTree(ReadTree((dir / "formular.bak").string()), before));
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Reorganisation");
    // One text for each child of the root, the header stream included, and one for the final
    // copying step.
    EXPECT_EQ(shown[0].texts.size(), before.children.size() + 1);
    EXPECT_EQ(shown[0].texts.back(), "Kopiere Datei...");
    EXPECT_TRUE(shown[0].closed);
    EXPECT_FALSE(ReorganisationRunning());
}

TEST_F(LibrarySelect, ACancelledReorganisationLeavesTheLibraryByteForByte)
{
    const Bytes before = FileBytes(library);
    // Cancels after the first update, while the work is still under way. The library itself must
    // not have been touched by then, so here the bytes are compared and not just the trees.
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_FALSE(ReorganiseLibrary(nullptr, library));
    EXPECT_EQ(FileBytes(library), before);
    EXPECT_FALSE(fs::exists(fs::path(library).parent_path() / "formular.tmp"));
    // The running mark must be cleared on this way out too, because a second start is refused for
    // as long as it is set.
    EXPECT_FALSE(ReorganisationRunning());
}

TEST_F(LibrarySelect, WithoutABackupTheReorganisationDoesNotStart)
{
    const fs::path bak = fs::path(library).parent_path() / "formular.bak";
    fs::create_directory(bak);  // a folder where the backup would go
    // The backup comes first. When it cannot be made, the command must stop with a message before
    // it changes the library.
    const Bytes before = FileBytes(library);
    EXPECT_FALSE(ReorganiseLibrary(nullptr, library));
    EXPECT_EQ(FileBytes(library), before);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find("Sicherungskopie"), std::string::npos);
}

// A progress window whose every update starts the command again, as a
// click in the menu while the window lets messages through would.
struct ReenteringProgress : qvx::ProgressPresenter {
    std::string library;
    int refused = 0;
    struct View : qvx::ProgressView {
        // The view refers to the presenter that opened it and counts there, so the presenter must
        // outlive each view.
        ReenteringProgress& owner;
        explicit View(ReenteringProgress& o) : owner(o) {}
        void update(const qvx::ProgressState&) override
        {
            // Asks for the running mark first, because an update outside a run would otherwise
            // start a real reorganisation. Just the refused starts are counted.
            if (ReorganisationRunning() && !ReorganiseLibrary(nullptr, owner.library)) ++owner.refused;
        }
        bool cancelled() override { return false; }
    };
    std::unique_ptr<qvx::ProgressView> open(const qvx::ProgressState&) override { return std::make_unique<View>(*this); }
    void setWaitCursor(bool) override {}
};

TEST_F(LibrarySelect, ASecondReorganisationWhileOneRunsDoesNothing)
{
    ReenteringProgress progress;
    progress.library = library;
    qvx::SetProgressPresenter(&progress);
    EXPECT_TRUE(ReorganiseLibrary(nullptr, library));
    // The presenter is a local object, so it has to be taken out before the test ends. The run
    // above is checked with EXPECT and not ASSERT, so that this line is reached even when it
    // fails.
    qvx::SetProgressPresenter(nullptr);
    // With a count of 0 no update would have come during the run, and the test would have shown
    // nothing.
    EXPECT_GT(progress.refused, 0);
    EXPECT_FALSE(fs::exists(fs::path(library).parent_path() / "formular.tmp"));
}

// --- The commands in the main window ---

// The entry of the window's "Formular" menu.
// The first action of a frame command, after the update rules ran.
QAction* Command(MainWindow& window, unsigned id)
{
    // Brings the enabled state up to date first, because triggering a disabled QAction does
    // nothing. Gives nullptr when the window has no action for the id.
    window.updateActions();
    const auto actions = window.actions(id);
    return actions.empty() ? nullptr : actions.front();
}

// The item of the variant tree whose text is the name.
TreeItem* TreeItemNamed(TreeItem& root, const std::string& name)
{
    // Searches depth first and does not compare the root itself. If several variants hold a block
    // of the same name, the first in tree order is returned. The tree owns the item, so the
    // pointer is good only while that item exists.
    for (auto& child : root.children) {
        if (child->text == name) return child.get();
        if (TreeItem* found = TreeItemNamed(*child, name)) return found;
    }
    return nullptr;
}

TEST_F(LibrarySelect, TheMainWindowsMenuReachesChoiceBlockPropertiesAndReorganisation)
{
    MainWindow window(ParseCommandLine({library, "-QVX"}), Libraries{}, DesignerProfile{});
    // The form choice opens inside openLibrary, so the script is queued before that call.
    ScriptDialog("FormAuswahl", [](DlgDriver& d) {
        EXPECT_TRUE(d.visible(ids::itFormNeu));  // maintenance mode
        choose(d, kForm);
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(window.openLibrary(library));
    ASSERT_EQ(window.document().formName(), kForm);

    // The head block chosen in the tree gets another name.
    window.frame().selectedVariantItem = TreeItemNamed(window.frame().variantTree, kHeadBlock);
    ASSERT_NE(window.frame().selectedVariantItem, nullptr);
    ScriptDialog("BlockEigenschaften", [](DlgDriver& page) {
        EXPECT_TRUE(page.visible(ids::itBlockId));  // development mode
        EXPECT_TRUE(page.enter(ids::itBlockName, "Briefkopf"));
        EXPECT_TRUE(page.ok());
    });
    // The block's context menu in the tree offers its properties.
    QMenu* menu = window.variantMenu(window.frame().selectedVariantItem);
    ASSERT_NE(menu, nullptr);
    QAction* properties = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Blockeigenschaften") properties = a;
    ASSERT_NE(properties, nullptr);
    // A disabled action would ignore the trigger, and the test would then fail later with a less
    // clear message.
    ASSERT_TRUE(properties->isEnabled());
    properties->trigger();
    menu->deleteLater();
    EXPECT_NE(Block(ReadTree(library), kForm, Default, "Briefkopf"), nullptr);
    // Looked up again by its new name, which shows that the tree has followed the change in the
    // library.
    EXPECT_NE(TreeItemNamed(window.frame().variantTree, "Briefkopf"), nullptr);

    Command(window, ids::cmdReorganisation)->trigger();
    EXPECT_TRUE(fs::exists(fs::path(library).parent_path() / "formular.bak"));
    // No message may have appeared in the whole run, from opening the library to the
    // reorganisation.
    EXPECT_TRUE(ShownTexts().empty());
}

}  // namespace
}  // namespace designer_test
