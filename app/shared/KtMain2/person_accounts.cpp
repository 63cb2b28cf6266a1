#include "KtMain2/person_accounts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/queries.h"
#include "KtUtils/account_display.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr UINT kExclamationBox = 0x30;

const PersonKind kKinds[] = {
    {kKindCustomer, 'D', "$SU$FK$L[7]$SB$C[D#]$PD", m::sPersKtoTitelKunde, "BrKunden"},
    {kKindSupplier, 'K', "$SU$FK$L[7]$SB$C[K#]$PK", m::sPersKtoTitelLieferant, "BrLieferanten"},
    {kKindEmployee, 'M', "$SU$FK$L[7]$SB$C[M#]$PM", m::sPersKtoTitelMitarbeiter, "BrMitarbeiter"},
    {kKindAddress, 'A', "$SU$FK$L[7]$SB$C[A#]$PA", m::sPersKtoTitelAdresse, "BrAdressen"},
};

// The digits of the highest number with the prefix at or below the key
// "prefix + limit"; 0 when there is none, -1 when the record cannot be
// copied. The record's values and position are restored afterwards.
LONG highestNumberAtOrBelow(tagWUXRECORD* record, char prefix, LONG limit)
{
    qvx::RecordPtr saved(CreateDuplicateRecord(record));
    if (!saved) return -1;
    CopyRecord(saved.get(), record);
    const DWORD position = dbSavePos(record);

    LONG found = 0;
    const std::string key = PersonNumber(prefix, limit);
    SetFieldValue(record, k::PersKtoNummer, key.c_str());
    if (dbFindLessEq(record, k::PersKtoNummer)) {
        const std::string number = TextField(record, k::PersKtoNummer);
        if (number.size() > 1 && number[0] == prefix) found = std::atol(number.c_str() + 1);
    }
    CopyRecord(record, saved.get());
    if (position) dbRestorePos(record, position);
    return found;
}

}  // namespace

std::optional<PersonKind> PersonKindOf(char kind)
{
    for (const PersonKind& entry : kKinds)
        if (entry.kind == kind) return entry;
    return std::nullopt;
}

char PersonNumberPrefix(char kind)
{
    const std::optional<PersonKind> entry = PersonKindOf(kind);
    return entry ? entry->prefix : kind;
}

std::string PersonNumber(char prefix, LONG number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%c%06ld", prefix, static_cast<long>(number));
    return text;
}

bool PersKtoNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, char kind, LONG limit)
{
    if (!record || kind == kKindNone) return false;
    const char prefix = PersonNumberPrefix(kind);
    // Walks down from the limit while the top number is taken; the first
    // free number met on the way down is the new one.
    for (LONG top = limit; top >= 1; --top) {
        const LONG highest = highestNumberAtOrBelow(record, prefix, top);
        if (highest < 0) return false;
        if (highest < top) {
            const LONG number = top < limit ? top : highest + 1;
            SetFieldValue(record, k::PersKtoArt, &kind);
            SetFieldValue(record, k::PersKtoNummer, PersonNumber(prefix, number).c_str());
            return true;
        }
    }
    DLLMsgBox(Instance(), kExclamationBox, mainWindow, m::sPersKtoKeineNummer);
    return false;
}

std::string PersKtoNextDatevNumber(HWND mainWindow, char kind)
{
    if (kind != kKindCustomer && kind != kKindSupplier) return {};
    const long first = kind == kKindCustomer ? 10000 : 70000;
    const long last = kind == kKindCustomer ? 69999 : 99999;
    std::int64_t highest = 0;
    const std::string letters = std::string(1, PersonNumberPrefix(kind)) + "*";
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kPersKtoHoechsteDatevNr,
                              {qvx::SqlValue(letters), qvx::SqlValue(first), qvx::SqlValue(last)}, &highest))
        return {};
    const long next = highest ? static_cast<long>(highest) + 1 : first;
    return next <= last ? std::to_string(next) : std::string();
}

void PersKtoSetDatevNumber(HWND mainWindow, tagWUXRECORD* record, char kind)
{
    std::string datev;
    if (kind == kKindCustomer || kind == kKindSupplier) {
        // The number the lists show the account by, unless another has it.
        const std::string number = TextField(record, k::PersKtoNummer);
        const std::string shown = ktutils::AccountDisplayNumber(number);
        std::int64_t taken = 1;
        if (shown != number &&
            dbGetNumberFromSQLEx(mainWindow, sql::kPersKtoDatevNrVergeben, {qvx::SqlValue(shown), qvx::SqlValue(number)},
                                 &taken) &&
            taken == 0)
            datev = shown;
        else
            datev = PersKtoNextDatevNumber(mainWindow, kind);
    }
    SetFieldValue(record, k::PersKtoDATEVNr, datev.c_str());
}

}  // namespace ktmain2

LONG FindNextFreeNumberPublic(HWND mainWindow, tagWUXRECORD* record, char kind)
{
    return ktmain2::PersKtoNextFreeNumber(mainWindow, record, kind, ktmain2::kPersonNumberLimit) ? 1 : 0;
}

LONG SetDefaultFields(HWND mainWindow, tagWUXRECORD* record, char kind)
{
    if (!record) return 1;
    SetFieldValue(record, k::PersKtoArt, &kind);
    if (qvx::dbRecordIsOpen(record))
        ktmain2::PersKtoNextFreeNumber(mainWindow, record, kind, ktmain2::kPersonNumberLimit);
    const LONG country = KtGetLand(mainWindow);
    SetFieldValue(record, k::PersKtoLaendercode, &country);
    const LONG taxKey = 1;
    SetFieldValue(record, k::PersKtoStSchl, &taxKey);
    const char taxCalculation = country == ktutils::kSchweiz ? 'I' : 'E';
    SetFieldValue(record, k::PersKtoStBerechnung, &taxCalculation);
    const LONG one = 1;
    SetFieldValue(record, k::PersKtoMahnkz, &one);
    SetFieldValue(record, k::PersKtoPreisGruppe, &one);
    LONG currency = 0;
    if (FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &currency))
        SetFieldValue(record, k::PersKtoDefWaehrungIdx, &currency);
    // A customer or supplier is posted through its group's collective
    // account: a new one starts in the company's first group, so that it
    // can be posted to without a visit to its ledger page.
    if (kind == ktmain2::kKindCustomer || kind == ktmain2::kKindSupplier) {
        const LONG group = ktmain2::FirstSchlbezNumber(
            mainWindow, kind == ktmain2::kKindCustomer ? ktmain2::kKundenGruppen : ktmain2::kLieferantenGruppen);
        if (group >= 0) SetFieldValue(record, k::PersKtoGruppe, &group);
        // Its postings reach the tax adviser's DATEV under this number.
        ktmain2::PersKtoSetDatevNumber(mainWindow, record, kind);
    }
    return 1;
}
