// MinGW keeps thread_local objects in storage that libgcc allocates per thread and frees from a
// thread-exit key of its own, while libstdc++ runs the objects' destructors from another key.
// The keys' destructors run in the order the keys were made; made on first use, libgcc's comes
// first, so a destructor (Qt's regular-expression stack is one) reads freed memory when a
// worker thread ends. Reading garbage it can crash in the thread's exit, leaving the runtime's
// key lock held, and the process then hangs in its own exit. Registering one thread-exit
// destructor before any thread_local is touched makes libstdc++'s key the first.
extern "C" int __cxa_thread_atexit(void (*)(void*), void*, void*);
extern "C" char __dso_handle;

namespace {

void nothing(void*) {}

__attribute__((constructor(101))) void orderThreadExitKeys() {
    __cxa_thread_atexit(nothing, nullptr, &__dso_handle);
}

}  // namespace

// Referenced by the link of every program (an object file of a static library is left out
// unless something needs it).
extern "C" const int zarnik_thread_exit_order = 1;
