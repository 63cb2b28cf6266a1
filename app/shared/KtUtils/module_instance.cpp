/*
 * Finds the KtUtils module and turns its string resources into plain or printf-formatted text.
 */
#include "KtUtils/module_instance.h"

#include <cstdarg>
#include <cstdio>

#include "utils/strings.h"
#include "win/module.h"
#include "wux/wux.h"

namespace ktutils {

HINSTANCE Instance() { return ModuleFind("KtUtils"); }

std::string LoadText(UINT id, HINSTANCE instance)
{
    qvx::StringPtr text(StringLoad(nullptr, instance, id, FALSE));
    return text.get() ? text.get() : "";
}

std::string FormatText(HINSTANCE instance, UINT id, ...)
{
    const std::string format = LoadText(id, instance);
    va_list args;
    va_start(args, id);
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and args stays fresh for the
    // writing pass.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format.c_str(), copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // The extra byte is for the terminating zero, which size leaves out.
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format.c_str(), args);
    va_end(args);
    return text;
}

}  // namespace ktutils
