// Bytes the process holds on its heap right now, for tests that check memory comes back. Under
// AddressSanitizer its allocator's own count (freed blocks waiting in quarantine are not held);
// otherwise glibc's in-use figure.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZARNIK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARNIK_TEST_ASAN 1
#endif
#endif

#ifdef ZARNIK_TEST_ASAN
// Declared here: the sanitizer's own headers come with clang, not with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

inline std::size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
