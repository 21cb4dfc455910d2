#include "Memory.h"

#include <QPixmapCache>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memory {

void giveBackFreed() {
    // Pictures drawn for a window that is gone are of no further use.
    QPixmapCache::clear();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Memory
