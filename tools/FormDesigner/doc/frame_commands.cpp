// The frame's command table: every menu and bar command with its handler
// and update rule. A command acts on the active band view when that view
// has a block; otherwise it does nothing and its rule keeps it disabled.
// A command of another part of the designer is one line of the table.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <strings.h>

#include "FormDesigner/doc/designer_pages.h"
#include "FormDesigner/doc/field_commands.h"
#include "FormDesigner/doc/field_print.h"
#include "FormDesigner/doc/frame.h"
#include "FormDesigner/doc/frame_services.h"
#include "FormDesigner/doc/library_select.h"
#include "FormDesigner/doc/object_props.h"
#include "FormDesigner/doc/object_sheets.h"
#include "FormDesigner/doc/test_print.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
using forms::open::Width;
using forms::open::X;

namespace {

// --- Update rules ---

CommandState enabledIf(bool on) { return {on, false, false, {}}; }

// An active band view with a block and a selection.
CommandState selectionRule(const Frame& f)
{
    // activeEditor() is null when no view is active or the active band has no block, so this
    // pointer has to be tested before the selection is read.
    const BandEditor* e = f.activeEditor();
    return enabledIf(e && !e->selection().empty());
}
CommandState blockRule(const Frame& f) { return enabledIf(f.activeEditor() != nullptr); }

// The && asks the window for the clipboard content only when there is an editor to paste into.
CommandState clipboardRule(const Frame& f)
{
    return enabledIf(f.activeEditor() && !f.window().clipboardElements().empty());
}

// Besides the enabled flag this rule supplies the menu text: the tab separates the label from the
// shortcut shown beside it. With nothing to undo (label 0) a different text is used and the entry
// is disabled; after a cut the label is sUndoAusschneiden, so its string is appended to the undo
// text.
CommandState undoRule(const Frame& f)
{
    const BandEditor* e = f.activeEditor();
    const unsigned label = e ? e->undoLabel() : 0;
    const std::string key = "\t" + DesignerString(ids::sRueckgaengigTaste);
    if (label == 0) return {false, false, false, DesignerString(ids::sRueckgaengigNicht) + key};
    return {true, false, false, DesignerString(ids::sRueckgaengig) + DesignerString(label) + key};
}

// A franking stamp has no element kind of its own: it is a picture whose PictureNumber equals
// kFrankingPicture, so both tests are needed.
bool isFrankingStamp(const FormElement& e)
{
    return e.kind() == forms::kPicture && e.get(forms::open::PictureNumber) == forms::kFrankingPicture;
}

// Needs exactly one selected element, which makes front() valid, and refuses a franking stamp.
// objectProperties repeats the count test but not the stamp test, so this rule is what keeps the
// sheet from opening on a stamp.
CommandState propertiesRule(const Frame& f)
{
    const BandEditor* e = f.activeEditor();
    if (!e || e->selection().size() != 1) return enabledIf(false);
    // The cast only reaches the non-const elements(); the rule reads the element and must not
    // change it.
    return enabledIf(!isFrankingStamp(const_cast<BandEditor*>(e)->elements()[e->selection().front()]));
}

// One suitable element is enough: a selection of a rectangle and a text enables the command. Data
// and system fields count unless their display kind is the memo one.
CommandState fontRule(const Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e) return enabledIf(false);
    for (std::size_t i : e->selection()) {
        const FormElement& el = e->elements()[i];
        const bool field = el.kind() == forms::kDataField || el.kind() == forms::kSystemField;
        if (el.kind() == forms::kText || (field && static_cast<int>(el.get(rec::DisplayKind)) != kMemoDisplayKind))
            return enabledIf(true);
    }
    return enabledIf(false);
}

// Selected elements over every band with a block.
std::size_t selectedEverywhere(const Frame& f)
{
    std::size_t n = 0;
    // The block is tested before the window is asked for the editor, and the editor may still be
    // null while the view does not exist; such bands add nothing to the sum.
    for (int band = kHead; band <= kFoot; ++band)
        if (BandEditor* e = f.hasBlock(band) ? f.window().editor(band) : nullptr) n += e->selection().size();
    return n;
}
// Counts across bands, so one element in the head and one in the foot are enough to align them
// with each other.
CommandState arrangeRule(const Frame& f) { return enabledIf(selectedEverywhere(f) > 1); }

CommandState zoomInRule(const Frame& f) { return enabledIf(f.settings.zoom < 300); }
CommandState zoomOutRule(const Frame& f) { return enabledIf(f.settings.zoom > 50); }

CommandState selectFormRule(const Frame& f)
{
    // Another form can be chosen only from an open library; a form that comes from the settings
    // has none to choose from.
    return enabledIf(!f.doc().libraryPath().empty() && !f.modes().registry);
}
CommandState openRule(const Frame& f) { return enabledIf(!f.modes().ktr); }
CommandState saveRule(const Frame& f)
{
    // Development mode may save at any time; otherwise both a library path and a form name must be
    // known.
    return enabledIf(f.modes().development || (!f.doc().libraryPath().empty() && !f.doc().formName().empty()));
}
CommandState deleteVariantRule(const Frame& f) { return enabledIf(f.CanDeleteVariant()); }
CommandState insertBlockRule(const Frame& f) { return enabledIf(f.doc().globalMode() || f.modes().development); }
CommandState fieldPrintRule(const Frame& f) { return enabledIf(f.modes().al); }

// The bar id is a template parameter because the table holds plain function pointers, which cannot
// carry a captured id. The check mark is read from the window each time, so it follows bars that
// were shown or hidden by other means.
template <unsigned Bar>
CommandState barRule(const Frame& f)
{
    return {true, f.window().barVisible(Bar), true, {}};
}
// Compares with the frame's one current tool, so among the tool commands only the entry with that
// id is checked.
template <unsigned Tool>
CommandState toolRule(const Frame& f)
{
    return {true, f.tool() == Tool, true, {}};
}

// --- Handlers ---

// The block item selected in the variant tree as a place in the library.
std::optional<BlockPlace> selectedBlock(const Frame& f)
{
    const TreeItem* item = f.selectedVariantItem;
    // Block items carry kBlockItem plus the band kind, so every value below 5 is the root, a group
    // or a variant and gives no place. A named variant (4) is refused here, for instance. The
    // parent is needed because it supplies the variant's storage name and tells whether that
    // variant is the global library's.
    if (!item || item->data < kBlockItem || !item->parent) return std::nullopt;
    return BlockPlace{Frame::VariantStorageName(*item->parent), item->text, Frame::IsGlobalVariant(*item->parent)};
}
CommandState selectedBlockRule(const Frame& f) { return enabledIf(selectedBlock(f).has_value()); }

void objectProperties(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e || e->selection().size() != 1) return;
    // Only a sheet that returns true leads to a repaint, and only of the active band, since the
    // edited element belongs to it.
    if (EditObjectProperties(*e, e->selection().front(), SheetOptions{f.window().messageOwner(), f.modes().al, false}))
        f.window().repaint(f.window().activeBand());
}
CommandState printRule(const Frame& f) { return enabledIf(PrintCommandsEnabled(&f.doc())); }
// After the question whether to save the changed form.
void testPrint(Frame& f)
{
    // The inner call is another overload, taking the owner window and the document, and not a
    // recursion. The outer one receives it as the action to carry out; it holds f by reference, so
    // the frame must outlive the call.
    RunTestPrint(&f.doc(), [&f] { RunTestPrint(f.window().messageOwner(), f.doc()); });
}
void printFieldDefinitions(Frame& f)
{
    // The command's own rule looks only at the al mode, so whether the document can be printed has
    // to be tested here.
    if (!PrintCommandsEnabled(&f.doc())) return;
    FieldPrintBindings bindings;
    // The flag has to be true during the whole call and false again afterwards, because the
    // frame's other code reads it as the sign that this print is running.
    f.fieldDefinitionPrint = true;
    PrintFieldDefinitions(bindings, f.doc(), f.window().messageOwner(), DesignerFormLibrary());
    f.fieldDefinitionPrint = false;
}

// The bars in the order of the options sheet.
constexpr unsigned kOptionBars[kBars] = {ids::cmdBarAllgemein,     ids::cmdBarBearbeiten,  ids::cmdBarAenderungen,
                                         ids::cmdBarVariantenbaum, ids::cmdBarFelderliste, ids::cmdBarStatusleiste};
// "Anpassen": the options sheet on the frame's settings and bars.
void customise(Frame& f)
{
    FrameSettings& s = f.settings;
    // The sheet works on a copy with real booleans, while the settings are integers. Any value
    // other than 0 becomes true, and comes back as 1 after OK. A new option therefore needs a line
    // in both blocks of assignments, or it is shown wrongly or its change is lost.
    DesignerOptions o;
    for (int i = 0; i < kBars; ++i) o.bars[static_cast<std::size_t>(i)] = f.window().barVisible(kOptionBars[i]);
    o.zoom = s.zoom;
    o.verticalGrid = s.grid != 0;
    o.horizontalGrid = s.gridX != 0;
    o.xGrid = s.xGrid;
    o.yGrid = s.yGrid;
    o.snap = s.snapToGrid != 0;
    o.lineGrid = s.lineGrid != 0;
    o.syncBlocks = s.blockSync != 0;
    o.textBackground = s.textBackground != 0;
    o.saveAlways = s.saveAlways != 0;
    o.flatFormList = s.fastOpen != 0;
    o.changeLog = s.proto != 0;
    o.pasteOriginal = s.insertOriginal != 0;
    // Declared before the sheet runs because the callback uses it by reference for as long as the
    // sheet is open.
    ProtocolWriter protocol;
    HWND owner = f.window().messageOwner();
    // Cancelling leaves here, before a bar or a setting has been touched.
    if (!RunOptions(owner, o, [&](const std::string& text) { protocol.Write(owner, text); })) return;
    for (int i = 0; i < kBars; ++i) f.window().showBar(kOptionBars[i], o.bars[static_cast<std::size_t>(i)]);
    s.zoom = o.zoom;
    s.grid = o.verticalGrid;
    s.gridX = o.horizontalGrid;
    s.xGrid = o.xGrid;
    s.yGrid = o.yGrid;
    s.snapToGrid = o.snap;
    s.lineGrid = o.lineGrid;
    s.blockSync = o.syncBlocks;
    s.textBackground = o.textBackground;
    s.saveAlways = o.saveAlways;
    s.fastOpen = o.flatFormList;
    s.proto = o.changeLog;
    s.insertOriginal = o.pasteOriginal;
    // Must follow the assignments, as the editors take their values from the settings; repaint(0)
    // then redraws all bands.
    f.ApplySettingsToAll();
    f.window().repaint(0);
}
void reorganise(Frame& f)
{
    // The command has no update rule, so the menu offers it even without a library and the handler
    // must test for one itself.
    if (f.doc().libraryPath().empty()) return;
    f.reorganising = true;
    ReorganiseLibrary(f.window().messageOwner(), f.doc().libraryPath());
    f.reorganising = false;
}
// The block's properties or a copy under new properties; the tree shows
// the library as it is afterwards.
void blockProperties(Frame& f)
{
    // The condition runs in order: without a selected block no dialog opens, and only a dialog
    // that returns true rebuilds the tree. The rebuild comes last, when the place taken from the
    // old tree item is no longer needed.
    if (const auto place = selectedBlock(f);
        place && EditBlockProperties(f.doc(), f.window().messageOwner(), *place, f.modes().development))
        f.FillVariantTree();
}
void copyBlock(Frame& f)
{
    if (const auto place = selectedBlock(f); place && CopyBlockWithProperties(f.doc(), f.window().messageOwner(), *place))
        f.FillVariantTree();
}

template <unsigned Bar>
void toggleBar(Frame& f)
{
    // The new state is derived from what the window reports, so there is no second copy of the
    // visibility here to keep in step.
    f.window().showBar(Bar, !f.window().barVisible(Bar));
}
template <unsigned Tool>
void selectTool(Frame& f)
{
    f.SelectTool(Tool);
}

void repaintActive(Frame& f) { f.window().repaint(f.window().activeBand()); }

void deleteSelection(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e || e->selection().empty()) return;
    // The step is pushed before the deletion so that it can bring the elements back; its label is
    // what undoRule later shows in the menu.
    e->PushUndo(ids::sUndoLoeschen);
    e->DeleteSelection();
    repaintActive(f);
}

void copySelection(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e || e->selection().empty()) return;
    // The insertOriginal setting is applied here, when copying: it decides the form of the data
    // put on the clipboard, so changing it later does not affect what is already there.
    f.window().putOnClipboard(e->CopySelection(f.settings.insertOriginal != 0));
}

void cutSelection(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e || e->selection().empty()) return;
    // The copy has to come first, since after DeleteSelection there is no selection left to copy.
    // The label differs from that of a plain deletion, so the undo entry names the cut.
    copySelection(f);
    e->PushUndo(ids::sUndoAusschneiden);
    e->DeleteSelection();
    repaintActive(f);
}

void paste(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e) return;
    e->InsertElements(f.window().clipboardElements());
    repaintActive(f);
}

// Puts the newest undo step back, then lists the band's fields anew.
void undo(Frame& f)
{
    BandEditor* e = f.activeEditor();
    // Label 0 means that there is no step to put back, the same test undoRule makes.
    if (!e || e->undoLabel() == 0) return;
    e->UndoLast();
    repaintActive(f);
    // Rebuilding the list resets selectedFieldItem, so no pointer to a field item may be kept
    // across this call.
    f.FillFieldList(f.window().activeBand());
}

void selectAll(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e) return;
    e->ClearSelection();
    // The flag marks the first element really selected, which need not be index 0, because
    // elements that are not placed are skipped.
    bool first = true;
    for (std::size_t i = 0; i < e->elements().size(); ++i) {
        if (!IsPlaced(e->elements()[i])) continue;
        e->SelectElement(i, first);
        first = false;
    }
    repaintActive(f);
}

// "Nach oben" moves the selection to the start of the drawing order (the
// last selected first), "Nach hinten" to its end in selection order.
void reorder(Frame& f, bool toStart)
{
    BandEditor* e = f.activeEditor();
    if (!e || e->selection().empty()) return;
    std::vector<FormElement>& list = e->elements();
    // A copy is needed: ClearSelection empties the editor's own list, while the indices are still
    // used below. They refer to the element list as it is before anything is removed.
    const std::vector<std::size_t> chosen = e->selection();
    e->ClearSelection();
    std::vector<FormElement> moved;
    std::vector<bool> take(list.size(), false);
    for (std::size_t i : chosen) {
        // An element that is not placed is neither marked nor copied, so it stays in the list and
        // keeps its order among the rest.
        if (!IsPlaced(list[i])) continue;
        take[i] = true;
        moved.push_back(list[i]);
    }
    std::size_t k = 0;
    // The predicate ignores the element and counts positions, which relies on one call per element
    // in list order. The counter is captured by reference, so copies of the predicate share it.
    std::erase_if(list, [&](const FormElement&) { return take[k++]; });
    for (FormElement& m : moved) {
        m.selected = false;
        // Inserting each one at the front reverses the selection order. With the list A B C D and
        // the selection B, D, the start gives D B A C, while the end gives A C B D.
        if (toStart) list.insert(list.begin(), std::move(m));
        else list.push_back(std::move(m));
    }
    e->Layout();
    repaintActive(f);
}
void toFront(Frame& f) { reorder(f, true); }
void toBack(Frame& f) { reorder(f, false); }

// Align left, align right and same size work on the selection of every
// band with a block; each such band gets its own undo step.
enum class Arrange { Left, Right, SameSize };
// Works in two passes: the first finds one target over all bands, the second applies it. They
// cannot be merged, because an element changed early would not yet know a value found in a later
// band.
void arrange(Frame& f, Arrange how)
{
    std::vector<BandEditor*> editors;
    for (int band = kHead; band <= kFoot; ++band)
        if (BandEditor* e = f.hasBlock(band) ? f.window().editor(band) : nullptr) editors.push_back(e);
    // The start values lose against any ordinary element: 0 for a maximum, a very large number for
    // a minimum.
    int target = how == Arrange::Right ? 0 : 9999999;
    for (BandEditor* e : editors) {
        e->PushUndo(ids::sUndoAnordnen);
        for (std::size_t i : e->selection()) {
            const FormElement& el = e->elements()[i];
            const int x = static_cast<int>(el.get(X)), width = static_cast<int>(el.get(Width));
            // For elements at x 10 with width 50 and x 30 with width 20, Left gives 10, Right
            // gives the larger right edge, 60, and SameSize the smaller width, 20.
            if (how == Arrange::Left) target = std::min(target, x);
            else if (how == Arrange::Right) target = std::max(target, x + width);
            else target = std::min(target, width);
        }
    }
    for (BandEditor* e : editors) {
        for (std::size_t i : e->selection()) {
            FormElement& el = e->elements()[i];
            const int width = static_cast<int>(el.get(Width));
            if (how == Arrange::Left) el.set(X, static_cast<std::uint32_t>(target));
            else if (how == Arrange::Right) el.set(X, static_cast<std::uint32_t>(target - width));
            else el.set(Width, static_cast<std::uint32_t>(target));
        }
        e->Layout();
    }
    f.window().repaint(0);
}
void alignLeft(Frame& f) { arrange(f, Arrange::Left); }
void alignRight(Frame& f) { arrange(f, Arrange::Right); }
void sameSize(Frame& f) { arrange(f, Arrange::SameSize); }

// Applies a change to every selected element of the active band as one
// "Ändern der Objekteigenschaften" step.
template <typename Change>
void changeSelection(Frame& f, unsigned label, Change change)
{
    BandEditor* e = f.activeEditor();
    if (!e) return;
    // One push before the loop makes the whole change a single undo step, however many elements
    // are selected. Callers that open a dialog must therefore call this only after it was
    // confirmed.
    e->PushUndo(label);
    // The selection holds indices into elements(), so the change may alter an element but must not
    // add or remove any.
    for (std::size_t i : e->selection()) change(e->elements()[i]);
    e->Layout();
    repaintActive(f);
}

template <int Alignment>
void setAlignment(Frame& f)
{
    // Alignment is a compile-time constant, so the lambda needs no capture and each of the three
    // table entries is a function of its own.
    changeSelection(f, ids::sUndoEigenschaften, [](FormElement& e) { SetAlignment(e, Alignment); });
}

// The format bar's button has toggled already when the command comes.
template <unsigned Button, std::uint32_t Flag>
void setStyle(Frame& f)
{
    // Read once, and given to every element: a selection of bold and plain texts becomes uniformly
    // bold or uniformly plain, instead of each one being switched over.
    const bool on = f.window().buttonDown(Button);
    changeSelection(f, ids::sUndoEigenschaften, [on](FormElement& e) { SetStyleFlag(e, on, Flag); });
}

void zoom(Frame& f, int step)
{
    int& z = f.settings.zoom;
    // The sign of the step picks the limit that applies. From 100 the value goes to 125; at 300 a
    // further step up changes nothing, and likewise at 50 a step down.
    if (step > 0 && z < 300) z += step;
    if (step < 0 && z > 50) z += step;
    f.ApplySettingsToAll();
    f.window().repaint(0);
}
void zoomIn(Frame& f) { zoom(f, 25); }
void zoomOut(Frame& f) { zoom(f, -25); }

void insertLine(Frame& f)
{
    if (BandEditor* e = f.activeEditor()) e->InsertLine();
    repaintActive(f);
}
void deleteLine(Frame& f)
{
    if (BandEditor* e = f.activeEditor()) e->DeleteLine();
    repaintActive(f);
}

// Another form of the library, after the question whether to save.
void selectForm(Frame& f)
{
    if (f.doc().libraryPath().empty()) return;
    // QuerySave is true for Yes as well as No, so only cancelling the question keeps the present
    // form. The caption is renewed in either case.
    if (f.QuerySave()) f.window().reopenLibrary();
    f.UpdateCaption();
}

void openLibrary(Frame& f) { f.window().askForLibrary(); }
void save(Frame& f) { f.doc().OnSaveDocument(); }
void exitProgram(Frame& f) { f.window().closeFrame(); }
void info(Frame& f)
{
    DesignerMessage(f.window().messageOwner(), ids::sTitel, MB_OK | MB_ICONINFORMATION, ids::sProgrammtitel);
}

// "Schriftart": the dialog starts from the first selected text or field;
// its choice goes to every selected one as the step "Schriftart ändern".
bool takesFont(const FormElement& e)
{
    return e.kind() == forms::kText || e.kind() == forms::kDataField || e.kind() == forms::kSystemField;
}
void chooseFont(Frame& f)
{
    BandEditor* e = f.activeEditor();
    if (!e) return;
    FontChoice choice;
    // The loop only looks for starting values and stops at the first element with a font; the ones
    // after it do not influence the dialog.
    for (std::size_t i : e->selection()) {
        const FormElement& el = e->elements()[i];
        if (!takesFont(el)) continue;
        choice.slot = FontIndex(el);
        choice.own = OwnFont(el);
        choice.pointTenths = OwnFontSize(el);
        choice.color = OwnFontColor(el);
        break;
    }
    // Returning here on Cancel keeps the undo list unchanged, since changeSelection has not pushed
    // its step yet.
    if (!RunFontChoice(f.window().messageOwner(), choice)) return;
    changeSelection(f, ids::sUndoSchriftart, [&choice](FormElement& el) {
        SetFont(el, choice.own, choice.slot, choice.pointTenths, choice.color);
    });
}

// --- Field commands of the field list ---

std::optional<FieldItem> selectedField(const Frame& f)
{
    const TreeItem* item = f.selectedFieldItem;
    if (!item || !item->parent) return std::nullopt;
    // Items directly below the list's root are groups, deeper ones are fields. The group
    // kBlockFields itself becomes {true, 1, 1}; a field with the id 17 below it becomes {false, 1,
    // 17}.
    const bool group = item->parent == &f.fieldList;
    return FieldItem{group, group ? item->data : item->parent->data, item->data};
}
ActiveBand fieldBand(const Frame& f)
{
    const int kind = f.window().activeBand();
    // The cast lets the update rules, which see a const frame, share this helper with the
    // handlers. A rule must not change the document through it.
    return {const_cast<FormDoc*>(&f.doc()), kind, f.window().editor(kind)};
}
CommandState editFieldRule(const Frame& f) { return enabledIf(CanEditField(selectedField(f), fieldBand(f))); }
CommandState addFieldRule(const Frame& f) { return enabledIf(CanAddField(selectedField(f), fieldBand(f))); }

// The field page on a definition; its values can be changed in development
// mode only, so elsewhere OK changes nothing.
FieldSheet fieldSheet(const Frame& f)
{
    // The window and the mode are captured by value, so the returned function does not refer to
    // the frame and can be kept by the one who calls it.
    return [owner = f.window().messageOwner(), maintenance = f.modes().development](
               const FieldDefinition& current, int) -> std::optional<FieldDefinition> {
        // FieldValues and FieldDefinition list their members in different order: type, id, name
        // here, but id, name, type below. Keep that in mind when adding one.
        FieldValues values{current.type, static_cast<int>(current.id), current.name, current.digits, current.decimals};
        if (!RunFieldProperties(owner, values, maintenance) || !maintenance) return std::nullopt;
        return FieldDefinition{static_cast<std::uint32_t>(values.id), values.name, values.typeIndex, values.digits,
                               values.decimals};
    };
}
// The list item shows the definition as it is afterwards.
void editField(Frame& f)
{
    const auto item = selectedField(f);
    if (!item) return;
    const auto changed = EditField(*item, fieldBand(f), fieldSheet(f));
    if (!changed) return;
    // The item is changed in place, without rebuilding the list, so the selection stays valid. It
    // cannot be null here, because selectedField gave a value. The id goes into data, where
    // selectedField reads it the next time.
    f.selectedFieldItem->text = changed->name;
    f.selectedFieldItem->data = changed->id;
    f.window().fieldListChanged();
    repaintActive(f);
}
void deleteField(Frame& f)
{
    const auto item = selectedField(f);
    if (!item || !DeleteField(*item, fieldBand(f))) return;
    // The whole list is rebuilt, which also resets selectedFieldItem, as its item may stand for
    // the deleted field.
    f.FillFieldList(f.window().activeBand());
    repaintActive(f);
}
void addField(Frame& f)
{
    const auto item = selectedField(f);
    if (item && AddField(*item, fieldBand(f), fieldSheet(f))) f.FillFieldList(f.window().activeBand());
}

// The suite ships no help files; the command says so.
void helpTopics(Frame& f)
{
    DesignerMessage(f.window().messageOwner(), ids::sTitel, MB_OK | MB_ICONINFORMATION, ids::sKeineHilfe);
}

void insertVariant(Frame& f) { f.InsertVariant(); }
void deleteVariant(Frame& f) { f.DeleteSelectedVariant(); }
void deleteBlock(Frame& f) { f.DeleteSelectedBlock(); }
void openBlock(Frame& f) { f.OpenSelectedBlock(); }
void insertBlock(Frame& f) { f.InsertBlock(); }

// Each id should occur once, since the lookup takes the first match. In the bar, tool and style
// lines the id is repeated as a template argument and has to agree with the first column. The
// table is built during static initialisation, so static initialisers of other source files must
// not rely on it.
const std::vector<FrameCommand> kCommands = {
    // Bars (the command is the bar's control id).
    {ids::cmdBarAllgemein, toggleBar<ids::cmdBarAllgemein>, barRule<ids::cmdBarAllgemein>},
    {ids::cmdBarBearbeiten, toggleBar<ids::cmdBarBearbeiten>, barRule<ids::cmdBarBearbeiten>},
    {ids::cmdBarAenderungen, toggleBar<ids::cmdBarAenderungen>, barRule<ids::cmdBarAenderungen>},
    {ids::cmdBarVariantenbaum, toggleBar<ids::cmdBarVariantenbaum>, barRule<ids::cmdBarVariantenbaum>},
    {ids::cmdBarFelderliste, toggleBar<ids::cmdBarFelderliste>, barRule<ids::cmdBarFelderliste>},
    {ids::cmdBarStatusleiste, toggleBar<ids::cmdBarStatusleiste>, barRule<ids::cmdBarStatusleiste>},
    // Tools.
    {ids::sToolAuswahl, selectTool<ids::sToolAuswahl>, toolRule<ids::sToolAuswahl>},
    {ids::sToolRechteck, selectTool<ids::sToolRechteck>, toolRule<ids::sToolRechteck>},
    {ids::sToolHLinie, selectTool<ids::sToolHLinie>, toolRule<ids::sToolHLinie>},
    {ids::sToolBild, selectTool<ids::sToolBild>, toolRule<ids::sToolBild>},
    {ids::sToolBriefmarke, selectTool<ids::sToolBriefmarke>, toolRule<ids::sToolBriefmarke>},
    {ids::sToolVLinie, selectTool<ids::sToolVLinie>, toolRule<ids::sToolVLinie>},
    {ids::sToolText, selectTool<ids::sToolText>, toolRule<ids::sToolText>},
    // Clipboard and undo.
    {ids::cmdLoeschen, deleteSelection, selectionRule},
    {ids::cmdKopieren, copySelection, selectionRule},
    {ids::cmdAusschneiden, cutSelection, selectionRule},
    {ids::cmdEinfuegen, paste, clipboardRule},
    {ids::cmdRueckgaengig, undo, undoRule},
    // Editing.
    {ids::cmdAllesMarkieren, selectAll, blockRule},
    {ids::cmdNachOben, toFront, selectionRule},
    {ids::cmdNachHinten, toBack, selectionRule},
    {ids::cmdLinksAnordnen, alignLeft, arrangeRule},
    {ids::cmdRechtsAnordnen, alignRight, arrangeRule},
    {ids::cmdGleicheGroesse, sameSize, arrangeRule},
    {ids::sFmtLinks, setAlignment<0>, selectionRule},
    {ids::sFmtZentriert, setAlignment<1>, selectionRule},
    {ids::sFmtRechts, setAlignment<2>, selectionRule},
    {ids::sFmtFett, setStyle<ids::sFmtFett, kStyleBold>, selectionRule},
    {ids::sFmtKursiv, setStyle<ids::sFmtKursiv, kStyleItalic>, selectionRule},
    {ids::sFmtUnterstrichen, setStyle<ids::sFmtUnterstrichen, kStyleUnderline>, selectionRule},
    {ids::sZoomIn, zoomIn, zoomInRule},
    {ids::sZoomOut, zoomOut, zoomOutRule},
    {ids::cmdZeileEinfuegen, insertLine, blockRule},
    {ids::cmdZeileLoeschen, deleteLine, blockRule},
    // Library, form and program.
    {ids::cmdOeffnen, openLibrary, openRule},
    {ids::cmdFormularAuswaehlen, selectForm, selectFormRule},
    {ids::cmdSpeichern, save, saveRule},
    {ids::cmdBeenden, exitProgram, nullptr},
    {ids::cmdInfo, info, nullptr},
    // Variant tree.
    {ids::cmdVarianteEinfuegen, insertVariant, nullptr},
    {ids::cmdVarianteLoeschen, deleteVariant, deleteVariantRule},
    {ids::cmdBlockLoeschen, deleteBlock, nullptr},
    {ids::cmdBlockBearbeiten, openBlock, nullptr},
    {ids::cmdBlockEinfuegen, insertBlock, insertBlockRule},
    // Dialogs and the other parts of the designer.
    {ids::cmdEigenschaften, objectProperties, propertiesRule},
    {ids::cmdSchriftart, chooseFont, fontRule},
    {ids::cmdAnpassen, customise, nullptr},
    {ids::cmdDrucken, testPrint, printRule},
    {ids::cmdFelddefinitionenDrucken, printFieldDefinitions, fieldPrintRule},
    {ids::cmdReorganisation, reorganise, nullptr},
    {ids::cmdBlockKopieren, copyBlock, selectedBlockRule},
    {ids::cmdBlockeigenschaften, blockProperties, selectedBlockRule},
    {ids::cmdFeldeigenschaften, editField, editFieldRule},
    {ids::cmdFeldLoeschen, deleteField, editFieldRule},
    {ids::cmdFeldHinzufuegen, addField, addFieldRule},
    {ids::cmdHilfethemen, helpTopics, nullptr},
};

}  // namespace

const std::vector<FrameCommand>& FrameCommands() { return kCommands; }

const FrameCommand* FindFrameCommand(unsigned id)
{
    // The table never changes after it is built, so the returned pointer stays valid and callers
    // may keep it.
    for (const FrameCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

CommandState FrameCommandState(const Frame& frame, unsigned id)
{
    const FrameCommand* c = FindFrameCommand(id);
    // An unknown id is disabled, whereas a known command without a rule gets the default state,
    // which is enabled.
    if (!c) return enabledIf(false);
    return c->update ? c->update(frame) : CommandState{};
}

bool RunFrameCommand(Frame& frame, unsigned id)
{
    const FrameCommand* c = FindFrameCommand(id);
    // The rule is asked again at the moment of running, so a menu drawn earlier cannot start a
    // command that no longer applies. True says only that the handler was called; the user may
    // still have cancelled its dialog.
    if (!c || !FrameCommandState(frame, id).enabled) return false;
    c->run(frame);
    return true;
}

// --- Format bar boxes ---

int ApplyFontName(Frame& frame, int selected, const std::string& typed, const std::vector<std::string>& entries)
{
    if (!frame.activeEditor()) return selected;
    // Entries 0 to 4 set a font index and not a face name, so they never reach the search by name.
    if (selected >= 0 && selected <= 4) {
        changeSelection(frame, ids::sUndoEigenschaften, [selected](FormElement& e) { SetFontIndex(e, selected); });
        return selected;
    }
    // An index outside the entries, such as -1 for typed text, falls back to the typed text.
    const std::string wanted = selected >= 0 && static_cast<std::size_t>(selected) < entries.size()
                                   ? entries[static_cast<std::size_t>(selected)]
                                   : typed;
    // The box's own prefix search: from the entry after the sixth, round.
    int found = -1;
    const std::size_t n = entries.size();
    // With 10 entries the order is 6, 7, 8, 9, 0 to 5. No entries means no pass and so no division
    // by zero. The test for an empty text is needed because a comparison of length 0 would match
    // the first entry looked at.
    for (std::size_t step = 0; step < n && found < 0 && !wanted.empty(); ++step) {
        const std::size_t i = (6 + step) % n;
        // Only the length of the wanted text is compared, ignoring case, so "ari" finds "Arial".
        if (strncasecmp(entries[i].c_str(), wanted.c_str(), wanted.size()) == 0) found = static_cast<int>(i);
    }
    // Nothing is changed and no undo step is pushed when no entry matches.
    if (found < 0) return -1;
    const std::string face = entries[static_cast<std::size_t>(found)];
    changeSelection(frame, ids::sUndoEigenschaften, [&face](FormElement& e) { SetFaceName(e, face); });
    return found;
}

void ApplyFontSize(Frame& frame, const std::string& text)
{
    if (text.empty() || !frame.activeEditor()) return;
    // atoi reads the leading digits only: "12 pt" gives 12 and "10.5" gives 10.
    const int points = std::atoi(text.c_str());
    changeSelection(frame, ids::sUndoEigenschaften, [points](FormElement& e) { SetFontSize(e, points); });
}

}  // namespace qvx::designer
