// How the process's memory allocator is set up.
#pragma once

namespace lumora {

// At most two of the C library's malloc arenas. Each thread that allocates
// may otherwise get an arena of its own (up to eight a core), and the media
// start new threads with every file they open: the memory those threads
// free stays in their arenas, so every new game kept a few hundred KB more
// until some 10 MB were held for good. The game's threads seldom allocate
// at once, so they lose nothing by sharing. Called first thing in main(),
// before any thread starts.
void keep_malloc_arenas_few();

}  // namespace lumora
