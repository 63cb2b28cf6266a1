#pragma once
// The online-banking payment type (number 5, "BTX"): transfers and debits
// go as a DTAUS order file to the outside online-banking program
// (online_program.h), which transmits them and leaves a copy of the file
// with its result markers; statements come back as MT940 (mt940.h).
//
// Per house bank the row of $ZBTX keeps the account's online settings and
// the next order number. PINs and TANs are never stored: the online session
// asks the account holder for them (access_data.h) and keeps them in memory
// until the program has ended.
#include <deque>
#include <memory>
#include <string>

#include "KtZvk/dtaus.h"
#include "KtZvk/mt940.h"
#include "KtZvk/online_program.h"
#include "KtZvk/payment_types.h"

namespace ktzvk {

inline constexpr int kZArtBTX = 5;
// A payment the online-banking program refused.
inline constexpr int kStatusOnlineAbgelehnt = -8;

// The online session of one program run: answers the program's requests
// (online_program.h) for the house bank's account.
class COnlineSitzung {
public:
    COnlineSitzung(HWND window, LONG houseBank) : window_(window), hausbank_(houseBank) {}
    std::string Antwort(const std::string& request);

private:
    std::string Zugang(const std::string& job, const std::string& bankCode, const std::string& account);
    std::string StartDatum(const std::string& lastImport);

    HWND window_;
    LONG hausbank_;
    std::string pin1_, pin2_;
    std::deque<LONG> tans_;  // typed for this session, not yet handed out
};

// Runs the online-banking program for the job with the order file of the
// folder, serving it with an online session; its exit code, or
// OnlineAuftrag's kNichtGestartet (then said) or kAbgebrochen.
int RunZKAJob(HWND window, LONG houseBank, const std::string& job, const OnlineAuftrag& auftrag,
              const std::string& name);

// The reconciliation of the online-banking type: the statement query runs
// the program with an online session.
class CBtxAbgl : public CDBTXAbgl {
protected:
    int Abfragen(const OnlineAuftrag& auftrag) override;
};

class CDBTX : public CZahlungsart {
public:
    int HatHBInfo() override { return 1; }
    // A bank code is needed, reduced to its digits. Which banks the online
    // program serves is the program's own business.
    int DarfHBAnlegen(HWND window, std::string* bankCode) override;
    int Nummer() const override { return kZArtBTX; }
    std::string Bezeichnung() const override { return "BTX"; }
    int KannZA() const override { return 1; }
    int KannZE() const override { return 1; }
    int KannAbgl() const override { return 1; }
    CAbgleich* Abgl() override;
    int RemoveData(HWND window, LONG houseBank) override;
    // The account's online settings; 1 when confirmed (stored by SaveHBInfo).
    int HBInfo(HWND window, LONG houseBank) override;
    int SaveHBInfo(LONG houseBank) override;

    struct Einstellungen {
        std::string btxKonto, filiale, unterschrift1, unterschrift2, bereich;
        bool zweiPins = false;
        LONG auftragNr = 1;
        std::string blz, konto;  // the bank details they were made for
    };

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
    std::unique_ptr<CZahlung> NeuerZE() override;

private:
    std::unique_ptr<CBtxAbgl> abgl_;
    LONG geladen_ = 0;  // the house bank of einstellungen_, 0 none
    Einstellungen einstellungen_;
};

// The online run: the order file in a private folder, the program run with
// an online session, and the result read back from the program's copy.
class CDBTXZEinAus : public CDTAZahlung {
public:
    CDBTXZEinAus(CZahlungsart* type, bool lastschrift);
    int CanCheck() override { return 1; }
    int GetZArtIndex() override { return kZArtBTX - 1; }
    int GetZArtNummer() override { return kZArtBTX; }
    int GetVZZeilen() override { return 2; }
    int InitExec() override;
    int EndExec() override;
    // Reads the result marker of the header; 0 only when every order was
    // transmitted without fault.
    int NeedCheck() override;
    // Marks each payment executed (with its TAN) or refused (-8) by its
    // record's marker; a result without fault keeps every payment executed.
    int CheckAllZahlung() override;

private:
    // Appends the program's own log of the run to the run log.
    void ProgrammLogUebernehmen();

    std::unique_ptr<OnlineAuftrag> auftrag_;
    std::string ergebnis_;  // the program's copy of the order file
    bool alleFehlerhaft_ = true, alleKorrekt_ = false;
    int ergebnisCode_ = 0;
};

}  // namespace ktzvk
