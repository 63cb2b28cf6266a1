/*
 * Turns the records of the export files into company records. The Open overrides let the base open
 * first and then position a section file on a numbered section; Next reads one record, decodes it
 * and fills record_, and Validate and Store work on what the last Next left behind. Assets and
 * persons also keep the decoded record in current_, because storing them needs more than record_
 * holds. Text blocks, notes and article memos come through a CSectionFile pointer that these
 * classes do not own and that may be null.
 */
#include "KtApi/freelancer/table_writers.h"

#include <vector>

#include "KtApi/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtApi;

namespace ktapi::freelancer {

namespace {

constexpr int kAccountSection = 4, kAssetSection = 2, kPersonSection = 3, kServiceSection = 5;

}  // namespace

// ------------------------------------------------------------ accounts

CEurSachKtoTable::CEurSachKtoTable(const EurAccountSettings& settings) : settings_(settings)
{
    table_ = "*sSachKto";
    keyId_ = k::SachKtoNummer;
    nameId_ = k::SachKtoBezeichnung;
}

// Next can only answer that there is no further record, which is also the normal end of the table.
// A record that broke off the step is therefore remembered in failed_ and turned into a false
// result here; the reset keeps an earlier run from spoiling this one.
bool CEurSachKtoTable::Run(HWND main, const tagIMPORTOPTIONS* options)
{
    failed_ = false;
    return CTabellenImport::Run(main, options) && !failed_;
}

bool CEurSachKtoTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    return CTabellenImport::Open(main, options) &&
           file_.OpenTableSection(options_.ImpPfad, kAccountSection, "EUR", kEurAccountLength, true);
}

bool CEurSachKtoTable::Next()
{
    std::uint8_t record[kEurAccountLength] = {};
    if (!file_.ReadTableRecord(record, kEurAccountLength)) return false;
    std::string templateAccount;
    // The first account that cannot be filled ends the whole table: one message is written, and no
    // later record is read.
    switch (FillEurAccount(record_, DecodeEurAccount(record), settings_, &templateAccount)) {
    case AccountFill::Filled: return true;
    case AccountFill::BadClass: ImportMessage(this, s::sFehlerBeimEinlesen, "EUR"); break;
    case AccountFill::MissingTemplate: ImportMessage(this, s::sVorgabekontoFehlt, templateAccount); break;
    }
    failed_ = true;
    return false;
}

// -------------------------------------------------------------- assets

CEurAnlagenTable::CEurAnlagenTable()
{
    table_ = "*sAnlagen";
    keyId_ = k::AnlNummer;
    nameId_ = k::AnlKurzBez;
}

void CEurAnlagenTable::SetGroup(HWND main, LONG group)
{
    target_.group = group;
    // Cleared first, so that the accounts of a previously chosen group cannot remain if the lookup
    // fills in nothing. Open leaves these members alone, so the group may be set before it.
    target_.groupAssetAccount.clear();
    target_.groupDepreciationAccount.clear();
    AssetGroupAccounts(main, group, &target_.groupAssetAccount, &target_.groupDepreciationAccount);
}

bool CEurAnlagenTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    if (!CTabellenImport::Open(main, options)) return false;
    target_.mainWindow = main;
    target_.newNumbers = options_.ImpAnlagenNeu != 0;
    if (!FibuGetFirstLastJahr(main, &target_.firstFiscalYear, nullptr)) return false;
    evaluations_.reset(dbCreateOpenRecord(main, nullptr, "*sAusw", ktutils::kOpenReadWrite));
    history_.reset(dbCreateOpenRecord(main, nullptr, "*sAnlHist", ktutils::kOpenReadWrite));
    accounts_.reset(dbCreateOpenRecord(main, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!evaluations_ || !history_ || !accounts_) return false;
    // The target only borrows these pointers; the RecordPtr members own the records. They are
    // valid until Close or the next Open resets the owners, so nothing may be stored through
    // target_ between a Close and a new Open.
    target_.evaluations = evaluations_.get();
    target_.history = history_.get();
    target_.accounts = accounts_.get();
    return file_.OpenTableSection(options_.ImpPfad, kAssetSection, "EUR", kEurAssetLength, true);
}

bool CEurAnlagenTable::Next()
{
    std::uint8_t record[kEurAssetLength] = {};
    if (!file_.ReadTableRecord(record, kEurAssetLength)) return false;
    current_ = DecodeEurAsset(record);
    ClearRecord(record_);
    // Only the number and the name go into the record here; StoreEurAsset gets the rest through
    // current_. With new numbering the number is 0, whatever the file says.
    qvx::SetLongField(record_, k::AnlNummer, target_.newNumbers ? 0 : current_.number);
    SetFieldValue(record_, k::AnlBez1, current_.name.c_str());
    SetFieldValue(record_, k::AnlKurzBez, current_.name.c_str());
    return true;
}

bool CEurAnlagenTable::Validate()
{
    // A file number of 0 is refused unless new numbers are given: asset 0 named "PC" passes only
    // with newNumbers set. An empty name is refused either way.
    return (target_.newNumbers || current_.number != 0) && !current_.name.empty();
}

bool CEurAnlagenTable::Store()
{
    return StoreEurAsset(target_, record_, current_);
}

void CEurAnlagenTable::Close(bool)
{
    evaluations_.reset();
    history_.reset();
    accounts_.reset();
    file_.Close();
}

// --------------------------------------------------------- text blocks

CLarTbsTable::CLarTbsTable(CSectionFile* texts) : texts_(texts)
{
    table_ = "*Tbs";
    keyId_ = k::TbsName;
}

bool CLarTbsTable::First()
{
    // Starts again at the head of the chain, however far the shared reader has already been moved.
    // Without a reader the table is simply empty.
    if (texts_) texts_->RewindTexts();
    return Next();
}

bool CLarTbsTable::Next()
{
    std::string name;
    const auto text = texts_ ? texts_->ReadNextTextBlock(&name) : std::nullopt;
    if (!text) return false;
    ClearRecord(record_);
    SetFieldValue(record_, k::TbsName, name.c_str());
    const char* memo = text->c_str();  // a memo field takes a pointer to its text
    SetFieldValue(record_, k::TbsText, &memo);
    return true;
}

// ------------------------------------------------------------- persons

CLarPersKtoTable::CLarPersKtoTable(CSectionFile* texts) : texts_(texts)
{
    table_ = "*sPersKto";
    keyId_ = k::PersKtoNummer;
    nameId_ = k::PersKtoKurzbez;
}

bool CLarPersKtoTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    return CTabellenImport::Open(main, options) && OpenSection();
}

bool CLarPersKtoTable::OpenSection()
{
    // The record length tells the two layouts apart. The long one is tried first and silently, and
    // only the last attempt may report, so a file with short records opens without a message. The
    // length that matched is kept for Next.
    for (std::uint32_t length : {kLarCustomerLength, kLarCustomerShortLength}) {
        if (file_.OpenTableSection(options_.ImpPfad, kPersonSection, "LAR", length,
                                   length == kLarCustomerShortLength)) {
            length_ = length;
            return true;
        }
    }
    return false;
}

bool CLarPersKtoTable::Next()
{
    // The buffer has the full customer length and starts as zeros, so after a short record the
    // decoder finds zeros in the missing tail. ReadTableRecord writes length_ bytes, so no layout
    // used here, including those of the payees, may be longer than kLarCustomerLength.
    std::vector<std::uint8_t> record(kLarCustomerLength, 0);
    if (!file_.ReadTableRecord(record.data(), length_)) return false;
    current_ = Decode(record.data());
    FillPerson(record_, current_);
    return true;
}

bool CLarPersKtoTable::Validate()
{
    // ValidatePerson answers with the text of the fault; an empty text means the person is
    // accepted.
    const std::string fault = ValidatePerson(record_);
    if (fault.empty()) return true;
    ImportMessage(this, fault);
    return false;
}

bool CLarPersKtoTable::Store()
{
    // Block 0 stands for no note. Payees are constructed without a text reader, so they are stored
    // without one as well.
    const auto note = texts_ && current_.noteBlock ? texts_->ReadMemoText(current_.noteBlock) : std::nullopt;
    return StorePerson(main_, record_, current_, note);
}

bool CZvkPersKtoTable::OpenSection()
{
    for (std::uint32_t length : {kZvkPayeeLength, kZvkPayeeShortLength}) {
        if (file_.OpenTableSection(options_.ImpPfad, kPersonSection, "ZVK", length, length == kZvkPayeeShortLength)) {
            length_ = length;
            return true;
        }
    }
    // Written only when the run has a protocol: without one the message functions fall back to a
    // message box, and the short attempt above may already have reported.
    if (ImportProtocolOf(options_)) ImportMessage(this, s::sKeineAktuelleDatei, "ZVK");
    return false;
}

// ------------------------------------------------------------ articles

CLarArtikelTable::CLarArtikelTable(const LarHeader& header, const std::array<LONG, 6>& taxKeys, CSectionFile* texts)
    : header_(header), taxKeys_(taxKeys), texts_(texts)
{
    table_ = "*sArtikel";
    keyId_ = k::ArtNr;
    nameId_ = k::ArtName1;
}

bool CLarArtikelTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    if (!CTabellenImport::Open(main, options)) return false;
    if (!file_.OpenTableSection(options_.ImpPfad, kServiceSection, "LAR", kLarServiceLength, true)) return false;
    quantities_.reset(dbCreateOpenRecord(main, nullptr, "*ArtMenge", ktutils::kOpenReadWrite));
    return quantities_ != nullptr;
}

bool CLarArtikelTable::Next()
{
    std::uint8_t record[kLarServiceLength] = {};
    if (!file_.ReadTableRecord(record, kLarServiceLength)) return false;
    const LarService service = DecodeLarService(record);
    // The memo is fetched before the article is filled, since FillArticle takes it as an argument;
    // block 0 or a missing reader gives an article without memo.
    const auto memo = texts_ && service.memoBlock ? texts_->ReadMemoText(service.memoBlock) : std::nullopt;
    FillArticle(record_, service, header_, taxKeys_, memo);
    return true;
}

bool CLarArtikelTable::Store()
{
    // The quantity row follows only after the article itself was stored, and its key is read from
    // record_ at that point. If either step fails, the result is false.
    return CTabellenImport::Store() && StoreArticleQuantity(quantities_.get(), qvx::TextField(record_, k::ArtNr));
}

}  // namespace ktapi::freelancer
