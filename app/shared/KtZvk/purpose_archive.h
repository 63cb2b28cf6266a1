#pragma once
// The purpose-text archive ($VZ): per person account the purpose text the
// user wrote for its next payment, with a booking text and a voucher
// number for the posting. Rows of accounts that have no line in the
// proposal list any more are removed by UpdateVZs.
#include <string>

#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktzvk {

class CVZArchiv {
public:
    CVZArchiv() = default;
    explicit CVZArchiv(HWND mainWindow) : window_(mainWindow) {}
    virtual ~CVZArchiv() = default;

    // Opens the table; 1 when open (state 0), else 0 with a log line (state
    // -1).
    int Init(HWND mainWindow);
    int Close();
    int State() const { return state_; }

    // Nonzero when the account has a row; the text (empty first) out.
    int GetVZweck(const std::string& account, std::string* text);
    int SetVZweck(const std::string& account, const std::string& text);
    int GetBuchtext(const std::string& account, std::string* text);
    int SetBuchtext(const std::string& account, const std::string& text);
    int GetBelegNummer(const std::string& account, std::string* text);
    int SetBelegNummer(const std::string& account, const std::string& text);
    // The account's row in one read: purpose text, booking text and voucher
    // number (each empty first); 0 when the account has none.
    int GetEintrag(const std::string& account, std::string* text, std::string* buchText, std::string* belegNr);
    // Removes the account's whole row; 0 when it has none.
    int DeleteVZweck(const std::string& account);
    int GibtsVZweck(const std::string& account);
    // Whether any account has a row: a run that finds none looks up none.
    bool HatEintraege();
    // Removes the rows of accounts without a line in the proposal list.
    void UpdateVZs();

private:
    bool finden(const std::string& account);
    int lesen(const std::string& account, WORD field, std::string* text);
    int schreiben(const std::string& account, WORD field, const std::string& text);

    qvx::RecordPtr record_;
    HWND window_ = nullptr;
    int state_ = -1;
};

}  // namespace ktzvk
