/*
 * Queues messages in the order raised and later shows them in one pass. Raising one opens no
 * window; show picks the box for each entry and empties the queue, so a second call shows nothing.
 */
#include "BestellLib/notices.h"

#include "BestellLib/module_instance.h"
#include "utils/msgbox.h"

namespace bestelllib {
namespace {

// Information box (320) and error box (1040); the error boxes name the
// posting's source.
constexpr UINT kInfoBox = 320;
constexpr UINT kErrorBox = 1040;
constexpr char kSource[] = "buchung";
constexpr char kLibrary[] = "BestellLib";

}  // namespace

void Notices::info(UINT text, std::string first, std::string second)
{
    notices_.push_back({false, 0, text, std::move(first), std::move(second)});
}

// The format arguments stay empty, as the error box takes none.
void Notices::error(int line, UINT text) { notices_.push_back({true, line, text, {}, {}}); }

void Notices::show(HWND window)
{
    for (const Notice& n : notices_) {
        if (n.errorBox)
            DLLErrBox(Instance(), n.line, kSource, kLibrary, kErrorBox, window, n.text);
        else
            DLLMsgBox(Instance(), kInfoBox, window, n.text, n.first.c_str(), n.second.c_str());
    }
    notices_.clear();
}

}  // namespace bestelllib
