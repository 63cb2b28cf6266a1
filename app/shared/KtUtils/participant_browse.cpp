// The participant list and its edit dialog: page one with name, password,
// start module and default company, page two (administrators only) with the
// access and rights of every module.
#include <string>

#include "KtUtils/company_files.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "KtUtils/queries.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

constexpr DWORD kAdminFlags = BRF_NEW | BRF_EDIT | BRF_DELETE | BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
// Without BRF_NEW and BRF_DELETE, participants who are not administrators can change their own
// entry but neither add nor remove one.
constexpr DWORD kOwnEntryFlags = BRF_EDIT | BRF_SEARCH | BRF_PRINT;
constexpr int kPageOne = 0;
constexpr int kPageTwo = 1;

std::string itemText(HWND page, WORD item)
{
    char text[260] = "";
    DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    return text;
}

int info(HWND owner, UINT id, const char* argument = nullptr)
{
    return argument ? DLLMsgBox(Instance(), kInfoBox, owner, id, argument) : DLLMsgBox(Instance(), kInfoBox, owner, id);
}

// Runs the participant list and keeps the state of its edit dialog between events. Opening the
// dialog sets frame_, rowShown then fills the members from the row, and clicks change rights_ and
// startModule_ in memory only. On saving, confirm checks the input and takeValues copies the
// members into the row. A handler that calls page() needs frame_ to be set.
class ParticipantList : public CBrowser {
public:
    explicit ParticipantList(HWND mainWindow);
    bool open();

    int OnEvent(int event, tagBROWSEREVENTPARAMS* params) override;
    int OnFilter(tagWUXRECORD* record) override;

private:
    HWND page(int number) const { return DlgMultiGetDlg(frame_, number); }
    void editOpened(HWND frame);
    void rowShown(int event, tagWUXRECORD* row);
    int confirm(tagWUXRECORD* row);
    bool confirmPassword();
    void takeValues(tagWUXRECORD* row);
    void fillModules();
    void fillRights();
    void fillStartModules();
    void rememberStartModule();
    void toggle(WORD list);
    void chooseCompany();
    int selectedWord() const;
    bool refuseDelete(tagWUXRECORD* row);
    void deleted(tagWUXRECORD* row);
    std::string lineText(DWORD state, const std::string& name) const;

    HWND mainWindow_;
    HWND frame_ = nullptr;
    std::vector<ModuleLine> modules_;
    // Indexed by module word, not by position in modules_; entry 0 also decides whether a default
    // company is required.
    Rights rights_{};
    LONG startModule_ = 0;
    // Empty for a new or copied entry, so that every name typed there counts as changed.
    std::string storedName_;
    std::string storedPassword_;  // the stored hash, never a password
    std::string newPassword_;     // the stored form of a confirmed new password
    std::string ownName_;
    bool mayEdit_ = false;
    bool admin_ = false;
    // The entry being edited is participant 1, whose rights are fixed.
    bool editingFirst_ = false;
    bool editingOwn_ = false;
};

ParticipantList::ParticipantList(HWND mainWindow) : mainWindow_(mainWindow), modules_(ModuleLines(mainWindow))
{
    char name[260] = "";
    GetTeilnehmerName(mainWindow, name, sizeof name);
    ownName_ = name;
    // The rights word of module 0 decides both flags; an administrator may edit participants even
    // without the separate right.
    const DWORD system = GetModuleRights(mainWindow, 0);
    admin_ = IsAdministrator(system);
    mayEdit_ = admin_ || (system & kMayEditParticipants);
}

bool ParticipantList::open()
{
    if (!Open(mainWindow_, Instance(), "Teilnehmer", nullptr, admin_ ? kAdminFlags : kOwnEntryFlags)) return false;
    AddEditDlg(Instance(), "Teilnehmer1");
    // Page two exists for administrators only, so the module and rights lists must not be filled
    // for others.
    if (admin_) AddEditDlg(Instance(), "Teilnehmer2");
    const WORD filterFields[] = {k::TlnName};
    if (!admin_) UseFilter(1, filterFields);
    return true;
}

int ParticipantList::OnFilter(tagWUXRECORD* record)
{
    // The match is exact, including upper and lower case.
    return qvx::TextField(record, k::TlnName) == ownName_ ? BRFILTER_SHOW : BRFILTER_SKIP;
}

int ParticipantList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: rowShown(event, p->pRecord); return 0;
    case BREVENT_READDIALOG: DlgMultiGetRecord(frame_, -1, p->pRecord); return 1;
    case BREVENT_CHECKSTORE: return confirm(p->pRecord);
    case BREVENT_PAGE:
        // Rights toggled on page two change which modules can be started, so page one rebuilds its
        // list from rights_. The event for the other page first saves the selection in
        // startModule_, where toggle can clear it.
        if (p->nPage == kPageOne)
            fillStartModules();
        else
            rememberStartModule();
        return 1;
    case BREVENT_CLICK:
        if (p->nID == u::cmdTlnDrucken) {
            // The sheet is printed from the row, so the bound fields and then the values of
            // takeValues go into it first, without being stored.
            DlgMultiGetRecord(frame_, -1, p->pRecord);
            takeValues(p->pRecord);
            PrintParticipantSheet(mainWindow_, p->pRecord);
        } else if (p->nID == u::itTlnMandantSuchen) {
            chooseCompany();
        } else if (p->nID == u::itTlnModule) {
            fillRights();
        }
        return 1;
    case BREVENT_LISTSEL: toggle(p->nID); return 1;
    case BREVENT_CHECKDELETE: return refuseDelete(p->pRecord) ? 1 : 0;
    case BREVENT_DELETED: deleted(p->pRecord); return 1;
    case BREVENT_PRINT:
        // Others than administrators see only their own entry, and print it.
        if (admin_)
            PrintParticipantList(mainWindow_);
        else
            PrintParticipantSheet(mainWindow_, p->pRecord);
        return 1;
    // The dialog is gone after a cancel, so its handle must not be used again.
    case BREVENT_EDITCANCEL: frame_ = nullptr; return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

void ParticipantList::editOpened(HWND frame)
{
    frame_ = frame;
    DlgSetToolbar(frame, Instance(), "TlnEditTb");
}

void ParticipantList::rowShown(int event, tagWUXRECORD* row)
{
    if (event == BREVENT_NEWRECORD) ClearRecord(row);
    // A copy takes over the rights, start module and company read here; only the number, name and
    // password are replaced below.
    rights_ = ReadRights(row);
    GetFieldValue(row, k::TlnStartModule, &startModule_);
    storedName_ = qvx::TextField(row, k::TlnName);
    storedPassword_ = qvx::TextField(row, k::TlnPassword);
    newPassword_.clear();
    const std::string company = qvx::TextField(row, k::TlnMandantDatei);
    if (event != BREVENT_LOADRECORD) {
        // New and copied entries need a number of their own. Clearing the stored name and hash as
        // well keeps a copy from inheriting the source's password and makes confirm check its name
        // for duplicates.
        const LONG number = NextParticipantNumber(mainWindow_);
        SetFieldValue(row, k::TlnNr, &number);
        SetFieldValue(row, k::TlnName, "");
        SetFieldValue(row, k::TlnPassword, "");
        storedName_.clear();
        storedPassword_.clear();
    }
    LONG number = 0;
    GetFieldValue(row, k::TlnNr, &number);
    editingFirst_ = number == kStandardParticipant;
    // A copy of the own entry is another participant, so its rights stay open to change.
    editingOwn_ = event == BREVENT_LOADRECORD && storedName_ == ownName_;
    HWND one = page(kPageOne);
    DlgSetItemValue(one, u::itTlnMandant, QVT_TEXT, company.c_str());
    // The field always starts empty, since only a hash is stored; leaving it empty keeps the
    // present password.
    DlgSetItemValue(one, u::itTlnKennwort, QVT_TEXT, "");
    DlgItemEnable(one, k::TlnNr, FALSE);
    for (WORD item : {WORD(k::TlnName), WORD(u::itTlnMandant), WORD(u::itTlnMandantSuchen), WORD(u::itTlnStartModul)})
        DlgItemEnable(one, item, mayEdit_);
    // Needs rights_ and startModule_, so it comes after both have been read.
    fillStartModules();
    if (admin_) fillModules();
}

std::string ParticipantList::lineText(DWORD state, const std::string& name) const
{
    return (state ? "[X] " : "[  ] ") + name;
}

void ParticipantList::fillModules()
{
    HWND two = page(kPageTwo);
    const int current = DlgListGetCurIndex(two, u::itTlnModule);
    DlgListClear(two, u::itTlnModule);
    for (const ModuleLine& m : modules_)
        DlgListAddString(two, u::itTlnModule, lineText(rights_[m.word] & kAccess, m.name).c_str(), m.word);
    DlgListSetCurIndex(two, u::itTlnModule, current >= 0 ? current : 0);
    // Must follow the selection, because fillRights lists the rights of the selected module.
    fillRights();
}

int ParticipantList::selectedWord() const
{
    HWND two = DlgMultiGetDlg(frame_, kPageTwo);
    const int index = DlgListGetCurIndex(two, u::itTlnModule);
    // The module word is the line's item data, which does not depend on the order of the lines.
    return index >= 0 ? DlgListGetItemData(two, u::itTlnModule, index) : 0;
}

void ParticipantList::fillRights()
{
    HWND two = page(kPageTwo);
    const int word = selectedWord();
    const int current = DlgListGetCurIndex(two, u::itTlnRechte);
    DlgListClear(two, u::itTlnRechte);
    for (const ModuleLine& m : modules_) {
        if (m.word != word) continue;
        // Rights without a name get no line, so line and bit numbers can differ. Names "A", "" and
        // "C" give two lines with the data 0 and 2; the second line then tests and toggles bit 2,
        // mask 4.
        for (std::size_t bit = 0; bit < m.rights.size(); ++bit)
            if (!m.rights[bit].empty())
                DlgListAddString(two, u::itTlnRechte,
                                 lineText(rights_[word] & (DWORD{1} << bit), m.rights[bit]).c_str(),
                                 static_cast<LONG>(bit));
    }
    if (current >= 0) DlgListSetCurIndex(two, u::itTlnRechte, current);
}

void ParticipantList::fillStartModules()
{
    HWND one = page(kPageOne);
    DlgListClear(one, u::itTlnStartModul);
    // The "none" line comes first with data 0, the value that startModule_ has when no module is
    // chosen.
    DlgListAddString(one, u::itTlnStartModul, LoadText(u::sTlnStartOhne).c_str(), 0);
    for (const ModuleLine& m : modules_)
        if (m.word > 0 && (rights_[m.word] & kAccess))
            DlgListAddString(one, u::itTlnStartModul, m.name.c_str(), m.word);
    // A start module that is no longer in the list, for instance after losing its access, falls
    // back to the "none" line.
    const int index = DlgListFindIndex(one, u::itTlnStartModul, startModule_);
    DlgListSetCurIndex(one, u::itTlnStartModul, index >= 0 ? index : 0);
}

void ParticipantList::rememberStartModule()
{
    HWND one = page(kPageOne);
    const int index = DlgListGetCurIndex(one, u::itTlnStartModul);
    startModule_ = index > 0 ? DlgListGetItemData(one, u::itTlnStartModul, index) : 0;
}

// Only administrators change rights, never their own and never those of
// participant 1.
void ParticipantList::toggle(WORD list)
{
    // The start-module list sends the same event but changes no rights.
    if (list != u::itTlnModule && list != u::itTlnRechte) return;
    HWND two = page(kPageTwo);
    // This test comes first, so that even administrators get the message about the protected
    // participant.
    if (editingFirst_) {
        info(two, u::sTlnRechteGeschuetzt);
        return;
    }
    if (!admin_ || editingOwn_) {
        info(two, admin_ ? u::sTlnEigeneRechte : u::sTlnNurAdmin);
        return;
    }
    const int word = selectedWord();
    if (list == u::itTlnModule) {
        rights_[word] = ToggleAccess(rights_[word]);
        if (!(rights_[word] & kAccess) && startModule_ == word) startModule_ = 0;
    } else {
        const int index = DlgListGetCurIndex(two, u::itTlnRechte);
        if (index < 0) return;
        rights_[word] = ToggleRight(rights_[word], DlgListGetItemData(two, u::itTlnRechte, index));
        if (!(rights_[word] & kAccess) && startModule_ == word) startModule_ = 0;
    }
    // Redraws the marks of both lists, as fillModules ends with fillRights; both keep their
    // selected line.
    fillModules();
}

void ParticipantList::chooseCompany()
{
    HWND one = page(kPageOne);
    // The path goes in as the current entry and comes back as the chosen file; a cancelled dialog
    // leaves the field as it was.
    std::string path = itemText(one, u::itTlnMandant);
    if (DlgOpenFile(one, LoadText(u::sMandantWaehlen).c_str(), LoadText(u::sMandantFilter).c_str(), path, 0))
        DlgSetItemValue(one, u::itTlnMandant, QVT_TEXT, path.c_str());
}

// A new password is typed once more; the two must match exactly.
bool ParticipantList::confirmPassword()
{
    const std::string password = itemText(page(kPageOne), u::itTlnKennwort);
    // An empty field means no change, so there is nothing to confirm.
    if (password.empty()) return true;
    HWND check = DlgOpen(mainWindow_, Instance(), "CheckPassword", 0);
    std::string confirmation;
    int code = 0;
    if (check) {
        code = DlgDo(check);
        char text[260] = "";
        // The text has to be read before DlgClose destroys the field.
        DlgGetItemValue(check, u::itKennwortBestaetigung, QVT_TEXT, text, sizeof text);
        confirmation = text;
        DlgClose(check);
    }
    // The texts are compared before the button is looked at; a match that was not closed with OK
    // is refused below without a message.
    if (confirmation != password) {
        info(page(kPageOne), u::sTlnKennwortUngleich);
        return false;
    }
    if (code != IDOK) return false;
    newPassword_ = qvx::HashPassword(password);
    // A failed hash stops the saving; otherwise takeValues would quietly keep the old password.
    return !newPassword_.empty();
}

// Checks the input and, when all of it is accepted, fills the row for storing. A refusal returns 1
// and brings page one to the front, where the checked fields are; 0 lets the row be stored.
// Nothing is written to the row before the last check has passed.
int ParticipantList::confirm(tagWUXRECORD* row)
{
    HWND one = page(kPageOne);
    rememberStartModule();
    // Without the right to edit participants the name stays as stored.
    const std::string name = mayEdit_ ? std::string(qvx::trim(qvx::TextField(row, k::TlnName))) : storedName_;
    const auto refuse = [&](UINT id, const char* argument = nullptr) {
        // An id of 0 shows no message, since confirmPassword gives its own.
        if (id) info(one, id, argument);
        DlgMultiSelect(frame_, kPageOne);
        return 1;
    };
    if (name.empty()) return refuse(u::sTlnNameFehlt);
    if (name.find('\\') != std::string::npos) return refuse(u::sTlnNameZeichen);
    // An unchanged name is not looked up, as the participant's own row would be found as a
    // duplicate.
    if (name != storedName_ && ParticipantNameExists(mainWindow_, name)) return refuse(u::sTlnExistiert, name.c_str());
    // An earlier attempt may have confirmed a password and then failed at the company. Without
    // this, that hash would be stored even if the field has been emptied since.
    newPassword_.clear();
    if (!confirmPassword()) return refuse(0);
    const std::string company = itemText(one, u::itTlnMandant);
    // Uses the rights as toggled in the dialog, so a participant just given the right to choose a
    // company needs no valid default company.
    if (!(rights_[0] & kMayChooseCompany) && !IsCompanyFile(mainWindow_, company))
        return refuse(u::sTlnKeinStartmandant);
    // Puts back the trimmed name, or the stored one when the user may not edit participants.
    SetFieldValue(row, k::TlnName, name.c_str());
    takeValues(row);
    StoreStartModule(mainWindow_, name, rights_, startModule_);
    if (name == ownName_) {
        tagWUXRECORD* own = nullptr;
        // The shared record of the logged-in participant gets the new values too, so later readers
        // do not see the old ones.
        if (KtGetTln(mainWindow_, &own, FALSE)) CopyRecord(own, row);
    }
    return 0;
}

// The dialog's values that the pages do not bind: default company, rights,
// start module and the stored form of the password.
void ParticipantList::takeValues(tagWUXRECORD* row)
{
    HWND one = page(kPageOne);
    if (mayEdit_) {
        SetFieldValue(row, k::TlnMandantDatei, itemText(one, u::itTlnMandant).c_str());
        SetFieldValue(row, k::TlnStartModule, &startModule_);
    }
    // The same cases in which toggle refuses a change leave the stored rights untouched.
    if (admin_ && !editingOwn_ && !editingFirst_) WriteRights(row, rights_);
    // The row's password is written each time: the new hash if one was confirmed, otherwise the
    // stored one, so typed text never stays in the field.
    SetFieldValue(row, k::TlnPassword, (newPassword_.empty() ? storedPassword_ : newPassword_).c_str());
}

// Returns true to stop the deletion; participant 1 must remain.
bool ParticipantList::refuseDelete(tagWUXRECORD* row)
{
    LONG number = 0;
    GetFieldValue(row, k::TlnNr, &number);
    if (number != kStandardParticipant) return false;
    info(mainWindow_, u::sTlnStandardLoeschen);
    return true;
}

void ParticipantList::deleted(tagWUXRECORD* row)
{
    // The favourites are found by name, so the name is taken from the row that the event hands
    // over.
    DeleteTlnFavoriten(mainWindow_, qvx::TextField(row, k::TlnName).c_str());
}

}  // namespace

}  // namespace ktutils

LONG KtBrowseTln(HWND mainWindow)
{
    ktutils::ParticipantList list(mainWindow);
    // The result is 1 even when the list could not be opened, so callers cannot tell the two cases
    // apart.
    if (list.open()) list.Run();
    return 1;
}

LONG KtEditTln(HWND mainWindow)
{
    ktutils::ParticipantList list(mainWindow);
    return 1;
}
