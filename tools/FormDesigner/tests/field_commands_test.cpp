// The field definition commands on a form of the suite's library: adding,
// editing and deleting block fields, global fields and general fields,
// saved into the library and read back.
#include "designer_support.h"

#include "FormDesigner/doc/field_commands.h"

namespace designer_test {
namespace {

namespace open = qvx::forms::open;

// Runs the field commands on a real document with its head block loaded. A function takes the
// place of the field sheet, and the tests look at the lists the commands change: the band's
// elements for block fields, formGlobals for global fields and bandGlobals for general ones. In
// the records, scope 0 is a block field and 1 a global field.
struct FieldCommands : DocFixture {
    std::string library;
    std::unique_ptr<FormDoc> doc;
    // Declared after the document so that it is destroyed first; it holds pointers into it.
    std::unique_ptr<BandEditor> editor;

    void SetUp() override
    {
        // This override hides the base version, which registers the runtime and gives the test its
        // own settings file.
        DocFixture::SetUp();
        library = CopyOfDefaultLibrary("fields.frm");
        reopen();
    }
    // Drops the document in memory and loads the library again, so later checks see what was
    // really saved. Pointers into the old lists are invalid afterwards.
    void reopen()
    {
        // The editor goes first because it refers to the document replaced on the next line.
        editor.reset();
        doc = std::make_unique<FormDoc>();
        open(*doc, library, kForm);
        doc->LoadBlock(Default, kHeadBlock, kHead, false);
        ASSERT_NE(doc->GetBlockHeader(kHead), nullptr);
        editor = std::make_unique<BandEditor>(doc->band(kHead), kHead, doc.get());
    }
    // Built anew for each call, since reopen() replaces both the document and the editor.
    ActiveBand band() { return {doc.get(), kHead, editor.get()}; }

    // A sheet that confirms with the id and name given, recording what it was shown.
    FieldSheet confirm(std::uint32_t id, std::string name, std::vector<FieldDefinition>* shown = nullptr)
    {
        // The id and name are captured by value, so the sheet can outlive the call that made it;
        // the list behind shown must live as long as the sheet. Type, digits and decimals pass
        // through as proposed.
        return [=](const FieldDefinition& current, int) -> std::optional<FieldDefinition> {
            if (shown) shown->push_back(current);
            FieldDefinition d = current;
            d.id = id;
            d.name = name;
            return d;
        };
    }
    static std::optional<FieldDefinition> cancel(const FieldDefinition&, int) { return std::nullopt; }

    // Fields of the list with the id and scope.
    static int count(const std::vector<FormElement>& list, std::uint32_t id, int scope)
    {
        // Placed copies carry the same id and scope, so a definition with one copy in the same
        // list counts as 2.
        int n = 0;
        for (const FormElement& e : list)
            if (e.kind() == qvx::forms::kDataField && e.get(open::FieldId) == id && e.record[rec::FieldScope] == scope)
                ++n;
        return n;
    }
    static std::uint32_t highest(const std::vector<FormElement>& list, int scope)
    {
        // Stays 0 if the scope has no field, which makes 1 the next id.
        std::uint32_t h = 0;
        for (const FormElement& e : list)
            if (e.kind() == qvx::forms::kDataField && e.record[rec::FieldScope] == scope)
                h = std::max(h, e.get(open::FieldId));
        return h;
    }
    // A placed copy of the definition, as dragging it onto the band makes one.
    static void placeCopy(std::vector<FormElement>& list, const FormElement& definition)
    {
        // Copied before the list grows: the definition may be an element of this same list, and
        // push_back can move the elements.
        FormElement copy = definition;
        copy.set(open::Visible, 1);
        copy.set(open::FirstLine, 5);
        list.push_back(copy);
    }
};

TEST_F(FieldCommands, AddingProposesTheNextIdAndTheDefaultsAndIsSaved)
{
    const FieldItem blockGroup{true, kGroupBlock, 0};
    // The ids added below must include the highest one, or the proposal would not be 10.
    ASSERT_LT(highest(doc->band(kHead).elements, 0), 9u);
    // Added out of order: after 3, 9 and 4 the proposal must be 10, the highest id plus one, and
    // not 5, the last plus one.
    for (std::uint32_t id : {3u, 9u, 4u}) ASSERT_TRUE(AddField(blockGroup, band(), confirm(id, "F" + std::to_string(id))));
    std::vector<FieldDefinition> shown;
    auto added = AddField(blockGroup, band(), confirm(10, "Betrag", &shown));
    ASSERT_EQ(shown.size(), 1u);
    // The order is id, name, type, digits, decimals.
    EXPECT_EQ(shown[0], (FieldDefinition{10, "Neues Feld", 0, 10, 0}));
    EXPECT_EQ(FieldTypeName(shown[0].type), "String");
    EXPECT_EQ(FieldTypeName(5), "Währung (EMU)");
    ASSERT_TRUE(added);
    EXPECT_EQ(editor->undoLabel(), 61555u);  // "Neues Feld"

    // The first global field of the form gets the next id after the form's.
    const std::uint32_t nextGlobal = highest(doc->formGlobals, 1) + 1;
    // The sheet appends to the list, so without this shown[0] would still be the block field.
    shown.clear();
    ASSERT_TRUE(AddField({true, kGroupGlobal, 0}, band(), confirm(nextGlobal, "Kunde", &shown)));
    EXPECT_EQ(shown[0].id, nextGlobal);

    ASSERT_TRUE(doc->OnSaveDocument());
    reopen();
    const FormElement* betrag = nullptr;
    for (const FormElement& e : doc->band(kHead).elements)
        if (e.kind() == qvx::forms::kDataField && e.get(open::FieldId) == 10 && e.record[rec::FieldScope] == 0) betrag = &e;
    ASSERT_NE(betrag, nullptr);
    EXPECT_FALSE(IsPlaced(*betrag));
    EXPECT_EQ(DefinitionOf(*betrag), (FieldDefinition{10, "Betrag", 0, 10, 0}));
    EXPECT_EQ(count(doc->formGlobals, nextGlobal, 1), 1);
}

TEST_F(FieldCommands, CancellingTheSheetLeavesNoFieldButTheUndoStep)
{
    const std::size_t before = doc->band(kHead).elements.size();
    EXPECT_FALSE(AddField({true, kGroupBlock, 0}, band(), cancel));
    EXPECT_EQ(doc->band(kHead).elements.size(), before);
    EXPECT_EQ(editor->undoLabel(), 61555u);
    // The sheet would confirm, so the empty result comes from the unknown id 4711.
    EXPECT_FALSE(EditField({false, kGroupBlock, 4711}, band(), confirm(1, "x")));  // no such field
}

TEST_F(FieldCommands, DeletingRemovesTheDefinitionAndThePlacedCopiesOfTheActiveBandOnly)
{
    ASSERT_TRUE(AddField({true, kGroupBlock, 0}, band(), confirm(40, "Block")));
    placeCopy(doc->band(kHead).elements, doc->band(kHead).elements.back());
    // The list was changed without the editor's knowledge; it has to be told before an element is
    // selected by index.
    editor->ElementsChanged();
    // Selects the placed copy, so that deleting it also has to clear the selection.
    editor->SelectElement(doc->band(kHead).elements.size() - 1, true);
    ASSERT_TRUE(AddField({true, kGroupGlobal, 0}, band(), confirm(41, "Global")));
    placeCopy(doc->band(kHead).elements, doc->formGlobals.back());
    placeCopy(doc->band(kFoot).elements, doc->formGlobals.back());  // a copy in another band
    editor->ElementsChanged();

    EXPECT_TRUE(DeleteField({false, kGroupBlock, 40}, band()));
    EXPECT_EQ(count(doc->band(kHead).elements, 40, 0), 0);
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_EQ(editor->undoLabel(), 61554u);  // "Feld löschen"
    EXPECT_TRUE(DeleteField({false, kGroupGlobal, 41}, band()));
    EXPECT_EQ(count(doc->formGlobals, 41, 1), 0);
    EXPECT_EQ(count(doc->band(kHead).elements, 41, 1), 0);
    // The copy in the foot band keeps its id although its definition is gone.
    EXPECT_EQ(count(doc->band(kFoot).elements, 41, 1), 1);

    ASSERT_TRUE(doc->OnSaveDocument());
    reopen();
    EXPECT_EQ(count(doc->band(kHead).elements, 40, 0), 0);
    EXPECT_EQ(count(doc->formGlobals, 41, 1), 0);
}

TEST_F(FieldCommands, EditingOpensTheUnplacedDefinitionAndRenumbersEveryCopy)
{
    ASSERT_TRUE(AddField({true, kGroupBlock, 0}, band(), confirm(50, "Definition")));
    FormElement placed = doc->band(kHead).elements.back();
    // Both elements have id 50; the different name is what shows which of them the sheet was
    // given.
    SetFieldDefinition(placed, {50, "Platziert", 0, 10, 0}, kHead);
    placed.set(open::Visible, 1);
    // The placed copy comes first in the list; the sheet still gets the definition.
    doc->band(kHead).elements.insert(doc->band(kHead).elements.begin(), placed);
    editor->ElementsChanged();

    std::vector<FieldDefinition> shown;
    auto edited = EditField({false, kGroupBlock, 50}, band(), confirm(51, "Neu", &shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "Definition");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, 51u);  // the list item takes the new id
    EXPECT_EQ(count(doc->band(kHead).elements, 50, 0), 0);
    // The definition and the placed copy both went from 50 to 51.
    EXPECT_EQ(count(doc->band(kHead).elements, 51, 0), 2);
    EXPECT_EQ(editor->undoLabel(), 61492u);
    const std::string fieldName(reinterpret_cast<const char*>(doc->band(kHead).elements.front().record.data() +
                                                              open::FieldName));
    // The name in the record is built from the new id, not from the "Neu" entered in the sheet.
    EXPECT_EQ(fieldName, "Ownerdraw 51");
}

TEST_F(FieldCommands, UpdateRulesAndFieldNamesByScope)
{
    EXPECT_FALSE(CanAddField(FieldItem{true, kGroupSystem, 0}, band()));
    EXPECT_FALSE(CanEditField(FieldItem{false, kGroupSystem, 3}, band()));
    // No item selected in the list.
    EXPECT_FALSE(CanEditField(std::nullopt, band()));
    EXPECT_TRUE(CanAddField(FieldItem{true, kGroupGeneral, 0}, band()));
    EXPECT_TRUE(CanEditField(FieldItem{false, kGroupGeneral, 3}, band()));
    EXPECT_FALSE(CanAddField(FieldItem{true, kGroupBlock, 0}, ActiveBand{doc.get(), kFoot, editor.get()}));  // no block

    ASSERT_TRUE(AddField({true, kGroupGeneral, 0}, {doc.get(), kPosition, editor.get()}, cancel) == std::nullopt);
    auto general = AddField({true, kGroupGeneral, 0}, band(), confirm(7, "Allgemein"));
    ASSERT_TRUE(general);
    // The list of general fields is kept per band and indexed from the band number minus one; a
    // new field goes to its end.
    const FormElement& e = doc->bandGlobals[kHead - 1].back();
    // A general field's record name has the prefix "Pos1" before the part a block field has, here
    // with id 7.
    EXPECT_STREQ(reinterpret_cast<const char*>(e.record.data() + open::FieldName), "Pos1Ownerdraw 7");
}

}  // namespace
}  // namespace designer_test
