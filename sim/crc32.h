#pragma once
// The CRC-32 that zip archives and PNG chunks carry (the stand-in's style
// package and demo pictures).
#include <cstdint>
#include <string_view>

namespace sim {

uint32_t crc32Of(std::string_view bytes);

}  // namespace sim
