// formc: compiles readable form-library definitions into one form library
// file.  Usage: formc <definition>... <library>
#include <cstdio>

#include "forms/form_source.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: formc <Formulardefinition>... <Formulardatei>\n");
        return 2;
    }
    std::vector<std::string> errors;
    const std::vector<std::string> sources(argv + 1, argv + argc - 1);
    if (!qvx::forms::CompileFormSourceFiles(sources, argv[argc - 1], errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    return 0;
}
