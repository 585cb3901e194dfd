/* The host-compiler check's stand-in for the C library's <stdio.h> of the
   host's compiler generation: what a plug-in may call, with that
   generation's names (it has _snprintf, not snprintf). */
#ifndef BRINDLE_HOST_STDIO_H
#define BRINDLE_HOST_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _iobuf FILE;

#define EOF (-1)

FILE* __cdecl fopen(const char* path, const char* mode);
int __cdecl fclose(FILE* stream);
char* __cdecl fgets(char* buffer, int count, FILE* stream);
size_t __cdecl fread(void* buffer, size_t size, size_t count, FILE* stream);
size_t __cdecl fwrite(const void* buffer, size_t size, size_t count, FILE* stream);
int __cdecl fprintf(FILE* stream, const char* format, ...);
int __cdecl printf(const char* format, ...);
int __cdecl sprintf(char* buffer, const char* format, ...);
int __cdecl _snprintf(char* buffer, size_t count, const char* format, ...);
int __cdecl vsprintf(char* buffer, const char* format, va_list arguments);
int __cdecl _vsnprintf(char* buffer, size_t count, const char* format, va_list arguments);
int __cdecl sscanf(const char* text, const char* format, ...);

#ifdef __cplusplus
}
#endif

#endif
