#pragma once
// The property sheets of form objects: "Bildeigenschaften",
// "Linieneigenschaften", "Rechteckeigenschaften" and the text sheet
// ("Texteigenschaften", "Feldeigenschaften", "Memofeldeigenschaften"),
// run through the dialog engine. The sheet edits a copy of the element's
// record; each page fills its controls from the copy when it is first
// shown and writes them back when it is left or the sheet is confirmed.
// Only OK hands the copy to the element, so Cancel leaves it untouched.
#include <cstddef>
#include <optional>

#include "FormDesigner/doc/band_editor.h"
#include "FormDesigner/doc/object_props.h"
#include "dlg/cdlg.h"

namespace qvx::designer {

struct SheetOptions {
    HWND owner = nullptr;
    bool alMode = false;   // the field-format page "Zusatzinfo"
    bool showEsc = false;  // the setting "ShowESC": the ESC flag of texts
};

class ObjectPropertySheet : public CMultiDlg {
public:
    ObjectPropertySheet(const FormElement& element, SheetLayout layout, const SheetOptions& options);

    // Opens the sheet with its pages; false when a resource is missing.
    bool Build();
    // The confirmed copy, or nothing after Cancel.
    const std::optional<FormElement>& result() const { return result_; }

    int OnInitDialog() override;
    int OnSelPage(tagDLGEVENTPARAMS* params) override;
    int OnClick(tagDLGEVENTPARAMS* params) override;
    int OnOk() override;

private:
    int indexOf(PropPage page) const;
    HWND pageWindow(PropPage page);
    void init(int page);
    bool store(int page);

    void initPosition(HWND w);
    bool storePosition(HWND w, PropPage page);
    void initPicture(HWND w);
    void refreshPicture(HWND w);
    void storePicture(HWND w);
    void initLineSettings(HWND w, bool rect);
    void storeLineSettings(HWND w, bool rect);
    void chooseColor(WORD button);
    void initText1(HWND w);
    bool storeText1(HWND w);
    void initText2(HWND w);
    void storeText2(HWND w);
    void barcodeChosen(HWND w);
    void initText3(HWND w);
    void refreshFont(HWND w);
    void storeText3(HWND w);
    void chooseFont();
    void initText4(HWND w);
    bool storeText4(HWND w);
    bool readNumber(HWND w, WORD item, WORD label, ValueRange range, int& value);

    FormElement copy_;
    SheetLayout layout_;
    SheetOptions options_;
    std::vector<bool> shown_;
    int pendingHeight_ = -1;  // a height for "Allgemein" before it was shown
    bool refusing_ = false;   // going back to a page whose values were refused
    std::optional<FormElement> result_;
};

// Runs the element's sheet; the confirmed copy, or nothing (Cancel, or an
// object without a sheet).
std::optional<FormElement> RunObjectSheet(const FormElement& element, const SheetOptions& options);

// The band view's command "Eigenschaften" on an element: runs its sheet
// and, when OK changed the record, puts it into the band as one undo step
// "Ändern der Objekteigenschaften". True when the element changed.
bool EditObjectProperties(BandEditor& editor, std::size_t index, const SheetOptions& options);

}  // namespace qvx::designer
