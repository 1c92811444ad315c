#pragma once
// The location service as the client's one locating class uses it: service
// switch, authorisation, start and stop, and callbacks for a fix, an
// authorisation change and an error.
#include <functional>
#include <string>

namespace platform::kits {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
};

struct LocationFix {
  Coordinate coordinate;
  // Metres; negative means the fix is invalid.
  double horizontalAccuracy = -1;
  // Wall-clock seconds since 1970.
  double timestamp = 0;
};

enum class LocationAuthorization { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

struct LocationError {
  int code = 0;
  std::string message;
};

inline constexpr double kLocationAccuracyBest = -1;

struct LocationCallbacks {
  std::function<void(const LocationFix&)> didUpdateLocation;
  std::function<void(LocationAuthorization)> didChangeAuthorization;
  std::function<void(const LocationError&)> didFail;
};

class LocationKit {
 public:
  virtual ~LocationKit() = default;

  virtual bool servicesEnabled() const = 0;
  virtual LocationAuthorization authorization() const = 0;
  // Whether the service takes a when-in-use authorisation request.
  virtual bool canRequestWhenInUseAuthorization() const = 0;
  virtual void requestWhenInUseAuthorization() = 0;
  virtual void setDesiredAccuracy(double metres) = 0;
  // Replaces the callbacks; they are called on later turns only.
  virtual void setCallbacks(LocationCallbacks callbacks) = 0;
  virtual void startUpdating() = 0;
  virtual void stopUpdating() = 0;
};

}  // namespace platform::kits
