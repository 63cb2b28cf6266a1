/*
 * Attaches behaviour to existing Qt widgets through event filters and signal connections, so none
 * of them needs a subclass. Both filter classes are made as children of the widget they watch,
 * which ends their life together with it. A dock's sizes are read when its keeper is made, applied
 * whenever it floats or docks, and written back on its resizes.
 */
#include "FormDesigner/window/bar_helpers.h"

#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

#include "FormDesigner/doc/dock_sizes.h"

namespace qvx::designer {
namespace {

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QComboBox* combo) : QObject(combo), combo_(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Taken here, so the box does not add the typed text as an entry.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The index can be -1 or that of an earlier choice while other text stands in the
                // box, so a receiver that accepts typed entries has to read currentText().
                emit combo_->activated(combo_->currentIndex());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* combo_;
};

class DockSizeKeeper : public QObject {
public:
    DockSizeKeeper(QDockWidget* dock, std::string section)
        : QObject(dock), dock_(dock), section_(std::move(section)), sizes_(LoadDockSizes(section_))
    {
        apply();
        connect(dock, &QDockWidget::topLevelChanged, this, [this] { apply(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dock_ && event->type() == QEvent::Resize) {
            // The floating state picks the pair to change: a floating resize to 300 by 500 updates
            // the floating pair and stores the docked pair again as it was.
            const QSize s = dock_->size();
            if (dock_->isFloating())
                sizes_.floatingWidth = s.width(), sizes_.floatingHeight = s.height();
            else
                sizes_.dockedWidth = s.width(), sizes_.dockedHeight = s.height();
            SaveDockSizes(section_, sizes_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        const bool floating = dock_->isFloating();
        dock_->resize(floating ? sizes_.floatingWidth : sizes_.dockedWidth,
                      floating ? sizes_.floatingHeight : sizes_.dockedHeight);
    }
    QDockWidget* dock_;
    std::string section_;
    DockSizes sizes_;
};

}  // namespace

void ConfirmWithEnter(QComboBox* combo)
{
    auto* filter = new EnterFilter(combo);
    combo->installEventFilter(filter);
    // The line edit is a widget of its own with its own events, and exists only in an editable
    // box, so setEditable(true) has to come before this call.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(filter);
}

void HideBoxesWhenVertical(QToolBar* bar)
{
    QObject::connect(bar, &QToolBar::orientationChanged, bar, [bar](Qt::Orientation orientation) {
        // The action is hidden, not the box: a tool bar controls the visibility of an embedded
        // widget through its action.
        for (QAction* action : bar->actions())
            if (qobject_cast<QComboBox*>(bar->widgetForAction(action))) action->setVisible(orientation == Qt::Horizontal);
    });
}

void KeepDockSizes(QDockWidget* dock, const std::string& section)
{
    auto* keeper = new DockSizeKeeper(dock, section);
    dock->installEventFilter(keeper);
}

}  // namespace qvx::designer
