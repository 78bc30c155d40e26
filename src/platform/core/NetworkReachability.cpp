/*
 * Walks the system's list of interface addresses and answers yes at the first one that qualifies;
 * an empty list or a failed query gives no.
 */
#include "platform/core/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>

namespace pm::platform {

namespace {

// Expects an AF_INET or AF_INET6 address, since whatever is not AF_INET is read as IPv6; the
// caller filters the families first.
bool isLinkLocal(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host & 0xFFFF0000u) == 0xA9FE0000u;  // 169.254.0.0/16
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    const unsigned char* bytes = v6->sin6_addr.s6_addr;
    // The mask keeps the top two bits of the second byte: fe80 to febf match, fec0 does not.
    return bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80;  // fe80::/10
}

struct FreeInterfaces {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

}  // namespace

bool interfacesLookOnline(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (address == nullptr ||
            (address->sa_family != AF_INET && address->sa_family != AF_INET6)) {
            continue;
        }
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        if (!isLinkLocal(address)) {
            return true;
        }
    }
    return false;
}

bool machineLooksOnline() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, FreeInterfaces> list(raw);
    return interfacesLookOnline(list.get());
}

}  // namespace pm::platform
