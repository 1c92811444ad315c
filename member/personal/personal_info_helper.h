#pragma once
// The member's gender and age band kept per member on the device, and the
// first-run decision whether to ask for them. Keys are "<memberId>-gender"
// and "<memberId>-ageSegment"; with no member logged in there is no key, so
// nothing is read or written.
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class PersonalInfoHelper {
 public:
  static std::optional<std::string> getGenderKey();
  static std::optional<std::string> getAgeSegmentKey();
  static std::optional<std::string> readGender();
  static std::optional<std::string> readAgeSegment();
  // Nothing removes the key.
  static void saveGender(const std::optional<std::string>& gender);
  static void saveAgeSegment(const std::optional<std::string>& ageSegment);

  // Called by the home page each time it appears: asks the server when no
  // gender is stored and shows the gender and age chooser when the server
  // has no valid one either. The completion runs when nothing needs asking,
  // when the server could not be asked, or once the chooser saved.
  static void fillPersonalInfo(const std::shared_ptr<ui::ViewController>& presenter,
                               std::function<void()> completion = {});
};

// "1".."5" as a number: the server's sex counts as chosen.
bool isChosenSex(const std::optional<std::string>& sex);

}  // namespace nuvrel
