// Recording the documents of a folder tree: every OpenDocument file that
// carries this company's "Mandant" and an account's "Konto-Nummer" and is
// not yet recorded for that account under its path becomes a row. It finds
// documents saved outside the program and documents moved to another
// folder (the row of the old path stays).
#include <filesystem>
#include <string>
#include <system_error>

#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/office_documents.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// Records the file when it is this company's and not yet recorded for its
// account under this path; true when a row was added.
bool recordFile(tagWUXRECORD* row, const std::string& company, const std::string& path)
{
    const auto props = ReadDocumentProperties(path);
    if (!props || props->company.empty() || props->account.empty() || props->company != company) return false;
    if (!KorresPathFits(path)) return false;
    ClearRecord(row);
    SetFieldValue(row, k::PersKorrNummer, props->account.c_str());
    SetFieldValue(row, k::PersKorrPath, path.c_str());
    if (dbFind(row, k::PersKorrFind)) return false;

    tagKDATE date{};
    if (props->saved)
        date = *props->saved;
    else
        GetCurDate(&date);
    const LONG zero = 0;
    const LONG source = OfficeTypeOfFile(path);
    ClearRecord(row);
    SetFieldValue(row, k::PersKorrLfdNr, &zero);
    SetFieldValue(row, k::PersKorrNummer, std::string(qvx::utf8Cut(props->account, kKorrNummerSize)).c_str());
    SetFieldValue(row, k::PersKorrDatum, &date);
    SetFieldValue(row, k::PersKorrKurzbez, std::string(qvx::utf8Cut(props->comments, kKorrKurzbezSize)).c_str());
    SetFieldValue(row, k::PersKorrPath, path.c_str());
    SetFieldValue(row, k::PersKorrQuelle, &source);
    SetFieldValue(row, k::PersKorrFremdDokNr, &zero);
    SetFieldValue(row, k::PersKorrProjekt, "");
    return dbStore(row, k::PersKorrDate) != 0;
}

}  // namespace

int RecordFolderDocuments(HWND mainWindow, const std::string& folder)
{
    const std::string company = CompanyShortName(mainWindow);
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    if (company.empty() || !row) return 0;
    int added = 0;
    std::error_code ec;
    // Unreadable folders are passed over; links are not followed, so no
    // folder is walked twice and the walk cannot loop. Hidden entries (names
    // starting with a dot: the desktop's caches and trash, the office
    // program's lock files) are not entered or examined.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().starts_with('.')) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || it->is_symlink(ec) || OfficeTypeOfFile(it->path().string()) == kOfficeNone)
            continue;
        if (recordFile(row.get(), company, it->path().string())) ++added;
    }
    return added;
}

}  // namespace ktmain2

using namespace ktmain2;

int KtKorresAktualisieren(HWND mainWindow)
{
    const std::string documents = CorrespondenceFolder(mainWindow);
    std::string folder = documents.empty() ? std::string() : documents + "/";
    if (!DlgOpenDir(mainWindow, Text(m::sKorrSucheIn).c_str(), folder)) return 0;
    folder = qvx::normalizePath(folder);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    MouseWait();
    const int added = RecordFolderDocuments(mainWindow, folder);
    MouseNormal();
    if (added > 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKorrNeueDateien, added);
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKorrKeineNeuenDateien);
    return 1;
}
