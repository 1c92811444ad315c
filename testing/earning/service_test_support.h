#pragma once
// The earning services' tests: the stand-in with its demo data on the fake
// transport and the demo member in the session.
#include "core/session/global_utils.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace nuvrel {

class EarningServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto member = std::make_shared<Member>();
    member->memberId = platform::Value(int64_t{7});
    GlobalUtils::getInstance().saveMember(member);
  }
  void TearDown() override { GlobalUtils::getInstance().saveMember(nullptr); }

  sim::Fixture fixture;
};

}  // namespace nuvrel
