// Payment constants and the house-bank reads of the payment runs.
#include "KtZvk/payment_constants.h"

#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;
namespace h = ids::KtrWin;

namespace {

// The ledger accounts are opened only so that ZvkDefaultKonst can look up the interim account;
// they are closed again on return.
void defaults(HWND mainWindow, tagWUXRECORD* record)
{
    qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    ZvkDefaultKonst(record, accounts.get());
}

// The constants with defaults applied, in a record of their own.
qvx::RecordPtr konstanten(HWND mainWindow)
{
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), "$sZvkK"));
    // The result is ignored on purpose: with or without a stored row the record is filled, so the
    // readers below also work before any constants have been saved. Null comes back only when the
    // record could not be created.
    if (record) ZvkReadKonst(mainWindow, record.get());
    return record;
}

}  // namespace

// Fills only the caller's record and stores nothing. Everything is cleared first, so fields not
// set here, such as the flags and the contact details, start out blank.
void ZvkDefaultKonst(tagWUXRECORD* record, tagWUXRECORD* accounts)
{
    ClearRecord(record);
    SetzeText(record, z::FKZvkNr, "0");
    char interim[16] = {};
    const std::string pattern = Text(z::sInterimskonto);
    // When no account matches the pattern, the interim account stays blank and callers have to
    // expect an empty one.
    if (FindSachKonto(accounts, pattern.c_str(), interim, sizeof interim)) SetzeText(record, z::FKZvkInterKto, interim);
    SetzeText(record, z::FKZvkVZKonst, Text(z::sVZKonst));
    SetzeText(record, z::FKZvkVZVar, Text(z::sVZVar));
    SetzeText(record, z::FKZvkVZKonstKurz, Text(z::sVZKonstKurz));
    SetzeText(record, z::FKZvkVZVarKurz, Text(z::sVZVarKurz));
}

// The result tells where the values come from: 1 for the stored row, 0 for defaults. After 0 the
// record is still usable, unless it was null.
int ZvkReadKonst(HWND mainWindow, tagWUXRECORD* record)
{
    if (!record) return 0;
    qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow, Instance(), "$sZvkK", ktutils::kOpenRead));
    if (stored && dbGetFirst(stored.get(), z::FKZvkNr)) {
        CopyRecord(record, stored.get());
        return 1;
    }
    defaults(mainWindow, record);
    return 0;
}

// Keeps the table at one row: an existing row is updated, otherwise the first one is stored under
// key "0". The caller's record is not changed.
int ZvkWriteKonst(HWND mainWindow, tagWUXRECORD* record)
{
    if (!record) return 0;
    qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow, Instance(), "$sZvkK", ktutils::kOpenReadWrite));
    if (!stored) return 0;
    const bool exists = dbGetFirst(stored.get(), z::FKZvkNr);
    // The key has to be read before CopyRecord, which overwrites it with the one from the caller's
    // record.
    const std::string key = exists ? qvx::TextField(stored.get(), z::FKZvkNr) : "0";
    CopyRecord(stored.get(), record);
    // One row: its key stays the stored one.
    SetzeText(stored.get(), z::FKZvkNr, key);
    // The update looks for the row by its key, which is why the stored key was put back.
    return exists ? dbUpdate(stored.get(), z::FKZvkNr) : dbStore(stored.get(), z::FKZvkNr);
}

// Reads only the stored row and does not fall back on defaults, unlike the readers that go through
// konstanten. Without a row the pattern is empty and the result 0.
int ZvkReadVZVorschlag(HWND mainWindow, std::string* pattern)
{
    if (!pattern) return 0;
    pattern->clear();
    qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow, Instance(), "$sZvkK", ktutils::kOpenRead));
    if (!stored || !dbGetFirst(stored.get(), z::FKZvkNr)) return 0;
    *pattern = qvx::TextField(stored.get(), z::FKZvkVZVar);
    return 1;
}

int ZvkGetKonten(HWND mainWindow, std::string* interimAccount)
{
    // With nothing to fill in, this counts as success and the database is not touched.
    if (!interimAccount) return 1;
    const qvx::RecordPtr konst = konstanten(mainWindow);
    // A result of 1 does not promise an account: the text is empty when none is stored and the
    // default lookup found none.
    if (!konst) return 0;
    *interimAccount = qvx::TextField(konst.get(), z::FKZvkInterKto);
    return 1;
}

int ZvkGetUpdateStatus(HWND mainWindow, LONG* status)
{
    const qvx::RecordPtr konst = konstanten(mainWindow);
    if (!konst) return 0;
    if (status) *status = qvx::LongField(konst.get(), z::FKZvkUpdatestatus);
    return 1;
}

// Reads the whole row, changes one field and writes it all back, so the other constants keep their
// values. If no row exists yet, this call also stores the defaults as the first one.
int ZvkSetUpdateStatus(HWND mainWindow, LONG status)
{
    const qvx::RecordPtr konst = konstanten(mainWindow);
    if (!konst) return 0;
    qvx::SetLongField(konst.get(), z::FKZvkUpdatestatus, status);
    return ZvkWriteKonst(mainWindow, konst.get()) ? 1 : 0;
}

// Either pointer may be null when the caller wants only the other flag. On 0 neither value is
// written, so callers should set them beforehand.
int ZvkGetKonstFlags(HWND mainWindow, LONG* noOldPayments, LONG* autoPropose)
{
    const qvx::RecordPtr konst = konstanten(mainWindow);
    if (!konst) return 0;
    if (noOldPayments) *noOldPayments = qvx::LongField(konst.get(), z::FKZvkNoOldZahl);
    if (autoPropose) *autoPropose = qvx::LongField(konst.get(), z::FZvkAutoZahl);
    return 1;
}

// Each output may be null. Before any constants are stored the texts come back empty with result
// 1, because the defaults do not set these fields.
int ZvkGetEdifactAPartner(HWND mainWindow, std::string* department, std::string* contact, std::string* telephone)
{
    const qvx::RecordPtr konst = konstanten(mainWindow);
    if (!konst) return 0;
    if (department) *department = qvx::TextField(konst.get(), z::FKZvkAbteilung);
    if (contact) *contact = qvx::TextField(konst.get(), z::FKZvkAnsprechparter);
    if (telephone) *telephone = qvx::TextField(konst.get(), z::FKZvkTelefon);
    return 1;
}

// All house-bank reads below go through this method. With data null it only tests whether the bank
// exists; on 0 data is left unchanged.
int HausbankLesen(HWND mainWindow, LONG houseBank, HausbankDaten* data)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(mainWindow, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank) return 0;
    // dbFind searches for the value in the record's key field, so the number has to be set before
    // the call.
    SetFieldValue(bank.get(), h::hbNummer, &houseBank);
    if (!dbFind(bank.get(), h::hbNummer)) return 0;
    if (!data) return 1;
    data->kurzbez = qvx::TextField(bank.get(), h::hbKurzbez);
    data->iban = qvx::TextField(bank.get(), h::hbIBAN);
    data->bic = qvx::TextField(bank.get(), h::hbBIC);
    data->bankKonto = qvx::TextField(bank.get(), h::hbBankKonto);
    // A bank without an account number gets its IBAN here, so users of bankKonto must not assume a
    // short, purely numeric value.
    if (data->bankKonto.empty()) data->bankKonto = data->iban;
    data->bankleitzahl = qvx::TextField(bank.get(), h::hbBankleitzahl);
    data->bankBezeichnung = qvx::TextField(bank.get(), h::hbBankBezeichnung);
    data->edifactKennung = qvx::TextField(bank.get(), h::hbEdifactKennung);
    data->besrNr = qvx::TextField(bank.get(), h::hbBESRNr);
    data->fibuKonto = qvx::TextField(bank.get(), h::hbFibuKto);
    data->geldtransitKonto = qvx::TextField(bank.get(), h::hbGeldtransitKto);
    data->scheckKreditor = qvx::TextField(bank.get(), h::hbScheckKreditor);
    // Kept as a bit mask, one bit per payment type, which HausbankZArtSupported tests.
    data->zahlungsarten = static_cast<DWORD>(qvx::LongField(bank.get(), h::HBZArten));
    data->waehrung = qvx::LongField(bank.get(), h::HBWhrgNr);
    data->dispo = qvx::MoneyField(bank.get(), h::HBDispo);
    return 1;
}

// A selective view of HausbankLesen: null outputs are skipped, and none is written unless the bank
// was found.
int HausbankGetData(HWND mainWindow, LONG houseBank, std::string* shortName, std::string* bankCode,
                    std::string* account, std::string* bankName, int* currency)
{
    HausbankDaten data;
    if (!HausbankLesen(mainWindow, houseBank, &data)) return 0;
    if (shortName) *shortName = data.kurzbez;
    if (bankCode) *bankCode = data.bankleitzahl;
    if (account) *account = data.bankKonto;
    if (bankName) *bankName = data.bankBezeichnung;
    if (currency) *currency = static_cast<int>(data.waehrung);
    return 1;
}

// A result of 0 means the bank could not be read and leaves limit unchanged, so it must not be
// taken for a limit of zero.
int HausbankGetDispo(HWND mainWindow, LONG houseBank, Currency* limit)
{
    HausbankDaten data;
    if (!HausbankLesen(mainWindow, houseBank, &data)) return 0;
    if (limit) *limit = data.dispo;
    return 1;
}

int HausbankZArtSupported(HWND mainWindow, LONG houseBank, DWORD typeBit)
{
    HausbankDaten data;
    if (!mainWindow || !HausbankLesen(mainWindow, houseBank, &data)) return 0;
    // Expects a bit, not a payment type number. With a mask of 6 (binary 110), bit 4 gives 1 and
    // bit 1 gives 0. If several bits are passed, one match is enough.
    return (data.zahlungsarten & typeBit) ? 1 : 0;
}

}  // namespace ktzvk
