#pragma once
// The payment batch ($ZStapel): payment orders that other modules leave for
// the payment workspace, which later takes them into its proposal list.
// An order that is rejected stores nothing; the reason goes to the trace log.
#include <memory>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {

struct StapelZahlung {
    std::string buchKonto, konto, opNummer;
    Currency skontoSatz, betrag;
};

// Stores an order; a missing posting account takes the account and the
// other way round. 0 rejected (no account, or neither open item nor amount)
// or not stored.
int InsertZahlung(HWND mainWindow, const char* postingAccount, const char* account, const char* opNumber,
                  const std::optional<Currency>& discountRate, const std::optional<Currency>& amount,
                  const tagKDATE* dueDate);

// The orders in the order of their posting account.
class ZahlungStapel {
public:
    // false when the batch cannot be read or is empty. A batch read for
    // taking its orders over may remove them one by one.
    bool First(HWND mainWindow, StapelZahlung* out, bool forTaking = false);
    bool Next(StapelZahlung* out);
    // Removes the order just read (the next read gives the one after it);
    // false when it cannot be removed or the batch was not read for taking.
    bool Entnehmen();
    ~ZahlungStapel();

private:
    bool read(StapelZahlung* out) const;
    tagWUXRECORD* record_ = nullptr;
    bool taking_ = false;
};

// Empties the batch (the table stays); its result.
int ZahlungStapelLoeschen(HWND mainWindow);

}  // namespace ktzvk
