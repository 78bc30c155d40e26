// The browser has no GL loader: WebGL 2 is OpenGL ES 3.0, whose functions the desktop
// renderer already keeps to, so its one GL header stands in for epoxy's.
#pragma once

#include <GLES3/gl3.h>
