// The frame as the print runtime's host window: the library open in the
// document, its base name, the user and the global library's folder. While
// the field definitions print, the runtime's libraries are the report
// files beside the program instead.
#include <cstdint>
#include <cstring>

#include "FormDesigner/doc/frame.h"
#include "win/host.h"
#include "win/text.h"

namespace qvx::designer {
namespace {

std::size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// The file's name without folder and extension.
std::string baseName(const std::string& path)
{
    const std::size_t slash = lastSeparator(path);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The path with the extension of its file name replaced; unchanged
// without one.
std::string withExtension(const std::string& path, const char* extension)
{
    const std::size_t slash = lastSeparator(path);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot) + extension;
}

// The folder of a path (without its last separator); the whole path
// without one.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(0, slash);
}

void answer(WPARAM buffer, const std::string& text)
{
    if (buffer) copyText(reinterpret_cast<void*>(buffer), HOST_TEXT_BUFFER, text);
}

}  // namespace

LRESULT Frame::AnswerHostMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) const
{
    handled = true;
    const std::string& library = doc_.libraryPath();
    const auto second = static_cast<WPARAM>(lParam);
    switch (msg) {
    case HM_COMPANY_FILE:
        if (wParam) std::memset(reinterpret_cast<void*>(wParam), 0, sizeof(std::int32_t));
        answer(second, library);
        return 1;
    case HM_COMPANY_NAME: answer(second, baseName(library)); return 1;
    case HM_PARTICIPANT_NAME: answer(second, user_); return 1;
    case HM_DATA_FOLDER: answer(second, folderOf(doc_.globalLibraryPath())); return 1;
    case HM_COMPANY_FORMS:
        answer(second, fieldDefinitionPrint ? withExtension(programPath, ".frx") : library);
        answer(wParam, fieldDefinitionPrint ? std::string(">") : baseName(library));
        return 1;
    case HM_GLOBAL_FORMS:
        if (!lParam) return 0;
        answer(second, fieldDefinitionPrint ? withExtension(programPath, ".frm")
                       : doc_.globalMode()  ? doc_.globalLibraryPath()
                                            : library);
        return 1;
    default: handled = false; return 0;
    }
}

}  // namespace qvx::designer
