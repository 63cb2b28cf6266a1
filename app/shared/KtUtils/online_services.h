#pragma once
// The online services the host offers the modules: the web shops its
// ticket names and the transfer of a catalogue to one of them. The host
// hangs its services on its top-level window (PROP_ONLINE_SERVICES); a
// module finds them from any of its windows and never needs the client
// behind them.
#include <string>
#include <vector>

#include "win/types.h"

namespace ktutils {

inline constexpr char kUnlimitedItems[] = "unbegrenzt";

// A shop's answer to a catalogue: code 0 confirmed, 2 refused with the
// shop's keyword in text; any other code a failure the services told the
// user of already.
struct ShopAnswer {
    int code = 0;
    std::string text;
};

class OnlineServices {
public:
    virtual ~OnlineServices() = default;
    // The names of the shops, counted from 1 by the others.
    virtual std::vector<std::string> shops() const = 0;
    // A shop's capacity: decimal digits or "unbegrenzt".
    virtual std::string shopItemCount(int shop) const = 0;
    // Sends the catalogue document (UTF-8) to the shop; false when there is
    // no such shop.
    virtual bool sendCatalog(const std::string& document, int shop, ShopAnswer& answer) = 0;
};

// The services of the window's top-level window; null when the host keeps none.
OnlineServices* HostOnlineServices(HWND window);
// Hangs the services on the top-level window of the window (null takes them off).
void SetHostOnlineServices(HWND window, OnlineServices* services);

}  // namespace ktutils
