#include "KtSys/command_line.h"

#include <cstring>

namespace ktsys {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value that starts at i (blanks skipped), up to a blank, a slash or the
// end. A path runs to the next blank instead, slashes included, and a path in
// double quotes to its closing quote.
std::string takeValue(std::string_view line, std::size_t& i, bool path, std::size_t limit)
{
    while (i < line.size() && isBlank(line[i])) ++i;
    std::string value;
    if (path && i < line.size() && line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') value += line[i++];
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && !isBlank(line[i]) && (path || line[i] != '/')) value += line[i++];
    }
    if (value.size() > limit) value.resize(limit);
    return value;
}

}  // namespace

void StartArguments::Wipe(std::string& secret)
{
    // Through a volatile pointer, so the compiler keeps the stores.
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

StartArguments ParseStartArguments(std::string_view line)
{
    StartArguments args;
    std::size_t i = line.find('/');
    while (i != std::string_view::npos && i < line.size()) {
        const std::size_t slash = i;
        const std::string_view code = line.substr(i + 1, 2);
        i += 1 + code.size();
        if (code == "TL") {
            args.name = takeValue(line, i, false, kMaxStartName);
        } else if (code == "PW") {
            StartArguments::Wipe(args.password);
            args.password = takeValue(line, i, false, kMaxStartPassword);
        } else if (code == "MA") {
            args.companyFile = takeValue(line, i, true, kMaxStartCompany);
        } else {
            i = slash + 1;
        }
        i = line.find('/', i);
    }
    return args;
}

}  // namespace ktsys
