#pragma once
// Payment types: what a house bank can pay with. A payment type owns its
// outgoing and incoming run (created on first request and kept until the
// type is destroyed) and keeps settings per house bank that the house-bank
// maintenance shows (HBInfo), stores (SaveHBInfo) and removes (RemoveData).
// The base type has no settings and its runs execute nothing.
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace ktzvk {

class CAbgleich;
class CZahlung;

// Payment-type numbers of the cheque types.
inline constexpr int kZArtScheckD = 2;
inline constexpr int kZArtScheckA = 10;
inline constexpr int kZArtScheckCH = 22;

class CZahlungsart {
public:
    CZahlungsart();
    virtual ~CZahlungsart();
    CZahlungsart(const CZahlungsart&) = delete;
    CZahlungsart& operator=(const CZahlungsart&) = delete;

    virtual int Init(const std::string& name, LONG houseBank);
    virtual int HatHBInfo() { return 0; }
    // Whether a house bank with the bank code may agree the type (a refusal
    // is shown); the code may be reduced to what the type reads of it.
    virtual int DarfHBAnlegen(HWND, std::string*) { return 1; }
    virtual const std::string& GetName() const { return name_; }
    // The type number (0 for the base) and its name text.
    virtual int Nummer() const { return 0; }
    virtual std::string Bezeichnung() const { return {}; }
    // What the type can do: pay out, collect, reconcile statements.
    virtual int KannZA() const { return 0; }
    virtual int KannZE() const { return 0; }
    virtual int KannAbgl() const { return 0; }
    // The capability bits: 1 pay out, 2 collect, 4 reconcile.
    int GetZTyp() const { return KannZA() | KannZE() << 1 | KannAbgl() << 2; }
    // The outgoing and the incoming run, created on the first call.
    virtual CZahlung* ZA();
    virtual CZahlung* ZE();
    // The statement reconciliation, created on the first call.
    virtual CAbgleich* Abgl();
    virtual int RemoveData(HWND, LONG) { return 1; }
    virtual int HBInfo(HWND, LONG) { return 0; }
    virtual int SaveHBInfo(LONG) { return 0; }

protected:
    // Remembers window and house bank and, with the right to edit master
    // data, runs the query that removes the house bank's settings of the
    // type (its one parameter the house bank); 1 done, 0 without window or
    // right.
    int HBDatenLoeschen(HWND window, LONG houseBank, const char* query);
    // The runs of the type; the base type's are plain runs.
    virtual std::unique_ptr<CZahlung> NeuerZA();
    virtual std::unique_ptr<CZahlung> NeuerZE();

    HWND window_ = nullptr;
    LONG hausbank_ = -1;
    std::string name_;

private:
    std::unique_ptr<CZahlung> za_, ze_;
    std::unique_ptr<CAbgleich> abgl_;
};

// A payment type whose runs are made by the functions given (null: the
// type cannot run in that direction).
class CRunArt : public CZahlungsart {
public:
    using Fabrik = std::unique_ptr<CZahlung> (*)(CZahlungsart*);
    CRunArt(int number, std::string name, Fabrik outgoing, Fabrik incoming);
    int Nummer() const override { return nummer_; }
    std::string Bezeichnung() const override { return bezeichnung_; }
    int KannZA() const override { return za_ ? 1 : 0; }
    int KannZE() const override { return ze_ ? 1 : 0; }

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
    std::unique_ptr<CZahlung> NeuerZE() override;

private:
    int nummer_;
    std::string bezeichnung_;
    Fabrik za_, ze_;
};

// The run of class Run for the type, paying out or collecting.
template <typename Run, bool lastschrift>
std::unique_ptr<CZahlung> MacheLauf(CZahlungsart* type)
{
    return std::make_unique<Run>(type, lastschrift);
}

// 1 when the type collects money in the company's country: Germany 3 and
// 5, Austria 11, Switzerland none; another country is logged and gives 0.
int IsLastZahlung(HWND window, int type);

// 1 when the type writes a data-carrier file in the company's country:
// Germany 4, 5 and 6, Austria 12 and 13, Switzerland none; another country
// is logged and gives 0.
int IsDTAZahlung(HWND window, int type);

// The type that reads the house bank's statements by itself (BTX 5, online
// 6, VESR 19; the highest agreed one), 0 when it agreed none. A missing
// house bank is told to the user and gives 0.
int SelectAbglZArt(HWND window, LONG houseBank);

// One entry of a payment-type list: the type and the id of its text.
struct ZArtEintrag {
    int type;
    UINT text;
};
// The agreed types of a list, in the country's order, for paying
// (direction 2) or collecting (any other); BTX only when btx is on.
std::vector<ZArtEintrag> ZArtListe(LONG country, int direction, DWORD agreed, bool btx);
// Every type the country offers a house bank, in the order of the house
// bank's list (BTX only when btx is on).
std::vector<ZArtEintrag> ZArtenDesLandes(LONG country, bool btx);
// Fills the house bank's list of payment types with every type of the
// country (41 Switzerland, 43 Austria, any other the German set), each line
// its state character (2 agreed in the mask, 1 not), a tab and its text,
// the item data the type number; 1.
LONG FillComboHB(HWND window, HWND dialog, WORD control, DWORD mask, LONG country);
// Fills the list control with the types the house bank agreed (its own
// set, else the country's defaults; none for a missing house bank), the
// item data the type number; 1.
int FillComboZArt(HWND window, HWND dialog, WORD control, int direction, LONG houseBank);

// The payment classes a proposal list offers: 0 and 3 for debits (mode
// 1), 0, 1 and 2 otherwise; the entry of a class in such a list ("-- --",
// "Zahlen", "Scheck" or in Switzerland "Check", "Einziehen"); the list
// filled with them, the item data the class; 1.
std::vector<LONG> ZKlassen(int mode);
std::string ZKlasseEintrag(HWND window, LONG klasse);
int FillComboZKlasse(HWND window, HWND dialog, WORD control, int mode);
// The display name of a payment class, empty for an unknown one; 1.
int ZArtGetKlasse(HWND window, LONG klasse, std::string* name);

// The house bank's G/L, money-transit and cheque-creditor accounts (null
// outputs skipped; all null: 1 at once). A missing house bank empties them,
// is told to the user and gives 0.
int ZvkGetHbKonten(HWND window, LONG houseBank, std::string* glAccount, std::string* transitAccount,
                   std::string* chequeCreditor);
// The same accounts and the bank's name, bank code and account number;
// a missing house bank empties them and gives 0 without a message.
int ZvkGetHbKontenEx(HWND window, LONG houseBank, std::string* glAccount, std::string* transitAccount,
                     std::string* chequeCreditor, std::string* bankName, std::string* bankCode,
                     std::string* bankAccount);

// A new payment type of the number: the class of the type, a plain
// payment type for a number without one, null for a number below 1.
std::unique_ptr<CZahlungsart> GetZahlungsart(int number);

}  // namespace ktzvk
