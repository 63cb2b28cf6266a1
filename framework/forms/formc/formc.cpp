// formc: compiles a readable form-library definition into a form library
// file.  Usage: formc <definition> <library>
#include <cstdio>

#include "forms/form_source.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: formc <Formulardefinition> <Formulardatei>\n");
        return 2;
    }
    std::vector<std::string> errors;
    if (!qvx::forms::CompileFormSourceFile(argv[1], argv[2], errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    return 0;
}
