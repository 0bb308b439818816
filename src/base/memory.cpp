/*
 * Caps the C library's malloc arenas at two through mallopt.
 */
#include "base/memory.h"

#include <malloc.h>

namespace lumora {

void keep_malloc_arenas_few() {
  mallopt(M_ARENA_MAX, 2);
}

}  // namespace lumora
