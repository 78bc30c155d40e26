/*
 * Forwards calls to the owning Tweens by id; a default-made handle has no owner, so it does
 * nothing and reads as not playing.
 */
#include "framework/tween/TweenHandle.h"

#include <utility>

#include "framework/tween/Tweens.h"

namespace pm::framework {

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (owner_) owner_->setCompletion(id_, std::move(fn));
    return *this;
}

void TweenHandle::kill(bool complete) {
    if (owner_) owner_->killTween(id_, complete);
}

bool TweenHandle::isPlaying() const {
    return owner_ && owner_->tweenPlaying(id_);
}

}  // namespace pm::framework
