#include "app/script.h"

#include <cmath>
#include <sstream>

namespace nuvrel::app {

namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool readNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool isValidShotName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

std::optional<std::vector<ScriptStep>> parseScript(const std::string& source, std::string* error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(source);
  std::string raw;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptStep>> {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t");
    std::string word = line.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space));
    ScriptStep step;
    step.line = lineNumber;
    using K = ScriptStep::Kind;
    if (word == "tap" || word == "index" || word == "type" || word == "expect") {
      if (rest.empty()) return fail(word + " needs a text");
      step.kind = word == "tap" ? K::Tap : word == "index" ? K::Index : word == "type" ? K::Type : K::Expect;
      step.text = rest;
    } else if (word == "tapat") {
      std::istringstream xy(rest);
      std::string xs, ys, more;
      xy >> xs >> ys >> more;
      if (!readNumber(xs, step.x) || !readNumber(ys, step.y) || !more.empty()) return fail("tapat needs X Y");
      step.kind = K::TapAt;
    } else if (word == "compose") {
      size_t gap = rest.find_first_of(" \t");
      if (rest.empty() || gap == std::string::npos) return fail("compose needs PINYIN TEXT");
      step.kind = K::Compose;
      step.extra = rest.substr(0, gap);
      step.text = trim(rest.substr(gap));
    } else if (word == "pull") {
      if (rest != "down" && rest != "up") return fail("pull needs down or up");
      step.kind = K::Pull;
      step.down = rest == "down";
    } else if (word == "scroll") {
      if (!readNumber(rest, step.distance) || std::abs(step.distance) > 100000) {
        return fail("scroll needs a distance in points");
      }
      step.kind = K::Scroll;
    } else if (word == "pinch") {
      if (!readNumber(rest, step.scale) || step.scale < 0.1 || step.scale > 10) {
        return fail("pinch needs a scale (0.1 to 10)");
      }
      step.kind = K::Pinch;
    } else if (word == "wait") {
      if (!readNumber(rest, step.seconds) || step.seconds < 0 || step.seconds > 3600) {
        return fail("wait needs seconds (0 to 3600)");
      }
      step.kind = K::Wait;
    } else if (word == "shot") {
      if (!isValidShotName(rest)) return fail("shot needs a name of letters, digits, - and _");
      step.kind = K::Shot;
      step.text = rest;
    } else if (word == "open") {
      if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) return fail("open needs a screen name");
      step.kind = K::Open;
      step.text = rest;
    } else if (word == "tapview" || word == "longpress" || word == "scrollto") {
      if (rest.empty()) return fail(word + (word == "tapview" ? " needs a name" : " needs a text"));
      if (word == "tapview" && rest.find_first_of(" \t") != std::string::npos) return fail("tapview needs one name");
      step.kind = word == "tapview" ? K::TapView : word == "longpress" ? K::LongPress : K::ScrollTo;
      step.text = rest;
    } else if (word == "space") {
      double n = 0;
      if (!readNumber(rest, n) || n != std::floor(n) || n < 1 || n > 100) return fail("space needs a count (1 to 100)");
      step.kind = K::Space;
      step.count = static_cast<int>(n);
    } else if (word == "clear") {
      if (!rest.empty()) return fail("clear takes nothing");
      step.kind = K::Clear;
    } else if (word == "back" || word == "shake" || word == "background" || word == "foreground") {
      if (!rest.empty()) return fail(word + " takes nothing");
      step.kind = word == "back" ? K::Back : word == "shake" ? K::Shake : word == "background" ? K::Background
                                                                                                : K::Foreground;
    } else {
      return fail("unknown step \"" + word + "\"");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace nuvrel::app
