#pragma once
// The earning services' replies: the reply's "data" mapped by name onto a
// model, or no model when "data" is missing, null or not a map.
#include "core/model/model_field.h"
#include "core/net/reply.h"

#include <memory>
#include <utility>

namespace nuvrel {

template <class T>
std::shared_ptr<T> earningModelOf(const platform::Json& data) {
  if (!data.is_object()) return nullptr;
  auto model = std::make_shared<T>();
  mapByName(*model, data);
  return model;
}

template <class T>
Reply<std::shared_ptr<T>> earningModelReply(const Reply<>& reply) {
  return reply.with(earningModelOf<T>(reply.data));
}

}  // namespace nuvrel
