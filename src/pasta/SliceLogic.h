#pragma once
// Cuts the stretch of pasta a sheet has pushed out into one falling part: the part comes from
// the level's ring of pre-made parts, is shaped to the cut length, coloured like the sheet and
// thrown with a push and a spin; the sheet goes back into the machine and rests a moment.
#include <unordered_map>

#include <glm/glm.hpp>

#include "framework/core/Component.h"
#include "framework/core/Routine.h"
#include "level/LevelFeature.h"

namespace GAME::Level {

class SliceLogic : public pm::framework::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of PastaSliced. A cut while the sheet rests or control is off is dropped.
    void SlicePasta(PastaRefs* sheet);

    // Owned by the sheet: it cannot be cut for the given scaled seconds.
    static pm::framework::Routine SliceDelay(PastaRefs* sheet, float seconds);

    // The radius the collider is given for a grid of this shape, as a share of the template's.
    static float RadiusFactor(int pastaIndex);
    // The push added for a sheet's row, on top of the settings' base impulse.
    static glm::vec3 ExtraImpulse(LevelFeature::pastaNumType pastaNum, int row, bool triangleLevel);

  private:
    float TemplateRadius(PastaPartRefs& part);

    LevelFeature* _levelFeature = nullptr;
    // Each pooled part's collider radius as its template made it, read at the part's first
    // cut, so that reusing a part does not shrink its collider again.
    std::unordered_map<const PastaPartRefs*, float> templateRadius_;
};

}  // namespace GAME::Level
