// The rectangle packer's implementation, once for the bakers.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
