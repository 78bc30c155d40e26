#pragma once
// The scene pieces that carry sound, haptics, characters, adverts and the store, for the scene
// builders to place.
#include "content/modules/AdHooks.h"
#include "content/modules/AudioManager.h"
#include "content/modules/Characters.h"
#include "content/modules/GameSounds.h"
#include "content/modules/Music.h"
#include "content/modules/Shop.h"
#include "content/modules/Vibration.h"
