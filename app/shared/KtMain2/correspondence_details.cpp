// Rows of the correspondence and their files: adding a file the user
// chooses, opening a row's file, and changing short name and project of a
// row ("KorresKurzbezeichnung").
#include <string>

#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/office_documents.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// Exactly one way of naming the row: a stored row, or a list entry.
bool oneRow(const tagWUXRECORD* row, const CKorresListe* list, const CKorresListe::Entry* entry)
{
    // Compares two truth values, so both ways at once and neither way are refused. A row with null
    // list and entry gives true != false and passes; a row together with a full pair gives true !=
    // true and fails.
    return (row != nullptr) != (list != nullptr && entry != nullptr);
}

// The message for a file that is no OpenDocument file: an older office
// version for the office programs' own files, else plainly.
void notADocument(HWND owner, const std::string& path)
{
    const std::string program = OfficeProgramOf(path);
    if (program.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrKeinDokument);
        return;
    }
    // The finished sentence goes through "%s" below, so a percent sign in it is not read as a
    // format.
    const std::string text = Text(m::sKorrAlteVersion) + program + Text(m::sKorrAlteVersion2);
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, "%s", text.c_str());
}

CorrespondenceDocumentViewer& documentViewer()
{
    // Created on first use, so a viewer can be set even during static initialisation. It stays
    // empty until then, which is why callers test it before calling it.
    static CorrespondenceDocumentViewer viewer;
    return viewer;
}

}  // namespace

void SetCorrespondenceDocumentViewer(CorrespondenceDocumentViewer viewer) { documentViewer() = std::move(viewer); }

bool KorresNamesOrderDocument(LONG source)
{
    // The ranges rely on the numeric order of KorresSource: 4 to 7 and 9 to 14, plus 17 and 20.
    // Number 8, the mail merge, is left out because it is opened as a file. A new or renumbered
    // kind must be checked against these bounds.
    return (source >= kKorrAngebot && source <= kKorrStorno) ||
           (source >= kKorrLieferschein && source <= kKorrSammelrechnung) || source == kKorrBestellung ||
           source == kKorrPreisanfrage;
}

LONG ShowCorrespondenceDocument(HWND mainWindow, HWND owner, const KorresEintrag& e)
{
    if (KorresShowsDunningLetter(e)) return ShowDunningLetter(mainWindow, e.foreignNumber);
    // The -1 tells the caller that the row is no document of this sort and that its file may be
    // tried.
    if (!KorresNamesOrderDocument(e.source)) return -1;
    if (documentViewer() && documentViewer()(mainWindow, e.source, e.foreignNumber)) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrKeineInformationen);
    // Reached when no viewer is set or the viewer declined. Both results are non-negative, so
    // callers do not fall through to a file.
    return e.source == kKorrAkonto ? 0 : 1;
}

}  // namespace ktmain2

using namespace ktmain2;

LONG KorrespondenzHinzufuegen(HWND mainWindow, HWND parent, tagWUXRECORD* row, CKorresListe* list, const char* account,
                              const char* project)
{
    HWND owner = parent ? parent : mainWindow;
    const std::string number = account ? account : "";
    const std::string folder = AccountDocumentFolder(mainWindow, number);
    // Goes into the dialog as the starting folder, hence the closing slash, and comes back as the
    // chosen file. An account without a folder starts in the general correspondence folder.
    std::string path = folder.empty() ? CorrespondenceFolder(mainWindow) + "/" : folder + "/";
    const std::string filter = Text(m::sKorrFilterText) + Text(m::sKorrFilterTabelle) +
                               Text(m::sKorrFilterPraesentation) + Text(m::sKorrFilterOffice);
    if (!DlgOpenFile(owner, Text(m::sKorrDateiHinzufuegen).c_str(), filter.c_str(), path, 0)) return 0;
    // Checked before anything is written into the file, so a refused file stays unchanged. A path
    // of 250 bytes passes, one of 251 does not.
    if (!KorresPathFits(path)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrPfadZuLang, path.c_str());
        return 0;
    }

    const auto props = ReadDocumentProperties(path);
    if (!props) {
        notADocument(owner, path);
        return 0;
    }
    // A file that names a company or an account keeps what it names.
    if (props->company.empty() && props->account.empty() &&
        !WriteDocumentProperties(path, CompanyShortName(mainWindow), number)) {
        // Stops before a row exists, so no row points to a file that could not be marked with
        // company and account.
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrNichtAngelegt, path.c_str());
        return 0;
    }
    tagKDATE date{};
    if (props->saved)
        date = *props->saved;
    else
        GetCurDate(&date);
    const LONG source = OfficeTypeOfFile(path);
    // Without a record the row only joins the list in memory and reaches the table when the list
    // is stored. AddNew leaves the new flag clear: the user's own file must survive a cancelled
    // edit.
    if (!row) {
        return list ? list->AddNew(number.c_str(), &date, props->comments.c_str(), path.c_str(), source,
                                   project ? project : "")
                    : 0;
    }
    const LONG zero = 0;
    // Removes whatever the record held before, so that only the values set below are stored.
    ClearRecord(row);
    SetFieldValue(row, k::PersKorrLfdNr, &zero);
    SetFieldValue(row, k::PersKorrNummer, number.c_str());
    SetFieldValue(row, k::PersKorrDatum, &date);
    // Cut to 41 bytes here, because this way bypasses the list, whose AddNew does its own cutting.
    SetFieldValue(row, k::PersKorrKurzbez, std::string(qvx::utf8Cut(props->comments, kKorrKurzbezSize)).c_str());
    SetFieldValue(row, k::PersKorrPath, path.c_str());
    SetFieldValue(row, k::PersKorrQuelle, &source);
    SetFieldValue(row, k::PersKorrFremdDokNr, &zero);
    SetFieldValue(row, k::PersKorrProjekt, "");
    return dbStore(row, k::PersKorrDate);
}

LONG KorrespondenzOeffnen(HWND mainWindow, HWND parent, const tagWUXRECORD* row, CKorresListe* list,
                          CKorresListe::Entry* entry)
{
    if (!oneRow(row, list, entry)) return 0;
    const KorresEintrag e = row ? KorresEntryOf(row) : *entry;
    if (const LONG shown = ShowCorrespondenceDocument(mainWindow, parent ? parent : mainWindow, e); shown >= 0)
        return shown;
    // Kinds with nothing to open, such as a replaced row, count as done. Mail merge is tested by
    // name so that its file is still opened.
    if (!KorresOwnsFile(e.source) && e.source != kKorrSerienbrief) return 1;
    // A missing file gives 0 without a message; only an existing file that cannot be opened is
    // reported below.
    if (!FileExist(qvx::normalizePath(e.path).c_str())) return 0;
    if (OpenCorrespondenceFile(e.path)) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, parent ? parent : mainWindow, m::sKorrKeinProgramm, e.path.c_str());
    return 0;
}

LONG KorrespondenzDetails(HWND mainWindow, HWND /*parent*/, const tagWUXRECORD* row, CKorresListe* list,
                          CKorresListe::Entry* entry)
{
    if (!oneRow(row, list, entry)) return 0;
    // A copy, because the old texts are compared after the dialog and the old number and date find
    // the stored row.
    const KorresEintrag before = row ? KorresEntryOf(row) : *entry;
    HWND dialog = DlgOpen(mainWindow, Instance(), "KorresKurzbezeichnung", reinterpret_cast<LPARAM>(mainWindow));
    if (!dialog) return 0;
    DlgSetItemValue(dialog, m::itKorrKurzbez, QVT_TEXT, before.shortName.c_str());
    DlgSetItemValue(dialog, m::itKorrProjektNeu, QVT_TEXT, before.project.c_str());
    const int code = DlgDo(dialog);
    // The fields must be read before DlgClose ends the dialog.
    const std::string shortName = ItemText(dialog, m::itKorrKurzbez);
    const std::string project = ItemText(dialog, m::itKorrProjektNeu);
    DlgClose(dialog);
    // Any code but 1, or two unchanged texts, gives 0, so callers neither mark nor refill
    // anything.
    if (code != 1 || (shortName == before.shortName && project == before.project)) return 0;
    if (list) {
        list->SetKurzBez(entry, shortName.c_str());
        list->SetProjekt(entry, project.c_str());
        CKorresListe::SetModified(entry);
        return 1;
    }
    qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    if (!stored) return 0;
    ClearRecord(stored.get());
    SetFieldValue(stored.get(), k::PersKorrLfdNr, &before.runningNumber);
    SetFieldValue(stored.get(), k::PersKorrDatum, &before.date);
    // Looks the row up by running number and date and loads it, so the update changes two fields
    // and keeps the others. A row deleted meanwhile gives 0.
    if (!dbFind(stored.get(), k::PersKorrDate)) return 0;
    SetFieldValue(stored.get(), k::PersKorrKurzbez, shortName.c_str());
    SetFieldValue(stored.get(), k::PersKorrProjekt, project.c_str());
    return dbUpdate(stored.get(), k::PersKorrDate) ? 1 : 0;
}
