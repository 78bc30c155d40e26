/*
 * Keeps one bit mask per layer and writes each change into both layers' rows, so a lookup in
 * either direction reads a single row.
 */
#include "platform/physics/LayerMatrix.h"

namespace pm::platform {

LayerMatrix::LayerMatrix() {
    rows_.fill(kAllLayers);
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (!isValidLayer(a) || !isValidLayer(b)) return;
    if (collide) {
        rows_[a] |= layerBit(b);
        rows_[b] |= layerBit(a);
    } else {
        rows_[a] &= ~layerBit(b);
        rows_[b] &= ~layerBit(a);
    }
}

bool LayerMatrix::collide(int a, int b) const {
    if (!isValidLayer(a) || !isValidLayer(b)) return false;
    return (rows_[a] & layerBit(b)) != 0;
}

LayerMask LayerMatrix::maskFor(int layer) const {
    // An invalid layer gets an empty mask, which meets nothing.
    return isValidLayer(layer) ? rows_[layer] : 0;
}

}  // namespace pm::platform
