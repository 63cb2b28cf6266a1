#pragma once
// The test print "Druckvorschau": the user picks one head block, up to
// three position blocks with a repeat count each and one foot block of the
// open form as the library stores them, and the print runtime prints that
// selection with filler contents: every user-defined field shows its id in
// braces followed by a filler that the field's width cuts off.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "FormDesigner/doc/form_doc.h"
#include "dlg/cdlg.h"

namespace qvx::designer {

struct BlockChoice {
    std::string name;
    int id = 0;
};
// The blocks of the form's base variant with that band type, in the
// library's order; nothing when the library, the form or the variant
// cannot be read.
std::optional<std::vector<BlockChoice>> ListBlocks(const std::string& library, const std::string& form, int bandType);

inline constexpr int kMaxRepeat = 1000;
// Block ids (0: none) and the position blocks' repeat counts.
struct TestPrintSelection {
    int head = 0;
    std::array<int, 3> positions{};
    std::array<int, 3> counts{1, 1, 1};
    int foot = 0;
};
// Prints the selection of the document's form through the runtime bound
// by name; a runtime that cannot be bound or a form that does not open
// prints nothing. The runtime asks a window of its own for the libraries,
// which answers with the document's.
void PrintSelection(const FormDoc& doc, const TestPrintSelection& selection);

// The text of a user-defined field in the test print.
std::string FillerText(int fieldId, int dataType);

// The library the test print lists: the global one in global mode.
std::string TestPrintLibrary(const FormDoc& doc);

class TestPrintDialog : public CDlg {
public:
    TestPrintDialog(HWND frame, const FormDoc& doc) : frame_(frame), doc_(doc) {}
    bool Build();
    int OnInitDialog() override;
    int OnOk() override;

private:
    void fill(WORD combo, int bandType);
    int chosenBlock(WORD combo);

    HWND frame_;
    const FormDoc& doc_;
};

// Command "Druckvorschau" of the frame.
void RunTestPrint(HWND frame, const FormDoc& doc);

}  // namespace qvx::designer
