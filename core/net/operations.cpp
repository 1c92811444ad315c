/*
 * Builds an operation's full address and lists the whole catalogue, generated from the same
 * operations.inc that declares the entries.
 */
#include "core/net/operations.h"

#include "core/net/api_address.h"
#include "platform/store/config.h"

namespace nuvrel {

std::string Operation::url() const {
  if (base == Base::Push) return platform::Config::current().pushBase + std::string(path);
  return ApiAddress::api(path, alwaysHttps);
}

std::span<const Operation* const> allOperations() {
  // Static storage keeps the returned span valid after the call.
  static constexpr const Operation* kCatalogue[] = {
#define NUVREL_OPERATION(op, ...) &operation::op,
#include "core/net/operations.inc"
#undef NUVREL_OPERATION
  };
  return kCatalogue;
}

}  // namespace nuvrel
