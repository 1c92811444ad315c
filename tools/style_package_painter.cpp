// Draws the stand-in's demo style package at build time and writes its bytes
// as the body of a C array ("0x50,0x4b,..."), which sim/style_handlers.cpp
// includes: nuvrel_paint_style_package <file.inc>.
#include "sim/style_package.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nuvrel_paint_style_package FILE\n");
    return 2;
  }
  const std::string package = sim::drawDemoStylePackage();
  std::string text;
  text.reserve(package.size() * 5 + package.size() / 16 + 1);
  char byte[8];
  for (size_t i = 0; i < package.size(); ++i) {
    std::snprintf(byte, sizeof byte, "0x%02x,", static_cast<unsigned char>(package[i]));
    text += byte;
    if (i % 16 == 15) text += '\n';
  }
  text += '\n';
  FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
