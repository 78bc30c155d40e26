#include "framework/ui/Slider.h"

#include <algorithm>

#include "framework/ui/Image.h"

namespace pm::framework {

void Slider::setValue(float v) {
    // A range authored upside down still clamps instead of tripping std::clamp's precondition.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value_ = std::clamp(v, low, high);
    if (Image* image = fill.get()) image->fillAmount = normalizedValue();
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0.0f) return 0.0f;
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

}  // namespace pm::framework
