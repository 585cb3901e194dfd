/* The host-compiler check's stand-in for the C library's <stdlib.h> of the
   host's compiler generation: the functions a plug-in may call. */
#ifndef BRINDLE_HOST_STDLIB_H
#define BRINDLE_HOST_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int __cdecl abs(int value);
long __cdecl labs(long value);
int __cdecl atoi(const char* text);
long __cdecl atol(const char* text);
long __cdecl strtol(const char* text, char** end, int base);
unsigned long __cdecl strtoul(const char* text, char** end, int base);
void* __cdecl malloc(size_t size);
void* __cdecl calloc(size_t count, size_t size);
void* __cdecl realloc(void* block, size_t size);
void __cdecl free(void* block);
void __cdecl qsort(void* base, size_t count, size_t size,
                   int(__cdecl* compare)(const void*, const void*));

#ifdef __cplusplus
}
#endif

#endif
