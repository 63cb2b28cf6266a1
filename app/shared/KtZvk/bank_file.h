#pragma once
// The data-carrier file of a bank-file run: written under a private name
// beside its target and renamed onto the target only once it is whole, so a
// run that fails or is cancelled never leaves a half file where the bank
// file belongs (and never replaces the previous file with one).
#include <cstdio>
#include <string>

namespace ktzvk {

class Datentraeger {
public:
    Datentraeger() = default;
    ~Datentraeger();  // discards a file that was not committed
    Datentraeger(const Datentraeger&) = delete;
    Datentraeger& operator=(const Datentraeger&) = delete;

    // Creates the private file (mode 0600) in the target's folder; false
    // when that fails.
    bool Oeffnen(const std::string& target);
    bool Offen() const { return file_ != nullptr; }
    // Appends the bytes; false when the file is not open or the write fails.
    bool Schreiben(const char* data, std::size_t size);
    bool Schreiben(const std::string& data) { return Schreiben(data.data(), data.size()); }
    long Geschrieben() const { return written_; }
    // Flushes the file to disk and renames it onto the target; false (the
    // file discarded, the target as it was) when any step fails.
    bool Abschliessen();
    // Closes and removes the private file; false when none was open.
    bool Verwerfen();
    const std::string& Ziel() const { return target_; }

private:
    std::FILE* file_ = nullptr;
    std::string target_, temp_;
    long written_ = 0;
    bool failed_ = false;
};

}  // namespace ktzvk
