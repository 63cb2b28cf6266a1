// The home-banking payment type, its five programs and their DTAUS runs.
#include "KtZvk/homebanking_types.h"

#include "KtMain1/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/online_program.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Keeps per house bank which home-banking program takes the payments and which delivers the
// statements, and runs payments and debits as DTAUS files. HBInfo edits a copy of the settings in
// a two-page wizard, and SaveHBInfo later writes what was confirmed to the $ZOnline row.
// GetOnlineZahlungsart reads that row and makes a CHomebankingArt, which creates the runs and owns
// the statement reader. A run opens its file in InitExec and completes or discards it in EndExec.
// Rows hold program numbers from 1, while OnlineInfo and the wizard use indexes from 0.
struct ProgrammNamen {
    const char* kurz;        // the type's name
    const char* lauf;        // in the run names
    const char* auftrag;     // in the order names
};

ProgrammNamen Namen(HbProgramm p)
{
    switch (p) {
    case HbProgramm::StarMoney: return {"StarMoney", "StarMoney", "StarMoney"};
    case HbProgramm::ZVLight: return {"ZV-Light", "ZV-Light", "ZV-Light"};
    case HbProgramm::Buhl: return {"Buhl", "WiSo-HomeBanking", "WiSo-HomeBanking"};
    case HbProgramm::StarMoneySE: return {"StarMoneySE", "StarMoney SE", "StarMoney SE"};
    case HbProgramm::SFirm: return {"SFIRM", "SFIRM", "SFIRM"};
    }
    return {"", "", ""};
}

// Program numbers 1 to 5 as stored, indexes 0 to 4 in the wizard; any other
// number reads as the first program.
int IndexVon(LONG number) { return number >= 1 && number <= 5 ? static_cast<int>(number) - 1 : 0; }
// Undoes IndexVon for valid indexes: index 4 is stored as 5 and read back as 4. A row with the
// number 9 shows as index 0 and becomes 1 on the next save.
LONG NummerVon(int index) { return index >= 0 && index <= 4 ? index + 1 : 1; }

// The position in both arrays is the program index: build looks up the button by it and chosen
// returns it. The order must therefore stay that of HbProgramm.
constexpr WORD kZahlungKnoepfe[] = {z::itOnlZart1, z::itOnlZart2, z::itOnlZart3, z::itOnlZart4, z::itOnlZart5};
constexpr WORD kAuszugKnoepfe[] = {z::itOnlAbgl1, z::itOnlAbgl2, z::itOnlAbgl3, z::itOnlAbgl4, z::itOnlAbgl5};
// The page numbers follow the order of the AddPage calls in build.
constexpr int kZahlungSeite = 0, kAuszugSeite = 1;
constexpr char kDtaFilter[] = "DTA-Datei (DTA*.*)|DTA*.*|Text-Datei (*.txt)|*.txt|Alle Dateien (*.*)|*.*|";

// Works on the OnlineInfo of the caller, which must outlive the wizard. Only OnOk writes to it, so
// a cancelled wizard leaves it as it was.
class OnlineWizard : public CMultiDlg {
public:
    OnlineWizard(HWND window, OnlineInfo& info) : window_(window), info_(info) {}

    // Must succeed before Run. The program indexes go unchecked into the button arrays, so they
    // must be 0 to 4; IndexVon, chosen and the defaults of OnlineInfo keep to that.
    bool build()
    {
        if (!Open(window_, Instance(), Text(z::sOnlineTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        if (!AddPage(Instance(), "OnlineWiz1") || !AddPage(Instance(), "OnlineWiz2")) return false;
        const LONG on = 1;
        SetItemValue(kZahlungKnoepfe[info_.exportProgramm], QVT_LONG, &on, kZahlungSeite);
        SetItemValue(kAuszugKnoepfe[info_.importProgramm], QVT_LONG, &on, kAuszugSeite);
        SetItemValue(z::itOnlExPfad, QVT_TEXT, info_.exPfad.c_str(), kZahlungSeite);
        SetItemValue(z::itOnlImPfad, QVT_TEXT, info_.imPfad.c_str(), kAuszugSeite);
        buttons(kZahlungSeite);
        return true;
    }

    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        buttons(p->nPage);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == z::itOnlExDurchsuchen) return choose(z::itOnlExPfad, kZahlungSeite, "Export-Datei");
        if (p->nItemID == z::itOnlImDurchsuchen) return choose(z::itOnlImPfad, kAuszugSeite, "Import-Datei");
        return 0;
    }

    int OnOk() override
    {
        info_.exportProgramm = chosen(kZahlungKnoepfe, kZahlungSeite);
        info_.importProgramm = chosen(kAuszugKnoepfe, kAuszugSeite);
        info_.exPfad = text(z::itOnlExPfad, kZahlungSeite);
        info_.imPfad = text(z::itOnlImPfad, kAuszugSeite);
        return 0;
    }

private:
    // Next is enabled only on the payment page and OK only on the statement page, so the user
    // reaches the end by way of both.
    void buttons(int page)
    {
        EnableNext(page == kZahlungSeite);
        EnableOk(page == kAuszugSeite);
    }
    // The path in the field is the dialog's starting value and receives the choice; on cancel the
    // field keeps its text. The click counts as handled either way, hence 1.
    int choose(WORD item, int page, const char* title)
    {
        std::string path = text(item, page);
        if (DlgOpenFile(GetSafeHwnd(), title, kDtaFilter, path, 0)) SetItemValue(item, QVT_TEXT, path.c_str(), page);
        return 1;
    }
    // The index of the first button that is on, or 0, the first program, when none is.
    int chosen(const WORD (&knoepfe)[5], int page)
    {
        for (int i = 0; i < 5; ++i) {
            LONG on = 0;
            GetItemValue(knoepfe[i], QVT_LONG, &on, page);
            if (on) return i;
        }
        return 0;
    }
    std::string text(WORD item, int page)
    {
        char buffer[256] = "";
        GetItemValue(item, QVT_TEXT, buffer, page, sizeof buffer);
        return buffer;
    }

    HWND window_;
    OnlineInfo& info_;
};

}  // namespace

// Info must not be null. It is reset first, so a table that does not open gives the same defaults
// as a missing row: index 0 twice and no paths.
bool LeseOnlineInfo(HWND window, LONG houseBank, OnlineInfo* info)
{
    *info = {};
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZOnline", ktutils::kOpenRead));
    if (!row) return false;
    qvx::SetLongField(row.get(), z::ZOhbNummer, houseBank);
    if (!dbFind(row.get(), z::ZOhbNummer)) return false;
    info->exportProgramm = IndexVon(qvx::LongField(row.get(), z::ZOZart));
    info->importProgramm = IndexVon(qvx::LongField(row.get(), z::ZOAbglZart));
    info->exPfad = qvx::TextField(row.get(), z::ZOExPfad);
    info->imPfad = qvx::TextField(row.get(), z::ZOImPfad);
    return true;
}

int COnline::RemoveData(HWND window, LONG houseBank) { return HBDatenLoeschen(window, houseBank, sql::kOnlineLoeschen); }

int COnline::HBInfo(HWND window, LONG houseBank)
{
    constexpr DWORD kOnlineRecht = 2048;
    window_ = window;
    hausbank_ = houseBank;
    if (!HasModuleRight(window, 0, kOnlineRecht)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sKeinRechtOnline);
        return 0;
    }
    // The row is read on the first call only; later calls start from what was confirmed last,
    // which may not be saved yet.
    if (!geladen_) {
        LeseOnlineInfo(window, houseBank, &info_);
        geladen_ = true;
    }
    // The wizard gets a copy, so info_ changes only when Run ends with 1.
    OnlineInfo edited = info_;
    OnlineWizard wizard(window, edited);
    if (!wizard.build() || wizard.Run() != 1) return 0;
    info_ = edited;
    return 1;
}

// Needs an earlier HBInfo on the same object, which sets window_; without it nothing is saved.
int COnline::SaveHBInfo(LONG houseBank)
{
    hausbank_ = houseBank;
    if (!window_ || !ktmain1::MayEditMasterData(window_)) return 0;
    qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$ZOnline", ktutils::kOpenReadWrite));
    if (!row) return 0;
    qvx::SetLongField(row.get(), z::ZOhbNummer, houseBank);
    // The search comes before the fields are set because a found row fills the record and would
    // overwrite them. Its result also decides between update and insert.
    const bool exists = dbFind(row.get(), z::ZOhbNummer);
    qvx::SetLongField(row.get(), z::ZOZart, NummerVon(info_.exportProgramm));
    qvx::SetLongField(row.get(), z::ZOAbglZart, NummerVon(info_.importProgramm));
    SetFieldValue(row.get(), z::ZOExPfad, info_.exPfad.c_str());
    SetFieldValue(row.get(), z::ZOImPfad, info_.imPfad.c_str());
    return (exists ? dbUpdate(row.get(), z::ZOhbNummer) : dbStore(row.get(), z::ZOhbNummer)) ? 1 : 0;
}

std::string CHomebankingArt::Bezeichnung() const { return Namen(programm_).kurz; }

// Made on the first call and handed out again on later ones. The type keeps ownership, so the
// pointer is valid only as long as the type lives.
CAbgleich* CHomebankingArt::Abgl()
{
    if (!abgl_) abgl_ = std::make_unique<CImportAbgl>(programm_);
    return abgl_.get();
}

std::unique_ptr<CZahlung> CHomebankingArt::NeuerZA()
{
    return std::make_unique<CHomebankingZahlung>(this, programm_, false);
}

std::unique_ptr<CZahlung> CHomebankingArt::NeuerZE()
{
    return std::make_unique<CHomebankingZahlung>(this, programm_, true);
}

CHomebankingZahlung::CHomebankingZahlung(CZahlungsart* type, HbProgramm program, bool lastschrift)
    : CDTAZahlung(type, lastschrift), programm_(program)
{
    // For Buhl and a debit this gives "Online (WiSo-HomeBanking/Lastschrift)", although the type
    // itself is called "Buhl".
    SetRunName(std::string("Online (") + Namen(program).lauf + (lastschrift ? "/Lastschrift)" : "/Überweisung)"));
}

std::string CHomebankingZahlung::AuftragName() const
{
    return std::string("Auftrag an ") + Namen(programm_).auftrag + (lastschrift_ ? ", Lastschriftliste" : ", Zahlliste");
}

int CHomebankingZahlung::InitExec()
{
    if (!DarfOnlineZahlen(window_)) return 0;
    OnlineInfo info;
    // The result may be ignored: without a row the path is empty and the dialog merely has no
    // suggestion. The path chosen there holds for this run and is not written back to the
    // settings.
    LeseOnlineInfo(window_, hausbank_, &info);
    std::string path = info.exPfad;
    if (!DlgOpenFile(window_, AuftragName().c_str(), kDtaFilter, path, DOF_SAVE)) return 0;
    dateiName_ = path;
    return DateiBeginnen();
}

int CHomebankingZahlung::EndExec()
{
    // The file goes to the home-banking program; no disk number, no cover sheet.
    if (!datei_.Offen()) return 0;
    // DTAEnd is called only when records were written. If it fails, the file is discarded rather
    // than left incomplete.
    if (saetze_ > 0 && !DTAEnd()) {
        datei_.Verwerfen();
        return 0;
    }
    return DateiFertig(false);
}

std::unique_ptr<CZahlungsart> GetOnlineZahlungsart(HWND window, LONG houseBank)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZOnline", ktutils::kOpenRead));
    LONG kind = 0;
    if (row) {
        qvx::SetLongField(row.get(), z::ZOhbNummer, houseBank);
        // Only the program for statements is read here, so the names of the payment runs follow it
        // too, not ZOZart.
        if (dbFind(row.get(), z::ZOhbNummer)) kind = qvx::LongField(row.get(), z::ZOAbglZart);
    }
    // Unlike IndexVon, an unknown number does not fall back to the first program. Kind is also 0
    // when the table or the row is missing.
    if (kind < 1 || kind > 5) return std::make_unique<CZahlungsart>();
    return std::make_unique<CHomebankingArt>(static_cast<HbProgramm>(kind));
}

std::unique_ptr<CZahlungsart> ZahlungsartDerHausbank(HWND window, int number, LONG houseBank)
{
    // Without a house bank there is no row to look up, so number 6 then goes to GetZahlungsart
    // like the others.
    if (number == kZArtOnline && houseBank >= 1) return GetOnlineZahlungsart(window, houseBank);
    return GetZahlungsart(number);
}

}  // namespace ktzvk
