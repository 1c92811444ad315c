#include "app/desktop_window.h"

#include "platform/base/main_loop.h"
#include "platform/kits/kits.h"
#include "platform/render/renderer.h"
#include "platform/store/device_profile.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/gesture.h"
#include "platform/ui/responder.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace nuvrel::app {

namespace {

std::shared_ptr<ui::Window> keyWindow() { return ui::Application::shared().keyWindow(); }

// Scrolls the innermost scroll view under the pointer by `dy` points.
void scrollAt(ui::Point p, double dy) {
  auto w = keyWindow();
  if (!w) return;
  auto hit = w->hitTest(p, nullptr);
  for (ui::View* v = hit.get(); v; v = v->superview()) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(v);
    if (!scroll || !scroll->isScrollEnabled()) continue;
    ui::Point min = scroll->minimumContentOffset();
    ui::Point max = scroll->maximumContentOffset();
    ui::Point offset = scroll->contentOffset();
    double y = std::clamp(offset.y + dy, min.y, std::max(min.y, max.y));
    if (y == offset.y) continue;
    scroll->setContentOffset(ui::Point(offset.x, y));
    return;
  }
}

ui::TextInput* editingInput() { return dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder()); }

}  // namespace

bool runDesktopWindow(const DesktopWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("no display: ") + SDL_GetError());
  const auto& device = platform::DeviceProfile::current();
  const double scale = options.scale;
  int pixelWidth = static_cast<int>(std::lround(device.width * scale));
  int pixelHeight = static_cast<int>(std::lround(device.height * scale));
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        pixelWidth, pixelHeight, SDL_WINDOW_SHOWN);
  if (!window) {
    std::string why = std::string("no window: ") + SDL_GetError();
    SDL_Quit();
    return fail(why);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, pixelWidth, pixelHeight)
                                  : nullptr;
  if (!texture) {
    std::string why = std::string("no renderer: ") + SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return fail(why);
  }
  SDL_StartTextInput();

  auto& loop = platform::MainLoop::main();
  auto& app = ui::Application::shared();
  std::unique_ptr<ui::TouchSequence> finger;
  bool dirty = true;
  bool running = true;
  const double started = loop.now();

  auto toPoints = [&](int x, int y) { return ui::Point(x / scale, y / scale); };
  auto paint = [&] {
    if (auto w = keyWindow()) w->layoutIfNeeded();
    auto canvas = platform::render::renderScreen(scale);
    if (!canvas) return;
    SDL_UpdateTexture(texture, nullptr, canvas->pixels(), canvas->stride());
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };

  while (running) {
    bool animating = ui::AnimationSupport::runningCount() > 0;
    double next = loop.nextDeadlineIn();
    int waitMs = animating ? 16 : 100;
    if (next >= 0) waitMs = std::min(waitMs, std::max(1, static_cast<int>(next * 1000)));
    SDL_Event event;
    bool got = SDL_WaitEventTimeout(&event, waitMs) != 0;
    while (got) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT && !finger) {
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
              if (finger->isActive()) finger->end();
            }
            finger.reset();
          }
          break;
        case SDL_MOUSEWHEEL: {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          scrollAt(toPoints(x, y), -event.wheel.y * 40.0);
          break;
        }
        case SDL_TEXTEDITING:
          if (auto* input = editingInput()) {
            if (event.edit.text[0] != '\0') {
              ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
              input->setMarkedText(event.edit.text);
            } else if (input->markedTextRange()) {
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
      dirty = true;
      got = SDL_PollEvent(&event) != 0;
    }
    if (loop.runPending() > 0) dirty = true;
    if (options.runSeconds > 0 && loop.now() - started >= options.runSeconds) running = false;
    if (dirty || ui::AnimationSupport::runningCount() > 0) {
      paint();
      dirty = false;
    }
  }
  finger.reset();
  if (!options.finalShot.empty()) platform::render::writeScreenPng(options.finalShot, scale);
  SDL_StopTextInput();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return true;
}

}  // namespace nuvrel::app
