/*
 * Opens an SDL window of the device's size and runs the application's main loop inside it until
 * the window closes or the time is up. Each turn waits for input, hands it to the toolkit as
 * touches, pinches or text, runs what is due on the main loop and then paints if anything may have
 * changed. SDL is reached only through a table of functions looked up at run time, so every SDL
 * call has to go through `sdl` and its name has to be in the list.
 */
#include "app/desktop_window.h"

#include "app/desktop_input.h"

#include "platform/base/main_loop.h"
#include "platform/kits/kits.h"
#include "platform/render/renderer.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace nuvrel::app {

namespace {

// SDL and the 35 or so libraries it pulls in (X11, Wayland, sound) are
// loaded only when a window opens: headless runs and start-up never map them.
#define NUVREL_SDL_FUNCTIONS(X) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_GetError) \
  X(SDL_GetModState) \
  X(SDL_GetMouseState) \
  X(SDL_Init) \
  X(SDL_PollEvent) \
  X(SDL_Quit) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopy) \
  X(SDL_RenderPresent) \
  X(SDL_StartTextInput) \
  X(SDL_StopTextInput) \
  X(SDL_UpdateTexture) \
  X(SDL_WaitEventTimeout)

// One pointer for each listed name, typed from SDL's own header. decltype doesn't use the
// function, so the program needs no link to the library.
struct Sdl {
#define NUVREL_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  NUVREL_SDL_FUNCTIONS(NUVREL_SDL_MEMBER)
#undef NUVREL_SDL_MEMBER
};

// The library's functions, or nothing with `why` set. Loaded once; the
// library stays mapped for the rest of the process.
const Sdl* loadSdl(std::string* why) {
  static Sdl sdl;
  static std::string failure;
  // The static makes this run once. A failure is kept as well: later calls give the same reason
  // without trying again.
  static bool loaded = [] {
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // dlerror may return null, which must not be added to a string.
      const char* text = dlerror();
      failure = std::string("SDL2 not found: ") + (text ? text : "");
      return false;
    }
#define NUVREL_SDL_LOOKUP(name)                                           \
  sdl.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));   \
  if (!sdl.name) {                                                        \
    failure = "SDL2 lacks " #name;                                        \
    return false;                                                         \
  }
    // The first name not found leaves the lambda with false, so a partly filled table is never
    // handed out.
    NUVREL_SDL_FUNCTIONS(NUVREL_SDL_LOOKUP)
#undef NUVREL_SDL_LOOKUP
    return true;
  }();
  if (!loaded) {
    *why = failure;
    return nullptr;
  }
  return &sdl;
}

// May be null, so callers test it before use.
std::shared_ptr<ui::Window> keyWindow() { return ui::Application::shared().keyWindow(); }

// A two-finger pinch on a touch surface reports the change of the fingers'
// distance in units of the surface's size: spreading them across half of it
// doubles the scale.
constexpr double kPinchGain = 2;

// Null both when nothing has the focus and when what has it takes no text.
ui::TextInput* editingInput() { return dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder()); }

}  // namespace

bool runDesktopWindow(const DesktopWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Without either, SDL may settle on a driver that shows nothing and the
  // window would wait for input forever.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return fail("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
  std::string missing;
  const Sdl* sdl = loadSdl(&missing);
  if (!sdl) return fail(missing);
  if (sdl->SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("no display: ") + sdl->SDL_GetError());
  const auto& device = platform::DeviceProfile::current();
  const double scale = options.scale;
  // At scale 2 a 375x667 device gives 750x1334 pixels.
  int pixelWidth = static_cast<int>(std::lround(device.width * scale));
  int pixelHeight = static_cast<int>(std::lround(device.height * scale));
  SDL_Window* window = sdl->SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        pixelWidth, pixelHeight, SDL_WINDOW_SHOWN);
  if (!window) {
    // The message is copied before the clean-up, whose calls may change SDL's error text.
    std::string why = std::string("no window: ") + sdl->SDL_GetError();
    sdl->SDL_Quit();
    return fail(why);
  }
  SDL_Renderer* renderer = sdl->SDL_CreateRenderer(window, -1, 0);
  // The second try asks for software drawing, for machines where no other renderer can be made.
  if (!renderer) renderer = sdl->SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // The canvas's pixels are copied in without conversion, so the format and size here have to
  // match what renderScreen draws at this scale.
  SDL_Texture* texture = renderer ? sdl->SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, pixelWidth, pixelHeight)
                                  : nullptr;
  if (!texture) {
    std::string why = std::string("no renderer: ") + sdl->SDL_GetError();
    if (renderer) sdl->SDL_DestroyRenderer(renderer);
    sdl->SDL_DestroyWindow(window);
    sdl->SDL_Quit();
    return fail(why);
  }
  sdl->SDL_StartTextInput();

  auto& loop = platform::MainLoop::main();
  auto& app = ui::Application::shared();
  std::unique_ptr<ui::TouchSequence> finger;
  // A pinch on the touch surface while its fingers stay down.
  std::unique_ptr<ui::PinchSequence> pinch;
  double pinchScale = 1;
  bool dirty = true;
  bool running = true;
  const double started = loop.now();

  // The inverse of the window's scaling: pixel 375 at scale 2 is point 187.5.
  auto toPoints = [&](int x, int y) { return ui::Point{x / scale, y / scale}; };
  auto paint = [&] {
    if (auto w = keyWindow()) w->layoutIfNeeded();
    auto canvas = platform::render::renderScreen(scale);
    // With no canvas the window keeps its last picture.
    if (!canvas) return;
    sdl->SDL_UpdateTexture(texture, nullptr, canvas->pixels(), canvas->stride());
    sdl->SDL_RenderClear(renderer);
    sdl->SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    sdl->SDL_RenderPresent(renderer);
  };

  while (running) {
    bool animating = ui::AnimationSupport::runningCount() > 0;
    double next = loop.nextDeadlineIn();
    int waitMs = animating ? 16 : 100;
    // `next` is in seconds, and a negative one leaves the wait as it is. A deadline in 0.25 s is
    // cut to 100 ms (16 while animating); one in 0.0004 s would round to 0 and is raised to 1 ms.
    if (next >= 0) waitMs = std::min(waitMs, std::max(1, static_cast<int>(next * 1000)));
    SDL_Event event;
    // Only the first event is waited for. The rest of the queue is polled below, so a burst of
    // mouse moves costs one paint.
    bool got = sdl->SDL_WaitEventTimeout(&event, waitMs) != 0;
    while (got) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          // A press during a touch or a pinch is ignored, so one sequence runs at a time.
          if (event.button.button == SDL_BUTTON_LEFT && !finger && !pinch) {
            if (auto w = keyWindow()) {
              finger = std::make_unique<ui::TouchSequence>(w->shared(), toPoints(event.button.x, event.button.y),
                                                           std::max(1, static_cast<int>(event.button.clicks)));
            }
          }
          break;
        case SDL_MOUSEMOTION:
          if (finger && finger->isActive()) finger->moveTo(toPoints(event.motion.x, event.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT && finger) {
            if (finger->isActive()) {
              finger->moveTo(toPoints(event.button.x, event.button.y));
              // Asked again because the sequence may no longer be active after the move.
              if (finger->isActive()) finger->end();
            }
            // Cleared even when the sequence was already over, or the next press would be refused.
            finger.reset();
          }
          break;
        case SDL_MOUSEWHEEL: {
          int x = 0, y = 0;
          // The pointer's position is asked for separately, to pinch or scroll at the place it is
          // over.
          sdl->SDL_GetMouseState(&x, &y);
          wheelAt(toPoints(x, y), event.wheel.y, (sdl->SDL_GetModState() & KMOD_CTRL) != 0);
          break;
        }
        case SDL_MULTIGESTURE:
          if (event.mgesture.numFingers == 2 && event.mgesture.dDist != 0) {
            if (!pinch) {
              // The first finger also moved the pointer: that is not a drag.
              if (finger && finger->isActive()) finger->cancel();
              finger.reset();
              int x = 0, y = 0;
              sdl->SDL_GetMouseState(&x, &y);
              if (auto w = keyWindow()) pinch = std::make_unique<ui::PinchSequence>(w->shared(), toPoints(x, y));
              pinchScale = 1;
            }
            if (pinch) {
              // `dDist` is a change, while scaleTo gets the scale since the pinch began: from 1, a
              // spread of 0.5 gives 1 + 0.5 * 2 = 2. The floor of 0.1 keeps the scale above zero
              // however far the fingers close.
              pinchScale = std::max(0.1, pinchScale + event.mgesture.dDist * kPinchGain);
              pinch->scaleTo(pinchScale);
            }
          }
          break;
        case SDL_FINGERUP:
          // One lifted finger ends the pinch; the next two-finger move starts another from scale
          // 1.
          pinch.reset();
          break;
        case SDL_TEXTEDITING:
          if (auto* input = editingInput()) {
            if (event.edit.text[0] != '\0') {
              ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
              input->setMarkedText(event.edit.text);
            } else if (input->markedTextRange()) {
              // Empty text ends the composition. Clearing it before unmarking leaves no
              // half-composed letters to be kept.
              input->setMarkedText("");
              input->unmarkText();
            }
          }
          break;
        case SDL_TEXTINPUT:
          if (auto* input = editingInput()) input->insertText(event.text.text);
          break;
        case SDL_KEYDOWN:
          switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
              if (auto* input = editingInput()) input->deleteBackward();
              break;
            case SDLK_F5:
              platform::kits::Kits::motion().shake();
              break;
            case SDLK_F6:
              if (app.applicationState() == ui::ApplicationState::Background) {
                app.becomeActive();
              } else {
                app.enterBackground();
              }
              break;
            default:
              break;
          }
          break;
        case SDL_WINDOWEVENT:
          break;
        default:
          break;
      }
      // Set for every event, handled or not, as any of them may have changed the screen or
      // uncovered the window.
      dirty = true;
      got = sdl->SDL_PollEvent(&event) != 0;
    }
    // Runs after the events, so work they queued that is already due shows in this turn's paint.
    if (loop.runPending() > 0) dirty = true;
    // Checked once a turn, so the run may last a little longer than asked. The paint below still
    // takes place.
    if (options.runSeconds > 0 && loop.now() - started >= options.runSeconds) running = false;
    if (dirty || ui::AnimationSupport::runningCount() > 0) {
      paint();
      dirty = false;
    }
  }
  // Touches still down are let go before the final picture is taken.
  pinch.reset();
  finger.reset();
  // Drawn by the renderer, not read back from the SDL window.
  if (!options.finalShot.empty()) platform::render::writeScreenPng(options.finalShot, scale);
  sdl->SDL_StopTextInput();
  // The texture goes first: destroying a renderer frees its textures, and the handle would then be
  // stale.
  sdl->SDL_DestroyTexture(texture);
  sdl->SDL_DestroyRenderer(renderer);
  sdl->SDL_DestroyWindow(window);
  sdl->SDL_Quit();
  return true;
}

}  // namespace nuvrel::app
