#pragma once
// System sounds made from sound resources bundled with the app.
#include <cstdint>
#include <string>

namespace platform::kits {

using SoundId = uint32_t;  // 0: no sound

class SoundKit {
 public:
  virtual ~SoundKit() = default;

  // A sound from the bundled resource `name` of file type `type` ("mp3").
  virtual SoundId createSound(const std::string& name, const std::string& type) = 0;
  virtual void playSound(SoundId sound) = 0;
  virtual void disposeSound(SoundId sound) = 0;
};

}  // namespace platform::kits
