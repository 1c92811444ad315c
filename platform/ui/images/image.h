#pragma once
// Image descriptors: what an image is (a named resource at the screen's
// scale, a file, or a drawing) and the operations applied to it (tint, blend,
// stretch caps). No pixels: the renderer decodes the file or replays the
// drawing when it paints.
#include "platform/ui/views/color.h"
#include "platform/ui/views/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct DrawCommand;
class Image;
using ImagePtr = std::shared_ptr<const Image>;

// Numbered as the platform's 2D drawing numbers them (callers pass integers).
enum class BlendMode {
  Normal = 0, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn, SoftLight, HardLight,
  Difference = 10, Exclusion, Hue, Saturation, Color, Luminosity, Clear, Copy, SourceIn, SourceOut,
  SourceAtop = 20, DestinationOver, DestinationIn, DestinationOut, DestinationAtop, Xor, PlusDarker, PlusLighter,
};
const char* blendModeName(BlendMode mode);
// The mode of a platform integer; nothing for a number that names none.
std::optional<BlendMode> blendModeFromInteger(int value);

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

struct ImageOperation {
  enum class Kind { Tint, Blend, Resizable, RenderingMode, Crop, Blur };
  Kind kind = Kind::Tint;
  Color color;
  BlendMode blend = BlendMode::Normal;
  EdgeInsets capInsets;
  ImageRenderingMode renderingMode = ImageRenderingMode::Automatic;
  // Crop: the part kept, in points of the image before the crop.
  Rect rect;
  // Blur: radius in points, tint laid over the result (clear: none) and
  // saturation factor (1 keeps the colours, 0 is grey).
  double radius = 0;
  double saturation = 1;
  // The image's size before this operation.
  Size sizeBefore;
};

class Image {
 public:
  // A named resource from the resource folder: "name@3x.png" on a 3x screen,
  // then "name@2x.png", then "name.png" (a name with an extension is used as
  // is). Images registered in memory win over files. Nothing when missing.
  static ImagePtr named(const std::string& name);
  // A PNG or JPEG file by path; nothing when it can not be read or its
  // header names more pixels than isPicturePixelSizeAllowed takes.
  static ImagePtr withContentsOfFile(const std::string& path);
  // The same, drawn as a picture of `size` points whatever its pixels (a
  // smaller copy standing in for a larger picture).
  static ImagePtr withContentsOfFile(const std::string& path, Size size);
  // An image of `size` points made by replaying `commands` (a drawing context).
  static ImagePtr drawn(Size size, double scale, std::vector<DrawCommand> commands);
  // A plain image of a size, for images from data the toolkit does not decode.
  static ImagePtr sized(Size size, double scale = 1, std::string name = {});

  // Folder of the named resources (the app's "assets" by default).
  static void setResourceFolder(std::string folder);
  static std::string resourceFolder();
  // In-memory named images (tests, generated resources); cleared by clearRegistered.
  static void registerNamed(const std::string& name, Size size, double scale = 2);
  static void clearRegistered();
  // The names named() found no picture for, each once, in the order first
  // asked since the last call (the look check reports them).
  static std::vector<std::string> takeMissedNames();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // empty unless from a file
  // Natural size in points (pixels divided by the file's scale).
  Size size() const { return size_; }
  double scale() const { return scale_; }
  const std::vector<ImageOperation>& operations() const { return operations_; }
  // The commands of a drawn image (empty otherwise).
  const std::vector<DrawCommand>& commands() const;
  ImageRenderingMode renderingMode() const { return renderingMode_; }
  EdgeInsets capInsets() const { return capInsets_; }

  // New descriptors with one more recorded operation.
  ImagePtr tinted(Color color, BlendMode mode = BlendMode::DestinationIn) const;
  ImagePtr blended(BlendMode mode, Color color) const;
  ImagePtr resizable(EdgeInsets capInsets) const;
  ImagePtr withRenderingMode(ImageRenderingMode mode) const;
  // The part `rect` (points, clipped to the image); nothing when no part is left.
  ImagePtr cropped(Rect rect) const;
  // A blurred copy: `radius` points, then `tint` laid over it, with the
  // colours' saturation scaled by `saturation`.
  ImagePtr blurred(double radius, Color tint, double saturation) const;
  // The same image with only its first `count` operations (at the size it had then).
  ImagePtr withOperationsUpTo(size_t count) const;

  // "name", the file name or "drawn", with size and operations; for dumps.
  std::string description() const;

 private:
  std::string name_;
  std::string path_;
  Size size_;
  double scale_ = 1;
  std::vector<ImageOperation> operations_;
  std::shared_ptr<const std::vector<DrawCommand>> commands_;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
  EdgeInsets capInsets_;
};

// Pixel size of a PNG or JPEG file from its header; false when not readable.
bool readImagePixelSize(const std::string& path, int& width, int& height);
// The same for PNG or JPEG bytes in memory.
bool imagePixelSizeOfData(std::string_view bytes, int& width, int& height);
// Whether a picture of this many pixels may be decoded: at most the
// configured side and area (Config::maxPictureSide, maxPicturePixels).
// Larger ones are treated as undecodable, before any decoding.
bool isPicturePixelSizeAllowed(int width, int height);

}  // namespace ui
