#include "utils/shared_library.h"

#include <dlfcn.h>

namespace qvx {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname)
{
    // Local binding: the library's names do not resolve the names of
    // libraries loaded later.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : soname_;
    }
}

std::string SharedLibrary::failure() const
{
    return "Die Bibliothek " + soname_ + " kann nicht geladen werden: " + error_;
}

void* SharedLibrary::symbol(const char* name)
{
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && error_.empty()) error_ = soname_ + ": " + name + " fehlt";
    return found;
}

}  // namespace qvx
