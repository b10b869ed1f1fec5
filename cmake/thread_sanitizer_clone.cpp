// Linked into the programs of a ThreadSanitizer build only (KORVEL_SANITIZE=thread).
//
// Qt starts a child process with clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's memory until its
// exec. The sanitizer of this compiler handles every clone as a fork and, in that shared memory, marks the parent
// as a process that forked with threads running: it stops checking the thread that started the child and refuses
// the next thread the parent starts ("starting new threads after multi-threaded fork"). A child that shares the
// parent's memory does nothing but its exec, so that clone goes straight to the C library; any other clone keeps
// the sanitizer's handling.

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

namespace {

using Clone = int (*)(int (*)(void*), void*, int, void*, ...);

Clone cloneDeLaBiblioteca() {
    static const Clone directo = [] {
        void* libc = ::dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        return libc != nullptr ? reinterpret_cast<Clone>(::dlsym(libc, "clone")) : nullptr;
    }();
    return directo;
}

Clone cloneVigilado() {
    static const Clone vigilado = reinterpret_cast<Clone>(::dlsym(RTLD_NEXT, "clone"));
    return vigilado;
}

} // namespace

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    va_list resto;
    va_start(resto, arg);
    auto* parentTid = va_arg(resto, pid_t*);
    void* tls = va_arg(resto, void*);
    auto* childTid = va_arg(resto, pid_t*);
    va_end(resto);
    const Clone directo = cloneDeLaBiblioteca();
    const Clone destino = (flags & CLONE_VM) != 0 && directo != nullptr ? directo : cloneVigilado();
    return destino(fn, stack, flags, arg, parentTid, tls, childTid);
}
