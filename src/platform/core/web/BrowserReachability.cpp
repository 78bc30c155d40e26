// In the browser the page cannot list network interfaces; the browser's own online state
// answers instead, and changes as the phone loses and regains its network.
#include <emscripten.h>

#include "platform/core/NetworkReachability.h"

namespace pm::platform {

bool machineLooksOnline() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace pm::platform
