// The protocol viewer.
#include "ZahlungDialog/protocol_viewer.h"

#include <sstream>

#include "KtUtils/module_instance.h"
#include "ZahlungDialog/module_instance.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "host/protokoll.h"
#include "ids/ZahlungDialog.h"
#include "utils/files.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;

namespace {

// kSchliessen is also the dialog's end code, which ZeigeProtokoll returns, so it must differ from
// 0, the value for failure.
constexpr WORD kSchliessen = 1, kSpeichern = 6803, kDrucken = 6804;
constexpr UINT kZeilenSatz = 5030;
constexpr int kKopf = 1, kZeile = 2, kFuss = 3, kSysTitel = 8;
// A printed line holds at most this many bytes; a longer one goes on in
// the next.
constexpr std::size_t kZeilenLaenge = 255;

// The length of the longest start of the text within the limit that ends
// before a UTF-8 continuation byte.
std::size_t teilLaenge(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    // The text is longer than the limit here, so text[n] exists. With limit 255 and a two-byte
    // character at positions 254 and 255, n steps back to 254 and the character starts the next
    // piece.
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    // If n has fallen to 0, the full limit is taken: a piece of length 0 would not shorten the
    // line, and the print loop would not end.
    return n ? n : limit;
}

// Holds the protocol in two forms: the file at path_ is what gets copied, text_ is what gets
// printed.
class ProtocolDialog : public CDlg {
public:
    ProtocolDialog(HWND window, const std::string& path, const std::string& text)
        : window_(window), path_(path), text_(text)
    {
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case kSchliessen: End(kSchliessen); return 1;
        case kSpeichern: speichern(); return 1;
        case kDrucken: ProtokollTextDrucken(window_, text_, Text(d::sProtokoll)); return 1;
        default: return 0;
        }
    }

private:
    // A copy of the protocol in a file the user names; an existing file is
    // replaced only when the user agrees.
    void speichern()
    {
        // The name enters as the proposed pattern and holds the chosen file afterwards.
        std::string name = Text(d::sProtokollMuster);
        if (!DlgOpenFile(m_hWnd, Text(d::sProtokollSpeichern).c_str(), Text(d::sProtokollFilter).c_str(), name,
                         DOF_SAVE))
            return;
        if (FileExist(name.c_str()) && Message(window_, ktutils::kYesNoBox, Text(d::sDateiExistiert)) != IDYES) return;
        if (CopyFileEx(path_.c_str(), name.c_str()) < 0)
            Message(window_, ktutils::kInfoBox, Formatted(d::sProtokollNichtGespeichert, name.c_str()));
    }

    HWND window_;
    std::string path_, text_;
};

}  // namespace

LONG ZeigeProtokoll(HWND window, const std::string& text, const std::string& title, const std::string& status,
                    ProtokollKnoepfe knoepfe)
{
    CProtokoll protokoll;
    if (!protokoll.Open(window, "LOG", 1) || !protokoll.Write(text.c_str())) return 0;
    // The file is closed before the dialog displays and copies it by its name; the protokoll
    // object itself lives on until Run is over.
    protokoll.Close();
    ProtocolDialog dialog(window, protokoll.FileName(), text);
    if (!dialog.Open(window, Instance(), "ProtoDlg")) return 0;
    HWND h = dialog.GetSafeHwnd();
    DlgItemSetFormat(h, d::itProtoText, ("$F[" + protokoll.FileName() + "]").c_str());
    // With both flags set, the save button goes and the close button stays.
    if (knoepfe.ohneSpeichern)
        DlgToolbarDeleteItem(h, kSpeichern);
    else if (knoepfe.ohneSchliessen)
        DlgToolbarDeleteItem(h, kSchliessen);
    dialog.SetItemValue(d::itProtoStatus, QVT_TEXT, status.c_str());
    DlgSetCaption(h, title.c_str());
    const int code = dialog.Run();
    dialog.Close();
    return code;
}

bool ProtokollTextDrucken(HWND window, const std::string& text, const std::string& title)
{
    qvx::RecordPtr zeile(CreateRecord(window, Instance(), kZeilenSatz));
    if (!zeile) return false;
    HFORM form = FormInit(window, title.c_str());
    if (!form) return false;
    if (!FormOpen(form, "ZahlungDialog", "Protokollansicht", ktutils::kFormOptions)) {
        FormExit(form);
        return false;
    }
    FormSetRecord(form, SETFIRSTHEADER, kKopf, nullptr);
    FormSetRecord(form, SETHEADER, kKopf, nullptr);
    FormSetRecord(form, SETBLOCK, kZeile, zeile.get());
    FormSetRecord(form, SETFOOTER, kFuss, nullptr);
    FormSetRecord(form, SETLASTFOOTER, kFuss, nullptr);
    FormSetSysFieldStr(form, kSysTitel, title.c_str());
    FormPrintHeader(form);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed only, so the carriage return of a Windows line end is
        // removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The body runs at least once, so an empty line still prints a block. A line of 600
        // single-byte characters gives blocks of 255, 255 and 90.
        do {
            const std::size_t n = teilLaenge(line, kZeilenLaenge);
            SetFieldValue(zeile.get(), d::ProtoZeile, line.substr(0, n).c_str());
            FormPrintBlock(form, kZeile);
            line.erase(0, n);
        } while (!line.empty());
    }
    // Each step runs only when the one before it succeeded; FormExit follows in either case.
    const bool printed = FormPrintFooter(form) && FormClose(form) && FormPrint(form);
    FormExit(form);
    return printed;
}

}  // namespace zvkdlg
