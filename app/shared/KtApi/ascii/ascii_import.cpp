/*
 * Drives the two wizard pages for importing a delimited text file: the first sets separator,
 * qualifier and article options, the second assigns file columns to program fields. The pages must
 * be added before SetOptions, which reads the preview lines, fills both pages and creates the
 * target. Page events then change the format, the mapping and the article options held in the
 * members, and a change of separator or qualifier builds the mapping anew. Import hands all of
 * these to the target, which does the actual run.
 */
#include "KtApi/ascii/ascii_import.h"

#include <algorithm>

#include "KtApi/ascii/ascii_line.h"
#include "KtApi/ascii/ascii_reader.h"
#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtFibu/dialog_choices.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace {

// Nothing reads this object; its constructor does the work, when the module is loaded.
const ktapi::ImporterClass<CAsciiImport> registration("CAsciiImport");

constexpr std::size_t kPreviewLines = 10;
constexpr int kArticleOptionsRecord = 6001;
// Event codes the wizard hands on.
constexpr int kEventClick = 1, kEventDblClick = 2, kEventExit = 8, kEventSearch = 16;
// The wizard's Next button.
constexpr WORD kNextButton = 10;

// The qualifiers of the list in their order; the last is none.
constexpr char kQualifiers[] = {'"', '\''};

LONG Checked(HWND page, WORD item)
{
    // Starts at 0 so that the item counts as unchecked if the dialog delivers no value.
    LONG on = 0;
    DlgGetItemValue(page, item, QVT_LONG, &on);
    return on;
}

void Check(HWND page, WORD item, bool on)
{
    const LONG value = on ? 1 : 0;
    DlgSetItemValue(page, item, QVT_LONG, &value);
}


}  // namespace

CAsciiImport::CAsciiImport() = default;
CAsciiImport::~CAsciiImport() = default;

std::string CAsciiImport::GetName() { return ktapi::Text(a::sAscName); }
UINT CAsciiImport::GetDescriptionId() { return a::sAscBeschreibung; }
UINT CAsciiImport::GetFilterId() { return a::sAscFilter; }
int CAsciiImport::GetPageCount() { return 2; }

BOOL CAsciiImport::GetDefaults(tagIMPORTOPTIONS* c)
{
    if (!c) return FALSE;
    *c = tagIMPORTOPTIONS{};
    // Options not named here stay zero from the assignment above.
    c->ImpKunden = c->ImpLieferanten = c->ImpMitarbeiter = c->ImpAdressen = 1;
    c->ImpPlz = c->ImpBanken = c->ImpArtikel = c->ImpKontenrahmen = 1;
    c->ImpExklusiv = c->ImpPfadAktiv = 1;
    return TRUE;
}

bool CAsciiImport::AddPages(CImportWizard* wizard, int first)
{
    wizard_ = wizard;
    return AddPagesTo(wizard, first);
}

// Takes the general dialog frame, so the pages are not tied to the wizard class. The number of the
// first page is kept because IsPageComplete has to translate the frame's page numbers.
bool CAsciiImport::AddPagesTo(CMultiDlg* frame, int first)
{
    if (!frame) return false;
    frame_ = frame;
    firstPage_ = first;
    page1_ = frame->AddPage(ktapi::Instance(), "IMPORTWIZASC01");
    // The second page is only tried when the first one exists. preparePages checks both pointers
    // and gives up if either is missing.
    page2_ = page1_ ? frame->AddPage(ktapi::Instance(), "IMPORTWIZASC02") : nullptr;
    return page1_ && page2_;
}

// ------------------------------------------------------------ preparing

void CAsciiImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    // The base class goes first because preparePages works from the options stored there.
    CDatenImport::SetOptions(wizard, options);
    preparePages();
}

// Can run again whenever options are set: each list is emptied before it is filled, so no entries
// double. Returns false without pages or without a target for the options.
bool CAsciiImport::preparePages()
{
    if (!page1_ || !page2_) return false;
    DlgListClear(page2_, a::itAscZuordnung);
    // Without a file chosen yet (the wizard's first start) there is nothing
    // to preview and nothing to complain about.
    preview_.clear();
    if (options_.ImpPfad[0]) {
        std::string error;
        // The lines are kept as read from the file. They are converted to UTF-8 each time they are
        // shown, so the character set can change without reading the file again.
        preview_ = ktapi::ReadAsciiPreviewLines(options_.ImpPfad, kPreviewLines, &error);
        if (!error.empty()) DLLMsgBox(ktapi::Instance(), MB_OK | MB_ICONINFORMATION, main_, "%s", error.c_str());
    }
    // The entries must stand in the order of kQualifiers, with none last, since showFormat and
    // readFormat translate between list position and character. They are filled before showFormat,
    // which selects one of them.
    DlgListClear(page1_, a::itAscQualifier);
    DlgListAddString(page1_, a::itAscQualifier, "\"", 0);
    DlgListAddString(page1_, a::itAscQualifier, "'", 1);
    DlgListAddString(page1_, a::itAscQualifier, "(kein)", 2);
    showFormat();
    fillPreview();
    showArticleOptions(articlesChosen());

    DlgListClear(page2_, a::itAscFelder);
    DlgListClear(page2_, a::itAscFelderSortiert);
    // The check box and the visibility of the two lists are reset together, because assignCurrent
    // decides by the box which list it reads.
    Check(page2_, a::itAscSortiert, false);
    DlgItemShow(page2_, a::itAscFelder, TRUE);
    DlgItemShow(page2_, a::itAscFelderSortiert, FALSE);
    Check(page2_, a::itAscDos, dos_);

    // Must come before fillFieldLists, which uses the target without checking it.
    target_ = ktapi::CreateAsciiTarget(options_);
    if (!target_) return false;
    fillFieldLists();
    return true;
}

void CAsciiImport::showArticleOptions(bool articles)
{
    for (WORD item : {a::itAscArtikeloptionen, a::itAscArtikelText, a::itAscLieferantLabel, a::ImpHauptLieferantID,
                      a::ImpHauptLieferantKurzbez, a::ImpHauptArtAufbau})
        DlgItemShow(page1_, item, articles ? TRUE : FALSE);
    if (!articles) return;
    // The record is created at the first need and then kept for the life of the importer.
    if (!articleOptions_) articleOptions_.reset(CreateRecord(main_, ktapi::Instance(), kArticleOptionsRecord));
    if (!articleOptions_) return;
    SetFieldValue(articleOptions_.get(), a::ImpHauptLieferantID, supplier_.c_str());
    SetFieldValue(articleOptions_.get(), a::ImpHauptArtAufbau, &layout_);
    // Filled only while empty, since this method runs each time the pages are prepared.
    if (DlgListGetSize(page1_, a::ImpHauptArtAufbau) == 0)
        ktfibu::FillChoiceList(page1_, articleOptions_.get(), a::ImpHauptArtAufbau);
    DlgSetRecord(page1_, articleOptions_.get());
}

void CAsciiImport::fillFieldLists()
{
    qvx::RecordPtr record(target_->CreateFieldRecord(main_));
    fields_ = record ? ktapi::AsciiProgramFields(record.get()) : std::vector<ktapi::AsciiProgramField>{};
    sorted_ = fields_;
    // The sorted fields are a second vector in the order of the second list, so a position in
    // either list is an index into its own vector. The stable sort keeps fields with equal labels
    // in program order.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto& x, const auto& y) {
        return qvx::compareNoCase(x.label, y.label) < 0;
    });
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        DlgListAddString(page2_, a::itAscFelder, fields_[i].label.c_str(), static_cast<LONG>(i));
        DlgListAddString(page2_, a::itAscFelderSortiert, sorted_[i].label.c_str(), static_cast<LONG>(i));
    }
    DlgListSetCurIndex(page2_, a::itAscFelder, fields_.empty() ? -1 : 0);
    DlgListSetCurIndex(page2_, a::itAscFelderSortiert, sorted_.empty() ? -1 : 0);
}

// -------------------------------------------------------- the first page

void CAsciiImport::showFormat()
{
    // A qualifier of 0 is not found, so the search ends one past the array and gives position 2,
    // the entry for none; an apostrophe gives 1.
    const char* q = std::find(std::begin(kQualifiers), std::end(kQualifiers), qualifier_);
    DlgListSetCurIndex(page1_, a::itAscQualifier, static_cast<int>(q - std::begin(kQualifiers)));
    for (WORD item : {a::itAscTabulator, a::itAscKomma, a::itAscSemikolon, a::itAscLeerzeichen, a::itAscSonstiges})
        Check(page1_, item, false);
    // The free character field is emptied and locked first; only the default branch below, for a
    // separator without its own button, opens it again.
    DlgSetItemValue(page1_, a::itAscTrennzeichen, QVT_TEXT, "");
    DlgItemEnable(page1_, a::itAscTrennzeichen, FALSE);
    switch (separator_) {
    case '\t': Check(page1_, a::itAscTabulator, true); break;
    case ' ': Check(page1_, a::itAscLeerzeichen, true); break;
    case ',': Check(page1_, a::itAscKomma, true); break;
    case ';': Check(page1_, a::itAscSemikolon, true); break;
    default: {
        Check(page1_, a::itAscSonstiges, true);
        DlgItemEnable(page1_, a::itAscTrennzeichen, TRUE);
        const char text[2] = {separator_, 0};
        DlgSetItemValue(page1_, a::itAscTrennzeichen, QVT_TEXT, text);
    }
    }
}

void CAsciiImport::readFormat()
{
    const int q = DlgListGetCurIndex(page1_, a::itAscQualifier);
    // Position 2 (none) and -1 (nothing selected) both give 0, meaning no qualifier.
    qualifier_ = q >= 0 && q < 2 ? kQualifiers[q] : 0;
    if (Checked(page1_, a::itAscSemikolon))
        separator_ = ';';
    else if (Checked(page1_, a::itAscTabulator))
        separator_ = '\t';
    else if (Checked(page1_, a::itAscKomma))
        separator_ = ',';
    else if (Checked(page1_, a::itAscLeerzeichen))
        separator_ = ' ';
    else if (Checked(page1_, a::itAscSonstiges)) {
        char text[DLG_TEXT_SIZE] = "";
        DlgGetItemValue(page1_, a::itAscTrennzeichen, QVT_TEXT, text, sizeof text);
        // Only the first character counts. While the field is empty the previous separator stays,
        // so after a semicolon the file is still split at semicolons until something is typed.
        if (text[0]) separator_ = text[0];
    }
    DlgItemEnable(page1_, a::itAscTrennzeichen, Checked(page1_, a::itAscSonstiges) ? TRUE : FALSE);
}

void CAsciiImport::fillPreview()
{
    DlgListClear(page1_, a::itAscVorschau);
    bool faulty = false;
    for (const std::string& line : preview_) {
        const ktapi::AsciiPreviewRow row = ktapi::AsciiPreview(ktapi::AsciiTextToUtf8(line, dos_), separator_, qualifier_);
        faulty = faulty || row.faulty;
        DlgListAddString(page1_, a::itAscVorschau, row.text.c_str(), 0);
    }
    // One message after the loop covers all faulty lines, instead of one box for each.
    if (faulty) DLLMsgBox(ktapi::Instance(), MB_OK | MB_ICONINFORMATION, main_, a::sAscFehlerhafteSaetze);
    // Columns are counted over the preview lines alone, so a column that first appears further
    // down in the file gets no row in the mapping.
    mapping_.reset(ktapi::AsciiColumnCount(preview_, separator_, qualifier_));
    fillMappingList();
}

// Checks the typed supplier when the field is left. The dialog is read into the record first, so
// that writing the record back at the end does not undo other entries on the page. A number not
// found empties the field, the short name and supplier_, which makes IsPageComplete ask for a
// supplier again if the layout needs one.
void CAsciiImport::supplierLeft()
{
    if (!articleOptions_) return;
    DlgGetRecord(page1_, articleOptions_.get());
    const std::string number = qvx::TextField(articleOptions_.get(), a::ImpHauptLieferantID);
    qvx::RecordPtr persons(dbCreateOpenRecord(main_, nullptr, "*sPersKto", 3));
    bool found = false;
    if (persons && !number.empty()) {
        SetFieldValue(persons.get(), k::PersKtoNummer, number.c_str());
        found = dbFind(persons.get(), k::PersKtoNummer);
    }
    const std::string name = found ? qvx::TextField(persons.get(), k::PersKtoKurzbez) : "";
    supplier_ = found ? number : "";
    SetFieldValue(articleOptions_.get(), a::ImpHauptLieferantID, supplier_.c_str());
    SetFieldValue(articleOptions_.get(), a::ImpHauptLieferantKurzbez, name.c_str());
    DlgSetRecord(page1_, articleOptions_.get());
}

void CAsciiImport::supplierSearch()
{
    if (!articleOptions_) return;
    qvx::RecordPtr persons(dbCreateOpenRecord(main_, nullptr, "*sPersKto", 3));
    // If the browse ends without a choice, the supplier stays as it was. Otherwise the chosen row
    // stands in the persons record and is read from there.
    if (!persons || !BrowsePersKtoReadOnly(main_, persons.get(), supplier_.c_str(), ktmain2::kKindSupplier)) return;
    supplier_ = qvx::TextField(persons.get(), k::PersKtoNummer);
    SetFieldValue(articleOptions_.get(), a::ImpHauptLieferantID, supplier_.c_str());
    const std::string name = qvx::TextField(persons.get(), k::PersKtoKurzbez);
    SetFieldValue(articleOptions_.get(), a::ImpHauptLieferantKurzbez, name.c_str());
    DlgSetRecord(page1_, articleOptions_.get());
}

void CAsciiImport::readArticleOptions()
{
    if (!articleOptions_) return;
    DlgGetRecord(page1_, articleOptions_.get());
    layout_ = qvx::LongField(articleOptions_.get(), a::ImpHauptArtAufbau);
    supplier_ = qvx::TextField(articleOptions_.get(), a::ImpHauptLieferantID);
}

// ------------------------------------------------------- the mapping page

void CAsciiImport::fillMappingList()
{
    // Rebuilds the whole list and is needed when the number of columns changes; for a changed
    // assignment showMappingRow replaces a single entry.
    DlgListClear(page2_, a::itAscZuordnung);
    for (std::size_t row = 0; row < mapping_.rows().size(); ++row)
        DlgListAddString(page2_, a::itAscZuordnung, mapping_.rowText(row).c_str(), 0);
    DlgListSetCurIndex(page2_, a::itAscZuordnung, mapping_.rows().empty() ? -1 : 0);
    DlgItemSetFocus(page2_, a::itAscZuordnung);
    showPreviewLine();
}

void CAsciiImport::showMappingRow(std::size_t row)
{
    DlgListChangeString(page2_, a::itAscZuordnung, mapping_.rowText(row).c_str(), static_cast<int>(row));
}

void CAsciiImport::showPreviewLine()
{
    // A position beyond the preview, as with an empty file, shows an empty line instead of reading
    // past the end. All rows are renewed because each one's text may carry a sample of the shown
    // line.
    mapping_.showLine(shown_ < preview_.size() ? ktapi::AsciiTextToUtf8(preview_[shown_], dos_) : "", separator_, qualifier_);
    for (std::size_t row = 0; row < mapping_.rows().size(); ++row) showMappingRow(row);
}

void CAsciiImport::assignCurrent()
{
    const bool sorted = Checked(page2_, a::itAscSortiert) != 0;
    const WORD list = sorted ? a::itAscFelderSortiert : a::itAscFelder;
    const std::vector<ktapi::AsciiProgramField>& fields = sorted ? sorted_ : fields_;
    const int entry = DlgListGetCurIndex(page2_, list);
    const int row = DlgListGetCurIndex(page2_, a::itAscZuordnung);
    // The list positions are signed and -1 when nothing is selected, so they are checked before
    // they become indexes.
    if (entry < 0 || entry >= static_cast<int>(fields.size()) || row < 0) return;
    // A field assigned already stays where it is.
    if (!mapping_.assign(static_cast<std::size_t>(row), fields[static_cast<std::size_t>(entry)])) return;
    showMappingRow(static_cast<std::size_t>(row));
    // Both lists move on by one, so repeated clicks assign fields to columns in sequence: after
    // column 3 with field 5 come column 4 and field 6. At its end a list keeps its last entry
    // selected.
    if (row + 1 < static_cast<int>(mapping_.rows().size())) DlgListSetCurIndex(page2_, a::itAscZuordnung, row + 1);
    if (entry + 1 < static_cast<int>(fields.size())) DlgListSetCurIndex(page2_, list, entry + 1);
}

void CAsciiImport::removeCurrent()
{
    const int row = DlgListGetCurIndex(page2_, a::itAscZuordnung);
    if (row < 0) return;
    mapping_.remove(static_cast<std::size_t>(row));
    showMappingRow(static_cast<std::size_t>(row));
    // Only the column list moves on, so repeated clicks clear one column after the other.
    if (row + 1 < static_cast<int>(mapping_.rows().size())) DlgListSetCurIndex(page2_, a::itAscZuordnung, row + 1);
}

void CAsciiImport::saveDefinition()
{
    // The pattern is the starting value; DlgOpenFile puts the chosen file name in its place.
    // Leaving the dialog without a choice ends the method silently.
    std::string name = "*.Def";
    const std::string filter = ktapi::Text(a::sAscDefFilter);
    if (!DlgOpenFile(main_, ktapi::Text(a::sAscDefSchreiben).c_str(), filter.c_str(), name, DOF_SAVE)) return;
    if (!ktapi::WriteImportDefinition(name, mapping_.assignments()))
        DLLMsgBox(ktapi::Instance(), MB_OK | MB_ICONINFORMATION, main_, a::sAscDefSchreibenFehler);
}

void CAsciiImport::loadDefinition()
{
    std::string name = "*.Def";
    const std::string filter = ktapi::Text(a::sAscDefFilter);
    if (!DlgOpenFile(main_, ktapi::Text(a::sAscDefLesen).c_str(), filter.c_str(), name, 0)) return;
    // Read into a local list first, so a file that cannot be read, or one without assignments,
    // leaves the current mapping untouched.
    std::vector<ktapi::AsciiColumnAssignment> read;
    if (!ktapi::ReadImportDefinition(name, read)) {
        DLLMsgBox(ktapi::Instance(), MB_OK | MB_ICONINFORMATION, main_, a::sAscDefLesenFehler);
        return;
    }
    if (read.empty()) return;
    mapping_.apply(read);
    for (std::size_t row = 0; row < mapping_.rows().size(); ++row) showMappingRow(row);
}

void CAsciiImport::enableNext()
{
    // The mapping page decides, whichever page raised the event. There is no frame before the
    // pages have been added.
    if (frame_) frame_->EnableNext(IsPageComplete(firstPage_ + 1) ? TRUE : FALSE);
}

// ---------------------------------------------------------------- events

bool CAsciiImport::OnPageEvent(int event, tagDLGEVENTPARAMS* p)
{
    if (!p) return false;
    // The window handle tells which page the event came from. Events of other windows are returned
    // as not handled.
    const bool handled = p->hDlg == page1_ ? optionsEvent(event, p->nItemID)
                         : p->hDlg == page2_ ? mappingEvent(event, p->nItemID)
                                             : false;
    // Only handled events can have changed the mapping or the options, so the Next button is
    // judged again only after those.
    if (handled) enableNext();
    return handled;
}

bool CAsciiImport::optionsEvent(int event, WORD item)
{
    const bool formatItem = item == a::itAscTabulator || item == a::itAscKomma || item == a::itAscSemikolon ||
                            item == a::itAscLeerzeichen || item == a::itAscSonstiges || item == a::itAscQualifier;
    // The free separator character is taken when its field is left, the buttons and the qualifier
    // list at once on a click.
    if ((event == kEventClick && formatItem) || (event == kEventExit && item == a::itAscTrennzeichen)) {
        // New columns: the assignments made so far go with the old ones.
        readFormat();
        fillPreview();
    } else if (item == a::ImpHauptLieferantID && event == kEventExit) {
        supplierLeft();
    } else if (item == a::ImpHauptLieferantID && event == kEventSearch) {
        supplierSearch();
    } else if (item == a::ImpHauptArtAufbau && event == kEventClick) {
        readArticleOptions();
    } else {
        return false;
    }
    return true;
}

bool CAsciiImport::mappingEvent(int event, WORD item)
{
    if (event == kEventClick && item == a::itAscSortiert) {
        const bool sorted = Checked(page2_, a::itAscSortiert) != 0;
        DlgItemShow(page2_, a::itAscFelder, sorted ? FALSE : TRUE);
        DlgItemShow(page2_, a::itAscFelderSortiert, sorted ? TRUE : FALSE);
    } else if (event == kEventClick && item == a::itAscDos) {
        dos_ = Checked(page2_, a::itAscDos) != 0;
    } else if ((event == kEventClick && item == a::itAscZuordnen) ||
               (event == kEventDblClick && (item == a::itAscFelder || item == a::itAscFelderSortiert))) {
        assignCurrent();
    } else if ((event == kEventClick && item == a::itAscEntfernen) ||
               (event == kEventDblClick && item == a::itAscZuordnung)) {
        removeCurrent();
    } else if (event == kEventClick && (item == a::itAscNaechster || item == a::itAscVoriger)) {
        // Adding 1 on the left avoids size() - 1, which would wrap round to a huge number with an
        // empty preview. The position thus stays between 0 and the last line.
        if (item == a::itAscNaechster && shown_ + 1 < preview_.size()) ++shown_;
        if (item == a::itAscVoriger && shown_ > 0) --shown_;
        showPreviewLine();
    } else if (event == kEventClick && item == a::itAscSpeichern) {
        saveDefinition();
    } else if (event == kEventClick && item == a::itAscLaden) {
        loadDefinition();
    } else {
        return false;
    }
    return true;
}

// With firstPage_ at 3, page 4 and page 1 both mean the mapping page here. Pages beyond this
// importer's two count as complete.
bool CAsciiImport::IsPageComplete(int page)
{
    // The wizard may count pages from its first or from this importer's.
    const int own = page >= firstPage_ ? page - firstPage_ : page;
    if (own == 0) {
        if (!articlesChosen()) return true;
        // The options are taken from the dialog first, so the answer fits what the page shows.
        // Only a layout that puts the supplier into the article number needs a supplier here.
        readArticleOptions();
        return layout_ == 0 || !supplier_.empty();
    }
    // Asks for columns, not for assignments: a mapping with nothing assigned yet is complete as
    // well.
    if (own == 1) return !mapping_.rows().empty();
    return true;
}

// ------------------------------------------------------------------- run

bool CAsciiImport::Import(tagIMPORTOPTIONS* options)
{
    // The target exists only after preparePages has succeeded.
    if (!target_ || !options) return false;
    qvx::RecordPtr fields(target_->CreateFieldRecord(main_));
    if (!fields) return false;
    // Field map and format must be set before Run. The map is built from a new field record of the
    // same target that supplied the lists on the mapping page, so the assigned fields can be found
    // in it.
    target_->SetFieldMap(ktapi::BuildAsciiFieldMap(fields.get(), mapping_.assignments()));
    target_->SetFormat({separator_, qualifier_, dos_});
    // Only the article target knows a number layout and a default supplier, so the cast skips this
    // step for the other targets.
    if (options->ImpArtikel)
        if (auto* articles = dynamic_cast<CAsciiArtikelTable*>(target_.get())) {
            articles->SetLayout(static_cast<ktapi::ArticleNumberLayout>(layout_));
            articles->SetDefaultSupplier(supplier_);
        }
    return target_->Run(main_, options);
}
