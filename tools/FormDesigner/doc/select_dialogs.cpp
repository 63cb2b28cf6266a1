// The dialogs of the form and block choice and of the block properties,
// run by the dialog engine: "FormAuswahl" (the forms under their topics),
// "BlockAuswahl" (the blocks of a form's base variant), and the property
// dialogs "FormEigenschaften" and "BlockEigenschaften".
#include <algorithm>

#include "FormDesigner/doc/library_select.h"
#include "controls/listview.h"
#include "controls/treeview.h"
#include "dlg/cdlg.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/module.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

HINSTANCE dialogInstance() { return ModuleRegister("FormDesigner"); }

// Tree item data and pictures of the form list.
constexpr LPARAM kFormData = 0, kTopicData = 1;
constexpr int kFormImage = 0, kTopicImage = 10;

// The buffer starts out empty, so an item that delivers nothing reads as an empty string. The text
// has to fit 512 bytes with its terminator.
std::string dlgText(CDlg& dlg, WORD item)
{
    char buffer[512] = "";
    dlg.GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
    return buffer;
}

// The value starts at 0, so an item without a readable number counts as 0 and callers cannot tell
// it from a typed 0.
LONG dlgNumber(CDlg& dlg, WORD item)
{
    LONG value = 0;
    dlg.GetItemValue(item, QVT_LONG, &value);
    return value;
}

// The name typed into the item; false, after the message, when it is empty.
bool typedName(CDlg& dlg, WORD item, std::string& name)
{
    // The caller's string is overwritten even when the name is refused, so both OnOk methods read
    // into a local first and touch their result only after a true.
    name = dlgText(dlg, item);
    if (name.empty()) DesignerMessage(dlg.GetSafeHwnd(), ids::sTitel, MB_OK | MB_ICONWARNING, ids::sNameFehlt);
    return !name.empty();
}

// Every band other than head and foot gets the position label, so a stray band number still has a
// text.
std::string bandLabel(int band)
{
    return DesignerString(band == kHead ? ids::sBandKopf : band == kFoot ? ids::sBandFuss : ids::sBandPosition);
}

// --- "Formulareigenschaften": name, topic and number of a form ---

class FormPropertiesDlg : public CDlg {
public:
    // The dialog holds a reference to the caller's values, which must outlive it. They are read at
    // the start and written only by an accepted OK.
    explicit FormPropertiesDlg(FormProperties& values) : values_(values) {}

    int OnInitDialog() override
    {
        SetItemValue(ids::itFormName, QVT_TEXT, values_.name.c_str());
        SetItemValue(ids::itFormThema, QVT_TEXT, values_.topic.c_str());
        // SetItemValue takes the address of a LONG for QVT_LONG, so the number is copied into one
        // first.
        const LONG number = values_.number;
        SetItemValue(ids::itFormNummer, QVT_LONG, &number);
        return 0;
    }

    int OnOk() override
    {
        std::string name;
        if (!typedName(*this, ids::itFormName, name)) return 1;
        // All three values are replaced together and only after the name check, so a refused or
        // cancelled dialog leaves the caller's form as it was. The order of the initialisers is
        // that of the struct's members.
        values_ = {name, dlgText(*this, ids::itFormThema), static_cast<int>(dlgNumber(*this, ids::itFormNummer))};
        return 0;
    }

private:
    FormProperties& values_;
};

// The values go in as the proposal and come back as the user's entry. False covers both a dialog
// that did not open and one that was cancelled; callers then write nothing.
bool askFormProperties(HWND owner, FormProperties& values)
{
    FormPropertiesDlg dlg(values);
    return dlg.Open(owner, dialogInstance(), "FormEigenschaften") && dlg.Run() == IDOK;
}

// --- "Blockeigeschaften": name, band type and id of a block ---

class BlockPropertiesDlg : public CDlg {
public:
    // The header is the caller's own and is changed in place by OnOk. The two flags are
    // independent: one locks the fields, the other decides whether the id is shown at all.
    BlockPropertiesDlg(forms::BlockHeader& header, bool readOnly, bool development)
        : header_(header), readOnly_(readOnly), development_(development)
    {
    }

    int OnInitDialog() override
    {
        // Each entry carries its band number as its value. The list has to be filled before the
        // band is set below, since that value picks the entry, and OnOk gets the same number back
        // through QVT_LONG.
        for (int band = kHead; band <= kFoot; ++band) ListAddString(ids::itBlockTyp, bandLabel(band).c_str(), band);
        const LONG band = static_cast<LONG>(header_.bandType), id = static_cast<LONG>(header_.id);
        SetItemValue(ids::itBlockTyp, QVT_LONG, &band);
        SetItemValue(ids::itBlockName, QVT_TEXT, header_.name.c_str());
        SetItemValue(ids::itBlockId, QVT_LONG, &id);
        // The fields are locked but still filled, so the user sees the block's values and OnOk can
        // read them.
        if (readOnly_)
            for (WORD item : {ids::itBlockName, ids::itBlockTyp, ids::itBlockId}) EnableItem(item, FALSE);
        // The id is hidden, not left out: OnOk reads the field in either case, and the value set
        // above is what brings the old id back unchanged.
        if (!development_)
            for (WORD item : {ids::itBlockIdText, ids::itBlockId}) ShowItem(item, FALSE);
        return 0;
    }

    int OnOk() override
    {
        std::string name;
        if (!typedName(*this, ids::itBlockName, name)) return 1;
        // The band is read after the name check, so a missing name returns with the header
        // untouched.
        const LONG band = dlgNumber(*this, ids::itBlockTyp);
        header_.name = name;
        // A value outside the bands, such as the 0 that dlgNumber gives for a list without a
        // choice, keeps the block's present band.
        header_.bandType = static_cast<std::uint32_t>(band >= kHead && band <= kFoot ? band : header_.bandType);
        // The id is forced into 0 to 255 without a message: 300 is stored as 255 and -5 as 0.
        header_.id = static_cast<std::uint32_t>(std::clamp<LONG>(dlgNumber(*this, ids::itBlockId), 0, 255));
        return 0;
    }

private:
    forms::BlockHeader& header_;
    bool readOnly_;
    bool development_;
};

// The header is changed only by an accepted OK, and nothing is written to the library here; that
// is left to the callers.
bool askBlockProperties(HWND owner, forms::BlockHeader& header, bool readOnly, bool development)
{
    BlockPropertiesDlg dlg(header, readOnly, development);
    return dlg.Open(owner, dialogInstance(), "BlockEigenschaften") && dlg.Run() == IDOK;
}

// --- "Formular auswählen" ---

class FormChooserDlg : public CDlg {
public:
    FormChooserDlg(const std::string& library, bool maintenance, bool flat)
        : library_(library), maintenance_(maintenance), flat_(flat)
    {
    }

    int OnInitDialog() override
    {
        // Outside maintenance the dialog only chooses: the buttons that change the library are
        // hidden, and their handlers in OnClick are reached through them alone.
        if (!maintenance_)
            for (WORD item : {ids::itFormKopieren, ids::itFormBearbeiten, ids::itFormLoeschen, ids::itFormNeu})
                ShowItem(item, FALSE);
        enableFormButtons(false);
        list();
        return 0;
    }

    // A null parameter is taken as item 0 instead of being dereferenced. The result is 1 for an
    // item handled here and 0 for the rest.
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p ? p->nItemID : 0) {
        case ids::itFormBaum: selectionChanged(); return 1;
        case ids::itFormNeu: newForm(); return 1;
        case ids::itFormBearbeiten: changeForm(); return 1;
        case ids::itFormKopieren: copyForm(); return 1;
        case ids::itFormLoeschen: deleteForm(); return 1;
        default: return 0;
        }
    }

    // A double click on a form chooses it and ends the dialog; on a topic it does nothing more.
    // The name is stored before End because ChooseForm reads it once Run has returned.
    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != ids::itFormBaum) return 0;
        HTREEITEM item = TreeViewGetCurSel(tree());
        if (item && TreeViewGetItemData(tree(), item) == kFormData) {
            selected_ = text(item);
            End(IDOK);
        }
        return 1;
    }

    // A result of 1 refuses the OK as long as no form has been selected.
    int OnOk() override { return selected_.empty() ? 1 : 0; }

    const std::string& selected() const { return selected_; }

private:
    HWND tree() { return GetItem(ids::itFormBaum); }

    std::string text(HTREEITEM item)
    {
        char buffer[256] = "";
        TreeViewGetItemText(tree(), item, buffer, sizeof buffer);
        return buffer;
    }

    // These four act on the selected form, so they are switched together. IDOK is cast because the
    // elements of the braced list must share one type.
    void enableFormButtons(bool on)
    {
        for (WORD item : {WORD(IDOK), ids::itFormLoeschen, ids::itFormBearbeiten, ids::itFormKopieren})
            EnableItem(item, on);
    }

    // The forms anew from the file, under their topics (at top level
    // without one, or all of them with the flat list).
    void list()
    {
        HWND t = tree();
        TreeViewClear(t);
        // Clearing the tree takes the selection with it, so the buttons go off until a form is
        // selected again.
        enableFormButtons(false);
        FormListing listing = ListForms(library_);
        // An unreadable library leaves the tree empty and next_ at its former value.
        if (!listing.opened) {
            DesignerMessage(m_hWnd, ids::sFehler, MB_OK | MB_ICONERROR, ids::sDateiNichtGeoeffnet, library_.c_str());
            return;
        }
        // The number proposed for the next new or copied form is renewed with each listing, so it
        // takes in the forms just added or deleted.
        next_ = listing.nextNumber;
        for (const FormEntry& form : listing.forms) {
            HTREEITEM parent = nullptr;
            if (!flat_ && !form.topic.empty()) parent = topicItem(form.topic);
            // The item shows the storage name, and that text is later read back as selected_ and
            // handed to the library functions. Showing anything else here would break changing,
            // copying and deleting.
            TreeViewInsertItemEx(t, TVI_SORT, parent, form.storage.c_str(), kFormData, kFormImage, kFormImage);
        }
    }

    // Finds the topic's item or creates it, so forms sharing a topic end up under one parent. Only
    // top-level items with topic data count: a form without a topic also stands at top level and
    // may bear the same text, and it must not become a parent.
    HTREEITEM topicItem(const std::string& topic)
    {
        HWND t = tree();
        for (HTREEITEM i = TreeViewGetFirstItem(t); i; i = TreeViewGetNextItem(t, i))
            if (!TreeViewGetParentItem(t, i) && TreeViewGetItemData(t, i) == kTopicData && text(i) == topic) return i;
        return TreeViewInsertItemEx(t, TVI_SORT, nullptr, topic.c_str(), kTopicData, kTopicImage, kTopicImage);
    }

    // A topic leaves selected_ at the last form and switches off the buttons that would act on it.
    void selectionChanged()
    {
        HTREEITEM item = TreeViewGetCurSel(tree());
        const bool form = item && TreeViewGetItemData(tree(), item) == kFormData;
        if (form) selected_ = text(item);
        enableFormButtons(form);
    }

    // A change refused for a name that another form has: the message; a
    // change made: the list anew.
    void after(FormChange change, const std::string& name)
    {
        // Any other result changes nothing on the screen, neither message nor new list.
        if (change == FormChange::NameTaken)
            DesignerMessage(m_hWnd, ids::sTitel, MB_OK | MB_ICONWARNING, ids::sFormularExistiert, name.c_str());
        else if (change == FormChange::Done)
            list();
    }

    // The name and topic start empty and the number is the next one from the last listing.
    void newForm()
    {
        FormProperties values{{}, {}, next_};
        if (askFormProperties(m_hWnd, values)) after(CreateForm(library_, values), values.name);
    }

    // The form is addressed by its old name in selected_ while the values may hold a new one, so
    // both are passed. A form whose properties cannot be read ends the command before the dialog.
    void changeForm()
    {
        std::optional<FormProperties> values = ReadFormProperties(library_, selected_);
        if (!values) return;
        if (askFormProperties(m_hWnd, *values)) after(ChangeForm(library_, selected_, *values), values->name);
    }

    // The copy does not take over the source's name, topic or number as a proposal: the dialog
    // starts as it does for a new form, and only the source in selected_ differs.
    void copyForm()
    {
        FormProperties values{{}, {}, next_};
        if (askFormProperties(m_hWnd, values)) after(CopyForm(library_, selected_, values), values.name);
    }

    void deleteForm()
    {
        // Anything but Yes, closing the question included, keeps the form.
        if (DesignerMessage(m_hWnd, ids::sTitel, MB_YESNO | MB_ICONQUESTION, ids::sFormularLoeschen,
                            selected_.c_str()) != IDYES)
            return;
        if (DeleteForm(library_, selected_)) list();
    }

    std::string library_;
    bool maintenance_;
    bool flat_;
    int next_ = 0;
    std::string selected_;
};

// --- "Blockauswahl" ---

class BlockChooserDlg : public CDlg {
public:
    // The block list belongs to the dialog; the result goes into the caller's vector, which must
    // live as long as the dialog.
    BlockChooserDlg(std::vector<BlockEntry> blocks, std::vector<BlockEntry>& chosen)
        : blocks_(std::move(blocks)), chosen_(chosen)
    {
    }

    int OnInitDialog() override
    {
        EnableItem(IDOK, FALSE);
        // The tab separates the two columns, name and band label. The band number goes along as
        // row data, because take reads the band from there and not from the label, whose text
        // comes from the designer's strings.
        for (const BlockEntry& b : blocks_)
            ListViewInsertItem(list(), -1, (b.name + "\t" + bandLabel(b.band)).c_str(), b.band);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != ids::itBlockListe) return 0;
        // The state is worked out anew from the rows on each click, so giving up the last selected
        // row switches OK off again.
        EnableItem(IDOK, !selectedRows().empty());
        return 1;
    }

    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != ids::itBlockListe) return 0;
        // The result has to be in chosen_ before End, since ChooseBlocks looks at it as soon as
        // Run returns.
        if (!selectedRows().empty() && take()) End(IDOK);
        return 1;
    }

    int OnOk() override { return take() ? 0 : 1; }

private:
    HWND list() { return GetItem(ids::itBlockListe); }

    // A control that is not a list view gives no rows, which callers treat like an empty
    // selection.
    std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        auto* view = ControlAs<ListView>(list());
        for (int r = 0; view && r < view->rowCount(); ++r)
            if (view->rowState(r) & LVIS_SELECTED) rows.push_back(r);
        return rows;
    }

    // The selected blocks in list order; false when none is selected.
    bool take()
    {
        auto* view = ControlAs<ListView>(list());
        // Emptied first, so that a second attempt does not add to the blocks of an earlier one.
        // The view needs no null test in the loop: without it selectedRows is empty and the body
        // does not run.
        chosen_.clear();
        for (int r : selectedRows())
            chosen_.push_back({view->cellText(r, 0), static_cast<int>(view->rowData(r))});
        return !chosen_.empty();
    }

    std::vector<BlockEntry> blocks_;
    std::vector<BlockEntry>& chosen_;
};

const std::string& libraryOf(const FormDoc& doc, bool global) { return global ? doc.globalLibraryPath() : doc.libraryPath(); }

// The band the block is loaded in, 0 if none.
int loadedBand(const FormDoc& doc, const std::string& library, const BlockPlace& place)
{
    // Name, variant and library must all agree, since a block of the same name can exist in
    // another variant or in the other library. An empty band has no header and is passed over.
    for (int band = kHead; band <= kFoot; ++band) {
        const forms::BlockHeader* h = doc.GetBlockHeader(band);
        if (h && h->name == place.block && doc.GetBlockVariant(band) == place.variant &&
            doc.GetBlockLibrary(band) == library)
            return band;
    }
    return 0;
}

}  // namespace

bool ChooseForm(HWND owner, const std::string& library, bool maintenance, bool flat, std::string& form)
{
    FormChooserDlg dlg(library, maintenance, flat);
    // The caller's form name is set only after an accepted choice, so it survives a cancel.
    if (!dlg.Open(owner, dialogInstance(), "FormAuswahl") || dlg.Run() != IDOK || dlg.selected().empty()) return false;
    form = dlg.selected();
    return true;
}

bool ChooseBlocks(HWND owner, const std::string& library, const std::string& form, bool al,
                  std::vector<BlockEntry>& chosen)
{
    // The choice is gathered apart and moved over only on success, so the caller's vector stays
    // intact on a cancel. It is declared before the dialog that refers to it.
    std::vector<BlockEntry> taken;
    BlockChooserDlg dlg(ListBlocks(library, form, al), taken);
    if (!dlg.Open(owner, dialogInstance(), "BlockAuswahl") || dlg.Run() != IDOK || taken.empty()) return false;
    chosen = std::move(taken);
    return true;
}

bool EditBlockProperties(FormDoc& doc, HWND owner, const BlockPlace& place, bool development,
                         forms::BlockHeader* written)
{
    const std::string& library = libraryOf(doc, place.global);
    std::optional<forms::BlockHeader> header = ReadBlockHeaderAt(library, doc.formName(), place);
    // Only the development mode may edit the fields and see the id. The dialog works on a local
    // copy of the header.
    if (!header || !askBlockProperties(owner, *header, !development, development)) return false;
    // A loaded block is saved before its storage may get another name, and
    // loaded again under the new one.
    const int band = loadedBand(doc, library, place);
    // Besides a cancel, a document that is still modified afterwards stops the change too, since
    // loading the block again would replace the unsaved band.
    if (band && (doc.SaveIfModified(true) == IDCANCEL || doc.IsModified())) return false;  // not saved: stop
    switch (WriteBlockProperties(library, doc.formName(), place, *header)) {
    case BlockChange::NameTaken:
        DesignerMessage(owner, ids::sTitel, MB_OK | MB_ICONWARNING, ids::sBlockNameVergeben, header->name.c_str());
        return false;
    case BlockChange::Failed: return false;
    case BlockChange::Done: break;
    }
    if (band) {
        // For a plain rename kind equals band and one load is enough. For a block moved from head
        // to foot, the head band is emptied first and the block then loaded into the foot band.
        const int kind = static_cast<int>(header->bandType);
        // A block that moved to another band leaves its old band empty, so
        // that nothing is saved there under the name it no longer has.
        if (kind != band) doc.LoadBlock(place.variant, std::string(), band, place.global);
        doc.LoadBlock(place.variant, header->name, kind, place.global);
    }
    // Filled only when the library has been changed; callers that do not need the header pass
    // null.
    if (written) *written = *header;
    return true;
}

bool CopyBlockWithProperties(FormDoc& doc, HWND owner, const BlockPlace& place, forms::BlockHeader* written)
{
    const std::string& library = libraryOf(doc, place.global);
    std::optional<forms::BlockHeader> header = ReadBlockHeaderAt(library, doc.formName(), place);
    if (!header) return false;
    // The copy gets an id of its own before the dialog opens, so the source's id is not proposed.
    header->id = static_cast<std::uint32_t>(NextBlockId(library, doc.formName()));
    // The fields are open and the id visible here, whatever mode the designer is in.
    if (!askBlockProperties(owner, *header, false, true)) return false;
    // The copy is made in the library alone; the bands loaded in the document are not touched.
    switch (CopyBlockAs(library, doc.formName(), place, *header)) {
    case BlockChange::NameTaken:
        DesignerMessage(owner, ids::sTitel, MB_OK | MB_ICONWARNING, ids::sBlockNameVergeben, header->name.c_str());
        return false;
    case BlockChange::Failed: return false;
    case BlockChange::Done: break;
    }
    if (written) *written = *header;
    return true;
}

LabelEdit RenameVariantLabel(FormDoc& doc, HWND owner, const std::vector<std::string>& groupNames,
                             const std::string& oldName, std::string_view text, bool global, std::string& taken)
{
    if (text.empty()) return LabelEdit::Discarded;
    // The typed text is first turned into the form a variant name takes, and the comparison, the
    // renaming and the check below all use that result.
    const std::string name = VariantLabel(text);
    // Names differing only in case count as equal: with "Export" in the group, "EXPORT" is refused
    // before the library is touched.
    for (const std::string& other : groupNames)
        if (compareNoCase(other, name) == 0) {
            DesignerMessage(owner, ids::sWarnung, MB_OK | MB_ICONWARNING, ids::sVarianteExistiert, name.c_str());
            return LabelEdit::Refused;
        }
    // RenameVariant reports nothing and returns silently when it cannot act. The library is
    // therefore read again, and only a variant found under exactly the new name counts as renamed.
    doc.RenameVariant(oldName, name, global);
    auto root = forms::LibraryFile::readShared(libraryOf(doc, global));
    const cfb::Node* form = root ? forms::childStorage(*root, doc.formName()) : nullptr;
    const cfb::Node* renamed = form ? forms::childStorage(*form, name) : nullptr;
    if (!renamed || renamed->name != name) return LabelEdit::Failed;
    taken = name;
    return LabelEdit::Renamed;
}

}  // namespace qvx::designer
