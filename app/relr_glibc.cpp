// The app library's relative relocations are packed (RELR, see app/CMakeLists.txt): about 70,000 of them, which
// unpacked fill 1.6 MB that every start reads. The C library applies packed ones only in a library that names
// its GLIBC_ABI_DT_RELR version; this reference names it, as this system's linker does not do so by itself. Weak:
// GNU ld, linking a program against the library, would otherwise look for a definition of it.
extern "C" char GLIBC_ABI_DT_RELR __attribute__((weak));
__attribute__((used, retain)) static const void* const korvelRelr = &GLIBC_ABI_DT_RELR;
