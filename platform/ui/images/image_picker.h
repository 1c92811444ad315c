#pragma once
// Stand-ins for the platform's image picker and for the square image
// cropper the screens present over it.
//
// The picker offers the images of its source (the photo library, the saved
// photos or the camera). What each source holds and whether it is there at
// all is set by whoever stands for the device: the test, or the desktop app
// from a folder of pictures. By default the photo library and saved photos
// are there and empty, and there is no camera. A tap on a picture (or a
// "拍照" tap on the camera) hands it to the delegate; "取消" tells the
// delegate the pick was cancelled. The picker never dismisses itself: the
// delegate does, as on the platform.
//
// The cropper shows an image behind a crop frame, covering it at first
// (scale 1); the image can be dragged and pinched (zoomed) up to the limit
// ratio but always covers the frame. "确定" hands the delegate the part of
// the image under the frame (a crop descriptor); "返回" cancels.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class ImagePickerCameraDevice { Rear = 0, Front = 1 };

inline const std::string kMediaTypeImage = "public.image";
inline const std::string kMediaTypeMovie = "public.movie";

class ImagePickerController;

// What a pick hands over.
struct PickedMediaInfo {
  std::string mediaType;
  ImagePtr originalImage;
  ImagePtr editedImage;  // only when the picker allows editing
};

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  // The platform's "did finish picking media with info".
  virtual void imagePickerController(ImagePickerController& picker, const PickedMediaInfo& info) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController& picker) {}
};

class ImagePickerController : public ViewController {
 public:
  static inline const std::string kCancelTitle = "取消";
  static inline const std::string kShutterTitle = "拍照";

  // ---- the device (class level)
  static bool isSourceTypeAvailable(ImagePickerSourceType type);
  static std::vector<std::string> availableMediaTypesForSourceType(ImagePickerSourceType type);
  static bool isCameraDeviceAvailable(ImagePickerCameraDevice device);
  // What a source holds; an unavailable source offers nothing.
  static void setSource(ImagePickerSourceType type, bool available, std::vector<ImagePtr> images = {},
                        std::vector<std::string> mediaTypes = {kMediaTypeImage});
  static void setCameraDeviceAvailable(ImagePickerCameraDevice device, bool available);
  static std::vector<ImagePtr> sourceImages(ImagePickerSourceType type);
  // Back to the default device.
  static void resetDevice();

  ImagePickerController();

  ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
  ImagePickerCameraDevice cameraDevice = ImagePickerCameraDevice::Rear;
  std::vector<std::string> mediaTypes{kMediaTypeImage};
  bool allowsEditing = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate;

  // What a tap does: hand over the source's `index`th image, or cancel.
  bool pickImageAtIndex(int index);
  void cancel();
  // The picture buttons, in source order.
  const std::vector<std::shared_ptr<Button>>& pictureButtons() const { return pictures_; }

  void viewDidLoad() override;

 private:
  void finishWith(ImagePtr image);
  std::vector<std::shared_ptr<Button>> pictures_;
};

class ImageCropperViewController;

class ImageCropperDelegate {
 public:
  virtual ~ImageCropperDelegate() = default;
  // The platform kit's "did finished" with the cropped picture.
  virtual void imageCropper(ImageCropperViewController& cropper, ImagePtr editedImage) {}
  virtual void imageCropperDidCancel(ImageCropperViewController& cropper) {}
};

class ImageCropperViewController : public ViewController {
 public:
  // `cropFrame` is in the cropper's view; `limitScaleRatio` caps the zoom.
  ImageCropperViewController(ImagePtr image, Rect cropFrame, double limitScaleRatio);

  std::string cancelTitle = "返回";
  std::string confirmTitle = "确定";
  std::weak_ptr<ImageCropperDelegate> delegate;

  ImagePtr originalImage() const { return image_; }
  Rect cropFrame() const { return cropFrame_; }
  double limitScaleRatio() const { return limit_; }
  // Zoom relative to the covering size, kept within 1..limitScaleRatio and
  // about the crop frame's centre.
  double zoomScale() const { return zoom_; }
  void setZoomScale(double scale);
  // Moves the image by (dx, dy) points, as a drag does; it keeps covering the frame.
  void moveImageBy(double dx, double dy);
  // Where the image lies in the view, and the part of it under the frame (image points).
  Rect imageFrame() const { return imageFrame_; }
  Rect cropRectInImage() const;
  // What the two buttons do.
  void confirm();
  void cancel();

  void viewDidLoad() override;

 private:
  double coverScale() const;
  void place(Rect frame);
  ImagePtr image_;
  Rect cropFrame_;
  double limit_;
  double zoom_ = 1;
  Rect imageFrame_;
  Point panStart_;
  double pinchStart_ = 1;
  std::shared_ptr<ImageView> imageView_;
  std::vector<std::shared_ptr<View>> shades_;
};

}  // namespace ui
