/*
 * Builds the import targets on top of CAsciiImportTable, overriding only the steps in which a kind
 * of record differs. Open adds the further records a target needs, Next can drop lines, Validate
 * completes or refuses the current record_, and Store writes it. The rules themselves lie in the
 * ktapi functions, which answer with an AsciiRefusal that Report turns into a protocol line. The
 * article target passes one state_ to both validation and storing, so what the first leaves there
 * reaches the second. CreateAsciiTarget picks the single target of a run.
 */
#include "KtApi/ascii/ascii_targets.h"

#include <algorithm>

#include "KtAbf/article_record.h"
#include "KtUtils/context.h"
#include "KtApi/ascii/ledger_account_import.h"
#include "KtMain2/person_accounts.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

// The record-definition number of the article fields a file may fill.
constexpr int kArticleDefinition = 6007;

// Writes a refusal's own line into the writer's protocol.
void Report(CTabellenImport* writer, const ktapi::AsciiRefusal& refusal)
{
    // A message id wins over a pattern, and with neither nothing is written. The refused flag is
    // not looked at here; the callers test it themselves. An id takes up to two inserts, a pattern
    // only the first.
    if (refusal.id) {
        if (refusal.inserts.size() >= 2)
            ImportMessage(writer, refusal.id, refusal.inserts[0], refusal.inserts[1]);
        else if (refusal.inserts.size() == 1)
            ImportMessage(writer, refusal.id, refusal.inserts[0]);
        else
            ImportMessage(writer, refusal.id);
    } else if (!refusal.pattern.empty()) {
        if (refusal.inserts.empty())
            ImportMessage(writer, refusal.pattern);
        else
            ImportMessage(writer, refusal.pattern, refusal.inserts[0]);
    }
}

// The fields stamped with the date of every change are not the file's.
void ProtectChangeFields(tagWUXRECORD* record)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return;
    // lastChangeFields() yields positions in fields(), not ids, so each one is translated before
    // the field is protected.
    for (int index : def->lastChangeFields()) FieldSetProtected(record, def->fields()[index].id, TRUE);
}

}  // namespace

// ------------------------------------------------------------ persons

CAsciiPersKtoTable::CAsciiPersKtoTable() : CAsciiImportTable("*sPersKto", k::PersKtoNummer, k::PersKtoKurzbez, "*sPersKto") {}
CAsciiPersKtoTable::~CAsciiPersKtoTable() = default;

ktapi::AsciiPersonKinds CAsciiPersKtoTable::kinds() const
{
    // Filled by position, in the member order of AsciiPersonKinds: customers, suppliers,
    // employees, addresses. All four are bool, so a swapped pair would compile unnoticed and
    // select the wrong lines.
    return {options_.ImpKunden != 0, options_.ImpLieferanten != 0, options_.ImpMitarbeiter != 0, options_.ImpAdressen != 0};
}

bool CAsciiPersKtoTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    // The base class opens first because work_ is used right after it.
    if (!CAsciiImportTable::Open(main, options)) return false;
    ProtectChangeFields(work_.get());
    comm_.reset(dbCreateOpenRecord(main, nullptr, "*sperskom", 1));
    banks_.reset(dbCreateOpenRecord(main, nullptr, "*sBankVb", 1));
    return comm_ && banks_;
}

tagWUXRECORD* CAsciiPersKtoTable::CreateFieldRecord(HWND main)
{
    tagWUXRECORD* record = CAsciiImportTable::CreateFieldRecord(main);
    if (!record) return nullptr;
    ProtectChangeFields(record);
    // AsciiProgramFields leaves out protected fields, so the four bank fields are released here to
    // be offered for assignment. StorePersKtoImport later turns their values into bank
    // connections.
    for (WORD id : {k::PersKtoBLZ1, k::PersKtoBankKto1, k::PersKtoBLZ2, k::PersKtoBankKto2})
        FieldSetProtected(record, id, FALSE);
    return record;
}

void CAsciiPersKtoTable::InitImportRecord(tagWUXRECORD* record)
{
    // The defaults are a customer's whatever kinds are chosen, as the kind follows from the
    // number. PersKtoImportRefusal later overwrites the kind, and Validate adjusts the DATEV
    // number.
    SetDefaultFields(main_, record, ktmain2::kKindCustomer);
}

bool CAsciiPersKtoTable::Next()
{
    // Lines of kinds not chosen are passed over without a message. With only customers chosen,
    // "K12" is skipped while "D5" and "12" are returned. An empty number is let through on
    // purpose: Validate then refuses it with a protocol line instead of losing it silently.
    while (CAsciiImportTable::Next()) {
        const std::string number = qvx::TextField(record_, k::PersKtoNummer);
        if (number.empty() || ktapi::PersKtoLineTaken(number[0], kinds())) return true;
    }
    return false;
}

bool CAsciiPersKtoTable::Validate()
{
    // This call does more than check: it writes the completed number, kind and short name into
    // record_. It must stay ahead of the DATEV step below, which reads PersKtoArt.
    const ktapi::AsciiRefusal refusal = ktapi::PersKtoImportRefusal(record_, kinds());
    Report(this, refusal);
    if (refusal.refused) return false;
    // The defaults were those of a customer: the DATEV number follows the
    // account's own kind unless the file gives it.
    const bool datevAssigned = std::any_of(map_.begin(), map_.end(), [](const ktapi::AsciiFieldMap& e) {
        return e.fieldId == k::PersKtoDATEVNr;
    });
    if (!datevAssigned) ktmain2::PersKtoSetDatevNumber(main_, record_, qvx::CharField(record_, k::PersKtoArt));
    return true;
}

// record_ holds the imported values on entry. duplicate_ is the second record that keeps them
// while the stored account is looked up in record_.
bool CAsciiPersKtoTable::Store() { return ktapi::StorePersKtoImport(main_, {record_, duplicate_}, map_); }

void CAsciiPersKtoTable::Close(bool ok)
{
    comm_.reset();
    banks_.reset();
    CAsciiImportTable::Close(ok);
}

// ----------------------------------------------------------- articles

CAsciiArtikelTable::CAsciiArtikelTable() : CAsciiImportTable("*sArtikel", k::ArtNr, k::ArtName1, "*sArtikel") {}
CAsciiArtikelTable::~CAsciiArtikelTable() = default;

void CAsciiArtikelTable::SelectDefinition(HWND) { SetDefinitionNumber(kArticleDefinition); }

bool CAsciiArtikelTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    // The definition number is set before the base class opens, so that it is in place for
    // whatever Open does with it.
    SelectDefinition(main);
    if (!CAsciiImportTable::Open(main, options)) return false;
    persons_.reset(dbCreateOpenRecord(main, nullptr, "*sPersKto", 3));
    stock_.reset(dbCreateOpenRecord(main, nullptr, "*ArtMenge", 1));
    suppliers_.reset(dbCreateOpenRecord(main, nullptr, "*ArtLief", 1));
    tree_.reset(dbCreateOpenRecord(main, nullptr, "*ABFBaum", 1));
    units_.reset(dbCreateOpenRecord(main, nullptr, "*ABFMe", 1));
    tagWUXRECORD* constants = nullptr;
    // Currencies left from an earlier run are cleared. The layout and the default supplier, which
    // come in through their setters, stay as they are.
    state_.priceCurrency = {};
    state_.purchaseCurrency = 0;
    // The && chain calls KtGetFKAbf only when all five tables are open. The constants are fetched
    // here just to make sure they exist; the pointer is not kept.
    return persons_ && stock_ && suppliers_ && tree_ && units_ && KtGetFKAbf(main, &constants, FALSE) && constants;
}

ktapi::ArticleImportTables CAsciiArtikelTable::tables() const
{
    // The pointers are borrowed, not owned, and are matched by position, so this order has to
    // follow ArticleImportTables. Since they are all of one type, the compiler would not notice an
    // exchange.
    return {work_.get(), record_, stock_.get(), suppliers_.get(), tree_.get(), units_.get(), persons_.get()};
}

void CAsciiArtikelTable::InitImportRecord(tagWUXRECORD* record) { ArtInitRecord(main_, record); }

bool CAsciiArtikelTable::Validate()
{
    const ktapi::AsciiRefusal refusal = ktapi::ValidateArticleImport(main_, tables(), state_);
    Report(this, refusal);
    // Only the flag decides. A refusal object that carries a message but is not refused is
    // reported and the article still goes on to Store.
    return !refusal.refused;
}

bool CAsciiArtikelTable::Store() { return ktapi::StoreArticleImport(main_, tables(), state_); }

// ------------------------------------------- ledger accounts and the rest

CAsciiSachKtoTable::CAsciiSachKtoTable()
    : CAsciiImportTable("*sSachKto", k::SachKtoNummer, k::SachKtoBezeichnung, "*sSachKto")
{
}

// An account without a number could never be found again.
bool CAsciiSachKtoTable::Validate() { return !FieldValueIsNull(record_, k::SachKtoNummer) && ktapi::SachKtoImportValid(record_); }

CAsciiPlzTable::CAsciiPlzTable() : CAsciiImportTable("sPlz", k::PlzOrtPlz, k::PlzLandPlz, "sPlz") {}

bool CAsciiPlzTable::Validate() { return !FieldValueIsNull(record_, k::PlzOrt) && !FieldValueIsNull(record_, k::PlzLandPlz); }
CAsciiBankTable::CAsciiBankTable() : CAsciiImportTable("sBank", k::BankBankleitzahl, k::BankBezeichnung, "sBank") {}
CAsciiTbsTable::CAsciiTbsTable() : CAsciiImportTable("*Tbs", k::TbsName, k::TbsName, "*Tbs") {}

namespace ktapi {

// The first match wins, and other selected kinds are ignored: with ImpKunden and ImpArtikel both
// set, only persons are imported. The four person flags share one target, which tells them apart
// through kinds(). Callers must expect null when nothing is selected.
std::unique_ptr<CAsciiImportTable> CreateAsciiTarget(const tagIMPORTOPTIONS& o)
{
    if (o.ImpKunden || o.ImpLieferanten || o.ImpMitarbeiter || o.ImpAdressen) return std::make_unique<CAsciiPersKtoTable>();
    if (o.ImpArtikel) return std::make_unique<CAsciiArtikelTable>();
    if (o.ImpPlz) return std::make_unique<CAsciiPlzTable>();
    if (o.ImpBanken) return std::make_unique<CAsciiBankTable>();
    if (o.ImpTextbausteine) return std::make_unique<CAsciiTbsTable>();
    if (o.ImpKontenrahmen) return std::make_unique<CAsciiSachKtoTable>();
    return nullptr;
}

}  // namespace ktapi
