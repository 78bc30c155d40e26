#pragma once

struct ifaddrs;

namespace pm::platform {

// True when a non-loopback interface is up and holds an IPv4 or IPv6 address that is not
// link-local (every interface gets one of those, cabled or not). Sends no traffic.
bool machineLooksOnline();

// The rule above applied to a getifaddrs() list, so it can be tested on made-up lists.
bool interfacesLookOnline(const ifaddrs* interfaces);

}  // namespace pm::platform
