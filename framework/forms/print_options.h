#pragma once
// Print options of a form: loaded from the settings store when the form is
// opened, shown in the print dialog before a job, saved after each change.
// Every form keeps its own values under "Formular\<form name>"; the
// shading colours and default fonts of all forms live under "Formular".
// The printer is kept by its name and page set-up (orientation, paper size
// and source): the portable part of a printer's set-up.
#include <string>
#include <vector>

#include "forms/form.h"

// Open flags of the print dialog (besides FORMOPEN_PRINTDIALOG and the
// preview bits): Word export allowed, no printing into a file.
enum : DWORD { FORMOPEN_WORDALLOWED = 0x40, FORMOPEN_NOPRINTFILE = 0x80 };

// Margins in millimetres (each pointer may be null). Setting keeps the
// right margin until the next load, which makes it 0.
BOOL FormOptionsGetRand(HFORM form, int* top, int* bottom, int* left, int* right);
BOOL FormOptionsSetRand(HFORM form, int top, int bottom, int left, int right);
BOOL FormOptionsSetScaleX(HFORM form, int value);
BOOL FormOptionsSetScaleY(HFORM form, int value);
// Font slot 0-4 as "face;size;weight;italic;underline" (size in tenths of a
// point); 0 for a bad slot or a text that does not parse.
BOOL FormOptionsGetFontStr(HFORM form, int slot, char* text, int size);
BOOL FormOptionsSetFontStr(HFORM form, int slot, const char* text);
// The printer as "name;driver;port;default|orientation;paper;source".
BOOL FormOptionsGetPrinterStr(HFORM form, char* text, int size);
BOOL FormOptionsSetPrinterStr(HFORM form, const char* text);

namespace qvx::forms {

// Settings key of a form's options.
std::string FormOptionsKey(const std::string& formName);
// The name the job's options are kept under: the options key given when
// the form was opened, else the form's name.
std::string FormOptionsName(HFORM form);

// Loads every option of the form except the variant; 0 when a stored text
// does not parse (the values read before stay).
BOOL OptionsLoadCommon(HFORM form, const std::string& formName);
// Variant choice stored for the form; what is not stored keeps the job's
// choice (FormSetVariant, else the form itself from the global library).
BOOL OptionsLoadVariant(HFORM form, const std::string& formName);
BOOL SaveFormOptions(HFORM form, const std::string& formName);

// An entry of the variant list: the form itself ("(Originalformular)",
// empty name) or one of its variants, from the global or the company
// library.
struct VariantChoice {
    std::string label;
    std::string name;
    bool global = true;
};
// The form itself and its variants in the global library, then the same
// for the company library when it holds the form.
std::vector<VariantChoice> FormVariantChoices(HFORM form, const std::string& formName);

// What the print dialog shows and changes. Print to file and the Word
// export exclude each other; a form that prints a franking imprint allows
// neither.
struct PrintDialogState {
    std::string caption;
    std::string printer;            // empty: the default printer
    int copies = 1;
    bool collate = false;
    bool preview = true;
    bool graphics = true;
    bool toFile = false;
    bool word = false;
    bool wordAllowed = false;
    bool fileAllowed = true;
    bool franking = false;
    bool secondBin = false;
    int bin = 0;
    int margins[3] = {0, 0, 0};     // top, bottom, left in mm
    int orientation = 1;
    int paperSize = 9;      // paper-size code (printer.h)
    int source = 0;         // paper source of the first page
    bool designer = false;  // the form designer can be started
    Rgb colors[4] = {};     // shading colours 1-4
    std::string fonts[5];   // font texts of the slots (see FontText)
    std::vector<VariantChoice> variants;
    int variant = -1;       // the chosen entry of variants
    // The page set-up was confirmed in the dialog: its printer and page
    // (printer, orientation, paper, source, margins) stay even after Cancel.
    bool pageSetupUsed = false;

    void setToFile(bool on);
    void setWord(bool on);
    bool fileEnabled() const { return fileAllowed && !franking && !word; }
    bool wordEnabled() const { return wordAllowed && !franking && !toFile; }
};

// The view of the print dialog; true after OK. Without a presenter no
// dialog is shown and the options stay as loaded.
class PrintDialogPresenter {
public:
    virtual ~PrintDialogPresenter() = default;
    virtual bool run(HFORM form, PrintDialogState& state) = 0;
};
void SetPrintDialogPresenter(PrintDialogPresenter* presenter);

PrintDialogState PrintDialogStateOf(HFORM form, DWORD openFlags);
// Takes the dialog's answers into the form (copies at least 1).
void ApplyPrintDialogState(HFORM form, const PrintDialogState& state);

// Shows the print dialog when the open flags ask for it and saves the
// answers; 1 when printing may go on, 0 after Cancel.
BOOL GetFormPrintOptions(HFORM form, const std::string& formName, DWORD openFlags);

// The form designer of the application folder ("formdesigner"), started on
// the job's form with an argument list: the company library when there is
// one, "-registry", "-u<user>", "-KTR" and the caller's designer text.
struct DesignerStart {
    std::string program;
    std::vector<std::string> arguments;
};
DesignerStart DesignerCommand(HFORM form);
// The designer can be started: a form name and the program are there.
bool DesignerAvailable(HFORM form, const std::string& formName);
// Leaves the form's name and the global library in the designer's settings
// and starts it; 0 and the message when it does not start.
BOOL StartFormDesigner(HFORM form, const std::string& formName);

// Font text "face;size;weight;italic;underline" of a form font and back;
// the height follows the printer's resolution.
std::string FontText(const FormFont& font);
// The font of slots without one of their own: Arial 8 pt.
constexpr const char* kDefaultFontText = "Arial;80;400;0;0";
// The font text of a slot for all forms (under "Formular"), else the default.
std::string DefaultFontText(HFORM form, int slot);
bool ParseFontText(HFORM form, const std::string& text, FormFont& font);

}  // namespace qvx::forms
