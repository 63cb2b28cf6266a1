#pragma once
// The command line of a direct start: "/TL name /PW password /MA file".
//
// Each switch is a slash and two upper-case letters; its value follows after
// white space. Name and password end at white space, a slash or the end. The
// company file is a path and keeps its slashes: it ends at white space, or,
// in double quotes, at the closing quote (so it may hold blanks). Lower-case
// and unknown switches are ignored. Values longer than their limit are cut
// to it.
//
// The password is a secret: callers never log, show or store it, and wipe it
// (Wipe) once it has been checked. On this platform a password given with /PW
// is visible to other users in the process list; the login dialog is the safe
// way, /PW stays for existing start links.
#include <string>
#include <string_view>

namespace ktsys {

inline constexpr std::size_t kMaxStartName = 111;
inline constexpr std::size_t kMaxStartPassword = 31;
inline constexpr std::size_t kMaxStartCompany = 259;

struct StartArguments {
    std::string name = "QVX";
    std::string password;
    std::string companyFile;  // empty: no company switch, no login here
    ~StartArguments() { Wipe(password); }
    static void Wipe(std::string& secret);
};

StartArguments ParseStartArguments(std::string_view commandLine);

}  // namespace ktsys
