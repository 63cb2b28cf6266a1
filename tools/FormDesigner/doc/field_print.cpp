/*
 * Prints a listing of a form's fields by running two forms at once: one binding supplies the
 * records, the other prints the report. PrintFieldDefinitions opens both, then hands each record
 * list to PrintSection, which collects and sorts the fields and prints one report block per field.
 * The texts travel through a shared FieldDefinitionsList: the printing loop sets its caption and
 * index, and the event procedure reads them when the runtime asks for a value. The collected
 * fields are pointers into the listed form's records, so that form has to stay open until the
 * report is done.
 */
#include "FormDesigner/doc/field_print.h"

#include <algorithm>
#include <filesystem>

#include "FormDesigner/doc/field_commands.h"
#include "FormDesigner/doc/form_doc.h"
#include "forms/form.h"
#include "forms/qvxform.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx::designer {
namespace {

namespace open = forms::open;
using forms::FieldRec;

constexpr unsigned long kEventValue = 1;  // the runtime asks for a field's text
constexpr std::size_t kScopeByte = 205;
constexpr DWORD kReportOpenOptions = 6;  // includes asking for the printer

// FieldRec takes a writable pointer, hence the cast; the records are only read here.
FieldRec fieldAt(const std::uint8_t* p) { return FieldRec(const_cast<std::uint8_t*>(p)); }
std::uint32_t idOf(const std::uint8_t* p) { return static_cast<std::uint32_t>(fieldAt(p).get(open::FieldId)); }

// Prefers the display text up to its first zero; a field without one is listed under its internal
// field name, such as "GlobOwnerdraw 7".
std::string nameOf(const std::uint8_t* p)
{
    std::string extra = fieldAt(p).extraRaw();
    extra = extra.substr(0, extra.find('\0'));
    return extra.empty() ? fieldAt(p).fieldName() : cp1252ToUtf8(extra);
}

// Closes and exits the listed form's binding only; b.report is left to the caller, which exits it
// first where it holds a handle.
void ExitBoth(FieldPrintBindings& b)
{
    b.form.Close();
    b.form.Exit();
}

// Prints one section: its caption block, then a line per field.
void PrintSection(FieldPrintBindings& b, FieldDefinitionsList& list, const std::string& caption,
                  const std::uint8_t* records, int count, int scope)
{
    // Caption and fields have to be in place before the first PrintBlock, because the event
    // procedure reads them while the block prints.
    list.fields.clear();
    list.caption = caption;
    CollectFields(list.fields, records, count, scope);
    b.report.PrintBlock(2);
    // The loop counts in list.index itself, since that is how the event procedure knows which
    // field the line shows.
    for (list.index = 0; list.index < list.fields.size(); ++list.index) b.report.PrintBlock(3);
}

}  // namespace

// Walks records of varying length by their own size word. The first record with an id wins, so ids
// 5, 2, 5 give the list 2, 5. Only pointers are kept, so the records must outlive the list.
void CollectFields(std::vector<const std::uint8_t*>& list, const std::uint8_t* records, int count, int scope)
{
    const std::uint8_t* p = records;
    for (int i = 0; p && i < count; ++i) {
        const FieldRec f = fieldAt(p);
        // Stepping on needs a plausible size: with size 0 the walk would stay on the same record.
        if (f.size() < forms::kOpenRecordSize) return;  // a broken list ends here
        if (f.kind() == forms::kDataField && p[kScopeByte] == scope) {
            const std::uint32_t id = idOf(p);
            auto at = std::lower_bound(list.begin(), list.end(), id,
                                       [](const std::uint8_t* r, std::uint32_t v) { return idOf(r) < v; });
            if (at == list.end() || idOf(*at) != id) list.insert(at, p);
        }
        p += f.size();
    }
}

int FieldDefinitionsEventProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user)
{
    auto* list = static_cast<FieldDefinitionsList*>(user);
    if (event != kEventValue || !params || !list) return 1;
    std::string text;
    const int id = params->iField;
    if (id == 1) {
        text = list->formName;
    } else if (id == 2) {
        text = list->caption;
    } else if (id >= 3 && id <= 7) {
        // After a section's last line the index equals the field count, so a request outside a
        // field line leaves the value as it is.
        if (list->index >= list->fields.size()) return 1;
        const std::uint8_t* f = list->fields[list->index];
        const FieldRec r = fieldAt(f);
        switch (id) {
        case 3: text = std::to_string(idOf(f)); break;
        case 4: text = nameOf(f); break;
        case 5: text = FieldTypeName(r.numberFormat(0)); break;
        case 6: text = std::to_string(r.numberFormat(1)); break;
        default: text = std::to_string(r.numberFormat(2)); break;
        }
    } else {
        return 1;
    }
    // The handle StringSet returns has to go back into params, where the runtime picks up the
    // text.
    params->hValue = StringSet(params->hValue, text.c_str());
    return 1;
}

bool PrintCommandsEnabled(const FormDoc* doc)
{
    return doc && !doc->globalLibraryPath().empty() && !doc->libraryPath().empty() && !doc->formName().empty();
}

void RunTestPrint(FormDoc* doc, const std::function<void()>& showDialog)
{
    if (!doc || !showDialog) return;
    doc->SaveIfModified(true);
    showDialog();
}

bool PrintFieldDefinitions(FieldPrintBindings& b, const FormDoc& doc, HWND frame, const std::string& reportLibrary)
{
    // The report gets this local's address as the event procedure's user data, so the report must
    // be finished and exited before the function returns.
    FieldDefinitionsList list;
    list.owner = frame;
    list.formName = doc.formName();
    // Outside global mode the document's own library stands in for the global one as well, so both
    // arguments of FormInitExtra name the same file.
    const std::string& global = doc.globalMode() ? doc.globalLibraryPath() : doc.libraryPath();
    const std::string& company = doc.libraryPath();

    // The form being listed, from the document's libraries.
    b.form.Bind();
    // The bindings live longer than one call, so Exit comes before the handle is overwritten
    // below.
    b.form.Exit();
    const RuntimeFunctions& fn = b.form.functions();
    if (!fn.FormInitExtra || !fn.FormOpen) return false;
    b.form.handle = fn.FormInitExtra(frame, list.formName.c_str(), global.c_str(), company.c_str(), nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!b.form.handle) return false;
    if (!fn.FormOpen(b.form.handle, nullptr, list.formName.c_str(), 0)) {
        // The form never opened, so there is an initialised handle to exit but nothing to close.
        b.form.Exit();
        return false;
    }

    // The listing's form, from the designer's own library.
    b.report.Bind();
    b.report.Exit();
    const RuntimeFunctions& rf = b.report.functions();
    b.report.handle = rf.FormInitExtra ? rf.FormInitExtra(frame, kFieldListForm, reportLibrary.c_str(),
                                                          reportLibrary.c_str(), nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr)
                                       : nullptr;
    if (!b.report.handle) {
        ExitBoth(b);
        return false;
    }
    // The open options include the printer choice, so cancelling it also ends here, with both
    // bindings exited.
    if (!rf.FormOpen || !rf.FormOpen(b.report.handle, nullptr, kFieldListForm, kReportOpenOptions)) {
        b.report.Exit();
        ExitBoth(b);
        return false;
    }

    HFORM report = b.report.handle;
    // Set before the header prints, because the header may already ask for texts.
    if (rf.FormSetEvent) rf.FormSetEvent(report, &FieldDefinitionsEventProc, &list);
    // Every text comes from the event procedure: the bands get the handle
    // that stands for no record (a made-up handle would be read as one).
    if (rf.FormSetRecord) {
        // The report's bands are numbered 1 for the header, 2 for a section's caption, 3 for a
        // field line and 4 for the footer; PrintSection relies on 2 and 3.
        rf.FormSetRecord(report, SETHEADER, 1, ::FORM_SAMPLE_RECORD);
        rf.FormSetRecord(report, SETFOOTER, 4, ::FORM_SAMPLE_RECORD);
        rf.FormSetRecord(report, SETBLOCK, 2, ::FORM_SAMPLE_RECORD);
        rf.FormSetRecord(report, SETBLOCK, 3, ::FORM_SAMPLE_RECORD);
    }
    if (rf.FormPrintHeader) rf.FormPrintHeader(report);

    // Slot 0 takes the form's global fields, 1 the position, 2 the header and 3 the footer fields,
    // which is why slot 2 is printed before slot 1. The zeros make every section drop out if
    // FormGetGlobals is not available.
    int counts[4] = {};
    std::uint8_t* lists[4] = {};
    if (fn.FormGetGlobals)
        fn.FormGetGlobals(b.form.handle, &counts[0], &lists[0], &counts[1], &lists[1], &counts[2], &lists[2],
                          &counts[3], &lists[3]);
    // Global, then header, position and footer fields.
    if (counts[0]) PrintSection(b, list, "Global", lists[0], counts[0], 1);
    if (counts[2]) PrintSection(b, list, "Headerglobal", lists[2], counts[2], 2);
    if (counts[1]) PrintSection(b, list, "Positionsglobal", lists[1], counts[1], 2);
    if (counts[3]) PrintSection(b, list, "Footerglobal", lists[3], counts[3], 2);
    int blockCount = 0;
    std::uint8_t** blocks = nullptr;
    b.form.GetBlocks(&blockCount, &blocks);
    for (int i = 0; blocks && i < blockCount; ++i) {
        // A block's records follow its header directly, so the walk starts kBlockHeaderSize bytes
        // in. Scope 0 leaves out global and general fields placed in the block.
        const std::uint8_t* block = blocks[i];
        const auto fields = static_cast<int>(forms::BlockFieldCount(block));
        if (fields > 0)
            PrintSection(b, list, std::string(forms::BlockName(block)), block + forms::kBlockHeaderSize, fields, 0);
    }

    b.report.PrintFooter();
    b.report.Close();
    b.report.Print();
    // The report goes first: its event procedure still points into the records of the form that
    // ExitBoth closes.
    b.report.Exit();
    ExitBoth(b);
    return true;
}

std::string DesignerFormLibrary()
{
    std::error_code error;
    // If the link cannot be read the path is empty, and the result is the bare file name, relative
    // to the working directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / "FormDesigner.frm").string();
}

}  // namespace qvx::designer
