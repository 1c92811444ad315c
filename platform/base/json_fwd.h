#pragma once
// The reply tree's name without its definition: for headers that only pass
// trees by reference or return them from declared functions. Code that reads
// or builds a tree includes platform/base/json.h.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>

namespace platform {

using Json = nlohmann::ordered_json;

// Lists and maps deeper than this are refused: the parser and the tree's
// destructor recurse, and a reply of a few hundred kilobytes of brackets would
// otherwise exhaust the stack.
inline constexpr size_t kMaxJsonNesting = 512;

}  // namespace platform
