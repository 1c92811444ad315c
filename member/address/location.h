#pragma once
// The client's one locating class, over the platform's location service
// (platform::kits::Kits::location()), and the coordinate conversions between
// WGS-84, GCJ-02 and BD-09. One instance per process.
#include "platform/kits/location_kit.h"

#include <functional>
#include <memory>
#include <optional>

namespace nuvrel {

class Location {
 public:
  using Coordinate = platform::kits::Coordinate;
  using Success = std::function<void(const platform::kits::LocationFix&)>;
  // The error, or nothing when locating is switched off or not allowed.
  using Failure = std::function<void(const std::optional<platform::kits::LocationError>&)>;

  static Location& sharedInstance();

  // Keeps both callbacks (replacing earlier ones) and starts locating.
  void start(Success success, Failure failure);
  // Starts updating again (setting the service up first when needed).
  void againStart();
  void stop();
  // NO from the first start on; nothing sets it YES.
  bool isAvailable() const { return available_; }

  static Coordinate GCJToBD(Coordinate gcj);
  static Coordinate BDToGCJ(Coordinate bd);
  // Coordinates outside China come back unchanged.
  static Coordinate transformFromWGSToGCJ(Coordinate wgs);
  static bool isLocationOutOfChina(Coordinate coordinate);
  static double transformLatWithX(double x, double y);
  static double transformLonWithX(double x, double y);

  // Forgets the service set-up and the callbacks (tests start as a new process).
  void resetForTesting();

 private:
  Location() = default;
  void setUpManager();
  void didUpdate(const platform::kits::LocationFix& fix);
  void didChangeAuthorization(platform::kits::LocationAuthorization authorization);
  void didFail(const platform::kits::LocationError& error);

  bool hasManager_ = false;
  bool available_ = false;
  Success success_;
  Failure failure_;
  // This object for the service's callbacks, which hold it weakly: a handle
  // that owns nothing, made anew by a reset, which so silences them.
  std::shared_ptr<Location> life_{this, [](Location*) {}};
};

}  // namespace nuvrel
