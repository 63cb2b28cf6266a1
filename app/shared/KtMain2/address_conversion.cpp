#include "KtMain2/address_conversion.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "KtMain2/correspondence.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/office_documents.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
namespace fs = std::filesystem;

namespace ktmain2 {
namespace {

constexpr char kCopyPrefix[] = "Kopie von ";

// What one conversion did outside the database: the document copies it
// made (removed again when the conversion fails), the documents that now
// belong to the new account, and the document that could not be copied.
struct ConversionFiles {
    std::vector<std::string> copies;
    std::vector<std::string> documents;
    std::string failed;
};

qvx::RecordPtr queryRows(HWND mainWindow, const char* table, const char* query, const std::string& account)
{
    qvx::RecordPtr rows(CreateRecord(mainWindow, nullptr, table));
    if (rows && !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, query, {qvx::SqlValue(account.c_str())})) rows.reset();
    return rows;
}

// The address's bank connections as new rows of the account, each with the
// next free connection number; *active gets the number of the copy of the
// address's active connection (0 when none of them is).
bool copyBanks(HWND mainWindow, const AddressConversion& c, LONG addressActive, LONG* active)
{
    *active = 0;
    qvx::RecordPtr rows = queryRows(mainWindow, "*sBankVb", sql::kUmwandelnBanken, c.address);
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, nullptr, "*sBankVb", ktutils::kOpenReadWrite));
    std::int64_t highest = 0;
    if (!rows || !target || !dbGetNumberFromSQLEx(mainWindow, sql::kUmwandelnHoechsteBank, {}, &highest)) return false;
    for (bool on = dbStepFirst(rows.get()); on; on = dbStepNext(rows.get())) {
        CopyRecord(target.get(), rows.get());
        const LONG number = static_cast<LONG>(++highest);
        SetFieldValue(target.get(), k::BVIndex, &number);
        SetFieldValue(target.get(), k::BVPersKto, c.number.c_str());
        if (!dbStore(target.get(), k::BVIndex)) return false;
        if (qvx::LongField(rows.get(), k::BVIndex) == addressActive) *active = number;
    }
    return true;
}

bool copyCommRows(HWND mainWindow, const AddressConversion& c)
{
    qvx::RecordPtr rows = queryRows(mainWindow, "*sperskom", sql::kUmwandelnKommZeilen, c.address);
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, nullptr, "*sperskom", ktutils::kOpenReadWrite));
    if (!rows || !target) return false;
    const LONG fresh = 0;  // the store numbers the row
    for (bool on = dbStepFirst(rows.get()); on; on = dbStepNext(rows.get())) {
        CopyRecord(target.get(), rows.get());
        SetFieldValue(target.get(), k::PersKommNummer, c.number.c_str());
        SetFieldValue(target.get(), k::PersKommLfdNr, &fresh);
        if (!dbStore(target.get(), k::PersKommKey)) return false;
    }
    return true;
}

std::optional<std::vector<KorresEintrag>> correspondenceOf(HWND mainWindow, const std::string& account)
{
    qvx::RecordPtr rows = queryRows(mainWindow, "*sperskor", sql::kKorrespondenzKonto, account);
    if (!rows) return std::nullopt;
    std::vector<KorresEintrag> entries;
    for (bool on = dbStepFirst(rows.get()); on; on = dbStepNext(rows.get()))
        entries.push_back(KorresEntryOf(rows.get()));
    return entries;
}

// "Kopie von <name>" beside the document; empty when the document is
// missing or the copy exists already (it is never overwritten).
std::string copyBeside(const std::string& path)
{
    if (path.empty()) return {};
    const fs::path source(qvx::normalizePath(path));
    std::error_code error;
    if (!fs::is_regular_file(source, error)) return {};
    const fs::path copy = source.parent_path() / (kCopyPrefix + source.filename().string());
    if (!fs::copy_file(source, copy, fs::copy_options::none, error)) return {};
    return copy.string();
}

// Points the address's row at the copy of its document.
bool pointRowAt(tagWUXRECORD* row, const KorresEintrag& e, const std::string& copy)
{
    SetFieldValue(row, k::PersKorrDatum, &e.date);
    SetFieldValue(row, k::PersKorrLfdNr, &e.runningNumber);
    if (!dbFind(row, k::PersKorrDate)) return false;
    SetFieldValue(row, k::PersKorrPath, copy.c_str());
    return dbUpdate(row, k::PersKorrDate) != 0;
}

// Kept: every row is recorded for the new account too. A row with a
// document of its own gives the new account the document and the address
// a copy of it; other rows (documents of other tables) are shared as they
// are.
bool shareCorrespondence(HWND mainWindow, const AddressConversion& c, ConversionFiles& files)
{
    const std::optional<std::vector<KorresEintrag>> entries = correspondenceOf(mainWindow, c.address);
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    if (!entries || !row) return false;
    for (const KorresEintrag& e : *entries) {
        const bool ownsFile = KorresOwnsFile(e.source);
        std::string copy;
        if (ownsFile) {
            copy = copyBeside(e.path);
            if (copy.empty()) {
                files.failed = e.path.empty() ? e.shortName : e.path;
                return false;
            }
            files.copies.push_back(copy);
        }
        if (!AddKorrespondenz(mainWindow, c.number.c_str(), &e.date, e.shortName.c_str(), e.path.c_str(),
                              e.foreignNumber, e.project.c_str(), e.source))
            return false;
        if (!ownsFile) continue;
        if (!pointRowAt(row.get(), e, copy)) return false;
        files.documents.push_back(e.path);
    }
    return true;
}

// Not kept: the companion rows follow the new number.
bool moveCompanions(HWND mainWindow, const AddressConversion& c, ConversionFiles& files)
{
    const std::optional<std::vector<KorresEintrag>> entries = correspondenceOf(mainWindow, c.address);
    if (!entries) return false;
    for (const KorresEintrag& e : *entries)
        if (KorresOwnsFile(e.source) && !e.path.empty()) files.documents.push_back(e.path);
    const std::vector<qvx::SqlValue> numbers = {qvx::SqlValue(c.number.c_str()), qvx::SqlValue(c.address.c_str())};
    for (const char* statement : {sql::kUmwandelnBankenVerschieben.text, sql::kUmwandelnKommVerschieben.text,
                                  sql::kUmwandelnKorrVerschieben.text})
        if (!dbCommandSQL(mainWindow, statement, numbers)) return false;
    return true;
}

bool convertRows(HWND mainWindow, const AddressConversion& c, ConversionFiles& files)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!account) return false;
    SetFieldValue(account.get(), k::PersKtoNummer, c.address.c_str());
    if (!dbFind(account.get(), k::PersKtoNummer) || CharField(account.get(), k::PersKtoArt) != kKindAddress)
        return false;
    const LONG addressActive = qvx::LongField(account.get(), k::PersKtoBankVerbindung);
    SetFieldValue(account.get(), k::PersKtoNummer, c.number.c_str());
    SetFieldValue(account.get(), k::PersKtoArt, &c.kind);
    PersKtoSetDatevNumber(mainWindow, account.get(), c.kind);
    if (c.kind == kKindCustomer) SetFieldValue(account.get(), k::PersKtoAbwRgEmpf, c.number.c_str());
    if (!c.keep) return dbUpdate(account.get(), k::PersKtoNummer) && moveCompanions(mainWindow, c, files);

    LONG active = 0;
    if (!dbStore(account.get(), k::PersKtoNummer) || !copyBanks(mainWindow, c, addressActive, &active)) return false;
    SetFieldValue(account.get(), k::PersKtoBankVerbindung, &active);
    return dbUpdate(account.get(), k::PersKtoNummer) && copyCommRows(mainWindow, c) &&
           shareCorrespondence(mainWindow, c, files);
}

bool isAccountKind(char kind) { return kind == kKindCustomer || kind == kKindSupplier || kind == kKindEmployee; }

}  // namespace

NewNumberCheck CheckNewAccountNumber(HWND mainWindow, char kind, const std::string& number)
{
    const bool digits = number.size() == 7 && std::all_of(number.begin() + 1, number.end(), [](char ch) {
                            return std::isdigit(static_cast<unsigned char>(ch)) != 0;
                        });
    if (!isAccountKind(kind) || !digits || number.front() != PersonNumberPrefix(kind)) return NewNumberCheck::Invalid;
    std::int64_t count = 0;
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kPersKtoNummerVorhanden, {qvx::SqlValue(number.c_str())}, &count) ||
        count > 0)
        return NewNumberCheck::Taken;
    return NewNumberCheck::Valid;
}

bool ConvertAddress(HWND mainWindow, HWND owner, const AddressConversion& c)
{
    ConversionFiles files;
    bool done = isAccountKind(c.kind) && dbBeginTrans(mainWindow);
    if (done) {
        done = convertRows(mainWindow, c, files);
        if (done) done = dbEndTrans(mainWindow) != 0;
        if (!done) dbAbortTrans(mainWindow);
    }
    if (!done) {
        std::error_code ignored;
        for (const std::string& copy : files.copies) fs::remove(copy, ignored);
        if (!files.failed.empty()) DLLMsgBox(Instance(), ktutils::kWarningBox, owner, m::sAdrDateiKopie, files.failed.c_str());
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sAdrUmwandelnFehler, c.address.c_str());
        return false;
    }
    // The documents now name their new account; a file that is no
    // OpenDocument file keeps its row all the same.
    const std::string company = CompanyShortName(mainWindow);
    for (const std::string& document : files.documents) WriteDocumentProperties(document, company, c.number);
    return true;
}

}  // namespace ktmain2
