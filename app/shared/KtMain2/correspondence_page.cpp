// The correspondence page of the person-account edit dialog: the account's
// rows in a list view, filtered by project, opened and deleted on the page
// and written back when the dialog is confirmed.
#include <string>

#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/window.h"
#include "wux/record_ptr.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

// The defaults of new documents the user set on the page: kept for every
// account while the module is loaded.
KorresDefaults& pageDefaults()
{
    static KorresDefaults defaults;
    return defaults;
}

void KorresPage::attach(HWND page) { page_ = page; }

void KorresPage::show(const char* account, tagWUXRECORD* person)
{
    // The record is borrowed and must outlive its use by the page. Without one, onClick skips
    // making new documents and setting defaults.
    person_ = person;
    account_ = account ? account : "";
    list_.InitListe(account_.c_str(), nullptr);
    refill();
}

void KorresPage::refill()
{
    if (!page_) return;
    ListViewClear(DlgGetItem(page_, m::itKorrListe));
    list_.FillListView(page_, m::itKorrListe, ItemText(page_, m::itKorrProjekt).c_str(), FALSE);
}

CKorresListe::Entry* KorresPage::selected()
{
    HWND view = DlgGetItem(page_, m::itKorrListe);
    const LONG row = view ? ListViewGetCurSel(view) : -1;
    // The item data leads to the entry, not the row's position: with a project filter the first
    // visible row may be the fourth entry of the list. A change to the list therefore needs refill
    // before the next selection.
    return row < 0 ? nullptr : list_.At(ListViewGetItemData(view, row));
}

int KorresPage::onClick(WORD item)
{
    if (item == m::itKorrProjekt) {
        refill();
        return 1;
    }
    // The project typed as the filter is also handed on as the project of a new or added document.
    const std::string project = ItemText(page_, m::itKorrProjekt);
    switch (item) {
    case m::itKorrNeu:
        if (person_)
            KorrespondenzNeu(mainWindow_, page_, person_, &list_, account_.c_str(), project.c_str(), &pageDefaults());
        refill();
        return 1;
    case m::itKorrHinzufuegen:
        KorrespondenzHinzufuegen(mainWindow_, page_, nullptr, &list_, account_.c_str(), project.c_str());
        refill();
        return 1;
    case m::itKorrStandard:
        if (person_) KorrespondenzDefault(mainWindow_, page_, person_, &pageDefaults());
        return 1;
    case m::itKorrOeffnen:
    case m::itKorrLoeschen:
    case m::itKorrDetails: break;
    // Foreign items leave here, before the selection is looked at, so that they do not bring up
    // the message about a missing selection.
    default: return 0;
    }
    CKorresListe::Entry* entry = selected();
    if (!entry) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, page_, m::sKorrKeineAuswahl);
        return 1;
    }
    if (item == m::itKorrOeffnen) {
        openSelected(*entry);
    } else if (item == m::itKorrDetails) {
        // The row argument is null because a row may be named in one way only, here by list and
        // entry.
        if (KorrespondenzDetails(mainWindow_, page_, nullptr, &list_, entry)) refill();
    } else {
        deleteSelected(entry);
    }
    return 1;
}

void KorresPage::openSelected(const CKorresListe::Entry& entry)
{
    // Only -1 goes on to the file handling below; 0 and 1 both mean that the entry is of a kind
    // dealt with there, whether or not it could be shown.
    if (ShowCorrespondenceDocument(mainWindow_, page_, entry) >= 0) return;
    if (KorresCanOpen(entry)) {
        if (!OpenCorrespondenceFile(entry.path))
            DLLMsgBox(Instance(), ktutils::kInfoBox, page_, m::sKorrKeinProgramm, entry.path.c_str());
    } else if (!KorresFileColumn(entry).empty() && entry.source != kKorrErsetzt) {
        // Reached when the row has a file column but cannot be opened. Replaced rows and rows
        // without that column stay silent.
        DLLMsgBox(Instance(), ktutils::kInfoBox, page_, m::sKorrDateiFehlt);
    }
}

void KorresPage::deleteSelected(CKorresListe::Entry* entry)
{
    char date[16] = "";
    DateToStr(&entry->date, date);
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, page_, m::sKorrLoeschenFrage, date) != IDOK) return;
    // Asked only after the deletion itself is confirmed, so cancelling the first question leaves
    // row and file alone. The entry must not be used after Remove.
    const bool withFile = KorresAgreeToDeleteFile(mainWindow_, page_, *entry);
    list_.Remove(entry, withFile);
    refill();
}

LONG KorresPage::store()
{
    // A record that cannot be opened and a list that cannot be stored end in the same message and
    // 0. Before attach the page is null, and the main window owns the message.
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow_, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    if (rows && list_.StoreKorresListe(account_.c_str(), rows.get(), FALSE)) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page_ ? page_ : mainWindow_, m::sKorrSpeicherFehler);
    return 0;
}

}  // namespace ktmain2
