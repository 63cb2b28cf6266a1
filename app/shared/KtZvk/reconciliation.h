#pragma once
// The base of the bank-statement readers: a reader fills it with the lines
// of one or more statements, each line a single payment, and with the
// opening and closing balance; the payment workspace walks the lines,
// matches them with its payments and posts them.
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/postings/payments.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

class CAbgleich {
public:
    CAbgleich() = default;
    virtual ~CAbgleich() = default;
    CAbgleich(const CAbgleich&) = delete;
    CAbgleich& operator=(const CAbgleich&) = delete;

    // Window, house bank and log text (may be null); reads the house bank's
    // credit limit. 1.
    int Init(HWND mainWindow, LONG houseBank, std::string* log);
    // Appends the text to the log; 0 without a log.
    int LogBuch(const std::string& text);

    virtual int Einlesen() { return 0; }
    virtual int Sichern() { return 0; }
    // The cursor on the first line; null for an empty list.
    virtual ktfibu::CEinzelZahlung* GetFirstUmsatz();
    // The next line; past the last, null, and the next call starts again
    // at the first.
    virtual ktfibu::CEinzelZahlung* GetNextUmsatz();
    // Deletes the line under the cursor, which stays on the line before it
    // (off the list after the first line, so that the walk goes on with the
    // line after the deleted one); 0 when the cursor is off it.
    virtual int DeleteUmsatz();
    virtual int Reset() { return 1; }
    // Both balances in the currency; the statement's account text out. 1.
    virtual int GetSalden(std::string* account, Currency* opening, Currency* closing, int currency);
    virtual tagKDATE AnfangsDatum() const { return anfang_.datum; }
    virtual tagKDATE EndDatum() const { return ende_.datum; }
    // Whether the workspace looks each line up among the executed payments.
    virtual int SucheAusgefuehrte() { return 1; }
    virtual int AnzahlUmsaetze() const { return static_cast<int>(umsaetze_.size()); }

    // The fingerprint of the line under the cursor (statement_lines.h); ""
    // when off the list or the reader gave none. The workspace records it
    // with the line it keeps.
    std::string Schluessel() const;

    // What a reader fills in: a line and its fingerprint.
    void AddUmsatz(std::unique_ptr<ktfibu::CEinzelZahlung> line, std::string key = {})
    {
        umsaetze_.push_back(std::move(line));
        schluessel_.push_back(std::move(key));
    }
    void SetAnfangssaldo(const Currency& amount, int currency, const tagKDATE& date) { anfang_ = {amount, currency, date}; }
    void SetEndsaldo(const Currency& amount, int currency, const tagKDATE& date) { ende_ = {amount, currency, date}; }
    void SetKonto(std::string account) { konto_ = std::move(account); }
    // The statement's number (or first and last number) and the currency
    // code of the balance or movement last read.
    void SetAuszugNr(std::string number) { auszugNr_ = std::move(number); }
    const std::string& AuszugNr() const { return auszugNr_; }
    void SetWaehrungText(std::string code) { waehrungText_ = std::move(code); }
    const std::string& WaehrungText() const { return waehrungText_; }
    const Currency& Dispo() const { return dispo_; }

protected:
    struct Saldo {
        Currency betrag;
        int waehrung = 0;
        tagKDATE datum{1, 1, 1995};
    };

    HWND window_ = nullptr;
    std::string* log_ = nullptr;
    LONG hausbank_ = -1;
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> umsaetze_;
    std::vector<std::string> schluessel_;  // the fingerprint of each line
    // Index of the line under the cursor (-1: before the first); aus_ when
    // the cursor is off the list.
    long cursor_ = -1;
    bool aus_ = false;
    Saldo anfang_, ende_;
    std::string konto_;
    std::string auszugNr_;
    std::string waehrungText_ = "   ";
    Currency dispo_;
};

}  // namespace ktzvk
