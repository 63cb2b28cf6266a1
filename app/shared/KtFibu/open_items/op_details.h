#pragma once
// The details of one open item as an assignment or edit dialog works on
// them: invoice date, dunning level, payment terms, reference number,
// collection procedure with its flags and credit card, the assignment of a
// customer's item, and its movements on request. The dialog takes the
// values in and gives the edited ones back; it writes nothing to the item.
//
// Lowering the dunning level asks for the next dunning date, which moves the
// account's last-dunning date back by the new level's period: a caller that
// takes the next-dunning date stores it with its own changes
// (StoreLastDunningDate); without that output it is stored at once.
#include <optional>
#include <string>

#include "KtFibu/open_items/open_items.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Payment terms and collection data of an item: the terms key (100 and
// above: held with the item), days and rates, collection flags, card
// number and valid-through period, collection procedure.
struct OpoDetailTerms {
    LONG zkd = 0;
    OpoTerms terms;
    OpoInkasso inkasso;
    LONG inkassoIdx = 0;
};

// The values the details dialog shows and edits; the amount (for the terms
// text), agent and commission are shown only.
struct OpoDetailValues {
    tagKDATE rgDatum{};
    int waehrung = 0;
    LONG mahnKz = 0;
    Currency betrag;
    OpoDetailTerms terms;
    std::string vertreter;
    Currency provision;
    std::string refNr;
    int zediert = 0;
    tagKDATE zessionDate{};
    std::string zessionPart;
};

// Runs the dialog on the values: true after OK with the values edited;
// lastDunning (may be null) then holds the account's new last-dunning date
// when the level was lowered and a next dunning date chosen. Stores nothing.
bool RunOpoDetails(HWND window, const std::string& konto, const std::string& nummer, BOOL exists, BOOL editable,
                   OpoDetailValues* values, std::optional<tagKDATE>* lastDunning);

// The values of the account's item as the details dialog takes them; false
// when there is no such item.
bool EditedOpoValues(HWND mainWindow, const char* konto, const char* nummer, OpoDetailValues* values);
// Stores the values edited in the details dialog into the item, its due
// date from invoice date and terms, in one transaction with the account's
// last-dunning date when given; zediertBefore: the item's assignment mark
// before the edit. False (nothing changed) when the item is gone or a write
// fails.
bool StoreEditedOpo(HWND mainWindow, const char* konto, const char* nummer, const OpoDetailValues& values,
                    int zediertBefore, const std::optional<tagKDATE>& lastDunning);

// The last-dunning date that makes the next dunning fall on `chosen` under
// a period of `days`: days + 1 earlier when the period is set.
tagKDATE LastDunningFor(const tagKDATE& chosen, LONG days);
// Stores the account's last-dunning date (PersKtoLetzteMahnung) inside the
// caller's transaction, if any; false when the account is missing.
bool StoreLastDunningDate(HWND mainWindow, const char* konto, const tagKDATE& date);

// A credit-card number as shown: all but the last four digits hidden.
std::string MaskedCardNumber(const std::string& number);
// The valid-through period as "MM/JJJJ" ("" for none) and back; false for
// a text that is no month of a year.
std::string ValidThruText(PERIODE validThru);
bool ParseValidThru(const std::string& text, PERIODE* validThru);

}  // namespace ktfibu

// Arguments in the order of the callers; every pointer may be null and is
// then neither read nor written. exists: the item is stored (shows
// "Bewegungen"); editable: false shows number, date and terms read-only.
// refNr holds at least 42 bytes, zessionPart kZessionPartSize. On OK the
// terms, reference, invoice date, dunning level, assignment and next
// dunning date are written back; 1 after OK, else 0.
int OPDetails(HWND window, const char* konto, const char* nummer, BOOL exists, tagKDATE* rgDatum, int waehrung,
              int* mahnKz, const Currency* betrag, ktfibu::OpoDetailTerms* terms, const char* vertreter,
              const Currency* provision, char* refNr, BOOL* zediert, tagKDATE* zessionDate, char* zessionPart,
              BOOL editable, tagKDATE* nextDunning);
