/* Debian's libstb ships the implementations as a shared library for the desktop; the
   browser build compiles them from the -dev package's headers here. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
