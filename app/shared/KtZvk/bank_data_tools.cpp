// The reorganisation of the house banks' dependent data and the bank-data
// update through the online-banking program.
#include "KtZvk/bank_data_tools.h"

#include <string>

#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/online_program.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "host/text_services.h"
#include "ids/KtZvk.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace {

namespace z = ids::KtZvk;

constexpr DWORD kRechtBankdaten = 128;
constexpr char kProfil[] = "Profile";
constexpr char kLetztesUpdate[] = "BTX_UpdDatum";

// A text of the settings under "Profile", or the default when it is not set.
std::string Einstellung(HWND window, const char* name, const char* vorgabe)
{
    char text[REGISTRY_TEXT_SIZE] = "";
    if (RegistryGetValue(window, kProfil, name, text, QVT_TEXT, 0, sizeof text) && *text) return text;
    return vorgabe;
}

bool Reorganisieren(HWND window)
{
    // The tables are made on first use; a company that never had them gets
    // them empty.
    for (const char* table : {"$ZBTX", "$ZScheck"})
        if (!qvx::RecordPtr(dbCreateOpenRecord(window, Instance(), table, ktutils::kOpenRead))) return false;
    if (!dbBeginTrans(window)) return false;
    if (dbCommandSQL(window, sql::kReorgBtxOhneHausbank) && dbCommandSQL(window, sql::kReorgScheckOhneHausbank) &&
        dbCommandSQL(window, sql::kReorgBtxBankdaten))
        return dbEndTrans(window) != 0;
    dbAbortTrans(window);
    return false;
}

// The dialog that names the last update and asks whether to run one now.
class UpdateDlg : public CDlg {
public:
    explicit UpdateDlg(std::string letztes) : letztes_(std::move(letztes)) {}
    int OnInitDialog() override
    {
        const std::string text = letztes_.empty() ? Text(z::sBtxKeinUpdate)
                                                  : Text(z::sBtxUpdateAm) + letztes_ + Text(z::sBtxUpdateDurchgefuehrt);
        SetItemValue(z::itBtxUpdLetztes, QVT_TEXT, text.c_str());
        return 0;
    }

private:
    std::string letztes_;
};

// The protocol file's name: a plain name inside the program's folder, so a
// setting cannot point the reading elsewhere.
std::string ProtokollName(HWND window)
{
    const std::string name = Einstellung(window, "BTX_UpdPot", "BLZ.TXT");
    return name.find('/') == std::string::npos && name != "." && name != ".." ? name : "BLZ.TXT";
}

}  // namespace

LONG ReorgBankdaten(HWND window)
{
    if (DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, window, z::sReorgFrage) != IDYES) return 1;
    MouseWait();
    const bool ok = Reorganisieren(window);
    MouseNormal();
    if (ok)
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sReorgErfolgreich);
    else
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, window, z::sReorgFehler, dbErrorMessage(window).c_str());
    return 1;
}

LONG BankdatenAktualisieren(HWND window)
{
    if (!HasModuleRight(window, 0, kRechtBankdaten)) return 1;
    UpdateDlg dialog(Einstellung(window, kLetztesUpdate, ""));
    if (!dialog.Open(window, Instance(), "BTXUpd") || dialog.Run() != IDOK) return 1;

    // The update job with the bank-data page; the program writes its
    // protocol into the file named after the job, in its private folder.
    const std::string job = "TLF,*" + Einstellung(window, "BTX_STR_Seite", "272502000") + "#";
    const std::string protokoll = ProtokollName(window);
    OnlineAuftrag auftrag;
    const int code = auftrag.Ausfuehren(window, job, protokoll, [](const std::string& line) {
        return line.rfind("STATUS", 0) == 0 ? std::string("OK") : std::string("FEHLER");
    });
    if (code == OnlineAuftrag::kNichtGestartet)
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, window, z::sBtxUpdateFehler, code);
    TextViewFile(window, auftrag.Datei(protokoll).c_str(), Text(z::sBtxUpdateProtokoll).c_str(), 0);

    tagKDATE heute{};
    GetCurDate(&heute);
    char text[DATE_TEXT_SIZE] = "";
    DateToStr(&heute, text);
    RegistrySetValue(window, kProfil, kLetztesUpdate, text, QVT_TEXT, 0);
    return 1;
}

}  // namespace ktzvk
