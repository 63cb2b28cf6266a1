#pragma once
// The band editor: what a band view does with the elements of its block,
// without the screen. It keeps the selection, lays the band's lines out,
// places new elements with the current tool, moves and sizes elements by
// the mouse (press, move, release in view pixels) and the arrow keys,
// deletes elements and band lines, and records up to ten undo steps. The
// Qt view draws through Draw and hands it the mouse and the keys.
#include <optional>
#include <vector>

#include "FormDesigner/doc/form_object.h"

namespace qvx::designer {

enum class EditKey { Left, Right, Up, Down, Delete, Tab };

class BandEditor {
public:
    // doc may be null (no field bookkeeping over the form's global fields).
    BandEditor(BandContent& content, int bandKind, FormDoc* doc = nullptr);

    ViewGeometry geometry;
    DrawSettings drawSettings;
    Tool tool = Tool::Select;
    // Only a band with a loaded block can be edited.
    bool editable = true;

    std::vector<FormElement>& elements() { return content_.elements; }
    // Selected element indexes, in order of selection.
    const std::vector<std::size_t>& selection() const { return selection_; }
    const LineTable& lines() const { return lines_; }
    const ElementRect& groupRect() const { return group_; }

    void setMeasure(const TextMeasure* measure) { measure_ = measure ? measure : &defaultMeasure_; }

    // Brings records, rectangles and lines into line (what a drawing pass
    // does before it draws): selected elements first, then every element.
    void Layout();
    // Draws the placed elements: rectangles, then lines, then the rest.
    void Draw(forms::FormPainter& painter);

    // Mouse, in view pixels. A press may start a drag that the moves
    // follow and the release ends.
    void MousePress(int x, int y, bool ctrl, bool shift);
    void MouseMove(int x, int y);
    void MouseRelease(int x, int y);
    bool dragging() const { return drag_.has_value(); }
    // Whether the point lies on a selected element (its rectangle or a handle).
    bool HitsSelection(int x, int y) const;

    void Key(EditKey key);
    // The line under a point (the context menu's), or -1.
    void SetContextPoint(int x, int y);
    int currentLine() const { return currentLine_; }
    void InsertLine();
    void DeleteLine();

    void SelectElement(std::size_t index, bool replace);
    void DeselectElement(std::size_t index);
    void ClearSelection();
    void DeleteSelection();
    void SelectNextElement();

    // Takes up elements changed outside the editor (selection and layout).
    void ElementsChanged();

    void PushUndo(unsigned label);
    void UndoLast();
    // Label of the newest undo step, 0 when there is none.
    unsigned undoLabel() const { return content_.undo.empty() ? 0 : content_.undo.back().label; }
    static constexpr std::size_t kUndoSteps = 10;

    // The selected elements in the designer's exchange format: the source
    // (sourceId, 0 for the clipboard), the count, then each record whole.
    // Unless originalPosition is set, positions are made relative to the
    // selection's left edge and first line.
    Bytes CopySelection(bool originalPosition, std::uint32_t sourceId = 0) const;
    // Inserts the elements of exchange data as one undo step and selects
    // them. Data dragged from this editor (sourceId) inserts nothing. False
    // when the data cannot be read or the band cannot be edited.
    bool InsertElements(const Bytes& data, std::uint32_t sourceId = 0);
    // A drop is offered only from another band.
    bool AcceptsDrop(const Bytes& data, std::uint32_t sourceId) const;
    // Data fields are pasted only when their name is known in the form,
    // unless the designer runs in maintenance mode.
    bool maintenance = false;

    // How often a field name is used in this band (block fields) and among
    // the form's and this band kind's global fields.
    int CountFieldNameUses(const std::string& name) const;

private:
    enum class DragKind { Element, Group, RubberBand };
    struct Drag {
        DragKind kind;
        int handle;          // 0-7 a handle, 8 the whole rectangle
        int startX, startY;
        ElementRect start;   // the dragged rectangle when the press came
        ElementRect current;
        std::size_t element; // DragKind::Element
    };

    void UpdateGroupRect();
    int bandIndex() const { return bandKind_ >= kHead && bandKind_ <= kFoot ? bandKind_ - 1 : kPosition - 1; }
    void place(int x, int y);
    void endElementDrag(const Drag& d);
    void endGroupDrag(const Drag& d);
    void endRubberBand(const Drag& d);
    void moveLine(std::size_t index, int delta);
    std::optional<std::size_t> hitElement(int x, int y) const;
    void rebuildSelection();
    void drawGrid(forms::FormPainter& painter) const;

    BandContent& content_;
    int bandKind_;
    FormDoc* doc_;
    TextMeasure defaultMeasure_;
    const TextMeasure* measure_ = &defaultMeasure_;
    LineTable lines_;
    std::vector<std::size_t> selection_;
    ElementRect group_;
    std::uint8_t groupHandles_ = 0;
    std::optional<Drag> drag_;
    int currentLine_ = -1;
};

// The rectangle dragged by a handle (0-7) or moved whole (8) by (dx, dy).
ElementRect TrackRect(const ElementRect& start, int handle, int dx, int dy);

}  // namespace qvx::designer
