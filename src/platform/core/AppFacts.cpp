/*
 * Turns the compile target into an AppPlatform and answers platform questions from the stored
 * value. The one-argument constructor hands buildPlatform() and the machine's network probe to the
 * three-argument one, so the phone and Apple tests follow whatever platform was claimed, not the
 * preprocessor.
 */
#include "platform/core/AppFacts.h"

#include "platform/core/NetworkReachability.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace pm::platform {

std::string_view appPlatformName(AppPlatform platform) {
    switch (platform) {
        case AppPlatform::linuxDesktop:
            return "Linux";
        case AppPlatform::windowsDesktop:
            return "Windows";
        case AppPlatform::macDesktop:
            return "OSXPlayer";
        case AppPlatform::android:
            return "Android";
        case AppPlatform::iphone:
            return "IPhonePlayer";
        case AppPlatform::web:
            return "WebGLPlayer";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new platform lacks a name.
    return "Linux";
}

AppPlatform buildPlatform() {
#if defined(__ANDROID__)
    return AppPlatform::android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    // TARGET_OS_IPHONE comes from TargetConditionals.h; without that include it would count as 0
    // and an iPhone build would report macDesktop.
    return AppPlatform::iphone;
#else
    return AppPlatform::macDesktop;
#endif
#elif defined(_WIN32)
    return AppPlatform::windowsDesktop;
#elif defined(__EMSCRIPTEN__)
    return AppPlatform::web;
#else
    return AppPlatform::linuxDesktop;
#endif
}

AppFacts::AppFacts(std::string productName)
    : AppFacts(std::move(productName), buildPlatform(), &machineLooksOnline) {}

AppFacts::AppFacts(std::string productName, AppPlatform platform, ReachabilityProbe reachability)
    : productName_(std::move(productName)),
      platform_(platform),
      reachability_(std::move(reachability)) {}

bool AppFacts::isPhonePlatform() const {
    return platform_ == AppPlatform::android || platform_ == AppPlatform::iphone;
}

bool AppFacts::isApplePlatform() const {
    return platform_ == AppPlatform::iphone || platform_ == AppPlatform::macDesktop;
}

}  // namespace pm::platform
