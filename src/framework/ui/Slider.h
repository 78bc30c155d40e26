#pragma once
// A horizontal bar whose fill image shows value between minValue and maxValue.
#include "framework/core/Component.h"
#include "framework/core/Ref.h"

namespace pm::framework {

class Image;

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;
    Ref<Image> fill;  // its fillAmount follows the value

private:
    float value_ = 0.0f;
};

}  // namespace pm::framework
