/*
 * Merges one form library into another as node trees in memory, lifting older streams to the
 * current format. Merge opens both files and hands their roots to MergeTrees, which copies the
 * library header and then descends through CopyForm and CopyVariant to the blocks. At each level
 * an element of the current format is preferred to its older counterpart. The target file changes
 * only through the final save.
 */
#include "FormMerge/form_merge.h"

#include <exception>
#include <string>

#include "forms/formlib_convert.h"
#include "forms/formlib_format.h"
#include "forms/library_file.h"

namespace qvx::formmerge {

using cfb::Node;
using namespace qvx::forms;

void CopyLibraryHeader(const Node& source, Node& target)
{
    if (const Node* current = childStream(source, element::FormLib30)) {
        putStream(target, element::FormLib30, current->data);
        return;
    }
    // Name and release are filled in only when an older header exists and parses; otherwise the
    // header goes out with the current version and no texts.
    LibraryHeader header;
    header.version = kCurrentVersion;
    if (const Node* legacy = childStream(source, element::FormLib))
        if (auto old = ParseLibraryHeader20(legacy->data)) header.name = old->name, header.release = old->release;
    putStream(target, element::FormLib30, BuildLibraryHeader30(header));
}

void CopyFormHeader(const Node& source, Node& target)
{
    std::optional<Bytes> header;
    if (const Node* current = childStream(source, element::FormHeader30))
        header = current->data;
    else if (const Node* legacy = childStream(source, element::FormHeader))
        header = ConvertFormHeader(*legacy);
    putStream(target, element::FormHeader30, header ? std::move(*header) : BuildFormHeader30(FormHeader{}));
}

void CopyVariant(const Node& source, Node& target)
{
    for (const Node& block : source.children) {
        if (!block.storage || target.child(block.name)) continue;
        // Conversion fills a separate node, so a failure partway leaves no half-filled block in
        // the target.
        Node copy;
        copy.name = block.name;
        copy.storage = true;
        // A damaged older block is left out; the other blocks still come.
        if (ConvertBlock(block, copy)) target.children.push_back(std::move(copy));
    }
}

void CopyForm(const Node& source, Node& target)
{
    CopyFormHeader(source, target);
    for (const Node& element : source.children) {
        if (element.storage) {
            Node* variant = target.child(element.name);
            if (!variant) variant = &target.addStorage(element.name);
            // A stream may already hold the variant's name in the target; the variant is then
            // skipped.
            if (variant->storage) CopyVariant(element, *variant);
            continue;
        }
        for (const char* list : kGlobalFieldStreams) {
            if (element.name != list) continue;
            if (auto converted = ConvertGlobalList(element))
                putStream(target, std::string(list) + "30", std::move(*converted));
        }
    }
    // Lists already in the current format win over converted older ones.
    for (const char* list : kGlobalFieldStreams) {
        // This second pass makes the result independent of the order of the source's children:
        // GlobalFields may have been converted into GlobalFields30 above, and a GlobalFields30 of
        // the source now overwrites it.
        const std::string current = std::string(list) + "30";
        if (const Node* stream = childStream(source, current)) putStream(target, current, stream->data);
    }
}

void MergeTrees(Node& target, const Node& source, std::string_view formName, bool replace)
{
    // Runs before the name filter, so a form name that matches nothing still gives the target the
    // source's header.
    CopyLibraryHeader(source, target);
    for (const Node& form : source.children) {
        if (!form.storage || (!formName.empty() && form.name != formName)) continue;
        if (replace) removeChild(target, form.name);
        if (target.child(form.name)) continue;  // kept as the target has it
        CopyForm(form, target.addStorage(form.name));
    }
}

}  // namespace qvx::formmerge

extern "C" void Merge(const char* target, const char* source, const char* formName, int replace)
{
    using qvx::forms::LibraryFile;
    if (!target || !source) return;
    try {
        LibraryFile in, out;
        // The source is opened first, so an unreadable one ends the call before the target is
        // created or opened.
        if (!in.open(source, LibraryFile::Mode::Read)) return;
        const bool existing = qvx::cfb::isCompoundFile(target);
        // A compound file that cannot be opened ends the merge here; it is not created anew, which
        // would lose its forms.
        if (existing ? !out.open(target, LibraryFile::Mode::Write) : !out.create(target)) return;
        qvx::formmerge::MergeTrees(out.root, in.root, formName ? formName : "", replace != 0);
        out.save();
    } catch (const std::exception&) {
        // The installer goes on; the target file was not replaced.
    }
}
