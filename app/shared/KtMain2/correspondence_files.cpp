/*
 * Derives the document folder from the open company's file path and checks, deletes and opens
 * files of the correspondence. CompanyFile feeds CorrespondenceFolder, which feeds
 * AccountDocumentFolder and the check before a deletion; an empty string handed along this chain
 * means that no folder can be named. Opening goes through one shared opener that
 * SetCorrespondenceOpener replaces.
 */
#include "KtMain2/correspondence_files.h"

#include <filesystem>
#include <system_error>

#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "utils/files.h"
#include "utils/process.h"

namespace fs = std::filesystem;

namespace ktmain2 {
namespace {

CorrespondenceOpener& opener()
{
    static CorrespondenceOpener instance;
    return instance;
}

}  // namespace

std::string CompanyFile(HWND mainWindow)
{
    CTlnInfo* info = nullptr;
    char company[1024] = "";
    if (!GetTlnInfo(mainWindow, &info) || !info->GetMandantDatei(company, sizeof company) || !*company) return {};
    return qvx::normalizePath(company);
}

std::string CorrespondenceFolder(HWND mainWindow)
{
    const std::string company = CompanyFile(mainWindow);
    // With the company file /data/firma/buch.dat this gives /data/firma/Dokumente; the folder is
    // only named here, not created.
    return company.empty() ? std::string() : (fs::path(company).parent_path() / "Dokumente").string();
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

std::string AccountDocumentFolder(HWND mainWindow, std::string_view account)
{
    const std::string folder = CorrespondenceFolder(mainWindow);
    if (folder.empty() || !IsPlainFileName(account)) return {};
    return (fs::path(folder) / account).string();
}

bool FileInsideFolder(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    // Both paths are resolved before the comparison, since a folder reached through a link would
    // otherwise look like a different one. A path that does not exist cannot be resolved and
    // counts as not inside.
    const fs::path file = fs::canonical(qvx::normalizePath(path), ec);
    if (ec) return false;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    // Inside means below the folder: the relative path neither climbs out
    // nor is the folder itself.
    const fs::path rel = file.lexically_relative(root);
    // For the root /d/Dokumente, /d/Dokumente/100/a.odt gives 100/a.odt and passes, while
    // /d/Dokumente2/a.odt gives ../Dokumente2/a.odt and is refused.
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

FileRemoval RemoveCorrespondenceFile(HWND mainWindow, const std::string& path)
{
    if (path.empty() || !FileExist(path.c_str())) return FileRemoval::kMissing;
    if (!FileInsideFolder(path, CorrespondenceFolder(mainWindow))) return FileRemoval::kOutside;
    return DosDelete(qvx::normalizePath(path).c_str()) ? FileRemoval::kDeleted : FileRemoval::kFailed;
}

void SetCorrespondenceOpener(CorrespondenceOpener o) { opener() = std::move(o); }

bool OpenCorrespondenceFile(const std::string& path)
{
    if (opener()) return opener()(path);
    return qvx::StartProgram("xdg-open", {qvx::normalizePath(path)}) == 0;
}

}  // namespace ktmain2
