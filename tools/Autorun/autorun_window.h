#pragma once
// The start program's window: the background picture above, the icon list
// of the current page below it and the status line at the bottom, in the
// colours of the settings. Items are activated by double click or Enter.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "Autorun/autorun.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace qvx::autorun {

// The shell of the running program: files open with the desktop's handler
// ("xdg-open"), print on the default printer ("lp"), folders open in the
// file manager; an executable file of Open runs itself with its parameters.
// Every program starts with an argument list. Messages go through the run
// time's message boxes, under the window title.
class DesktopShell : public Shell {
public:
    DesktopShell(QWidget& window, std::string title);
    int open(const std::string& file, const std::vector<std::string>& parameters, bool maximised) override;
    int print(const std::string& file) override;
    int explore(const std::string& path, bool explorer) override;
    bool runAndWait(const std::string& program) override;
    void information(const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void minimise(bool minimised) override;
    bool closeRequested() const override { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

private:
    QWidget& window_;
    std::string title_;
    bool closeRequested_ = false;
};

class AutorunWindow : public QWidget {
public:
    // shell: null for the desktop's.
    AutorunWindow(Menu menu, Shell* shell = nullptr);
    ~AutorunWindow() override;

    const Menu& menu() const { return menu_; }
    QListWidget* list() const { return list_; }
    QString statusText() const;
    // Activates the item at that row, as a double click does.
    void activateRow(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage();
    QIcon iconFor(const Icon& icon);

    Menu menu_;
    std::unique_ptr<DesktopShell> desktop_;
    Shell* shell_;
    QImage picture_;
    Geometry geometry_;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace qvx::autorun
