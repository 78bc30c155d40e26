/*
 * Checks what the application reports about itself and how a list of network interfaces is judged
 * to be online or not. The first tests construct AppFacts with its defaults or with a claimed
 * platform and a stub for the network question, then compare the answers. The last test needs no
 * real network: InterfaceList collects interface descriptions through add(), head() turns them
 * into a linked list, and interfacesLookOnline() walks that list.
 */
#include "platform/core/AppFacts.h"
#include "platform/core/NetworkReachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <string>
#include <vector>

namespace pm::platform {
namespace {

TEST(AppFacts, DescribeThisDesktopBuild) {
    // The defaults describe the machine the test was built for, so these expectations hold on a
    // Linux desktop build.
    const AppFacts facts;
    EXPECT_EQ(facts.productName(), "Pastamill");
    EXPECT_EQ(facts.platformName(), "Linux");
    EXPECT_FALSE(facts.isPhonePlatform());
    EXPECT_FALSE(facts.isApplePlatform());
}

TEST(AppFacts, ClaimedPlatformsAnswerByName) {
    struct Case {
        AppPlatform platform;
        std::string name;
        bool phone;
        bool apple;
    };
    const Case cases[] = {
        {AppPlatform::android, "Android", true, false},
        {AppPlatform::iphone, "IPhonePlayer", true, true},
        {AppPlatform::macDesktop, "OSXPlayer", false, true},
        {AppPlatform::windowsDesktop, "Windows", false, false},
        {AppPlatform::linuxDesktop, "Linux", false, false},
        {AppPlatform::web, "WebGLPlayer", false, false},
    };
    for (const Case& c : cases) {
        // The network question is answered by a stub, so the table depends on nothing but the
        // claimed platform.
        const AppFacts facts("My Game", c.platform, [] { return false; });
        EXPECT_EQ(facts.productName(), "My Game");
        EXPECT_EQ(facts.platformName(), c.name);
        EXPECT_EQ(facts.isPhonePlatform(), c.phone) << c.name;
        EXPECT_EQ(facts.isApplePlatform(), c.apple) << c.name;
    }
}

TEST(AppFacts, ReachabilityIsAskedOnEveryCall) {
    int calls = 0;
    // Odd calls answer true and even ones false. A remembered first answer would give true twice
    // and leave calls at 1.
    const AppFacts facts("Pastamill", AppPlatform::android, [&calls] { return ++calls % 2 == 1; });
    EXPECT_TRUE(facts.internetReachable());
    EXPECT_FALSE(facts.internetReachable());
    EXPECT_EQ(calls, 2);
    // With no function to ask, the answer is false.
    EXPECT_FALSE(AppFacts("Pastamill", AppPlatform::android, nullptr).internetReachable());
}

// Builds getifaddrs()-shaped lists by hand. The list is linked only in head(), so a
// copied InterfaceList holds no pointers into another one.
class InterfaceList {
  public:
    InterfaceList& add(const char* name, unsigned flags, const char* address) {
        recipes_.push_back({name, flags, address});
        return *this;
    }
    // Builds the list afresh from the recipes. The nodes belong to this object, so the result is
    // good at most until the next head() call or the object's end.
    const ifaddrs* head() {
        // Both vectors get their full size before the loop takes addresses of their elements;
        // growing them inside it could move the elements and leave ifa_next and ifa_addr dangling.
        entries_.assign(recipes_.size(), ifaddrs{});
        addresses_.assign(recipes_.size(), sockaddr_storage{});
        for (std::size_t i = 0; i < recipes_.size(); ++i) {
            ifaddrs& entry = entries_[i];
            // ifa_name is a plain char*, but it points at the caller's text, which must outlive
            // the list and must not be written to.
            entry.ifa_name = const_cast<char*>(recipes_[i].name);
            entry.ifa_flags = recipes_[i].flags;
            entry.ifa_next = i + 1 < recipes_.size() ? &entries_[i + 1] : nullptr;
            // Without an address ifa_addr stays null, which getifaddrs() may also deliver.
            if (const char* address = recipes_[i].address) {
                // A colon occurs in IPv6 text but not in dotted IPv4 text, so it decides the
                // address family.
                if (std::strchr(address, ':') != nullptr) {
                    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addresses_[i]);
                    v6->sin6_family = AF_INET6;
                    inet_pton(AF_INET6, address, &v6->sin6_addr);
                } else {
                    auto* v4 = reinterpret_cast<sockaddr_in*>(&addresses_[i]);
                    v4->sin_family = AF_INET;
                    inet_pton(AF_INET, address, &v4->sin_addr);
                }
                entry.ifa_addr = reinterpret_cast<sockaddr*>(&addresses_[i]);
            }
        }
        return entries_.empty() ? nullptr : entries_.data();
    }

  private:
    struct Recipe {
        const char* name;
        unsigned flags;
        const char* address;
    };
    std::vector<Recipe> recipes_;
    std::vector<ifaddrs> entries_;
    // sockaddr_storage is large enough and suitably aligned for either address family.
    std::vector<sockaddr_storage> addresses_;
};

TEST(NetworkReachability, NeedsAnUpNonLoopbackInterfaceWithARoutableAddress) {
    const unsigned up = IFF_UP | IFF_RUNNING;
    struct Case {
        std::string what;
        InterfaceList list;
        bool online;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing", InterfaceList(), false});
    cases.push_back({"loopback only",
                     InterfaceList()
                         .add("lo", up | IFF_LOOPBACK, "127.0.0.1")
                         .add("lo", up | IFF_LOOPBACK, "::1"),
                     false});
    // The address alone would pass; with no flags set the interface is down, and that must decide.
    cases.push_back({"cable out", InterfaceList().add("eth0", 0, "192.168.1.20"), false});
    cases.push_back({"no address", InterfaceList().add("eth0", up, nullptr), false});
    cases.push_back({"link-local only",
                     InterfaceList().add("eth0", up, "fe80::1").add("eth0", up, "169.254.3.4"),
                     false});
    cases.push_back(
        {"IPv4",
         InterfaceList().add("lo", up | IFF_LOOPBACK, "127.0.0.1").add("eth0", up, "10.0.0.5"),
         true});
    cases.push_back({"IPv6 only", InterfaceList().add("wlan0", up, "2001:db8::7"), true});
    // The reference is not const because head() fills in the nodes, here after the vector of cases
    // has stopped growing.
    for (Case& c : cases) {
        EXPECT_EQ(interfacesLookOnline(c.list.head()), c.online) << c.what;
    }
}

}  // namespace
}  // namespace pm::platform
