#include "AuftragReport/journal_support.h"

#include "KtUtils/module_instance.h"
#include "utils/strings.h"
#include "win/module.h"

namespace auftragreport {

ListForm::~ListForm()
{
    if (!form_) return;
    FormClose(form_);
    FormExit(form_);
}

HFORM ListForm::init(HWND mainWindow, UINT title)
{
    form_ = FormInit(mainWindow, Text(title).c_str());
    return form_;
}

bool ListForm::finish(bool print)
{
    if (!form_) return false;
    FormClose(form_);
    const bool printed = print && FormPrint(form_);
    FormExit(form_);
    form_ = nullptr;
    return printed;
}

bool InTextRange(const std::string& value, const std::string& from, const std::string& to)
{
    return (from.empty() || qvx::compareNoCase(value, from) >= 0) && (to.empty() || qvx::compareNoCase(value, to) <= 0);
}

}  // namespace auftragreport
