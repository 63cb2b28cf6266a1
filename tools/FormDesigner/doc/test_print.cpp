/*
 * Lets the user choose blocks of the open form and prints them with filler text. RunTestPrint
 * opens the dialog, which fills its combos from the library with block ids as values; its OnOk
 * gathers the ids and checks the repeat counts, then hands both to PrintSelection. The runtime
 * reads the form itself: it asks the window of LibraryHost for the library paths and
 * testPrintEvent for the field contents. That window must therefore exist before FormInit and
 * outlast the runtime's form.
 */
#include "FormDesigner/doc/test_print.h"

#include "forms/formlib_format.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/text.h"
#include "win/window.h"
#include "utils/values.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

// Record types of FormSetRecord.
constexpr int kRecordHead = 2, kRecordPosition = 3, kRecordFoot = 4;

// Answers the runtime's request for a field value. The handle StringSet returns is stored back, so
// the runtime goes on with that one; other events pass unchanged.
int testPrintEvent(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event == FORMEVENT_VALUE && p)
        p->hValue = StringSet(p->hValue, FillerText(p->iField, p->iFormat0).c_str());
    return 1;
}

struct Combo {
    WORD combo;
    WORD count;  // 0: no count
    int bandType;
};
// The three position entries must stay at indexes 1 to 3, because OnOk reaches them as i + 1.
constexpr Combo kCombos[] = {
    {ids::itTestKopf, 0, kHead},
    {ids::itTestPosition1, ids::itTestAnzahl1, kPosition},
    {ids::itTestPosition2, ids::itTestAnzahl2, kPosition},
    {ids::itTestPosition3, ids::itTestAnzahl3, kPosition},
    {ids::itTestFuss, 0, kFoot},
};

}  // namespace

std::optional<std::vector<BlockChoice>> ListBlocks(const std::string& library, const std::string& form, int bandType)
{
    if (library.empty()) return std::nullopt;
    const auto root = forms::LibraryFile::readShared(library);
    const cfb::Node* f = root ? forms::childStorage(*root, form) : nullptr;
    const cfb::Node* variant = f ? forms::childStorage(*f, forms::element::Default) : nullptr;
    if (!variant) return std::nullopt;
    // From here on an empty list means a readable variant without blocks of this band, which fill
    // treats differently from nothing at all.
    std::vector<BlockChoice> blocks;
    for (const cfb::Node& block : variant->children) {
        // Streams beside the blocks are passed over, as are storages without a readable block
        // header.
        if (!block.storage) continue;
        const auto header = ReadBlockHeader(block);
        if (header && static_cast<int>(header->bandType) == bandType)
            blocks.push_back({block.name, static_cast<int>(header->id)});
    }
    return blocks;
}

std::string FillerText(int fieldId, int dataType)
{
    // Field 17 of type 0 gives "{17}" and a hundred '@'; any other type gives a hundred 'x'
    // instead.
    return "{" + std::to_string(fieldId) + "}" + std::string(100, dataType == 0 ? '@' : 'x');
}

namespace {

// A window that answers the runtime's questions for the form libraries.
struct LibraryHost {
    explicit LibraryHost(const FormDoc& doc) : window(CreateWindowHandle(nullptr))
    {
        // The runtime reads a form from both libraries: without a global
        // library the document's stands for it, in global mode for both.
        const std::string global = doc.globalLibraryPath().empty() ? doc.libraryPath() : doc.globalLibraryPath();
        const std::string company = doc.globalMode() ? global : doc.libraryPath();
        // The paths are captured by value, so the answers do not depend on the document. Other
        // messages find an empty path and get 0.
        SetWindowProc(window, [global, company](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
            const std::string& path = msg == HM_GLOBAL_FORMS ? global : msg == HM_COMPANY_FORMS ? company : "";
            return path.empty() || !lParam ? 0 : static_cast<LRESULT>(copyText(reinterpret_cast<void*>(lParam), HOST_TEXT_BUFFER, path));
        });
    }
    ~LibraryHost() { DestroyWindow(window); }
    LibraryHost(const LibraryHost&) = delete;
    LibraryHost& operator=(const LibraryHost&) = delete;
    HWND window;
};

}  // namespace

void PrintSelection(const FormDoc& doc, const TestPrintSelection& s)
{
    // Declared before the runtime and so destroyed after it.
    LibraryHost host(doc);
    FormRuntime runtime;
    if (!runtime.Bind()) return;
    const RuntimeFunctions& fn = runtime.functions();
    // Without these three nothing can be printed; the other functions are tested where they are
    // used, and a missing one skips its step.
    if (!fn.FormInit || !fn.FormOpen || !fn.FormSetRecord) return;
    const std::string& formName = doc.formName();
    runtime.handle = fn.FormInit(host.window, formName.c_str());
    if (!runtime.handle) return;
    const HFORM h = runtime.handle;
    if (fn.FormOpen(h, nullptr, formName.c_str(), 6)) {
        if (fn.FormSetEvent) fn.FormSetEvent(h, testPrintEvent, nullptr);
        if (s.head > 0 && fn.FormPrintHeader) {
            // The record is set before the block is printed, here and for the positions and the
            // foot.
            fn.FormSetRecord(h, kRecordHead, s.head, FORM_SAMPLE_RECORD);
            fn.FormPrintHeader(h);
        }
        for (std::size_t i = 0; i < s.positions.size(); ++i) {
            // An unused position or a count outside 1 to kMaxRepeat is skipped, and the rest still
            // prints.
            if (s.positions[i] <= 0 || s.counts[i] < 1 || s.counts[i] > kMaxRepeat || !fn.FormRepeatBlock) continue;
            fn.FormSetRecord(h, kRecordPosition, s.positions[i], FORM_SAMPLE_RECORD);
            fn.FormRepeatBlock(h, s.positions[i], s.counts[i]);
        }
        if (s.foot > 0 && fn.FormPrintFooter) {
            fn.FormSetRecord(h, kRecordFoot, s.foot, FORM_SAMPLE_RECORD);
            fn.FormPrintFooter(h);
        }
        if (fn.FormClose) fn.FormClose(h);
        if (fn.FormPrint) fn.FormPrint(h);
    }
    runtime.Unbind();  // ends the form before its host window goes
}

std::string TestPrintLibrary(const FormDoc& doc)
{
    return doc.globalMode() ? doc.globalLibraryPath() : doc.libraryPath();
}

bool TestPrintDialog::Build() { return Open(frame_, DesignerInstance(), "TESTPRINT"); }

void TestPrintDialog::fill(WORD combo, int bandType)
{
    const auto blocks = ListBlocks(TestPrintLibrary(doc_), doc_.formName(), bandType);
    if (!blocks) return;  // nothing to choose: the combo stays empty
    for (const BlockChoice& b : *blocks) ListAddString(combo, b.name.c_str(), b.id);
    // The "no block" entry comes last with the value 0. Blocks with ids 3 and 7 give the values 3,
    // 7, 0, and the first is preselected; without blocks the preselected entry is "no block".
    ListAddString(combo, DesignerString(ids::sKeinBlock).c_str(), 0);
    DlgListSetCurIndex(m_hWnd, combo, 0);
}

int TestPrintDialog::OnInitDialog()
{
    for (const Combo& c : kCombos) {
        fill(c.combo, c.bandType);
        if (c.count) {
            const LONG one = 1;
            SetItemValue(c.count, QVT_LONG, &one);
        }
    }
    return 1;
}

int TestPrintDialog::chosenBlock(WORD combo)
{
    LONG id = 0;
    // A combo left empty by fill has no current entry and counts as no block.
    if (ListGetCurIndex(combo) < 0 || !GetItemValue(combo, QVT_LONG, &id)) return 0;
    return static_cast<int>(id);
}

int TestPrintDialog::OnOk()
{
    TestPrintSelection s;
    s.head = chosenBlock(ids::itTestKopf);
    s.foot = chosenBlock(ids::itTestFuss);
    for (std::size_t i = 0; i < 3; ++i) {
        const Combo& c = kCombos[i + 1];
        s.positions[i] = chosenBlock(c.combo);
        char text[16] = "";
        GetItemValue(c.count, QVT_TEXT, text, sizeof text);
        LONG count = 0;
        // An empty field is told apart by its text, so it is not taken for a number.
        const bool number = *text && GetItemValue(c.count, QVT_LONG, &count);
        // The count matters only for a position with a block: there 0 or 1001 brings the message
        // and keeps the dialog open, while beside "no block" anything may stand.
        if (s.positions[i] > 0 && (!number || count < 1 || count > kMaxRepeat)) {
            DesignerMessage(m_hWnd, ids::sFehler, MB_OK | MB_ICONWARNING, ids::sWertBereich,
                            DesignerString(ids::sAnzahl).c_str(), 1, kMaxRepeat);
            return 1;
        }
        s.counts[i] = static_cast<int>(count);
    }
    // Printing runs to its end before OnOk returns.
    PrintSelection(doc_, s);
    return 0;
}

void RunTestPrint(HWND frame, const FormDoc& doc)
{
    TestPrintDialog dialog(frame, doc);
    if (dialog.Build()) dialog.Run();
}

}  // namespace qvx::designer
