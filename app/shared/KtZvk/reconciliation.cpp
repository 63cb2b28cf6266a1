// The bank-statement reconciliation base.
#include "KtZvk/reconciliation.h"

#include "KtZvk/payment_constants.h"

namespace ktzvk {

// Holds statement lines, a parallel list of their fingerprints and one cursor that walking, key
// look-up and deletion share. AddUmsatz fills both lists in step. A walk starts with
// GetFirstUmsatz and goes on with GetNextUmsatz until null; Schluessel and DeleteUmsatz act on the
// line last returned.
int CAbgleich::Init(HWND mainWindow, LONG houseBank, std::string* log)
{
    window_ = mainWindow;
    hausbank_ = houseBank;
    log_ = log;
    if (mainWindow) HausbankGetDispo(mainWindow, houseBank, &dispo_);
    return 1;
}

int CAbgleich::LogBuch(const std::string& text)
{
    if (!log_) return 0;
    *log_ += text;
    return 1;
}

ktfibu::CEinzelZahlung* CAbgleich::GetFirstUmsatz()
{
    cursor_ = 0;
    aus_ = umsaetze_.empty();
    return aus_ ? nullptr : umsaetze_.front().get();
}

ktfibu::CEinzelZahlung* CAbgleich::GetNextUmsatz()
{
    // Off the list (past the last line, or the first line deleted): the walk
    // starts again at the head.
    if (aus_) {
        aus_ = false;
        // The increment below then lands on index 0; an empty list still gives null.
        cursor_ = -1;
    }
    if (++cursor_ >= static_cast<long>(umsaetze_.size())) {
        aus_ = true;
        return nullptr;
    }
    return umsaetze_[static_cast<std::size_t>(cursor_)].get();
}

std::string CAbgleich::Schluessel() const
{
    if (aus_ || cursor_ < 0 || cursor_ >= static_cast<long>(schluessel_.size())) return {};
    return schluessel_[static_cast<std::size_t>(cursor_)];
}

int CAbgleich::DeleteUmsatz()
{
    if (aus_ || cursor_ < 0 || cursor_ >= static_cast<long>(umsaetze_.size())) return 0;
    umsaetze_.erase(umsaetze_.begin() + cursor_);
    // Both lists lose the same index, or later lines would carry a neighbour's fingerprint.
    schluessel_.erase(schluessel_.begin() + cursor_);
    // Deleting index 2 leaves the cursor on 1, so the next step returns the line that moved up to
    // 2.
    if (--cursor_ < 0) aus_ = true;
    return 1;
}

int CAbgleich::GetSalden(std::string* account, Currency* opening, Currency* closing, int currency)
{
    auto in = [currency](const Saldo& s) {
        Currency value = s.betrag;
        if (s.waehrung != currency) value.Convert(s.waehrung, currency);
        return value;
    };
    if (account) *account = konto_;
    if (opening) *opening = in(anfang_);
    if (closing) *closing = in(ende_);
    return 1;
}

}  // namespace ktzvk
