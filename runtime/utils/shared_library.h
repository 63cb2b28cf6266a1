#pragma once
// A shared library opened on its first use instead of linked into the
// programs: a start of the suite then does not map, relocate and page in
// libraries (and the libraries those bring) that most sessions never call.
//
// The library is opened once for the process and never closed. Failure is
// not an exception: error() names what could not be found (the loader's
// text, or the library and the missing function), and the caller turns it
// into its own message at the point of use.
//
// The functions a home calls are listed once as an X-macro and become
// members of their own names and types:
//
//   #define MY_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooLibrary : qvx::SharedLibrary {
//       MY_FUNCTIONS(KONTORA_SHARED_MEMBER)
//       FooLibrary() : SharedLibrary("libfoo.so.1") { MY_FUNCTIONS(KONTORA_SHARED_BIND) }
//   };
#include <string>

namespace qvx {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Empty when the library and every bound function were found.
    const std::string& error() const { return error_; }
    // The user's message for a library that could not be loaded.
    std::string failure() const;

protected:
    // Sets function to the library's function of that name (null when it is
    // missing, which error() then tells).
    template <class F>
    void bind(F& function, const char* name)
    {
        function = reinterpret_cast<F>(symbol(name));
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string error_;
};

}  // namespace qvx

#define KONTORA_SHARED_MEMBER(name) decltype(&::name) name = nullptr;
#define KONTORA_SHARED_BIND(name) bind(name, #name);
