// The one place stb_truetype's implementation is compiled.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "engine/ui/StbTruetype.h"
