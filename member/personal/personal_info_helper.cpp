/*
 * Decides at first run whether the member must be asked for gender and age band, using per-member
 * settings as a cache of the server's answer. fillPersonalInfo reads the stored gender first and
 * asks the server when it is missing or empty. The reply's age band goes to the settings at once,
 * while its gender must pass isChosenSex; failing that, the gender screen is presented and takes
 * over the completion. Reads and writes pass through readKey and saveKey, which accept a missing
 * key.
 */
#include "member/personal/personal_info_helper.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "member/personal/personal_info_screens.h"
#include "platform/store/settings_store.h"
#include "services/member/personal_info_service.h"

#include <cstdlib>

namespace nuvrel {
namespace {

std::optional<std::string> readKey(const std::optional<std::string>& key) {
  if (!key) return std::nullopt;
  return platform::SettingsStore::standard().text(*key);
}

// An empty string is stored as a value like others; nullopt is what removes the entry.
void saveKey(const std::optional<std::string>& key, const std::optional<std::string>& value) {
  if (!key) return;
  auto& settings = platform::SettingsStore::standard();
  if (value) {
    settings.setText(*key, *value);
  } else {
    settings.remove(*key);
  }
  settings.synchronize();
}

// Nothing and null both become nullopt, so a reply without an age band makes saveAgeSegment remove
// the stored one.
std::optional<std::string> textOf(const platform::Value& value) {
  if (value.isNothing() || value.isNull()) return std::nullopt;
  return value.text();
}

}  // namespace

// strtol leaves end at the start when it reads no number, so "abc" is told apart from a real zero.
// "3" passes, while "0", "6" and "abc" do not.
bool isChosenSex(const std::optional<std::string>& sex) {
  if (!sex || sex->empty()) return false;
  char* end = nullptr;
  long number = std::strtol(sex->c_str(), &end, 10);
  return end != sex->c_str() && number >= 1 && number <= 5;
}

// Built from the current id on each call, not cached: member "42" gets "42-gender".
std::optional<std::string> PersonalInfoHelper::getGenderKey() {
  auto id = DataService::currentMemberId();
  if (!id) return std::nullopt;
  return *id + "-gender";
}

std::optional<std::string> PersonalInfoHelper::getAgeSegmentKey() {
  auto id = DataService::currentMemberId();
  if (!id) return std::nullopt;
  return *id + "-ageSegment";
}

std::optional<std::string> PersonalInfoHelper::readGender() { return readKey(getGenderKey()); }
std::optional<std::string> PersonalInfoHelper::readAgeSegment() { return readKey(getAgeSegmentKey()); }
void PersonalInfoHelper::saveGender(const std::optional<std::string>& gender) { saveKey(getGenderKey(), gender); }
void PersonalInfoHelper::saveAgeSegment(const std::optional<std::string>& ageSegment) {
  saveKey(getAgeSegmentKey(), ageSegment);
}

void PersonalInfoHelper::fillPersonalInfo(const std::shared_ptr<ui::ViewController>& presenter,
                                          std::function<void()> completion) {
  auto stored = readGender();
  if (stored && !stored->empty()) return;
  if (presenter) NuvrelIndicator::getInstance()->startAnimation(*presenter->view());
  // The chooser shows only while the presenter lives; the rest runs anyway.
  auto present = guarded(presenter, [](ui::ViewController& shown, const std::shared_ptr<ui::ViewController>& chooser) {
    shown.presentViewController(chooser, true);
  });
  PersonalInfoService::getPersonalInfo(
      [present, completion = std::move(completion)](const Reply<std::shared_ptr<PersonalInfo>>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (reply.status.isFailed()) {
          if (completion) completion();
          return;
        }
        const std::shared_ptr<PersonalInfo>& info = reply.data;
        std::optional<std::string> sex = info ? textOf(info->sex) : std::nullopt;
        std::optional<std::string> age = info ? textOf(info->age) : std::nullopt;
        // The server's age band is kept whatever its gender says, so the
        // personal-information list shows it.
        saveAgeSegment(age);
        if (isChosenSex(sex)) {
          saveGender(sex);
          if (completion) completion();
          return;
        }
        // No valid gender on the server: none is stored, so until the chooser
        // saves one the next appearance asks again.
        auto chooser = std::make_shared<SelectGenderViewController>();
        // Handed on rather than run here: the chooser calls it after the age screen has saved and
        // both screens are dismissed.
        chooser->fillPersonalInfoCompletion = completion;
        present(chooser);
      });
}

}  // namespace nuvrel
