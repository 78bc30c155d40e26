#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace pm::platform {

// Desktop names carry a suffix: plain "linux" is a predefined macro in GNU modes.
enum class AppPlatform { linuxDesktop, windowsDesktop, macDesktop, android, iphone, web };

// The name the game logs for a platform: "Linux", "Windows", "OSXPlayer", "Android",
// "IPhonePlayer", "WebGLPlayer".
std::string_view appPlatformName(AppPlatform platform);

// The platform this program was built for.
AppPlatform buildPlatform();

// What the game may ask about the application and the machine it runs on.
class AppFacts {
  public:
    // Answers whether the internet looks reachable right now.
    using ReachabilityProbe = std::function<bool()>;

    // Facts of this machine: the build platform and its network interfaces.
    explicit AppFacts(std::string productName = "Pastamill");
    // Facts claiming another platform or network state, for tests and previews.
    AppFacts(std::string productName, AppPlatform platform, ReachabilityProbe reachability);

    const std::string& productName() const { return productName_; }
    AppPlatform platform() const { return platform_; }
    std::string_view platformName() const { return appPlatformName(platform_); }
    // Android and iPhone: the platforms where a pause may be the last moment to save.
    bool isPhonePlatform() const;
    // iPhone and macOS: where purchases are restored through the store.
    bool isApplePlatform() const;
    // Asked anew on every call; interfaces come and go while the game runs.
    bool internetReachable() const { return reachability_ && reachability_(); }

  private:
    std::string productName_;
    AppPlatform platform_;
    ReachabilityProbe reachability_;
};

}  // namespace pm::platform
