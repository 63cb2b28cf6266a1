// Variants and blocks changed in the library by the variant tree's commands.
#include "designer_support.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

// Two copies of the default library under different names: company is the file the document opens,
// global the one its settings name. Results are read back from disk rather than from the document,
// so the tests check what was really written.
struct StorageOps : DocFixture {
    std::string company, global;
    void SetUp() override
    {
        DocFixture::SetUp();
        company = CopyOfDefaultLibrary("firma.frm");
        global = CopyOfDefaultLibrary("formular.frm");
    }
    // Built on first use, not in SetUp, so a test can rewrite the company file before the document
    // opens it. Later calls in the same test return the same open document.
    FormDoc& doc()
    {
        if (!doc_) {
            doc_ = std::make_unique<FormDoc>(Settings(true, global));
            open(*doc_, company, kForm);
        }
        return *doc_;
    }
    std::vector<std::string> blocksOf(const std::string& library, const std::string& variant)
    {
        // The names are copied out before root, which owns the nodes, goes out of scope. A missing
        // form, a missing variant and a variant without blocks all give an empty list; hasVariant
        // tells the last case from the others.
        std::vector<std::string> names;
        const qvx::cfb::Node root = ReadTree(library);
        const qvx::cfb::Node* f = childStorage(root, kForm);
        const qvx::cfb::Node* v = f ? childStorage(*f, variant) : nullptr;
        if (v)
            for (const auto& b : v->children) names.push_back(b.name);
        return names;
    }
    bool hasVariant(const std::string& library, const std::string& variant)
    {
        const qvx::cfb::Node root = ReadTree(library);
        const qvx::cfb::Node* f = childStorage(root, kForm);
        return f && childStorage(*f, variant);
    }

private:
    std::unique_ptr<FormDoc> doc_;
};

TEST_F(StorageOps, CopyingABlockCreatesTheTargetVariantAndKeepsTheSource)
{
    doc().CopyBlock("Filiale", "Kopf", Default, false, false);
    EXPECT_EQ(blocksOf(company, "Filiale"), std::vector<std::string>{"Kopf"});
    const qvx::cfb::Node tree = ReadTree(company);
    EXPECT_TRUE(SameTree(*Block(tree, kForm, "Filiale", "Kopf"), *Block(tree, kForm, Default, "Kopf")));

    // A block of that name already in the target stays as it is.
    const Bytes before = FileBytes(company);
    doc().CopyBlock("Filiale", "Kopf", Default, false, false);
    EXPECT_EQ(FileBytes(company), before);
}

TEST_F(StorageOps, CopyFromDefaultTakesTheGlobalLibrarysBlock)
{
    // The company's own Default differs: its head block lost its fields.
    Rewrite(company, [](qvx::cfb::Node& root) {
        // Only this one child is removed. Both libraries begin as copies of the same file, so this
        // difference later shows which of them the block came from.
        qvx::cfb::Node& block = *childStorage(*childStorage(*childStorage(root, kForm), Default), "Kopf");
        removeChild(block, element::BlockFields30);
    });
    doc().CopyBlockFromDefault("Eigene", "Kopf", false);
    const qvx::cfb::Node tree = ReadTree(company);
    const qvx::cfb::Node* copied = Block(tree, kForm, "Eigene", "Kopf");
    ASSERT_NE(copied, nullptr);
    // The temporary tree lives until the whole comparison is done, so the node pointer into it
    // stays valid.
    EXPECT_TRUE(SameTree(*copied, *Block(ReadTree(global), kForm, Default, "Kopf")));
    EXPECT_FALSE(SameTree(*copied, *Block(tree, kForm, Default, "Kopf")));
}

TEST_F(StorageOps, VariantsAreCreatedRenamedAndDeletedWithTheirBlocks)
{
    doc().CreateVariant("Neu", false);
    EXPECT_TRUE(hasVariant(company, "Neu"));
    EXPECT_TRUE(blocksOf(company, "Neu").empty());

    doc().CopyBlock("Zweite", "Kopf", Default, false, false);
    // Renaming onto an existing name changes nothing.
    const Bytes before = FileBytes(company);
    doc().RenameVariant("Neu", "Zweite", false);
    EXPECT_EQ(FileBytes(company), before);
    doc().RenameVariant("Neu", "Dritte", false);
    EXPECT_FALSE(hasVariant(company, "Neu"));
    EXPECT_TRUE(hasVariant(company, "Dritte"));

    doc().DeleteBlock("Zweite", "Kopf", false);
    EXPECT_TRUE(blocksOf(company, "Zweite").empty());
    // The block is put back so that DeleteVariant meets a variant with content, not an emptied
    // one.
    doc().CopyBlock("Zweite", "Kopf", Default, false, false);
    doc().DeleteVariant("Zweite", false);
    EXPECT_FALSE(hasVariant(company, "Zweite"));
    // The global library was never touched.
    EXPECT_EQ(FileBytes(global), FileBytes(KONTORA_FORMS));
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(StorageOps, AMissingLibraryOrFormChangesNothingAndSaysNothing)
{
    FormDoc other(Settings(false, {}));
    // The file exists but the form does not, so neither command may add a form storage on its own.
    open(other, company, "Gibt es nicht");
    const Bytes before = FileBytes(company);
    other.CreateVariant("Neu", false);
    other.CopyBlock("Neu", "Kopf", Default, false, false);
    EXPECT_EQ(FileBytes(company), before);
    other.CreateVariant("Neu", true);  // no global library at all
    EXPECT_TRUE(ShownTexts().empty());
}

}  // namespace
}  // namespace designer_test
