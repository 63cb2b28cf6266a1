#pragma once
// A band view: draws the elements of one band's block through the form
// runtime's Qt painter and hands mouse and keys to the band editor, which
// does the editing. A band without a loaded block cannot be edited.
#include <QWidget>

class QMimeData;
class QToolBar;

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

    // Called when a placement has put the tool back to selecting.
    std::function<void()> toolReturned;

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
    // Tab selects the next element instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    FormDoc& doc_;
    int kind_;
    std::unique_ptr<BandEditor> editor_;
    std::uint32_t sourceId_;
};

// The tool bar of the placing tools; choosing one sets it in every band
// view, and after a placement it shows the selection tool again.
QToolBar* CreateToolBar(QWidget* parent, const std::array<BandView*, kBandCount>& views);

}  // namespace qvx::designer
