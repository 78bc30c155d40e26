#include "framework/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Engine.h"
#include "framework/ui/UiSystem.h"

namespace pm::framework {

float Canvas::scaleFor(const glm::vec2& screenPixels) const {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screenPixels.x / referenceResolution.x;
    const float byHeight = screenPixels.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    // Blending in log space keeps the result between the two ratios in the way the eye
    // judges size: halfway between x0.5 and x2 is x1, not x1.25.
    const float logWidth = std::log(byWidth);
    const float logHeight = std::log(byHeight);
    return std::exp(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = engine().service<UiSystem>()) return ui->screenSize();
    return kDefaultScreenPixels;
}

}  // namespace pm::framework
