#pragma once
// The home-banking payment type (number 6, "Online"): payments and debits
// go to a home-banking program installed beside this system as a DTAUS file
// the user imports there, and statements come back from the program's
// export (homebanking_import.h). Per house bank the row of $ZOnline keeps
// the program for payments and for statements and the two file paths; the
// program for statements chooses the program-specific type.
#include <memory>
#include <string>

#include "KtZvk/dtaus.h"
#include "KtZvk/homebanking_import.h"
#include "KtZvk/payment_types.h"

namespace ktzvk {

inline constexpr int kZArtOnline = 6;

// The home-banking settings of a house bank: program indexes 0 to 4 (the
// programs in their order, StarMoney first) and the file paths.
struct OnlineInfo {
    int exportProgramm = 0, importProgramm = 0;
    std::string exPfad, imPfad;
};
// The house bank's settings; false when it has no row (info then empty).
bool LeseOnlineInfo(HWND window, LONG houseBank, OnlineInfo* info);

class COnline : public CZahlungsart {
public:
    int HatHBInfo() override { return 1; }
    int Nummer() const override { return kZArtOnline; }
    std::string Bezeichnung() const override { return "Online"; }
    int KannZA() const override { return 1; }
    int KannZE() const override { return 1; }
    int KannAbgl() const override { return 1; }
    int RemoveData(HWND window, LONG houseBank) override;
    // The set-up wizard: the program and the file for payments, then for
    // statements; 1 when it ended with OK.
    int HBInfo(HWND window, LONG houseBank) override;
    int SaveHBInfo(LONG houseBank) override;
    const OnlineInfo& Info() const { return info_; }

private:
    bool geladen_ = false;
    OnlineInfo info_;
};

// The type of one home-banking program.
class CHomebankingArt : public COnline {
public:
    explicit CHomebankingArt(HbProgramm program) : programm_(program) {}
    HbProgramm Programm() const { return programm_; }
    std::string Bezeichnung() const override;
    CAbgleich* Abgl() override;

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
    std::unique_ptr<CZahlung> NeuerZE() override;

private:
    HbProgramm programm_;
    std::unique_ptr<CImportAbgl> abgl_;
};

// The run of a home-banking program: the DTAUS file of its payments or
// debits, written where the user chooses.
class CHomebankingZahlung : public CDTAZahlung {
public:
    CHomebankingZahlung(CZahlungsart* type, HbProgramm program, bool lastschrift);
    // "Auftrag an StarMoney, Zahlliste", the title of the file choice.
    std::string AuftragName() const;
    int GetZArtIndex() override { return kZArtOnline - 1; }
    int GetZArtNummer() override { return kZArtOnline; }
    int InitExec() override;
    int EndExec() override;

private:
    HbProgramm programm_;
};

// The program-specific type of the house bank by its program for
// statements; a plain payment type without a row or with another program.
std::unique_ptr<CZahlungsart> GetOnlineZahlungsart(HWND window, LONG houseBank);

// The payment type of the number as the house bank uses it: for the
// home-banking type the one of the house bank's program
// (GetOnlineZahlungsart), for every other number GetZahlungsart's.
std::unique_ptr<CZahlungsart> ZahlungsartDerHausbank(HWND window, int number, LONG houseBank);

}  // namespace ktzvk
