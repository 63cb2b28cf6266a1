// The listing of a form's field definitions, printed through the form
// runtime with the designer's own form "Felddefinitionen" into the
// recording output.
#include "designer_support.h"

#include <algorithm>

#include "FormDesigner/doc/field_commands.h"
#include "FormDesigner/doc/field_print.h"
#include "forms/print_options.h"
#include "host/module_exports.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

// Stands for a user who cancels the printer dialog.
struct CancelPrinter : PrintDialogPresenter {
    bool run(HFORM, PrintDialogState&) override { return false; }
};

// Prepares a saved form with known global and block fields. The listing goes to the recording
// output, where printedTexts() collects the texts in print order and at() gives their positions,
// so the tests can compare the order of sections and fields.
struct FieldPrint : DocFixture {
    std::string library;
    FormDoc doc;

    void SetUp() override
    {
        DocFixture::SetUp();
        library = CopyOfDefaultLibrary("listing.frm");
        open(doc, library, kForm);
        doc.LoadBlock(Default, kHeadBlock, kHead, false);
        // Needed only while the fields are added; the document outlives it.
        BandEditor editor(doc.band(kHead), kHead, &doc);
        const ActiveBand band{&doc, kHead, &editor};
        // Globals 7, 2, 5 and a second 5; a block field of type 5.
        for (auto [id, name] : std::vector<std::pair<std::uint32_t, std::string>>{
                 {7, "Sieben"}, {2, "Zwei"}, {5, "Fuenf"}, {5, "Doppelt"}})
            ASSERT_TRUE(AddField({true, kGroupGlobal, 0}, band, sheet(id, name, 0)));
        ASSERT_TRUE(AddField({true, kGroupBlock, 0}, band, sheet(90, "Euro", 5)));
        ASSERT_TRUE(doc.OnSaveDocument());
    }
    // Confirms with the given id, name and type, and keeps the proposed digits and decimals.
    static FieldSheet sheet(std::uint32_t id, std::string name, int type)
    {
        return [=](const FieldDefinition& d, int) -> std::optional<FieldDefinition> {
            return FieldDefinition{id, name, type, d.digits, d.decimals};
        };
    }
    static std::vector<std::string> printedTexts()
    {
        std::vector<std::string> texts;
        for (const RecordedPage& p : DefaultRecordingOutput().last.pages)
            for (const RecordedItem* t : p.texts()) texts.push_back(t->text);
        return texts;
    }
    // Returns -1 for a text that was not printed, hence the signed result.
    static std::ptrdiff_t at(const std::vector<std::string>& texts, const std::string& text)
    {
        auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? -1 : it - texts.begin();
    }
};

TEST_F(FieldPrint, ListsEachSectionsFieldsOnceOrderedById)
{
    // Clears the previous recording, so that a listing that prints nothing can't pass on old
    // texts.
    DefaultRecordingOutput().last = {};
    FieldPrintBindings bindings;
    ASSERT_TRUE(PrintFieldDefinitions(bindings, doc, nullptr, KONTORA_DESIGNER_FORMS));
    EXPECT_EQ(bindings.form.handle, nullptr);  // both forms given up
    EXPECT_EQ(bindings.report.handle, nullptr);
    const std::vector<std::string> texts = printedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_GE(at(texts, kForm), 0);
    const auto global = at(texts, "Global"), zwei = at(texts, "Zwei"), fuenf = at(texts, "Fuenf"),
               sieben = at(texts, "Sieben");
    // A missing text has position -1, which would be below any other. With the heading known to be
    // present, the rising positions that follow also prove that the three fields were printed.
    ASSERT_GE(global, 0);
    EXPECT_LT(global, zwei);
    EXPECT_LT(zwei, fuenf);
    EXPECT_LT(fuenf, sieben);
    EXPECT_EQ(at(texts, "Doppelt"), -1);  // the same id prints once: the first
    // The block's section with its field of type 5.
    const auto kopf = at(texts, kHeadBlock), euro = at(texts, "Euro");
    ASSERT_GE(kopf, 0);
    EXPECT_LT(kopf, euro);
    // The texts of a row follow each other as id, name and type, so the neighbours of "Euro" are
    // "90" and the name of type 5.
    EXPECT_EQ(texts[static_cast<std::size_t>(euro + 1)], "Währung (EMU)");
    EXPECT_EQ(texts[static_cast<std::size_t>(euro - 1)], "90");
}

TEST_F(FieldPrint, ACancelledPrinterChoiceOrAMissingReportEndsWithBothFormsGivenUp)
{
    CancelPrinter cancel;
    SetPrintDialogPresenter(&cancel);
    // The same bindings serve both failing calls, so the second also shows that they can be used
    // again after a cancelled one.
    FieldPrintBindings bindings;
    EXPECT_FALSE(PrintFieldDefinitions(bindings, doc, nullptr, KONTORA_DESIGNER_FORMS));
    // The presenter is a local object registered by address; it has to be taken out before the
    // test ends.
    SetPrintDialogPresenter(nullptr);
    EXPECT_EQ(bindings.form.handle, nullptr);
    EXPECT_EQ(bindings.report.handle, nullptr);
    // The added ending names a file that doesn't exist, so this call fails for want of the report
    // and not because of the printer choice.
    EXPECT_FALSE(PrintFieldDefinitions(bindings, doc, nullptr, library + ".fehlt"));
    EXPECT_EQ(bindings.form.handle, nullptr);
}

TEST_F(FieldPrint, PrintCommandsNeedTheGlobalLibrary)
{
    EXPECT_FALSE(PrintCommandsEnabled(&doc));  // no company-independent library
    // The same library and form as in the fixture; the global mode with this library is what makes
    // the difference.
    FormDoc global(Settings(true, library));
    open(global, library, kForm);
    EXPECT_TRUE(PrintCommandsEnabled(&global));
    EXPECT_FALSE(PrintCommandsEnabled(nullptr));
}

TEST_F(FieldPrint, TheTestPrintOpensAfterTheSaveQuestionWhateverTheAnswer)
{
    // Without a change there would be no save question to answer.
    doc.SetModifiedFlag();
    qvx::HeadlessMessages().answer(IDCANCEL);
    int shown = 0;
    RunTestPrint(&doc, [&] { ++shown; });
    // Even Cancel as the answer doesn't hold back the test print.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ShownTexts().size(), 1u);  // the question was asked
    RunTestPrint(nullptr, [&] { ++shown; });
    // Without a document the callback isn't run, so the count stays at 1.
    EXPECT_EQ(shown, 1);
}

TEST(FieldPrintRuntime, AMissingRuntimeLeavesEveryCallAtZero)
{
    // Registration is shared by the whole program, so the test registers the runtime again before
    // it ends.
    qvx::UnregisterModule(kRuntimeLibrary);
    FormRuntime runtime;
    EXPECT_FALSE(runtime.Bind());
    EXPECT_EQ(runtime.Close(), 0);
    EXPECT_EQ(runtime.Print(), 0);
    // Unlike Close and Print, Exit reports success here, since there is nothing to give up.
    EXPECT_EQ(runtime.Exit(), 1);  // no handle held
    FormDoc doc;
    FieldPrintBindings bindings;
    EXPECT_FALSE(PrintFieldDefinitions(bindings, doc, nullptr, "x.frm"));
    RegisterRuntimeExports();
    // The same object binds now, so the earlier failure was not remembered.
    EXPECT_TRUE(runtime.Bind());  // tried again at the next call
}

}  // namespace
}  // namespace designer_test
