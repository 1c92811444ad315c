#pragma once
// The client in a desktop window (SDL2) at scale 2: the application's
// windows painted by the renderer, the mouse as one finger (press, move,
// release: taps, drags, long presses, swipes), the wheel scrolling the list
// under the pointer and with Ctrl pinching there (desktop_input.h), two
// fingers on a touch surface pinching, text input and input-method
// composition to the first responder, F5 shaking the device and F6 sending
// the app to the background and back. It repaints after anything ran on the main loop and
// while animations run.
#include <string>

namespace nuvrel::app {

struct DesktopWindowOptions {
  std::string title = "nuvrel";
  double scale = 2;
  // Stop after this many seconds (0: until the window is closed); for smoke runs.
  double runSeconds = 0;
  // A PNG of the screen written when the run ends (empty: none).
  std::string finalShot;
};

// Runs until the window is closed. False when no window could be opened
// (no display); `error` then says why.
bool runDesktopWindow(const DesktopWindowOptions& options, std::string* error = nullptr);

}  // namespace nuvrel::app
