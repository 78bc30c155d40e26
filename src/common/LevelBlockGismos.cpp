/*
 * Draws one wire box around the object's position, shifted by the offset as it stands.
 */
#include "common/LevelBlockGismos.h"

#include "common/DebugDraw.h"
#include "framework/core/Transform.h"

namespace GAME::Common {

void LevelBlockGismos::drawGizmos(DebugDraw& draw) const {
    draw.wireBox(transform().position() + centerOffset, blockSize);
}

}  // namespace GAME::Common
