#pragma once
// A band view: draws the elements of one band's block through the form
// runtime's Qt painter and hands mouse and keys to the band editor, which
// does the editing. A band without a loaded block cannot be edited.
#include <QWidget>

class QMimeData;

#include <array>
#include <functional>
#include <memory>

#include "FormDesigner/doc/band_editor.h"
#include "FormDesigner/doc/object_sheets.h"

namespace qvx::designer {

class BandView : public QWidget {
public:
    BandView(FormDoc& doc, int kind, QWidget* parent = nullptr);
    ~BandView() override;

    BandEditor& editor() { return *editor_; }
    // A block was loaded into the band: start over on its elements.
    void reload();

    // Copy, cut and paste of the selection through the clipboard.
    void copy();
    void cut();
    void paste();
    // The selection as dragged from this band (positions kept), and
    // whether this band takes a drop of that data.
    QMimeData* dragData() const;
    std::uint32_t sourceId() const { return sourceId_; }

    // Called when a placement has put the tool back to selecting, and
    // when the view becomes the active one (focus or a click).
    std::function<void()> toolReturned;
    std::function<void()> activated;
    // Data of that format (a field of the field list) dropped at a point.
    QString fieldFormat;
    std::function<bool(const QMimeData*, int x, int y)> fieldDropped;

    // The property sheet of the one selected element; true when it changed.
    bool editProperties();
    SheetOptions sheetOptions;

    // "Einfügen an Originalposition": copies keep their positions.
    bool pasteAtOriginalPosition = false;

    // The band's block: its header (null while none is loaded, and then
    // the view cannot be edited), the library and variant it came from.
    const forms::BlockHeader* blockHeader() const { return doc_.GetBlockHeader(kind_); }
    std::string libraryPath() const { return doc_.GetBlockLibrary(kind_); }
    std::string variantName() const { return doc_.GetBlockVariant(kind_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click on the selected element opens its property sheet.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab selects the next element instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    FormDoc& doc_;
    int kind_;
    std::unique_ptr<BandEditor> editor_;
    std::uint32_t sourceId_;
};

// The designer's exchange format as clipboard or drag data, and back
// (empty when the data holds none).
QMimeData* ElementsMimeData(const Bytes& bytes);
Bytes ElementsOf(const QMimeData* data);

}  // namespace qvx::designer
