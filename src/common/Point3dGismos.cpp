/*
 * Draws one wire sphere of fixed radius, centred on the object's position.
 */
#include "common/Point3dGismos.h"

#include "common/DebugDraw.h"
#include "framework/core/Transform.h"

namespace GAME::Common {

void Point3dGismos::drawGizmos(DebugDraw& draw) const {
    draw.wireSphere(transform().position(), kRadius);
}

}  // namespace GAME::Common
