/*
 * Lists and edits the correspondence rows of a project, and decides whether and how the document
 * behind a row is opened. Changes are made in list_ and the view is then refilled from it; nothing
 * reaches the correspondence table until store is called, and undo discards the changes. Buttons
 * that work on a row find its entry through the item data of the selected view row. Independently
 * of any page, a viewer for the documents named by rows is registered when the module is
 * initialised.
 */
#include "KtAbf2/project_correspondence.h"

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_viewers.h"
#include "KtAbf2/module_instance.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf2.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

// The DDE strings of a table are kept in the suite's settings below
// "DDE\<table>".
constexpr char kDdeKey[] = "DDE\\sPersKto";
constexpr int kSuiteScope = 1;

constexpr WORD kKorresList = 3012, kKorresNew = 3006, kKorresAdd = 3007, kKorresOpen = 3008, kKorresDelete = 3009,
               kKorresDetails = 3010, kKorresDefaults = 3011;

// Decides the table a row's document id belongs to: these two sources refer to *BestDok, so the
// same id must not be looked up in *ABFDok.
bool purchasing(LONG source) { return source == ktmain2::kKorrBestellung || source == ktmain2::kKorrPreisanfrage; }

// The stored document of order processing with the id; null when gone.
qvx::RecordPtr storedDocument(HWND mainWindow, LONG documentId)
{
    // Null also when the table cannot be opened. The record returned belongs to the caller.
    qvx::RecordPtr document(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    if (!document) return nullptr;
    qvx::SetLongField(document.get(), k::ABFDocId, documentId);
    if (!dbFind(document.get(), k::ABFDocId)) return nullptr;
    return document;
}

bool isRequest(const tagWUXRECORD* document)
{
    return qvx::LongField(document, k::ABFDocVisType) == doc_kind::kAkontoforderung;
}

bool orderOrRequest(HWND mainWindow, LONG documentId)
{
    const qvx::RecordPtr document = storedDocument(mainWindow, documentId);
    // An order is recognised by a bit in the document type, which may carry other bits too, a
    // down-payment request by the exact value of the visible kind.
    return document &&
           ((qvx::LongField(document.get(), k::ABFDocType) & doc_flag::kAuftrag) || isRequest(document.get()));
}

// The stored purchasing document with the id; null when gone.
qvx::RecordPtr storedPurchaseDocument(HWND mainWindow, LONG documentId)
{
    qvx::RecordPtr document(dbCreateOpenRecord(mainWindow, nullptr, "*BestDok", ktutils::kOpenRead));
    if (!document) return nullptr;
    qvx::SetLongField(document.get(), k::BestDocID, documentId);
    if (!dbFind(document.get(), k::BestDocID)) return nullptr;
    return document;
}

// A row of the correspondence that names a document shows it: a purchase
// order or price inquiry in the purchasing overview without its buttons, a
// down-payment request in its overview, any other document in the list of
// its order's documents, or alone when the order has no other.
bool showDocument(HWND mainWindow, LONG source, LONG documentId)
{
    if (purchasing(source)) {
        const qvx::RecordPtr document = storedPurchaseDocument(mainWindow, documentId);
        LONG code = 0;
        return document && ViewBestDocument(mainWindow, document.get(), 0, &code);
    }
    const qvx::RecordPtr document = storedDocument(mainWindow, documentId);
    if (!document) return false;
    // A request whose overview cannot be shown is not given up: it falls through to the viewers
    // for ordinary documents.
    if (isRequest(document.get()) && ShowAcontoRequest(mainWindow, nullptr, documentId)) return true;
    if (!ViewDependDocument(mainWindow, document.get())) ViewAbfDocument(mainWindow, document.get());
    return true;
}
// Exists for its side effect: the comma expression registers the viewer during static
// initialisation and then yields true. Removing the constant as unused would leave the viewer
// unregistered.
const bool kDocumentViewer = (ktmain2::SetCorrespondenceDocumentViewer(showDocument), true);

}  // namespace

bool ProjectCorrespondenceOffered(HWND mainWindow)
{
    std::string disabled;
    // Only the presence of the setting counts. The text read into "disabled" is not looked at, so
    // any content hides the page.
    return ktmain1::MayEditMasterData(mainWindow) &&
           !RegistryGetString(mainWindow, kDdeKey, "DisablePersKorr", disabled, kSuiteScope);
}

bool CorrespondenceOpens(HWND mainWindow, const ktmain2::KorresEintrag& e)
{
    using namespace ktmain2;
    // The source decides what foreignNumber means, so the order of the tests matters: dunning
    // items first, then purchasing documents, then order documents. Entries that match none of
    // these are left to KorresCanOpen.
    if (KorresShowsDunningLetter(e)) {
        const auto lines = DunningLetterLines(mainWindow, e.foreignNumber);
        return lines && !lines->empty();
    }
    if (purchasing(e.source)) return storedPurchaseDocument(mainWindow, e.foreignNumber) != nullptr;
    if (KorresNamesOrderDocument(e.source)) return orderOrRequest(mainWindow, e.foreignNumber);
    return KorresCanOpen(e);
}

void ProjectCorrespondence::show(const std::string& project, const std::string& customer)
{
    project_ = project;
    customer_ = customer;
    list_.InitListe(nullptr, project_.c_str());
    refill();
}

void ProjectCorrespondence::refill()
{
    // There is no window when the page is not attached; the rows in list_ are then kept without
    // being displayed.
    if (!page_) return;
    ListViewClear(DlgGetItem(page_, kKorresList));
    list_.FillListView(page_, kKorresList, nullptr, TRUE);
}

CKorresListe::Entry* ProjectCorrespondence::selected()
{
    HWND view = DlgGetItem(page_, kKorresList);
    const LONG row = view ? ListViewGetCurSel(view) : -1;
    // The item data is the position in list_, which need not equal the row in the view. The
    // pointer leads into list_, so it must not be used after the entry is removed. Null when
    // nothing is selected.
    return row < 0 ? nullptr : list_.At(ListViewGetItemData(view, row));
}

bool ProjectCorrespondence::customerRecord(tagWUXRECORD* person) const
{
    SetFieldValue(person, k::PersKtoNummer, customer_.c_str());
    // An empty number skips the search and gets the same message as an unknown one.
    if (!customer_.empty() && dbFind(person, k::PersKtoNummer)) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page_, s::sProjKundeFehlt, customer_.c_str());
    return false;
}

// The result says only whether the item belongs to this page: 1 also after a refused, cancelled or
// failed action, 0 for a foreign item.
int ProjectCorrespondence::onClick(WORD item)
{
    if (item == kKorresNew || item == kKorresDefaults) {
        // Opened for writing because the defaults edited below are stored in the person account.
        // That update happens only when KorrespondenzDefault reports success.
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        if (!person || !customerRecord(person.get())) return 1;
        if (item == kKorresNew) {
            KorrespondenzNeu(mainWindow_, page_, person.get(), &list_, customer_.c_str(), project_.c_str(), nullptr);
            refill();
        } else if (KorrespondenzDefault(mainWindow_, page_, person.get(), nullptr)) {
            dbUpdate(person.get(), k::PersKtoNummer);
        }
        return 1;
    }
    if (item == kKorresAdd) {
        KorrespondenzHinzufuegen(mainWindow_, page_, nullptr, &list_, customer_.c_str(), project_.c_str());
        refill();
        return 1;
    }
    // Foreign items leave before the selection is checked; otherwise a click elsewhere could bring
    // up the message about a missing selection.
    if (item != kKorresOpen && item != kKorresDelete && item != kKorresDetails) return 0;
    CKorresListe::Entry* entry = selected();
    if (!entry) {
        DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, page_, ids::KtMain2::sKorrKeineAuswahl);
        return 1;
    }
    if (item == kKorresOpen) {
        // An entry whose document or file is gone is passed over without a message.
        if (CorrespondenceOpens(mainWindow_, *entry)) KorrespondenzOeffnen(mainWindow_, page_, nullptr, &list_, entry);
        return 1;
    }
    if (item == kKorresDetails) {
        if (KorrespondenzDetails(mainWindow_, page_, nullptr, &list_, entry)) refill();
        return 1;
    }
    char date[16] = "";
    DateToStr(&entry->date, date);
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, page_, s::sProjKorrLoeschen, date) != IDOK) return 1;
    // The question about deleting the file is an argument, so it is asked while the entry still
    // exists. The row itself is removed whatever the answer.
    list_.Remove(entry, ktmain2::KorresAgreeToDeleteFile(mainWindow_, page_, *entry));
    refill();
    return 1;
}

// A table that cannot be opened and a write that fails end in the same message, shown over the
// main window when no page is attached.
bool ProjectCorrespondence::store(const std::string& project)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow_, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    if (rows && list_.StoreKorresListe(project.c_str(), rows.get(), TRUE)) return true;
    DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, page_ ? page_ : mainWindow_, ids::KtMain2::sKorrSpeicherFehler);
    return false;
}

}  // namespace ktabf2::projects
