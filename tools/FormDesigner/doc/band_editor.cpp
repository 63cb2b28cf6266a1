/*
 * Keeps a band's element records, their pixel rectangles and its line table in step while the user
 * edits. Keys and line commands change records, the mouse changes rectangles, and Layout then
 * brings the two together. The selection is held twice, as a flag in the element and as an index
 * in selection_, so code that removes or replaces elements has to clear or rebuild the indexes. A
 * drag lives in drag_ from press to release, and elements move only at the release. Undo steps are
 * whole copies, taken before the change.
 */
#include "FormDesigner/doc/band_editor.h"

#include <cstring>

#include "ids/FormDesigner.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
namespace open = forms::open;

namespace {

ElementRect normalised(ElementRect r)
{
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

ElementRect unite(const ElementRect& a, const ElementRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Shared edges count as inside.
bool inside(const ElementRect& inner, const ElementRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The name may fill all 48 bytes without a closing zero, hence the bounded length. The view points
// into the record and must not outlive it.
std::string_view rawFieldName(const FormElement& e)
{
    const char* p = reinterpret_cast<const char*>(e.record.data() + open::FieldName);
    return {p, strnlen(p, 48)};
}

bool isBlockField(const FormElement& e)
{
    return e.kind() == forms::kDataField && e.record[rec::FieldScope] == 0;
}

// Lines run from 0 to kBandLines - 1; a move past either end stops there.
int clampLine(int line) { return std::clamp(line, 0, kBandLines - 1); }

}  // namespace

// Handles 0 to 3 are the corners clockwise from the top left, 4 to 7 the top, right, bottom and
// left sides. Pulling a side past its opposite swaps the two: left 10, right 50, handle 5 and dx
// -60 give right -10, which is returned as left -10, right 10.
ElementRect TrackRect(const ElementRect& start, int handle, int dx, int dy)
{
    ElementRect r = start;
    const bool left = handle == 0 || handle == 3 || handle == 7;
    const bool right = handle == 1 || handle == 2 || handle == 5;
    const bool top = handle == 0 || handle == 1 || handle == 4;
    const bool bottom = handle == 2 || handle == 3 || handle == 6;
    if (handle == 8 || left) r.left += dx;
    if (handle == 8 || right) r.right += dx;
    if (handle == 8 || top) r.top += dy;
    if (handle == 8 || bottom) r.bottom += dy;
    return normalised(r);
}

BandEditor::BandEditor(BandContent& content, int bandKind, FormDoc* doc)
    : content_(content), bandKind_(bandKind), doc_(doc)
{
    // The measure keeps a pointer to the document's fonts, so the document must outlive the
    // editor. It is set before Layout, which already measures with it.
    if (doc) defaultMeasure_.fonts = &doc->standardFonts;
    rebuildSelection();
    Layout();
}

void BandEditor::ElementsChanged()
{
    // Layout reaches elements through selection_, so stale indexes have to be replaced first.
    rebuildSelection();
    Layout();
}

// Selected elements may carry a rectangle just changed by the mouse. They are synchronised against
// the present lines first; that can alter the lines, so the table is computed again before every
// element takes its rectangle from it.
void BandEditor::Layout()
{
    auto& list = content_.elements;
    lines_ = LayoutLines(list, *measure_, geometry.zoom);
    for (std::size_t i : selection_) SyncRect(list[i], lines_, geometry);
    lines_ = LayoutLines(list, *measure_, geometry.zoom);
    for (FormElement& e : list) SyncRect(e, lines_, geometry);
    UpdateGroupRect();
}

void BandEditor::drawGrid(forms::FormPainter& painter) const
{
    const ViewGeometry& g = geometry;
    // The band's area: zoom × 100 logical units both ways (one metre at 100 %).
    const int extent = g.zoom * 100;
    const int end = g.toPixels(extent);
    if (drawSettings.lineGrid) {
        const forms::Pen dotted{2, 0, forms::rgb(192, 192, 192)};
        for (int i = 0; i < kBandLines; ++i) {
            const int y = g.toPixels(lines_.topOf(i));
            painter.drawLine(0, y, end, y, dotted);
        }
    }
    const forms::Pen red{2, 0, forms::rgb(255, 0, 0)};
    // The spacing is a whole number of logical units: a grid of 5 at zoom 100 gives 50. A small
    // grid at a small zoom can round to 0 (1 at zoom 5), and the loops below would then never end,
    // hence the tests for a positive step.
    const int stepX = g.xGrid * g.zoom * 10 / 100, stepY = g.yGrid * g.zoom * 10 / 100;
    if (drawSettings.verticalGrid && stepX > 0)
        for (int x = 0; x < extent; x += stepX) painter.drawLine(g.toPixels(x), 0, g.toPixels(x), end, red);
    if (drawSettings.horizontalGrid && stepY > 0)
        for (int y = 0; y < extent; y += stepY) painter.drawLine(0, g.toPixels(y), end, g.toPixels(y), red);
}

void BandEditor::Draw(forms::FormPainter& painter)
{
    Layout();
    drawGrid(painter);
    auto pass = [&](auto wanted) {
        for (FormElement& e : content_.elements)
            if (IsPlaced(e) && wanted(e.kind())) DrawElement(painter, e, lines_, geometry, *measure_, drawSettings);
    };
    // What is drawn later lies on top, so frames come first and cannot cover the lines and texts
    // within them.
    pass([](std::uint32_t k) { return k == forms::kFrame; });
    pass([](std::uint32_t k) { return k == forms::kLine; });
    pass([](std::uint32_t k) { return k != forms::kFrame && k != forms::kLine; });
    if (drag_) DrawTracker(painter, drag_->current, 0);
}

// Where elements overlap, the one with the lowest index is hit.
std::optional<std::size_t> BandEditor::hitElement(int x, int y) const
{
    const auto& list = content_.elements;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IsPlaced(list[i]) && HitTest(list[i].rect, list[i].handles, x, y) != -1) return i;
    return std::nullopt;
}

// The order of the cases decides: an active tool places an element wherever the press falls, then
// the selection is dragged, then another element is picked, and only empty ground starts a rubber
// band.
void BandEditor::MousePress(int x, int y, bool ctrl, bool shift)
{
    if (!editable || drag_) return;
    if (tool != Tool::Select) {
        place(x, y);
        return;
    }
    UpdateGroupRect();
    auto& list = content_.elements;
    // With ctrl the selection is not dragged, so the press falls through to the hit below and can
    // toggle the element.
    const bool onSelection = !ctrl && HitsSelection(x, y);
    if (onSelection && shift) return;  // dragging to another band is the views' own business
    if (onSelection && selection_.size() == 1) {
        const std::size_t i = selection_.front();
        // The undo copy is taken at the press because the release changes the element without
        // recording a step.
        PushUndo(ids::sUndoBewegen);
        drag_ = Drag{DragKind::Element, HitTest(list[i].rect, list[i].handles, x, y), x, y, list[i].rect, list[i].rect, i};
        return;
    }
    if (onSelection) {
        PushUndo(ids::sUndoBewegen);
        // Several elements move as one rectangle, their union; handle 8 means it can only be
        // moved, not sized.
        drag_ = Drag{DragKind::Group, 8, x, y, group_, group_, 0};
        return;
    }
    if (const auto hit = hitElement(x, y)) {
        // Reached only with ctrl, since without it a hit on a selected element was handled above.
        if (list[*hit].selected) {
            DeselectElement(*hit);
            return;
        }
        SelectElement(*hit, !ctrl);
        if (!ctrl) {
            PushUndo(ids::sUndoBewegen);
            const int handle = HitTest(list[*hit].rect, list[*hit].handles, x, y);
            drag_ = Drag{DragKind::Element, handle, x, y, list[*hit].rect, list[*hit].rect, *hit};
        }
        return;
    }
    // A ctrl press on empty ground starts nothing, so it does not lose the selection.
    if (!ctrl) drag_ = Drag{DragKind::RubberBand, 8, x, y, {x, y, x, y}, {x, y, x, y}, 0};
}

bool BandEditor::HitsSelection(int x, int y) const
{
    const auto& list = content_.elements;
    return std::any_of(selection_.begin(), selection_.end(),
                       [&](std::size_t i) { return HitTest(list[i].rect, list[i].handles, x, y) != -1; });
}

void BandEditor::MouseMove(int x, int y)
{
    if (!drag_) return;
    if (drag_->kind == DragKind::RubberBand)
        drag_->current = normalised({drag_->startX, drag_->startY, x, y});
    else
        drag_->current = TrackRect(drag_->start, drag_->handle, x - drag_->startX, y - drag_->startY);
}

void BandEditor::MouseRelease(int x, int y)
{
    if (!drag_) return;
    MouseMove(x, y);
    // The end functions need the drag's data after drag_ is emptied, hence the copy.
    const Drag d = *drag_;
    drag_.reset();
    switch (d.kind) {
    case DragKind::Element: endElementDrag(d); break;
    case DragKind::Group: endGroupDrag(d); break;
    case DragKind::RubberBand: endRubberBand(d); break;
    }
}

void BandEditor::endElementDrag(const Drag& d)
{
    // A press and release on the spot must not mark the element as changed.
    if (d.current == d.start) return;
    FormElement& e = content_.elements[d.element];
    e.rect = d.current;
    e.changed = true;
    Layout();
}

void BandEditor::endGroupDrag(const Drag& d)
{
    const int dx = d.current.left - d.start.left, dy = d.current.top - d.start.top;
    if ((dx == 0 && dy == 0) || selection_.empty()) return;
    auto& list = content_.elements;
    FormElement& first = list[selection_.front()];
    // These values have to be read before SyncRect brings the record up to the new rectangle.
    const int oldX = static_cast<int>(first.get(open::X)), oldLine = RecordLine(first);
    first.rect = TrackRect(first.rect, 8, dx, dy);
    first.changed = true;
    SyncRect(first, lines_, geometry);
    // The others follow the first one's movement in record values, so the
    // whole group keeps its layout on the grid and the lines.
    const int moveX = static_cast<int>(first.get(open::X)) - oldX, moveLines = RecordLine(first) - oldLine;
    for (std::size_t k = 1; k < selection_.size(); ++k) {
        FormElement& e = list[selection_[k]];
        // The sum is formed with signs and stored unsigned; a position left of zero reads back
        // negative through the same cast.
        e.set(open::X, static_cast<std::uint32_t>(static_cast<int>(e.get(open::X)) + moveX));
        moveLine(selection_[k], moveLines);
    }
    Layout();
}

void BandEditor::endRubberBand(const Drag& d)
{
    // The rubber band replaces the selection. An element must lie in it completely: a band from 0
    // to 100 leaves out one from 90 to 110.
    ClearSelection();
    for (std::size_t i = 0; i < content_.elements.size(); ++i)
        if (IsPlaced(content_.elements[i]) && inside(content_.elements[i].rect, d.current)) SelectElement(i, false);
}

void BandEditor::place(int x, int y)
{
    FormElement e = NewElement(tool, x, y, geometry.zoom);
    PushUndo(ids::sUndoNeuesObjekt);
    content_.elements.push_back(std::move(e));
    SelectElement(content_.elements.size() - 1, true);
    Layout();
    // A tool serves for one element; the next press selects again.
    tool = Tool::Select;
}

void BandEditor::moveLine(std::size_t index, int delta)
{
    FormElement& e = content_.elements[index];
    e.set(open::FirstLine, static_cast<std::uint32_t>(clampLine(RecordLine(e) + delta)));
}

void BandEditor::Key(EditKey key)
{
    if (!editable) return;
    auto& list = content_.elements;
    switch (key) {
    case EditKey::Delete:
        PushUndo(ids::sUndoLoeschen);
        DeleteSelection();
        break;
    case EditKey::Left:
    case EditKey::Right: {
        // Leaving here with nothing selected avoids an empty undo step and a needless modified
        // mark.
        if (selection_.empty()) return;
        PushUndo(ids::sUndoBewegen);
        // A grid of 5 moves the selection by 50 units, which is also the grid's spacing at zoom
        // 100.
        const int step = (key == EditKey::Left ? -10 : 10) * geometry.xGrid;
        for (std::size_t i : selection_)
            list[i].set(open::X, static_cast<std::uint32_t>(static_cast<int>(list[i].get(open::X)) + step));
        break;
    }
    case EditKey::Up:
    case EditKey::Down:
        if (selection_.empty()) return;
        PushUndo(ids::sUndoBewegen);
        for (std::size_t i : selection_) moveLine(i, key == EditKey::Up ? -1 : 1);
        break;
    case EditKey::Tab: SelectNextElement(); break;
    }
    Layout();
}

// Has to run before InsertLine or DeleteLine, which act on the line stored here and do nothing at
// -1.
void BandEditor::SetContextPoint(int x, int y)
{
    (void)x;
    const int distance = geometry.toLogical(y);
    currentLine_ = -1;
    for (int i = 0; i < kBandLines; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // The lower edge belongs to the next line: with top 0 and height 40, distance 39 is still
        // inside and 40 is not.
        if (lines_.top[n] <= distance && distance < lines_.top[n] + lines_.height[n]) {
            currentLine_ = i;
            break;
        }
    }
}

void BandEditor::InsertLine()
{
    if (!editable || currentLine_ < 0) return;
    PushUndo(ids::sUndoZeileEinfuegen);
    for (std::size_t i = 0; i < content_.elements.size(); ++i)
        if (RecordLine(content_.elements[i]) >= currentLine_) moveLine(i, 1);
    Layout();
}

void BandEditor::DeleteLine()
{
    if (!editable || currentLine_ < 0) return;
    // Erasing elements shifts the indexes, so the selection is dropped while they still fit.
    ClearSelection();
    PushUndo(ids::sUndoZeileLoeschen);
    auto& list = content_.elements;
    // The line is emptied before the lower ones move up; otherwise elements arriving from the next
    // line would be erased with it.
    std::erase_if(list, [&](const FormElement& e) { return RecordLine(e) == currentLine_; });
    for (std::size_t i = 0; i < list.size(); ++i)
        if (RecordLine(list[i]) > currentLine_) moveLine(i, -1);
    Layout();
}

// The order of selection matters, because the first entry leads a group drag. Adding an element
// already selected keeps its place; replacing makes it the only entry.
void BandEditor::SelectElement(std::size_t index, bool replace)
{
    FormElement& e = content_.elements[index];
    if (!IsPlaced(e)) return;
    if (replace) ClearSelection();
    if (e.selected) return;
    e.selected = true;
    selection_.push_back(index);
    UpdateGroupRect();
}

void BandEditor::DeselectElement(std::size_t index)
{
    FormElement& e = content_.elements[index];
    if (!IsPlaced(e) || !e.selected) return;
    e.selected = false;
    std::erase(selection_, index);
    UpdateGroupRect();
}

// Must run while the indexes still match the element list, so before anything is erased from it.
void BandEditor::ClearSelection()
{
    for (std::size_t i : selection_) content_.elements[i].selected = false;
    selection_.clear();
    UpdateGroupRect();
}

void BandEditor::UpdateGroupRect()
{
    if (selection_.empty()) {
        group_ = {};
        groupHandles_ = 0;
        return;
    }
    const FormElement& first = content_.elements[selection_.front()];
    // The union starts from a real rectangle; an empty one would pull the point 0, 0 into the
    // group.
    group_ = first.rect;
    groupHandles_ = selection_.size() == 1 ? first.handles : 0;
    for (std::size_t i : selection_) group_ = unite(group_, content_.elements[i].rect);
}

// In this band only block fields count, among the global fields any element with the name. A name
// used once here and once among the form's globals gives 2. Without a document the band alone is
// counted.
int BandEditor::CountFieldNameUses(const std::string& name) const
{
    int uses = 0;
    auto count = [&](const std::vector<FormElement>& list, bool blockOnly) {
        for (const FormElement& e : list)
            if ((!blockOnly || isBlockField(e)) && rawFieldName(e) == name) ++uses;
    };
    count(content_.elements, true);
    if (doc_) {
        count(doc_->formGlobals, false);
        if (bandKind_ >= kHead && bandKind_ <= kFoot) count(doc_->bandGlobals[std::size_t(bandKind_ - 1)], false);
    }
    return uses;
}

void BandEditor::DeleteSelection()
{
    if (selection_.empty()) return;
    auto& list = content_.elements;
    // Elements are only marked in this loop, since erasing at once would shift the indexes still
    // to come.
    std::vector<bool> remove(list.size(), false);
    for (std::size_t i : selection_) {
        // The only use of a block field stays as its definition, unplaced.
        if (isBlockField(list[i]) && CountFieldNameUses(std::string(rawFieldName(list[i]))) == 1)
            list[i].set(open::Visible, 0);
        else
            remove[i] = true;
    }
    ClearSelection();
    std::size_t k = 0;
    // The predicate is given no index, so k counts the visits and picks the matching mark.
    std::erase_if(list, [&](const FormElement&) { return remove[k++]; });
    Layout();
}

void BandEditor::SelectNextElement()
{
    auto& list = content_.elements;
    if (!editable || list.empty()) return;
    std::size_t from = list.size() - 1;  // nothing selected: start at the first
    for (std::size_t i : selection_)
        if (IsPlaced(list[i])) {
            from = i;
            break;
        }
    // The search wraps round once and ends at its starting element: from index 2 of 4 it tries 3,
    // 0, 1, 2. Elements that are not placed are skipped.
    for (std::size_t step = 1; step <= list.size(); ++step) {
        const std::size_t i = (from + step) % list.size();
        if (IsPlaced(list[i])) {
            SelectElement(i, true);
            return;
        }
    }
}

Bytes BandEditor::CopySelection(bool originalPosition, std::uint32_t sourceId) const
{
    const auto& list = content_.elements;
    int minX = 30000, minLine = 30000;
    for (std::size_t i : selection_) {
        minX = std::min(minX, static_cast<int>(list[i].get(open::X)));
        minLine = std::min(minLine, RecordLine(list[i]));
    }
    Bytes data(8, 0);
    forms::putU32(data, 0, sourceId);
    forms::putU32(data, 4, static_cast<std::uint32_t>(selection_.size()));
    for (std::size_t i : selection_) {
        FormElement e = list[i];
        if (!originalPosition) {
            e.set(open::X, static_cast<std::uint32_t>(static_cast<int>(e.get(open::X)) - minX));
            e.set(open::FirstLine, static_cast<std::uint32_t>(RecordLine(e) - minLine));
        }
        data.insert(data.end(), e.record.begin(), e.record.end());
    }
    return data;
}

bool BandEditor::AcceptsDrop(const Bytes& data, std::uint32_t sourceId) const
{
    // The size is tested first because the source number is read from the first four bytes.
    return editable && data.size() >= 8 && forms::getU32(data, 0) != sourceId;
}

bool BandEditor::InsertElements(const Bytes& data, std::uint32_t sourceId)
{
    PushUndo(ids::sUndoEinfuegen);
    if (!editable || data.size() < 8) return false;
    // Source 0 is the clipboard, so pasting there works even for data copied from this same band.
    if (sourceId != 0 && forms::getU32(data, 0) == sourceId) return true;
    const std::uint32_t count = forms::getU32(data, 4);
    std::size_t pos = 8;
    bool first = true;
    for (std::uint32_t n = 0; n < count; ++n) {
        // pos never passes the end of the data, so the unsigned difference cannot wrap. The check
        // also guarantees that the size at the record's start can be read.
        if (data.size() - pos < forms::kOpenRecordSize) break;
        const std::uint32_t size = forms::getU32(data, pos);
        if (size < forms::kOpenRecordSize || size > data.size() - pos) break;  // damaged data: keep what was read
        FormElement e;
        e.record.assign(data.begin() + static_cast<std::ptrdiff_t>(pos),
                        data.begin() + static_cast<std::ptrdiff_t>(pos + size));
        // The position advances before the kind is judged, so a record that is not kept is stepped
        // over and the next one is still found.
        pos += size;
        e.selected = false;
        e.changed = false;
        const std::uint32_t kind = e.kind();
        bool keep = kind == forms::kText || kind == forms::kLine || kind == forms::kFrame ||
                    kind == forms::kPicture || kind == forms::kSystemField;
        // A data field only where the form knows its name; embedded objects
        // are not instantiated, so they are not pasted.
        if (kind == forms::kDataField) keep = maintenance || CountFieldNameUses(std::string(rawFieldName(e))) != 0;
        if (!keep) continue;
        content_.elements.push_back(std::move(e));
        // The new element needs its rectangle before it is selected, because selecting it widens
        // the group rectangle. The first element kept replaces the old selection, the others join
        // it.
        Layout();
        SelectElement(content_.elements.size() - 1, first);
        first = false;
    }
    Layout();
    return true;
}

// Call this before the change, as it copies the present state. At ten steps the oldest is dropped.
// With a document, its global fields are saved too and it is marked as modified.
void BandEditor::PushUndo(unsigned label)
{
    auto& undo = content_.undo;
    if (undo.size() >= kUndoSteps) undo.erase(undo.begin());
    undo.push_back({label, content_.elements, {}, {}});
    if (doc_) {
        undo.back().formGlobals = doc_->formGlobals;
        undo.back().bandGlobals = doc_->bandGlobals[static_cast<std::size_t>(bandIndex())];
        doc_->SetModifiedFlag();
    }
}

void BandEditor::UndoLast()
{
    auto& undo = content_.undo;
    if (undo.empty()) return;
    UndoStep& step = undo.back();
    // The saved lists are moved out of the step, which is removed only afterwards because step
    // refers into the undo list.
    content_.elements = std::move(step.elements);
    if (doc_) {
        doc_->formGlobals = std::move(step.formGlobals);
        doc_->bandGlobals[static_cast<std::size_t>(bandIndex())] = std::move(step.bandGlobals);
    }
    undo.pop_back();
    // The elements come back unselected.
    for (FormElement& e : content_.elements) e.selected = false;
    rebuildSelection();
    Layout();
}

// The indexes come back in list order, not in the order of selection. The group rectangle is left
// to Layout, which each caller runs next.
void BandEditor::rebuildSelection()
{
    selection_.clear();
    for (std::size_t i = 0; i < content_.elements.size(); ++i)
        if (content_.elements[i].selected) selection_.push_back(i);
}

}  // namespace qvx::designer
