#pragma once
// The payment run: the single payments that one payment type executes in one
// go for one house bank and one direction. The caller feeds it the marked
// open items and G/L lines (AddOP), which it groups into single payments per
// account, tax kind and payment currency (an item with a reference number
// travels alone); Do then decides for each single payment whether it is
// ready to pay, builds the purpose texts and executes the ready ones through
// the run class's own Exec.
//
// Failures answer 0 and leave a text in the run's log (GetLogFile) where the
// user must learn why; an item that cannot be added leaves the run exactly
// as it was. Run classes override the virtual operations; the base run
// executes nothing.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "KtFibu/postings/payments.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktzvk {

// Status of a single payment and of its items.
inline constexpr int kStatusNeu = -2;
inline constexpr int kStatusBereit = 1;
inline constexpr int kStatusZurueckgestellt = -3;
inline constexpr int kStatusAbgelehnt = -4;
inline constexpr int kStatusAusgefuehrt = 7;

// The bits of NeedBankData of a run whose payments need no bank code.
inline constexpr int kBankOhneBLZ = 0x2A;

// Payment classes.
inline constexpr int kKlasseUeberweisung = 1;
inline constexpr int kKlasseScheck = 2;
inline constexpr int kKlasseLastschrift = 3;

// What a payment run keeps of an item besides what the ledger posts.
struct ZvkPosten {
    int status = 0;
    tagKDATE rgDatum{1, 1, 1990};
    int belegWaehrung = 0;
    int zahlWaehrung = 0;
    Currency belegBrutto;
    Currency belegRest;
    std::optional<Currency> opRest;  // as read from the open-item ledger
    Currency skontoBeleg;
    Currency zahlBetrag;  // in the payment currency as given
    bool kurz = false;    // added with only account, number and amounts
};

// A single payment as the run builds it; the ledger posts it as the
// CEinzelZahlung it is.
class ZvkEinzelZahlung : public ktfibu::CEinzelZahlung {
public:
    int status = kStatusNeu;
    LONG tran = 0, tan = 0;
    std::string name1, name2, strasse, plz, ort;
    std::string bankKonto, bankleitzahl, bankName;
    std::string verwendungszweck;
    std::string kundenNr;  // ours at the supplier, else the account: $K of the purpose text
    tagKDATE ausfuehrung{1, 1, 1990};
    std::optional<tagKDATE> valuta;
    // The cash book's settings: 0 none, 1 receipt, 2 payment, and the G/L
    // account kinds it accepts.
    int kabuMode = 0;
    std::string kabuKontenArten;
    std::vector<ZvkPosten> posten;  // one per item, in item order
    long dateiPosition = 0;         // byte offset of its record in a bank file

    void SetStatus(int value);
    // Empties the payment for the next use: items, recipient, bank, purpose
    // text, status and date; the cash book's settings and the value date
    // stay, with what the ledger's payment keeps.
    void CleanEinzelZahlung();
    bool HatOP(const std::string& number) const { return FindOP(number) != nullptr; }
    const ktfibu::CZOP* FindOP(const std::string& number) const;
};

class CZahlungsart;
class MakroTexte;

// One marked line handed to AddOP.
struct ZahlungsPosten {
    std::string konto;       // account key of the person or G/L account
    std::string opNummer;
    std::string refNummer;   // empty when the item has none
    tagKDATE rgDatum{1, 1, 1990};
    int belegWaehrung = 0;
    int zahlWaehrung = 0;
    Currency belegBrutto;
    Currency skonto;         // document currency
    Currency zahlBetrag;     // payment currency
    std::string buchungsText;
    std::string empfaenger;  // recipient name preset
    tagKDATE ausfuehrung{1, 1, 1990};
    std::string sachKonto;   // G/L account of a payment that goes to one
    Currency belegRest;
};

class CZahlung {
public:
    CZahlung() = default;
    explicit CZahlung(HWND window) : window_(window) {}
    explicit CZahlung(CZahlungsart* type) : zahlungsart_(type) {}
    virtual ~CZahlung() = default;
    CZahlung(const CZahlung&) = delete;
    CZahlung& operator=(const CZahlung&) = delete;

    virtual int CanCheck() { return 0; }
    // What the run needs of the recipient's bank: 0 nothing, 1 bank code
    // and account number, a value with kBankOhneBLZ the account number only.
    virtual int NeedBankData() { return 1; }
    // Stores window, house bank and preview flag, dates the run today, takes
    // the house bank's currency and answers CheckHausbank.
    virtual int Init(HWND window, LONG houseBank, int previewOnly);
    // Groups the item into a single payment; 1 added, 0 not added (the run
    // then as it was, the reason in the log).
    virtual int AddOP(const ZahlungsPosten& item);
    // An item with only account, number and amounts (its details come later
    // from the open-item ledger, ExpandShortOP): it joins the first single
    // payment of the account, which is created without loading bank data
    // when there is none. 1 added.
    int AddShortOP(const std::string& account, const std::string& opNumber, const Currency& payAmount,
                   const Currency& discount, int currency, const std::string& glAccount);
    // Loads invoice date, gross and remaining amount and reference of the
    // short items of the first single payment; 0 for an empty run.
    int ExpandShortOP();
    // One line per item of the first single payment into the list control:
    // number (the G/L account for G/L items), tab, amount, blank, currency
    // code, tab, contained tax. 0 for an empty run.
    int FillComboOP(HWND dialog, WORD list);
    virtual const std::string& GetRunName() const { return runName_; }
    virtual int GetZArtIndex() { return 0; }
    virtual int GetZArtNummer() { return 1; }
    virtual int GetVZBreite() { return 0; }
    virtual int GetVZZeilen() { return 0; }
    virtual int GetVZLaenge() { return GetVZBreite() * GetVZZeilen(); }
    virtual int GetBuchKontoArt() { return 1; }
    virtual int GetZKlasse() { return kKlasseUeberweisung; }
    virtual int NeedCheck() { return 0; }
    virtual int CheckAllZahlung() { return 1; }
    virtual int CheckHausbank();
    int GetAnzAusgefuehrt() const { return ausgefuehrt_; }
    int GetAnzZurueckgestellt() const { return zurueckgestellt_; }
    int GetAnzZahlungen() const { return static_cast<int>(zahlungen_.size()); }
    int GetAnzNegativ() const { return abgelehnt_; }
    int GetAnzAngelegt() const { return angelegt_; }
    // Ready-to-pay decision, purpose texts, preview or execution.
    virtual int Do();
    virtual int InitExec() { return 0; }
    virtual int EndExec() { return 0; }
    // Status of every single payment: not positive refused, up to the
    // minimum amount deferred, else ready. 1 when any is ready.
    virtual int MakeReadyToPay();
    virtual int Exec(ZvkEinzelZahlung*) { return 0; }
    // A run that writes a file executes all or nothing: when the file
    // cannot be finished (EndExec fails) or the run is cancelled (Abbruch
    // discards the file) no payment of it counts as executed.
    virtual bool SchreibtDatei() const { return false; }
    virtual int Abbruch() { return 0; }
    // The preview of the payments the run would execute (dialog VORSCHAU);
    // 1.
    virtual int PreviewDlg();
    virtual ZvkEinzelZahlung* FindZahlung(const std::string& account, char taxKind, int currency);

    void SetRunName(std::string name) { runName_ = std::move(name); }
    void SetMindestBetrag(const Currency& amount) { mindestBetrag_ = amount; }
    void SetSteuerAufteilung(bool on) { steuerAufteilung_ = on; }
    void SetHBWaehrung(int currency) { hbWaehrung_ = currency; }
    void SetZahlWaehrung(int currency) { zahlWaehrungFilter_ = currency; }
    int SetExecDatum(const tagKDATE& date);
    int SetTranNr(LONG tran);
    int SetAllTAN(LONG tan);

    // The single payments in list order.
    const std::vector<std::unique_ptr<ZvkEinzelZahlung>>& Zahlungen() const { return zahlungen_; }
    ZvkEinzelZahlung* GetFirstZahlung();
    ZvkEinzelZahlung* GetNextZahlung();
    // All items, single payment after single payment; null at the end (also
    // at a single payment without items).
    ktfibu::CZOP* GetFirstOP();
    ktfibu::CZOP* GetNextOP();
    const ktfibu::CZOP* FindOP(const std::string& account, const std::string& opNumber) const;
    // TRAN, TAN, execution date and purpose text of the single payment that
    // holds the item; 0 when none holds it.
    int GetZahlungsInfo(const std::string& account, const std::string& opNumber, LONG* tran, LONG* tan,
                        tagKDATE* execDate, std::string* purpose) const;
    LONG GetTRAN(const std::string& account, const std::string& opNumber) const;
    int CheckOP(const std::string& account, const std::string& opNumber) const;
    const std::string& GetLogFile() const { return log_; }
    // The purpose text of the single payment, at most maxLength characters,
    // kept in the payment: from the archive's text for the account, else
    // the account's own templates, else those of the payment constants,
    // else the built-in ones; expanded per open item. When it does not fit,
    // the short templates of the constants make it (cut with "..." when
    // still too long) and the result is 0; the reasons go to the run's log.
    // 1 for a text from the chosen templates.
    int GenVZ(ZvkEinzelZahlung& zahlung, int maxLength);
    // GenVZ with the run dated on the date; the text.
    std::string StandardVZ(ZvkEinzelZahlung& zahlung, int maxLength, const tagKDATE& date);
    void LogBuch(const std::string& text);
    // Counts after execution; the run total becomes the executed total.
    int CheckAusfuehrung(int* executed, int* notExecuted, int* itemsExecuted, int* itemsNotExecuted);
    const Currency& Summe() const { return summe_; }
    const tagKDATE& AusfuehrungsDatum() const { return ausfuehrung_; }
    HWND Window() const { return window_; }
    LONG Hausbank() const { return hausbank_; }
    bool NurVorschau() const { return vorschau_ != 0; }

    // Company and house-bank data as CheckHausbank loaded them.
    std::string firma1, firma2, firmaStrasse, firmaLandPlz, firmaOrt;
    std::string hbBankKonto, hbWaehrungIso, hbBankName, hbEdifact, hbBankleitzahl;

protected:
    // The text of the payment type in the log and preview.
    virtual std::string ZahlungsartText();
    // The tax contained in an amount paid to the G/L account, at today's
    // rate of its tax key (kind "B" by the payment class); key 0 has none.
    // False when the rate cannot be read.
    bool SteuerAnteil(const std::string& glAccount, const Currency& amount, char* kind, LONG* key, Currency* tax);
    // Name and bank details of the recipient; false with the reason logged.
    bool LadeEmpfDaten(ZvkEinzelZahlung& zahlung);
    // Every executed payment back to ready.
    void NichtAusgefuehrt();

    HWND window_ = nullptr;
    std::string log_;
    LONG hausbank_ = -1;
    int vorschau_ = 1;
    bool steuerAufteilung_ = false;
    std::string runName_;
    LONG tran_ = 0, tan_ = 0;
    int hbWaehrung_ = 0;
    tagKDATE ausfuehrung_{1, 1, 1990};
    std::vector<std::unique_ptr<ZvkEinzelZahlung>> zahlungen_;
    std::size_t cursor_ = 0;
    std::size_t opZahlung_ = 0, opPosten_ = 0;  // cursor of GetFirstOP/GetNextOP
    Currency summe_;
    int angelegt_ = 0, ausgefuehrt_ = 0, zurueckgestellt_ = 0, abgelehnt_ = 0;
    bool initialisiert_ = false;
    Currency mindestBetrag_;
    CZahlungsart* zahlungsart_ = nullptr;
    int zahlWaehrungFilter_ = -1;

private:
    // Where purpose texts take their templates from, opened and read once
    // for all texts of one run.
    struct VZQuellen;
    // The purpose texts of every single payment under a progress window;
    // false when the user cancels.
    bool alleVZ();
    int genVZ(VZQuellen& quellen, ZvkEinzelZahlung& zahlung, int maxLength);
    // The templates of the payment's purpose text, first source that has one.
    void vzVorlagen(VZQuellen& quellen, ZvkEinzelZahlung& zahlung, std::string* fest, std::string* variabel);
    // How vzErzeugen joins the items (zwischen, where the text needs a
    // separator), up to which length the text is needed whole (bis: longer
    // is cut or not taken, so further items are only checked) and whether
    // failed items are logged.
    struct VZArt {
        const char* zwischen;
        std::size_t bis;
        bool melden;
    };
    // The fixed template expanded, then the item template per open item,
    // the templates and the texts of dates and amounts taken from quellen;
    // false when an expansion failed.
    bool vzErzeugen(const ZvkEinzelZahlung& zahlung, VZQuellen& quellen, int maxLength, const std::string& fest,
                    const std::string& variabel, const VZArt& art, std::string* text);

    // The single payments of each account, in list order; the entry of the
    // account met last is kept, as the items mostly come account by account
    // (entries are never removed, so the pointer stays valid).
    using KontoZahlungen = std::unordered_map<std::string, std::vector<ZvkEinzelZahlung*>>;
    std::vector<ZvkEinzelZahlung*>* zahlungenVon(const std::string& account);
    void merkeZahlung(const std::string& account, ZvkEinzelZahlung* zahlung);
    KontoZahlungen nachKonto_;
    KontoZahlungen::value_type* letztesKonto_ = nullptr;
    // The recipients' own purpose-text settings, read with their addresses
    // so that the run's purpose texts need not find each person again.
    struct EigeneVorlagen {
        bool eigener = false;
        std::string fest, variabel;
    };
    std::unordered_map<std::string, EigeneVorlagen> eigeneVZ_;
    qvx::RecordPtr bankVb_;  // the recipients' bank connections, likewise
};

// Whether a purpose text needs a separator before more is appended: it is
// not empty and does not end in a blank or one of . , : ; - / \ ) | !
bool BrauchtTrenner(const std::string& text);

// The payment amount of a single payment as the run checks it: the total,
// negated for outgoing payments that hold G/L items.
Currency ZahlBetrag(const ZvkEinzelZahlung& zahlung);
// The payment amount in the other of the currencies 0 and 1 (the payment's
// amount taken as currency 0 when the payment is in 0, else as 1): the
// kept amount when the amount came from that currency, else converted at
// today's rate; signed as ZahlBetrag.
Currency GetKomplementaerBetrag(const ZvkEinzelZahlung& zahlung);

}  // namespace ktzvk
