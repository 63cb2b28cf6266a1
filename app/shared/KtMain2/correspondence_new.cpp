// New office documents of a person account: made at once with the account's
// defaults or through the dialog "KorresNeu", recorded as correspondence
// rows, and the dialog "KorresDefault" that sets those defaults.
#include <filesystem>
#include <string>
#include <system_error>

#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/office_documents.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// A third result of createDocument beside 1 and 0: the input can be corrected, so onNewEvent
// leaves the dialog running. KorrespondenzNeu turns it into 0 when no dialog is involved.
constexpr int kKeepDialog = 2;

// One new correspondence while it is asked for and made.
struct NewRequest {
    HWND mainWindow = nullptr;
    // Person and list belong to the caller; the request lives on the stack of KorrespondenzNeu and
    // must not be kept beyond that call.
    tagWUXRECORD* person = nullptr;
    CKorresListe* list = nullptr;
    std::string account;
    std::string project;
    KorresDefaults defaults;
    // The type whose templates the dialog shows at the moment. onNewEvent compares with it to tell
    // a real change from a click on the type already chosen.
    LONG type = kOfficeText;
};

// What the user chose for one document.
struct NewChoice {
    LONG type = kOfficeText;
    std::string templateName;  // empty: no template
    std::string fileName;      // empty: the next default name
    std::string shortName;
    std::string project;
};

// The address was given to DlgOpen by newThroughDialog; it stays valid because DlgDo returns
// before the request goes out of scope.
NewRequest* requestOf(const tagDLGEVENTPARAMS* p) { return reinterpret_cast<NewRequest*>(p->lUser); }

// The path of the new document; empty after telling the user why there is
// none (result then kKeepDialog for a missing typed name, else 0).
std::string targetPath(const NewRequest& r, const NewChoice& c, HWND owner, int& result)
{
    result = 0;
    const std::string folder = AccountDocumentFolder(r.mainWindow, r.account);
    if (c.fileName.empty() && r.defaults.useDefaults) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // An empty folder (no company, or an account number that is no plain file name) is refused
        // like a failed creation. A folder that already exists is no error.
        if (folder.empty() || ec) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrNichtAngelegt, r.account.c_str());
            return {};
        }
        return (fs::path(folder) / (NextDocumentName(folder, r.account) + OfficeExtension(c.type))).string();
    }
    if (c.fileName.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrDateinameFehlt);
        result = kKeepDialog;
        return {};
    }
    std::string name = qvx::normalizePath(c.fileName);
    // The extension is appended, not exchanged: a text typed as brief.txt keeps .txt and gets the
    // document extension behind it. This comes before the test for a path, so that typed paths get
    // the extension too.
    if (!HasExtension(name, OfficeExtension(c.type))) name += OfficeExtension(c.type);
    // A name with a slash, such as one put in by the file look-up, is taken as the whole path; the
    // account's folder is then neither prefixed nor created.
    if (name.find('/') != std::string::npos) return name;
    std::error_code ec;
    // The comma expression creates the folder only when it has a name and then tests the error
    // code of that attempt.
    if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrNichtAngelegt, name.c_str());
        return {};
    }
    return (fs::path(folder) / name).string();
}

// An existing file is replaced only when it belongs to no other company, the
// user agrees to use a file of another account, or agrees to replace it.
bool mayReplace(const NewRequest& r, const std::string& target, HWND owner)
{
    if (!fs::exists(target)) return true;
    // Only a file carrying both properties is checked for its owner. One without them, or whose
    // properties cannot be read, goes straight to the general question below.
    if (const auto props = ReadDocumentProperties(target); props && !props->company.empty() && !props->account.empty()) {
        if (qvx::compareNoCase(props->company, CompanyShortName(r.mainWindow)) != 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrAndererMandant);
            return false;
        }
        // For a file of another account this question takes the place of the one about replacing,
        // so the user is asked once, not twice.
        if (qvx::compareNoCase(props->account, r.account) != 0)
            return DLLMsgBox(Instance(), ktutils::kYesNoBox, owner, m::sKorrAnderesKonto) == IDYES;
    }
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, owner, m::sKorrDateiErsetzen, target.c_str()) == IDYES;
}

// Records the new document: in the list being edited (its new flag set),
// else as a stored row (a row of the same file becomes "Ersetzt").
bool record(const NewRequest& r, const NewChoice& c, const std::string& path)
{
    tagKDATE today{};
    GetCurDate(&today);
    if (r.list)
        return r.list->AddNewWithFlag(r.account.c_str(), &today, c.shortName.c_str(), path.c_str(), c.type,
                                      c.project.c_str()) != 0;
    return AddKorrespondenz(r.mainWindow, r.account.c_str(), &today, c.shortName.c_str(), path.c_str(), 0,
                            c.project.c_str(), c.type) != 0;
}

// Makes and records one document: 1 when done, 0 when refused or failed,
// kKeepDialog when the dialog must stay open.
int createDocument(const NewRequest& r, const NewChoice& c, HWND owner)
{
    int result = 0;
    const std::string target = targetPath(r, c, owner, result);
    if (target.empty()) return result;
    // Tested before the document is written, so that a refusal leaves no file without a row. In
    // the dialog the user can then choose a shorter path.
    if (!KorresPathFits(target)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrPfadZuLang, target.c_str());
        return kKeepDialog;
    }
    // The result is still 0 here, because targetPath sets it to 0 whenever it returns a path.
    // Declining to replace the file therefore ends the dialog instead of keeping it open.
    if (!mayReplace(r, target, owner)) return result;

    DocumentRequest doc;
    doc.type = c.type;
    doc.company = CompanyShortName(r.mainWindow);
    doc.account = r.account;
    tagWUXRECORD* konst = nullptr;
    // Failing to get this record does not stop the document: null is passed in its place and the
    // work goes on.
    doc.bookmarks = LetterBookmarks(KtGetFKonst(r.mainWindow, &konst, FALSE) ? konst : nullptr, r.person);
    doc.picture = CompanyPicture(r.mainWindow);
    // The choice holds only a file name from the template list, so the company's template folder
    // is put in front. Without a choice templatePath stays as it is in a new request.
    if (!c.templateName.empty()) doc.templatePath = (fs::path(TemplateFolder(r.mainWindow)) / c.templateName).string();

    // Must be read before MakeOfficeDocument, after which the target exists in either case. The
    // clean-up below needs it to tell a file made by this call from one that was there before.
    const bool existed = fs::exists(target);
    switch (MakeOfficeDocument(target, doc)) {
    case DocumentResult::kMade: break;
    // A missing bookmark is only reported; the document is kept, recorded and opened like any
    // other.
    case DocumentResult::kMadeNoBookmark: DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrKeineTextmarke); break;
    default: DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrNichtAngelegt, target.c_str()); return 0;
    }
    if (!record(r, c, target)) {
        // Takes back only a file that this call created; one that was replaced stays.
        // RemoveCorrespondenceFile also leaves a file alone that lies outside the document folder,
        // which a typed path can lead to.
        if (!existed) RemoveCorrespondenceFile(r.mainWindow, target);
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrSpeicherFehler);
        return 0;
    }
    // The outcome is not tested: the document is made and recorded by now, so the result is 1 even
    // when no program starts.
    OpenCorrespondenceFile(target);
    return 1;
}

// ------------------------------------------------------------ the dialogs

void fillTypes(HWND dialog)
{
    // The order matters: showType selects by position, 0 for text and 1 for a sheet, while
    // chosenType reads the type code stored as item data. A change here must keep both in step.
    DlgListClear(dialog, m::itKorrTyp);
    DlgListAddString(dialog, m::itKorrTyp, Text(m::sKorrTypText).c_str(), kOfficeText);
    DlgListAddString(dialog, m::itKorrTyp, Text(m::sKorrTypTabelle).c_str(), kOfficeSheet);
}

LONG chosenType(HWND dialog)
{
    // Whatever is not the sheet code counts as text, including the data returned when nothing is
    // selected.
    const LONG type = DlgListGetItemData(dialog, m::itKorrTyp, DlgListGetCurIndex(dialog, m::itKorrTyp));
    return type == kOfficeSheet ? kOfficeSheet : kOfficeText;
}

void showType(HWND dialog, LONG type) { DlgListSetCurIndex(dialog, m::itKorrTyp, type == kOfficeSheet ? 1 : 0); }

// Entry 0 is "no template", then the type's templates of the company; the
// module's own letterhead is put there first when missing.
void fillTemplates(HWND mainWindow, HWND dialog, LONG type)
{
    const std::string folder = TemplateFolder(mainWindow);
    if (type == kOfficeText && !folder.empty()) EnsureLetterheadTemplate(folder);
    DlgListClear(dialog, m::itKorrVorlage);
    DlgListAddString(dialog, m::itKorrVorlage, Text(m::sKorrKeineVorlage).c_str(), 0);
    LONG data = 0;
    // The item data just counts 1, 2, 3; chosenTemplate goes by position and text and does not
    // read it.
    for (const std::string& name : TemplateNames(folder, type))
        DlgListAddString(dialog, m::itKorrVorlage, name.c_str(), ++data);
    DlgListSetCurIndex(dialog, m::itKorrVorlage, 0);
}

std::string chosenTemplate(HWND dialog)
{
    const int index = DlgListGetCurIndex(dialog, m::itKorrVorlage);
    // Position 0 is the entry for no template and a negative one means no selection; both give an
    // empty name.
    if (index <= 0) return {};
    char name[DLG_TEXT_SIZE] = "";
    DlgListGetString(dialog, m::itKorrVorlage, index, name, sizeof name);
    return name;
}

std::string fileFilter(LONG type)
{
    return Text(type == kOfficeSheet ? m::sKorrFilterTabelle : m::sKorrFilterText);
}

// The look-up of "Dateiname": a file to save, in the account's folder.
void chooseFileName(NewRequest& r, HWND dialog)
{
    const std::string folder = AccountDocumentFolder(r.mainWindow, r.account);
    std::error_code ec;
    // An error is ignored at this point, since the user may pick another place; targetPath tries
    // again for a plain name and reports the failure.
    if (!folder.empty()) fs::create_directories(folder, ec);  // the dialog starts there
    // The string is both start and result of the file dialog: it goes in as the folder with a
    // closing slash and comes back as the chosen path.
    std::string name = folder.empty() ? std::string() : folder + "/";
    if (DlgOpenFile(dialog, Text(m::sKorrAnlegenIn).c_str(), fileFilter(chosenType(dialog)).c_str(), name, DOF_SAVE))
        DlgSetItemValue(dialog, m::itKorrDateiname, QVT_TEXT, name.c_str());
}

int onNewEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    NewRequest& r = *requestOf(p);
    HWND dialog = p->hDlg;
    if (event == DLGEVENT_CLICK && p->nItemID == m::itKorrTyp) {
        // Refilling sets the template back to the first entry, so a click that leaves the type
        // unchanged must not trigger it, or the user's template would be lost.
        if (chosenType(dialog) != r.type) {
            r.type = chosenType(dialog);
            fillTemplates(r.mainWindow, dialog, r.type);
        }
        return 1;
    }
    if (event == DLGEVENT_LOOKUP && p->nItemID == m::itKorrDateiname) {
        chooseFileName(r, dialog);
        return 1;
    }
    if (event != DLGEVENT_OK) return 0;
    NewChoice c;
    c.type = chosenType(dialog);
    c.templateName = chosenTemplate(dialog);
    c.fileName = ItemText(dialog, m::itKorrDateiname);
    c.shortName = ItemText(dialog, m::itKorrKurzbez);
    c.project = ItemText(dialog, m::itKorrProjektNeu);
    // The document is made while the dialog is still open, so messages appear above it and a
    // correctable mistake keeps everything typed. Any other result becomes the dialog's end code,
    // which newThroughDialog reads.
    const int result = createDocument(r, c, dialog);
    if (result != kKeepDialog) DlgEnd(dialog, result);
    return 1;
}

LONG newThroughDialog(NewRequest& r)
{
    HWND dialog = DlgOpen(r.mainWindow, Instance(), "KorresNeu", reinterpret_cast<LPARAM>(&r));
    if (!dialog) return 0;
    // The dialog starts with text whatever type the defaults hold. The lists are filled before the
    // handler is installed, so this set-up cannot reach onNewEvent.
    r.type = kOfficeText;
    fillTypes(dialog);
    showType(dialog, r.type);
    fillTemplates(r.mainWindow, dialog, r.type);
    DlgSetItemValue(dialog, m::itKorrProjektNeu, QVT_TEXT, r.project.c_str());
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP | DLGEVENT_OK, onNewEvent);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == 1 ? 1 : 0;
}

// The defaults: the caller's when they name a template, else the account's.
KorresDefaults defaultsOf(const tagWUXRECORD* person, const KorresDefaults* given)
{
    // Given defaults without a template name are passed over as a whole, even if their use flag is
    // set; flag, template and type then all come from the record.
    if (given && !given->templateName.empty()) return *given;
    KorresDefaults d;
    d.useDefaults = qvx::LongField(person, k::PersKtoKorrUseDef) != 0;
    d.templateName = TextField(person, k::PersKtoKorrVorlDef);
    d.type = qvx::LongField(person, k::PersKtoKorrTypDef);
    return d;
}

// The dialog "KorresDefault" while it runs.
struct DefaultDialog {
    HWND mainWindow = nullptr;
    LONG type = kOfficeText;
};

int onDefaultEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    // Only the type click is handled here. Confirming is left to the dialog itself, and
    // KorrespondenzDefault reads the controls once DlgDo has returned.
    if (event != DLGEVENT_CLICK || p->nItemID != m::itKorrTyp) return 0;
    auto& d = *reinterpret_cast<DefaultDialog*>(p->lUser);
    if (chosenType(p->hDlg) != d.type) {
        d.type = chosenType(p->hDlg);
        fillTemplates(d.mainWindow, p->hDlg, d.type);
    }
    return 1;
}

// Selects the template in the list; false when the list lacks it.
bool selectTemplate(HWND dialog, const std::string& name)
{
    // Starts at 1 because entry 0 is the text for no template, which must not match a template's
    // name. The comparison is exact, including upper and lower case.
    for (int i = 1; i < DlgListGetSize(dialog, m::itKorrVorlage); ++i) {
        char text[DLG_TEXT_SIZE] = "";
        DlgListGetString(dialog, m::itKorrVorlage, i, text, sizeof text);
        if (name == text) return DlgListSetCurIndex(dialog, m::itKorrVorlage, i) != 0;
    }
    return false;
}

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

LONG KorrespondenzNeu(HWND mainWindow, HWND parent, tagWUXRECORD* person, CKorresListe* list, const char* account,
                      const char* project, KorresDefaults* defaults)
{
    if (!person) return 0;
    HWND owner = parent ? parent : mainWindow;
    // Name and place are required before anything is asked or written, in the dialog as well as
    // with defaults.
    if (TextField(person, k::PersKtoName1).empty() || TextField(person, k::PersKtoOrt).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sPersKtoNameOrtFehlt);
        return 0;
    }
    NewRequest r;
    r.mainWindow = mainWindow;
    r.person = person;
    r.list = list;
    // The caller's account number goes first; the record's own is used when none or an empty one
    // is given.
    r.account = account && *account ? account : TextField(person, k::PersKtoNummer);
    r.project = project ? project : "";
    r.defaults = defaultsOf(person, defaults);
    if (!r.defaults.useDefaults) return newThroughDialog(r);
    NewChoice c;
    c.type = r.defaults.type == kOfficeSheet ? kOfficeSheet : kOfficeText;
    // A template that is gone from the company's folder is not used.
    for (const std::string& name : TemplateNames(TemplateFolder(mainWindow), c.type))
        if (name == r.defaults.templateName) c.templateName = name;
    c.project = r.project;
    // There is no dialog to keep open on this path, so kKeepDialog counts as not made, just like
    // 0.
    return createDocument(r, c, owner) == 1 ? 1 : 0;
}

LONG KorrespondenzDefault(HWND mainWindow, HWND parent, tagWUXRECORD* person, KorresDefaults* defaults)
{
    if (!person) return 0;
    DefaultDialog d{mainWindow, kOfficeText};
    HWND dialog = DlgOpen(mainWindow, Instance(), "KorresDefault", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    fillTypes(dialog);
    // When neither the record nor the caller names a template, the dialog starts from a fixed
    // proposal: use the defaults, no template, text. The stored flag and type are not shown then.
    const bool none = TextField(person, k::PersKtoKorrVorlDef).empty() && (!defaults || defaults->templateName.empty());
    KorresDefaults start = none ? KorresDefaults{true, "", kOfficeText} : defaultsOf(person, defaults);
    d.type = start.type == kOfficeSheet ? kOfficeSheet : kOfficeText;
    showType(dialog, d.type);
    fillTemplates(mainWindow, dialog, d.type);
    DWORD use = start.useDefaults ? 1 : 0;
    DlgSetItemValue(dialog, m::itKorrStandardwerte, QVT_BOOL, &use);
    if (!start.templateName.empty() && !selectTemplate(dialog, start.templateName)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, parent ? parent : mainWindow, m::sKorrVorlageFehlt);
        DlgClose(dialog);
        return 0;
    }
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, onDefaultEvent);
    const int code = DlgDo(dialog);
    if (code == 1) {
        // The controls are read before DlgClose, while the dialog still exists. A cancelled dialog
        // skips this block and leaves both the record and the caller's defaults unchanged.
        DlgGetItemValue(dialog, m::itKorrStandardwerte, QVT_BOOL, &use);
        const KorresDefaults chosen{use != 0, chosenTemplate(dialog), chosenType(dialog)};
        // The field is written through a pointer and read back with LongField, so the bool is
        // first widened to a LONG.
        const LONG flag = chosen.useDefaults ? 1 : 0;
        SetFieldValue(person, k::PersKtoKorrUseDef, &flag);
        SetFieldValue(person, k::PersKtoKorrVorlDef, chosen.templateName.c_str());
        SetFieldValue(person, k::PersKtoKorrTypDef, &chosen.type);
        if (defaults) *defaults = chosen;
    }
    DlgClose(dialog);
    return code == 1 ? 1 : 0;
}
