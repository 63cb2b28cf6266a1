#pragma once
// Messages gathered while a write transaction is open and shown once it has
// ended, so that no box waits for the user while the company is locked.
#include <string>
#include <vector>

#include "win/types.h"

namespace bestelllib {

class Notices {
public:
    // A message box with a text of BestellLib (information, OK) and up to
    // two arguments of its format.
    void info(UINT text, std::string first = {}, std::string second = {});
    // The error box of the posting's source at the line given.
    void error(int line, UINT text);
    bool empty() const { return notices_.empty(); }
    // Shows the messages in order and forgets them.
    void show(HWND window);

private:
    struct Notice {
        bool errorBox = false;
        int line = 0;
        UINT text = 0;
        std::string first, second;
    };
    std::vector<Notice> notices_;
};

}  // namespace bestelllib
