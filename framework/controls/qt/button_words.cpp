// The words of the suite's standard buttons, one for each button everywhere.
#include <QDialogButtonBox>
#include <QPushButton>

#include "qt/control_widgets.h"
#include "utils/msgbox.h"

namespace qvx {

// An id without a word of its own shows as its number, so the button never ends up blank.
QString ButtonWord(int id)
{
    switch (id) {
    case IDOK: return QStringLiteral("OK");
    case IDCANCEL:
    case IDABORT: return QStringLiteral("Abbrechen");
    case IDRETRY: return QStringLiteral("Wiederholen");
    case IDIGNORE: return QStringLiteral("Ignorieren");
    case IDYES: return QStringLiteral("Ja");
    case IDNO: return QStringLiteral("Nein");
    default: return QString::number(id);
    }
}

// Accepts null and does nothing then. Call it after the buttons have been added, since only those
// present get their words.
void UseButtonWords(QWidget* dialog)
{
    static const std::pair<QDialogButtonBox::StandardButton, int> kWords[] = {
        {QDialogButtonBox::Ok, IDOK},       {QDialogButtonBox::Cancel, IDCANCEL}, {QDialogButtonBox::Abort, IDABORT},
        {QDialogButtonBox::Retry, IDRETRY}, {QDialogButtonBox::Ignore, IDIGNORE}, {QDialogButtonBox::Yes, IDYES},
        {QDialogButtonBox::No, IDNO},
    };
    if (!dialog) return;
    QList<QDialogButtonBox*> boxes = dialog->findChildren<QDialogButtonBox*>();
    // findChildren does not return the object it is called on, so a button box passed in directly
    // is added here.
    if (auto* self = qobject_cast<QDialogButtonBox*>(dialog)) boxes.append(self);
    // A box returns null for a standard button it does not have, hence the test before setting the
    // text.
    for (QDialogButtonBox* box : boxes)
        for (const auto& [standard, id] : kWords)
            if (QPushButton* b = box->button(standard)) b->setText(ButtonWord(id));
}

}  // namespace qvx
