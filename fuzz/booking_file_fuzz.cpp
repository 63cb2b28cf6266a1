// The booking exchange file of the ledger, read as its import reads it,
// without posting.
#include <string>

#include "KtFibu/postings/booking_file.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int BookingFile(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    int line = 0;
    // A refused file names the line it stopped at, within the file.
    if (!CheckBookingFile(bytes, reason, line) && line < 0) __builtin_trap();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::BookingFile)
