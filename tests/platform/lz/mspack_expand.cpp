// mspack_expand IN OUT: expands an SZDD file with libmspack, the peer the LZ library is checked
// against. Exit status 0, or 2 with libmspack's error number on standard error.
#include <mspack.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: mspack_expand IN OUT\n", stderr);
    return 1;
  }
  struct msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
  if (!szdd) return 2;
  const int error = szdd->decompress(szdd, argv[1], argv[2]);
  mspack_destroy_szdd_decompressor(szdd);
  if (error != MSPACK_ERR_OK) {
    fprintf(stderr, "mspack_expand: %s: libmspack error %d\n", argv[1], error);
    return 2;
  }
  return 0;
}
