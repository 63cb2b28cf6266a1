#pragma once
// The designer's main window: the tree of the library's forms with their
// variants and blocks, and one list per band (head, position, foot) with the
// elements of the block loaded into it. Choosing a form opens it, choosing
// a block loads it into the band of its kind; "Speichern" and closing the
// window save the loaded blocks.
#include <QMainWindow>

#include <array>
#include <string>

#include "FormDesigner/doc/app_options.h"
#include "FormDesigner/doc/form_doc.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvx::designer {

class BandView;

class MainWindow : public QMainWindow, public DocumentHost {
public:
    MainWindow(const CommandLine& line, const Libraries& libraries, const DesignerProfile& profile);
    ~MainWindow() override;

    // Opens the library: lists its forms (in global mode those of the
    // global library); in registry mode opens the form of the settings.
    // False, after the message, when the library cannot be read.
    bool openLibrary(const std::string& path);
    // Opens a form of the library (as choosing it in the tree does).
    bool chooseForm(const std::string& form);
    // Loads a block of a variant of the open form into its band, after
    // offering to save the changed blocks; from the global library when
    // global is set.
    bool loadBlock(const std::string& variant, const std::string& block, bool global);
    // "Öffnen": the library chosen in the file dialog, after the question
    // whether to save the changed blocks.
    bool askForLibrary();
    // Saves the loaded blocks.
    bool save();

    FormDoc& document() { return doc_; }
    QTreeWidget* tree() const { return tree_; }
    QListWidget* bandList(int kind) const { return bands_[static_cast<std::size_t>(kind - 1)]; }
    BandView* bandView(int kind) const { return views_[static_cast<std::size_t>(kind - 1)]; }
    const std::string& user() const { return user_; }

    // DocumentHost
    void bandLoaded(int band) override;
    void formChosen() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void addLibraryCommands(bool development);
    void itemActivated(QTreeWidgetItem* item);
    void fillVariants(QTreeWidgetItem* formItem, const std::string& library, bool global);
    const std::string& treeLibrary() const;

    FormDoc doc_;
    std::string path_;
    std::string user_;
    QTreeWidget* tree_ = nullptr;
    std::array<QListWidget*, kBandCount> bands_{};
    std::array<BandView*, kBandCount> views_{};
};

}  // namespace qvx::designer
