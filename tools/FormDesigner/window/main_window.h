#pragma once
// The designer's main frame: menus and bars from the program's resources,
// the variant tree and the field list docked on the left, and the three
// band views (head, position, foot) stacked in the middle. Every menu and
// bar command goes through the frame's command table (doc/frame.h), whose
// update rules enable, check and relabel the actions; the window only
// shows the frame's trees and hands over mouse, drags and the clipboard.
#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FormDesigner/doc/app_options.h"
#include "FormDesigner/doc/form_doc.h"
#include "FormDesigner/doc/frame.h"
#include "FormDesigner/doc/frame_services.h"

class QAction;
class QComboBox;
class QDockWidget;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvx::designer {

class BandView;

class MainWindow : public QMainWindow, public DocumentHost, public FrameWindow {
public:
    MainWindow(const CommandLine& line, const Libraries& libraries, const DesignerProfile& profile);
    ~MainWindow() override;

    // Opens the library. In registry mode the form of the settings opens
    // at once; otherwise the form chooser (when set) asks for one, else
    // the variant tree lists the library's forms to choose from. False,
    // after the message, when the library cannot be read.
    bool openLibrary(const std::string& path);
    // Opens a form of the open library (as choosing it does).
    bool chooseForm(const std::string& form);
    // Loads a block (storage names) of a variant of the open form into the
    // band of its kind, after the question whether to save; from the
    // global library when global is set. False when nothing was loaded.
    bool loadBlock(const std::string& variant, const std::string& block, bool global);
    // Chooses the form to open; the form selection dialog sets it.
    FormChooser formChooser;
    // The block selection dialog and the new block's properties (see
    // FrameWindow); without them the command does nothing.
    std::function<bool(const std::string&, const std::string&, std::vector<ChosenBlock>&)> blockChooser;
    std::function<bool(const std::string&, const std::string&, std::string&, std::uint32_t&, int&)> newBlockDialog;

    FormDoc& document() { return doc_; }
    Frame& frame() { return frame_; }
    QTreeWidget* variantTree() const { return variantTree_; }
    QTreeWidget* fieldTree() const { return fieldTree_; }
    BandView* bandView(int kind) const { return views_[static_cast<std::size_t>(kind - 1)]; }
    // Every action of a command (menus, bars), after the update rules ran.
    std::vector<QAction*> actions(unsigned id);
    // Runs the update rules of every action.
    void updateActions();
    // Makes a band view the active one.
    void activateBand(int kind);
    // The tree item that shows a frame item.
    QTreeWidgetItem* variantItem(const TreeItem* item) const;
    // Shows the tree's context menu for an item (the popup's actions).
    QMenu* variantMenu(const TreeItem* item);
    // The field list's context menu for an item, or null.
    QMenu* fieldMenu(const TreeItem* item);
    // The bars' context menu (also over the status bar).
    QMenu* createPopupMenu() override;
    // A field item dropped onto a band view at a view point.
    bool dropField(TreeItem* field, int band, int x, int y);
    const std::string& user() const { return frame_.user(); }
    // The window the print runtime in the designer asks for paths and the
    // user (Frame::AnswerHostMessage).
    HWND hostWindow() const { return hostWindow_; }

    // DocumentHost
    void bandLoaded(int band) override;
    void formChosen() override;
    // Once per run: the tree bars' sizes and the bars' docking layout as
    // kept; from then on they are kept again whenever they change.
    void restoreBarState() override;
    bool saveAlways() override { return frame_.settings.saveAlways != 0; }
    HWND messageOwner() override { return nullptr; }

    // FrameWindow
    BandEditor* editor(int band) override;
    int activeBand() override { return activeBand_; }
    void repaint(int band) override;
    void setCaption(const std::string& caption) override;
    void variantTreeChanged() override;
    void fieldListChanged() override;
    void putOnClipboard(const Bytes& data) override;
    Bytes clipboardElements() override;
    bool barVisible(unsigned id) override;
    void showBar(unsigned id, bool show) override;
    bool buttonDown(unsigned id) override;
    bool askForLibrary() override;
    bool reopenLibrary() override;
    void closeFrame() override { close(); }
    bool chooseBlocks(const std::string& globalLibrary, const std::string& form,
                      std::vector<ChosenBlock>& chosen) override;
    bool askNewBlock(const std::string& library, const std::string& form, std::string& name, std::uint32_t& id,
                     int& band) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* commandAction(unsigned id, const QString& text, QObject* parent);
    QAction* barButton(QToolBar* bar, unsigned id, bool checkable);
    void buildMenus();
    void buildBars();
    void buildDocks();
    QWidget* bar(unsigned id) const;
    void listForms();
    void fillTree(QTreeWidget* tree, const TreeItem& root);
    void variantActivated(QTreeWidgetItem* item);
    QMenu* popupMenu(const char* menuName, std::size_t popup, const std::function<bool(unsigned)>& keep);

    FormDoc doc_;
    Frame frame_;
    std::string path_;
    QTreeWidget* variantTree_ = nullptr;
    QTreeWidget* fieldTree_ = nullptr;
    QDockWidget* variantDock_ = nullptr;
    QDockWidget* fieldDock_ = nullptr;
    QToolBar* mainBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* formatBar_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    std::array<BandView*, kBandCount> views_{};
    int activeBand_ = 0;
    HWND hostWindow_ = nullptr;
    std::vector<std::pair<unsigned, QAction*>> actions_;
    // The forms of the library while no form is chosen yet.
    std::vector<std::string> forms_;
    std::vector<PlugIn> plugins_;
    bool barStateLoaded_ = false;
};

}  // namespace qvx::designer
