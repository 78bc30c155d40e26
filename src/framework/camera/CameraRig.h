#pragma once
// The main camera and the virtual cameras it follows. The main camera shows the live virtual
// camera with the highest priority and blends over a short eased move when that changes.
#include "framework/camera/MainCamera.h"
#include "framework/camera/VirtualCamera.h"
