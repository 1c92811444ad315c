/*
 * Builds immutable image descriptors and reads just enough of PNG and JPEG headers to learn a
 * picture's pixel size. A lookup by name tries the in-memory registry first, then a list of
 * candidate files, each of which passes through the header reader and the size limits before a
 * descriptor exists. The methods that change an image copy the descriptor and append an operation
 * with the size before it, so an earlier state can be rebuilt. The registry and the list of missed
 * names are shared by the whole process, whereas descriptors keep their own state apart from the
 * drawing commands, which copies share.
 */
#include "platform/ui/images/image.h"

#include "platform/store/config.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace ui {

namespace {

struct Registry {
  std::string folder = "assets";
  std::map<std::string, std::pair<Size, double>> named;
};

// Names asked for that found nothing, until the look check takes them.
struct MissedNames {
  // Bounds memory when many different names fail. Once 500 are waiting, new ones are dropped until
  // takeMissedNames empties the list.
  static constexpr size_t kLimit = 500;
  std::mutex lock;
  std::vector<std::string> names;
  // Holds the same names as the vector: the set answers whether a name is new, the vector keeps
  // the order.
  std::set<std::string> seen;

  void note(const std::string& name) {
    std::lock_guard guard(lock);
    // The limit is tested before the insert, so a name dropped for lack of room is not marked as
    // seen and can still be noted after the next take.
    if (names.size() < kLimit && seen.insert(name).second) names.push_back(name);
  }
};

MissedNames& missedNames() {
  static MissedNames m;
  return m;
}

Registry& registry() {
  static Registry r;
  return r;
}

// A dot counts only in the last path component and with something after it: "icons.v2/star" and
// "star." have no extension, "star.jpg" has one.
bool hasExtension(const std::string& name) {
  auto slash = name.rfind('/');
  auto dot = name.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < name.size();
}

// "name@2x.png" gives 2; 1 without a scale suffix.
double scaleOfFileName(const std::string& path) {
  if (path.find("@3x.") != std::string::npos) return 3;
  if (path.find("@2x.") != std::string::npos) return 2;
  return 1;
}

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
// Big-endian, as PNG stores its sizes: 00 00 01 00 gives 256. The casts to unsigned come before
// the shifts because a first byte of 0x80 or more would not fit a signed int when shifted by 24.
unsigned be32(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

}  // namespace

// The table is indexed by the enum's value, so its order must match BlendMode exactly; a new mode
// needs its name at the same position. There is no range check here, so integers from outside have
// to go through blendModeFromInteger first.
const char* blendModeName(BlendMode m) {
  static const char* kNames[] = {
      "normal",     "multiply",   "screen",     "overlay",          "darken",        "lighten",
      "colorDodge", "colorBurn",  "softLight",  "hardLight",        "difference",    "exclusion",
      "hue",        "saturation", "color",      "luminosity",       "clear",         "copy",
      "sourceIn",   "sourceOut",  "sourceAtop", "destinationOver",  "destinationIn", "destinationOut",
      "destinationAtop", "xor",        "plusDarker", "plusLighter",
  };
  return kNames[static_cast<int>(m)];
}

std::optional<BlendMode> blendModeFromInteger(int value) {
  // PlusLighter has to stay the last enumerator, since it marks the upper bound.
  if (value < 0 || value > static_cast<int>(BlendMode::PlusLighter)) return std::nullopt;
  return static_cast<BlendMode>(value);
}

namespace {

// Reads a picture header through `read(offset, buffer, count)`, which gives
// false when fewer than `count` bytes are there: a PNG's IHDR, or a JPEG's
// segments up to the first start-of-frame.
template <class Read>
bool pixelSizeFromHeader(Read&& read, int& width, int& height) {
  unsigned char head[24] = {};
  // 24 bytes cover the signature, the IHDR tag at 12 and the two sizes at 16 and 20. A shorter
  // input fails this read and falls through to the JPEG test, which reads the start again.
  if (read(0, head, 24) && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G' &&
      head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R') {
    const unsigned w = be32(head + 16), h = be32(head + 20);
    // The sizes are unsigned in the file but returned as int, so zero and anything above the
    // largest int are refused before the casts.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (!read(0, head, 2) || head[0] != 0xFF || head[1] != 0xD8) return false;
  // The first segment follows the two-byte start marker.
  uint64_t at = 2;
  unsigned char seg[9];
  // The count stops a long chain of tiny segments from keeping the loop busy; after 1000 segments
  // without a frame header the size is unknown.
  for (int guard = 0; guard < 1000; ++guard) {
    if (!read(at, seg, 4) || seg[0] != 0xFF) return false;
    const unsigned marker = seg[1], len = be16(seg + 2);
    // The length counts its own two bytes, so less than 2 is malformed.
    if (len < 2) return false;
    // C4, C8 and CC lie inside the start-of-frame range but do not start a frame, so they are
    // skipped like other segments.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Past the marker and length come one byte of precision, then the height, then the width.
      // Height comes first, hence the offsets 1 and 3.
      if (!read(at + 4, seg, 5)) return false;
      height = static_cast<int>(be16(seg + 1));
      width = static_cast<int>(be16(seg + 3));
      return width > 0 && height > 0;
    }
    // Two marker bytes plus the length: a segment at 2 with length 16 puts the next one at 20.
    at += 2 + len;
  }
  return false;
}

}  // namespace

bool readImagePixelSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  auto read = [&in](uint64_t offset, unsigned char* out, size_t count) {
    // A short read leaves the stream in a failed state, in which the seek would do nothing.
    // Clearing it lets the JPEG test run after the 24-byte PNG read has failed on a small file.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
  };
  return pixelSizeFromHeader(read, width, height);
}

bool imagePixelSizeOfData(std::string_view bytes, int& width, int& height) {
  auto read = [bytes](uint64_t offset, unsigned char* out, size_t count) {
    // The offset is compared first so that the unsigned subtraction can not wrap. A segment length
    // may point well past the end of the data.
    if (offset > bytes.size() || bytes.size() - offset < count) return false;
    std::memcpy(out, bytes.data() + offset, count);
    return true;
  };
  return pixelSizeFromHeader(read, width, height);
}

bool isPicturePixelSizeAllowed(int width, int height) {
  const platform::Config& config = platform::Config::current();
  if (width <= 0 || height <= 0 || width > config.maxPictureSide || height > config.maxPictureSide) return false;
  // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
  return static_cast<int64_t>(width) * height <= config.maxPicturePixels;
}

void Image::setResourceFolder(std::string folder) { registry().folder = std::move(folder); }
std::string Image::resourceFolder() { return registry().folder; }

void Image::registerNamed(const std::string& name, Size size, double scale) { registry().named[name] = {size, scale}; }
void Image::clearRegistered() { registry().named.clear(); }

std::vector<std::string> Image::takeMissedNames() {
  auto& m = missedNames();
  std::lock_guard guard(m.lock);
  // Both containers are emptied under the same lock, so a name that fails again after this call is
  // reported again.
  m.seen.clear();
  return std::exchange(m.names, {});
}

// Registered names are looked up before the path checks and give a descriptor without a path.
// Every failure except an empty name is noted for takeMissedNames.
ImagePtr Image::named(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& r = registry();
  if (auto it = r.named.find(name); it != r.named.end()) {
    auto img = std::make_shared<Image>();
    img->name_ = name;
    img->size_ = it->second.first;
    img->scale_ = it->second.second;
    return img;
  }
  // Resource names never leave the resource folder.
  if (name.find("..") != std::string::npos || name.front() == '/') {
    missedNames().note(name);
    return nullptr;
  }
  std::vector<std::string> candidates;
  std::string base = r.folder.empty() ? name : r.folder + "/" + name;
  // "name.png" also finds the scaled files of "name", as a bare name does.
  const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  // Other extensions, such as "photo.jpg", name exactly one file and get no scale variants.
  if (hasExtension(name) && !png) {
    candidates.push_back(base);
  } else {
    if (png) base.resize(base.size() - 4);
    double screen = platform::DeviceProfile::current().scale;
    // Tried in order, first readable file wins. For "star" a 3x screen tries @3x, @2x, plain; a
    // lower scale tries @2x, @3x, plain.
    if (screen >= 3) candidates.push_back(base + "@3x.png");
    candidates.push_back(base + "@2x.png");
    if (screen < 3) candidates.push_back(base + "@3x.png");
    candidates.push_back(base + ".png");
  }
  for (auto& path : candidates) {
    if (auto img = withContentsOfFile(path)) {
      // The loaded descriptor is const, so the name is set on a copy.
      auto named = std::make_shared<Image>(*img);
      named->name_ = name;
      return named;
    }
  }
  missedNames().note(name);
  return nullptr;
}

ImagePtr Image::withContentsOfFile(const std::string& path) {
  int w = 0, h = 0;
  if (!readImagePixelSize(path, w, h) || !isPicturePixelSizeAllowed(w, h)) return nullptr;
  auto img = std::make_shared<Image>();
  img->path_ = path;
  img->scale_ = scaleOfFileName(path);
  // Pixels to points: a 128 x 64 file ending in "@2x.png" is 64 x 32 points.
  img->size_ = {w / img->scale_, h / img->scale_};
  return img;
}

// Changes only the points, then derives the scale from the width so that size times scale still
// gives the file's pixel width. A 200 pixel wide file shown at 50 points gets scale 4. A size that
// is not positive leaves the file's natural size.
ImagePtr Image::withContentsOfFile(const std::string& path, Size size) {
  auto file = withContentsOfFile(path);
  if (!file || size.width <= 0 || size.height <= 0) return file;
  auto img = std::make_shared<Image>(*file);
  img->scale_ = file->size().width * file->scale() / size.width;
  img->size_ = size;
  return img;
}

ImagePtr Image::drawn(Size size, double scale, std::vector<DrawCommand> commands) {
  auto img = std::make_shared<Image>();
  img->size_ = size;
  img->scale_ = scale <= 0 ? platform::DeviceProfile::current().scale : scale;
  // Held as shared const data, so the copies made by later operations do not duplicate the command
  // list.
  img->commands_ = std::make_shared<const std::vector<DrawCommand>>(std::move(commands));
  return img;
}

ImagePtr Image::sized(Size size, double scale, std::string name) {
  auto img = std::make_shared<Image>();
  img->size_ = size;
  img->scale_ = scale;
  img->name_ = std::move(name);
  return img;
}

const std::vector<DrawCommand>& Image::commands() const {
  // Returned by reference, so the empty list has to outlive the call.
  static const std::vector<DrawCommand> kNone;
  return commands_ ? *commands_ : kNone;
}

namespace {
std::string shortNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

ImageOperation operation(ImageOperation::Kind kind, Size before) {
  ImageOperation op;
  op.kind = kind;
  op.sizeBefore = before;
  return op;
}
}  // namespace

ImagePtr Image::tinted(Color color, BlendMode mode) const {
  auto img = std::make_shared<Image>(*this);
  auto op = operation(ImageOperation::Kind::Tint, size_);
  op.color = color;
  op.blend = mode;
  img->operations_.push_back(op);
  return img;
}

ImagePtr Image::blended(BlendMode mode, Color color) const {
  auto img = std::make_shared<Image>(*this);
  auto op = operation(ImageOperation::Kind::Blend, size_);
  op.color = color;
  op.blend = mode;
  img->operations_.push_back(op);
  return img;
}

ImagePtr Image::resizable(EdgeInsets insets) const {
  auto img = std::make_shared<Image>(*this);
  // Kept twice: the field gives the current insets, the operation lets withOperationsUpTo find
  // them again.
  img->capInsets_ = insets;
  auto op = operation(ImageOperation::Kind::Resizable, size_);
  op.capInsets = insets;
  img->operations_.push_back(op);
  return img;
}

ImagePtr Image::withRenderingMode(ImageRenderingMode mode) const {
  auto img = std::make_shared<Image>(*this);
  img->renderingMode_ = mode;
  auto op = operation(ImageOperation::Kind::RenderingMode, size_);
  op.renderingMode = mode;
  img->operations_.push_back(op);
  return img;
}

ImagePtr Image::cropped(Rect rect) const {
  // Clipping to the image comes first: on a 100 x 80 image, a rect at x 90 that is 20 wide keeps
  // 10.
  Rect kept = rect.intersection({0, 0, size_.width, size_.height});
  if (kept.isEmpty() || kept.width() <= 0 || kept.height() <= 0) return nullptr;
  auto img = std::make_shared<Image>(*this);
  // Recorded while size_ still holds the uncropped size; the copy's size changes only afterwards.
  auto op = operation(ImageOperation::Kind::Crop, size_);
  op.rect = kept;
  img->operations_.push_back(op);
  img->size_ = kept.size;
  return img;
}

ImagePtr Image::blurred(double radius, Color tint, double saturation) const {
  auto img = std::make_shared<Image>(*this);
  auto op = operation(ImageOperation::Kind::Blur, size_);
  op.radius = std::max(0.0, radius);
  op.color = tint;
  op.saturation = std::max(0.0, saturation);
  img->operations_.push_back(op);
  return img;
}

// Undoes the tail of the list. With a crop from 100 x 80 to 50 x 40 followed by a tint, a count of
// 1 gives 50 x 40 and a count of 0 gives 100 x 80. A count at or past the end gives a plain copy.
ImagePtr Image::withOperationsUpTo(size_t count) const {
  auto img = std::make_shared<Image>(*this);
  if (count >= operations_.size()) return img;
  img->size_ = operations_[count].sizeBefore;
  img->operations_.resize(count);
  // Insets and rendering mode may come from dropped operations, so they are reset and replayed
  // from the ones kept, the last of each kind winning.
  img->capInsets_ = {};
  img->renderingMode_ = ImageRenderingMode::Automatic;
  for (auto& op : img->operations_) {
    if (op.kind == ImageOperation::Kind::Resizable) img->capInsets_ = op.capInsets;
    if (op.kind == ImageOperation::Kind::RenderingMode) img->renderingMode_ = op.renderingMode;
  }
  return img;
}

std::string Image::description() const {
  std::string out = !name_.empty() ? name_ : !path_.empty() ? path_ : commands_ ? "drawn" : "image";
  out += " " + toString(size_);
  for (auto& op : operations_) {
    switch (op.kind) {
      case ImageOperation::Kind::Tint: out += " tint " + op.color.hex(); break;
      case ImageOperation::Kind::Blend: out += std::string(" blend ") + blendModeName(op.blend) + " " + op.color.hex(); break;
      case ImageOperation::Kind::Resizable: out += " resizable"; break;
      case ImageOperation::Kind::RenderingMode: out += " mode"; break;
      case ImageOperation::Kind::Crop: out += " crop " + toString(op.rect); break;
      case ImageOperation::Kind::Blur:
        out += " blur " + shortNumber(op.radius) + " " + op.color.hex() + " saturation " + shortNumber(op.saturation);
        break;
    }
  }
  return out;
}

}  // namespace ui
