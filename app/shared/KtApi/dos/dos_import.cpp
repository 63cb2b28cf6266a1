// The DOS company importer: the company list, the country page and the run.
#include "KtApi/dos/dos_import.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "KtApi/dos/address_readers.h"
#include "KtApi/dos/article_reader.h"
#include "KtApi/dos/dos_file.h"
#include "KtApi/dos/ledger_readers.h"
#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtUtils/context.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "utils/files.h"

using namespace ktapi::dos;
namespace s = ids::KtApi;
namespace fs = std::filesystem;

namespace {

const ktapi::ImporterClass<CKTRDosImport> ktrRegistration("CKTRDosImport");

struct CountryFolder {
    const char* folder;
    LONG value;
    LONG code;  // the company's country code that preselects it
    const char* name;
};
// The values are separate bits, so mask_ can hold several found folders at once, while country_
// holds a single one.
constexpr CountryFolder kCountries[] = {{"D", CKTRDosImport::kGermany, 49, "Deutschland"},
                                        {"A", CKTRDosImport::kAustria, 43, "Österreich"},
                                        {"CH", CKTRDosImport::kSwitzerland, 41, "Schweiz"}};

std::string programPath(const tagIMPORTOPTIONS& options)
{
    // The length is bounded by the array, so a path that fills ImpPfad without a terminating NUL
    // is not read past its end.
    return std::string(options.ImpPfad, strnlen(options.ImpPfad, sizeof options.ImpPfad));
}

// The folder's entry of that name (any case), when it is a folder.
std::string subFolder(const std::string& folder, const char* name)
{
    const std::string path = ResolveDosPath(folder, name);
    // The error code overload lets a path that does not exist come back as an empty string instead
    // of an exception.
    std::error_code ec;
    return fs::is_directory(path, ec) ? path : std::string();
}

// The company name of a company file: a length byte at offset 4, then the
// name in the DOS character set.
bool readCompanyName(const std::string& path, std::string* name)
{
    const auto content = qvx::ReadWholeFile(path);
    // Fewer than five bytes hold no length byte. With exactly five, substr(5, n) is still legal
    // and gives an empty name; a length beyond the file is cut, so 10 bytes with a length of 30
    // yield five characters.
    if (!content || content->size() < 5) return false;
    const auto n = static_cast<unsigned char>((*content)[4]);
    const std::string_view raw = std::string_view(*content).substr(5, n);
    *name = OemToUtf8(TrimDos(raw));
    return true;
}

}  // namespace

std::string CKTRDosImport::GetName() { return ktapi::Text(s::sDosName); }

UINT CKTRDosImport::GetDescriptionId() { return s::sDosBeschreibung; }

UINT CKTRDosImport::GetFilterId() { return s::sDosFilter; }

BOOL CKTRDosImport::FillSelection(HWND list, const char* path)
{
    DlgListClear(list, 0);
    const std::string folder = qvx::normalizePath(path ? path : "");
    // The company folders DAT000 .. DAT999 in number order.
    std::map<int, std::string> companies;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives no entries, so the list stays empty and the
    // result is FALSE.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 6 || !entry.is_directory(ec)) continue;
        if (std::tolower(static_cast<unsigned char>(name[0])) != 'd' ||
            std::tolower(static_cast<unsigned char>(name[1])) != 'a' ||
            std::tolower(static_cast<unsigned char>(name[2])) != 't')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(name[3])) || !std::isdigit(static_cast<unsigned char>(name[4])) ||
            !std::isdigit(static_cast<unsigned char>(name[5])))
            continue;
        const int n = std::atoi(name.c_str() + 3);
        // Where the file system tells case apart, DAT001 and dat001 both count as company 1; the
        // one met first is kept.
        if (!companies.count(n))
            companies.emplace(n, entry.path().string());
    }
    bool found = false;
    for (const auto& [n, dir] : companies) {
        char file[16];
        std::snprintf(file, sizeof file, "Mandant.%03d", n);
        std::string name;
        if (!readCompanyName(ResolveDosPath(dir, file), &name)) continue;
        char text[300];
        std::snprintf(text, sizeof text, "(%03d) %s", n, name.c_str());
        // The number goes along as the item's data, since list positions and company numbers
        // differ as soon as a number is missing.
        const int index = DlgListAddString(list, 0, text, n);
        if (!found) DlgListSetCurIndex(list, 0, index);
        found = true;
    }
    return found ? TRUE : FALSE;
}

bool CKTRDosImport::SelectFile(char* path)
{
    if (!path) return false;
    std::string folder = path;
    if (!DlgOpenDir(main_, ktapi::Text(s::sImportPfadWaehlen).c_str(), folder)) return false;
    // The caller's buffer must hold 260 bytes; a longer choice is cut and still terminated.
    std::snprintf(path, 260, "%s", folder.c_str());
    return true;
}

BOOL CKTRDosImport::GetDefaults(tagIMPORTOPTIONS* o)
{
    if (!o) return FALSE;
    *o = tagIMPORTOPTIONS{};
    o->ImpKunden = o->ImpLieferanten = o->ImpMitarbeiter = o->ImpAdressen = 1;
    o->ImpPlz = o->ImpBanken = o->ImpTextbausteine = o->ImpArtikel = 1;
    o->ImpKontenrahmen = o->ImpDatevVerweise = o->ImpSalden = o->ImpPersSalden = 1;
    o->ImpPfadAktiv = o->ImpAuswahlNoetig = 1;
    return TRUE;
}

bool CKTRDosImport::AddPages(CImportWizard* wizard, int first)
{
    firstPage_ = first;
    page_ = wizard ? wizard->AddPage(ktapi::Instance(), "ImportWizKTRDOS01") : nullptr;
    return page_ != nullptr;
}

void CKTRDosImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    // The base class comes first because the program path below is read from options_.
    CDatenImport::SetOptions(wizard, options);
    const LONG code = KtGetLand(main_);
    country_ = 0;
    mask_ = 0;
    if (page_) DlgListClear(page_, kCountryList);
    const std::string constants = subFolder(programPath(options_), "CONST");
    // With folders D and CH under CONST and country code 41, mask_ becomes 1 + 4 = 5 and country_
    // 4. With code 43 and no folder A, country_ stays 0 and the list starts without a selection.
    for (const CountryFolder& c : kCountries) {
        if (constants.empty() || subFolder(constants, c.folder).empty()) continue;
        mask_ |= c.value;
        if (page_) DlgListAddString(page_, kCountryList, c.name, c.value);
        if (code == c.code) country_ = c.value;
    }
    if (page_) DlgListSetCurIndex(page_, kCountryList, country_ ? DlgListFindIndex(page_, kCountryList, country_) : -1);
}

bool CKTRDosImport::IsPageActive(int, const tagIMPORTOPTIONS* options)
{
    // Without country folders there is nothing to choose and the page is not active; ConstFolder
    // then uses CONST itself.
    return mask_ != 0 && options && (options->ImpPlz || options->ImpBanken);
}

// This is more than a query: it stores the selected country in country_, which ConstFolder reads
// for the run. Pages other than the importer's own count as complete.
bool CKTRDosImport::IsPageComplete(int page)
{
    if (page != firstPage_ || !page_) return true;
    const int index = DlgListGetCurIndex(page_, kCountryList);
    if (index < 0) return false;
    country_ = DlgListGetItemData(page_, kCountryList, index);
    return true;
}

std::string CKTRDosImport::ConstFolder(const tagIMPORTOPTIONS& options) const
{
    const std::string program = programPath(options);
    std::string folder = subFolder(program, "CONST");
    if (folder.empty()) folder = AppendSlash(qvx::normalizePath(program)) + "CONST";
    // The mask is also 0 as long as SetOptions has not run, so a country set through SetCountry
    // alone has no effect here.
    if (mask_ == 0) return folder;
    for (const CountryFolder& c : kCountries)
        if (country_ == c.value) return ResolveDosPath(folder, c.folder);
    return folder;
}

bool CKTRDosImport::RunImport(tagIMPORTOPTIONS* options, bool withArticles)
{
    if (!options) return false;
    // The readers get the address of this copy, so the run does not depend on the caller's
    // structure staying unchanged.
    options_ = *options;
    const tagIMPORTOPTIONS& o = options_;
    const std::string constants = ConstFolder(o);
    bool ok = true;
    // Once a step has returned false, ok keeps the later ones from starting; a step that is not
    // wanted leaves ok alone. A missing data file does not stop the run, because CDosDatei::Run
    // counts it as success.
    const auto step = [&](bool wanted, auto&& work) {
        if (ok && wanted) ok = work();
    };
    step(o.ImpPlz, [&] {
        CDosPlz reader;
        reader.SetConstFolder(constants);
        reader.SetOwnPrefix(OwnCountryPrefix(KtGetLand(main_)));
        return reader.Run(main_, &o);
    });
    step(o.ImpBanken, [&] {
        CDosBank reader;
        reader.SetConstFolder(constants);
        return reader.Run(main_, &o);
    });
    step(o.ImpTextbausteine, [&] {
        CDosTextbausteine reader;
        return reader.Run(main_, &o);
    });
    step(withArticles && o.ImpArtikel, [&] {
        CDosArtikel reader;
        return reader.Run(main_, &o);
    });
    // One reader serves four options, so any of them starts it. The references follow at once
    // because CDosDatevVerweise stores only into accounts it finds in the table.
    step(o.ImpKunden || o.ImpLieferanten || o.ImpMitarbeiter || o.ImpAdressen, [&] {
        CDosPersonenkonten persons;
        if (!persons.Run(main_, &o)) return false;
        CDosDatevVerweise references(true);
        return references.Run(main_, &o) && ImportDatevSteuer(main_, o, this);
    });
    step(o.ImpKontenrahmen, [&] {
        CDosSachkonten reader;
        return reader.Run(main_, &o);
    });
    // The tax keys may already have been set by the person step; the same entries are then written
    // again, so either option is enough to get them.
    step(o.ImpDatevVerweise, [&] {
        CDosDatevVerweise references(false);
        return references.Run(main_, &o) && ImportDatevSteuer(main_, o, this);
    });
    // Balances come after the accounts because CDosSalden looks each account up before it posts.
    step(o.ImpPersSalden, [&] {
        CDosPersonenkontenSalden reader;
        return reader.Run(main_, &o);
    });
    step(o.ImpSalden, [&] {
        CDosSachkontenSalden reader;
        return reader.Run(main_, &o);
    });
    return ok;
}
