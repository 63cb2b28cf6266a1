// Variants and blocks changed directly in the form library, without loading
// anything. Each operation reads the library, makes its one change in the
// tree and writes the library whole; a storage that is missing ends it
// without a message and without writing.
#include "FormDesigner/doc/form_doc.h"
#include "forms/library_file.h"

namespace qvx::designer {
using namespace forms;

namespace {

// Opens the library for a change and finds the form storage in it.
cfb::Node* openForm(LibraryFile& library, const std::string& path, const std::string& form)
{
    if (path.empty() || !library.open(path, LibraryFile::Mode::Write)) return nullptr;
    return childStorage(library.root, form);
}

cfb::Node& variantStorage(cfb::Node& form, const std::string& name)
{
    if (cfb::Node* v = childStorage(form, name)) return *v;
    return form.addStorage(name);
}

// Copies a block storage into a variant. An existing block of that name is
// replaced only when asked for, else left as it is (the copy fails).
bool copyBlockInto(cfb::Node& target, const cfb::Node& block, bool replace)
{
    if (cfb::Node* existing = target.child(block.name)) {
        if (!replace) return false;
        *existing = block;
        return true;
    }
    target.children.push_back(block);
    return true;
}

}  // namespace

void FormDoc::CreateVariant(const std::string& variant, bool global)
{
    LibraryFile library;
    cfb::Node* form = openForm(library, pathFor(global), formName_);
    if (!form || childStorage(*form, variant)) return;
    form->addStorage(variant);
    library.save();
}

void FormDoc::RenameVariant(const std::string& from, const std::string& to, bool global)
{
    LibraryFile library;
    cfb::Node* form = openForm(library, pathFor(global), formName_);
    if (!form || form->child(to)) return;
    cfb::Node* v = childStorage(*form, from);
    if (!v) return;
    v->name = to;
    library.save();
}

void FormDoc::DeleteVariant(const std::string& variant, bool global)
{
    LibraryFile library;
    cfb::Node* form = openForm(library, pathFor(global), formName_);
    if (form && removeChild(*form, variant)) library.save();
}

void FormDoc::DeleteBlock(const std::string& variant, const std::string& block, bool global)
{
    LibraryFile library;
    cfb::Node* form = openForm(library, pathFor(global), formName_);
    cfb::Node* v = form ? childStorage(*form, variant) : nullptr;
    if (v && removeChild(*v, block)) library.save();
}

void FormDoc::CopyBlock(const std::string& targetVariant, const std::string& block, const std::string& sourceVariant,
                        bool targetGlobal, bool sourceGlobal, bool replace)
{
    const std::string& targetPath = pathFor(targetGlobal);
    const std::string& sourcePath = pathFor(sourceGlobal);
    LibraryFile target;
    cfb::Node* targetForm = openForm(target, targetPath, formName_);
    if (!targetForm) return;

    // One library, or a second one read beside the first.
    LibraryFile source;
    const cfb::Node* sourceForm = targetForm;
    if (sourcePath != targetPath) {
        if (!source.open(sourcePath, LibraryFile::Mode::Read)) return;
        sourceForm = childStorage(source.root, formName_);
    }
    const cfb::Node* sv = sourceForm ? childStorage(*sourceForm, sourceVariant) : nullptr;
    const cfb::Node* sb = sv ? childStorage(*sv, block) : nullptr;
    if (!sb) return;
    const cfb::Node copy = *sb;  // the source may live in the tree that grows
    // A block copied onto itself stays as it is.
    if (sourcePath == targetPath && sourceVariant == targetVariant) return;
    if (copyBlockInto(variantStorage(*targetForm, targetVariant), copy, replace)) target.save();
}

void FormDoc::CopyBlockFromDefault(const std::string& targetVariant, const std::string& block, bool global,
                                   bool replace)
{
    // The source is always the base variant of the global library.
    CopyBlock(targetVariant, block, element::Default, global, true, replace);
}

bool FormDoc::CreateBlock(const BlockHeader& header)
{
    LibraryFile library;
    cfb::Node* form = openForm(library, libraryPath_, formName_);
    if (!form || header.name.empty()) return false;
    cfb::Node& variant = variantStorage(*form, element::Default);
    // A block of that name keeps its fields: a new block never empties it.
    if (variant.child(header.name)) return false;
    cfb::Node& block = variant.addStorage(header.name);
    block.addStream(element::BlockHeader30, BuildBlockHeader30(header));
    block.addStream(element::BlockFields30, {});
    return library.save();
}

}  // namespace qvx::designer
