/*
 * Passes the platform's location fixes to one pair of callbacks and converts coordinates between
 * three systems. Starting stores the callbacks, sets the service up on first use and asks for
 * updates; the first fix that is accurate enough, or an error, stops the updates and is then
 * reported. The conversions work in degrees, use no shared state and need no start.
 */
#include "member/address/location.h"

#include "core/model/weak_self.h"
#include "platform/kits/kits.h"

#include <cmath>
#include <numbers>

namespace nuvrel {

using platform::kits::Kits;
using platform::kits::LocationAuthorization;
using platform::kits::LocationError;
using platform::kits::LocationFix;

namespace {
constexpr double kPi = std::numbers::pi;
// Krasovsky 1940, as the GCJ-02 offsets use it.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kBdFactor = kPi * 3000.0 / 180.0;
// A fix is good enough once it is closer than this.
constexpr double kWantedAccuracy = 120.0;
}  // namespace

Location& Location::sharedInstance() {
  // Created on first use and never deleted, so the reference stays valid until the process ends.
  static Location* instance = new Location();
  return *instance;
}

// The callbacks are tied to the life_ handle of this moment. After a reset replaces the handle,
// hasManager_ is false again, so the next start registers new ones.
void Location::setUpManager() {
  auto& kit = Kits::location();
  platform::kits::LocationCallbacks callbacks;
  callbacks.didUpdateLocation = guarded(life_, [](Location& self, const LocationFix& fix) { self.didUpdate(fix); });
  callbacks.didChangeAuthorization = guarded(
      life_, [](Location& self, LocationAuthorization authorization) { self.didChangeAuthorization(authorization); });
  callbacks.didFail = guarded(life_, [](Location& self, const LocationError& error) { self.didFail(error); });
  kit.setCallbacks(std::move(callbacks));
  kit.setDesiredAccuracy(platform::kits::kLocationAccuracyBest);
  hasManager_ = true;
}

void Location::start(Success success, Failure failure) {
  // Stored before the service is touched, so that an answer arriving during the calls below
  // already reaches the new callbacks.
  success_ = std::move(success);
  failure_ = std::move(failure);
  if (!hasManager_) {
    available_ = false;
    setUpManager();
  }
  auto& kit = Kits::location();
  if (!kit.servicesEnabled()) {
    // The callbacks are kept after this failure, so a later againStart can still deliver a fix to
    // them.
    if (failure_) failure_(std::nullopt);
    return;
  }
  // Updates are requested without waiting for the member's answer; didChangeAuthorization requests
  // them again once permission is given.
  if (kit.canRequestWhenInUseAuthorization()) kit.requestWhenInUseAuthorization();
  kit.startUpdating();
}

// Reports to the callbacks of the last start. If there are none, a good fix still ends the updates
// but goes nowhere.
void Location::againStart() {
  if (!hasManager_) setUpManager();
  Kits::location().startUpdating();
}

void Location::stop() {
  if (hasManager_) Kits::location().stopUpdating();
}

void Location::didUpdate(const LocationFix& fix) {
  // An accuracy of 65 passes, while 120, 0 and -1 do not. A refused fix leaves the updates
  // running, so a better one can follow.
  if (!(fix.horizontalAccuracy > 0 && fix.horizontalAccuracy < kWantedAccuracy)) return;
  // Stops before the callback runs; the other way round, a callback that starts locating again
  // would have its updates stopped at once.
  Kits::location().stopUpdating();
  if (success_) success_(fix);
}

void Location::didChangeAuthorization(LocationAuthorization authorization) {
  switch (authorization) {
    case LocationAuthorization::AuthorizedAlways:
    case LocationAuthorization::AuthorizedWhenInUse:
      Kits::location().startUpdating();
      break;
    case LocationAuthorization::Restricted:
    case LocationAuthorization::Denied:
      if (failure_) failure_(std::nullopt);
      break;
    // The member has not answered yet, so neither callback runs.
    case LocationAuthorization::NotDetermined:
      break;
  }
}

void Location::didFail(const LocationError& error) {
  Kits::location().stopUpdating();
  if (failure_) failure_(error);
}

void Location::resetForTesting() {
  life_ = std::shared_ptr<Location>(this, [](Location*) {});
  hasManager_ = false;
  available_ = false;
  success_ = nullptr;
  failure_ = nullptr;
}

bool Location::isLocationOutOfChina(Coordinate c) {
  // A plain rectangle in degrees, not the border, so places in neighbouring countries can count as
  // inside. Its edges count as inside too.
  return c.longitude < 72.004 || c.longitude > 137.8347 || c.latitude < 0.8293 || c.latitude > 55.8271;
}

// Takes degrees east of 105 and north of 35 and gives a northward shift in metres, which
// transformFromWGSToGCJ turns into degrees. At x = 0 and y = 0 every term but the constant
// vanishes, leaving -100.
double Location::transformLatWithX(double x, double y) {
  double ret = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
  ret += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  ret += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  ret += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return ret;
}

// The eastward counterpart, also in metres; at x = 0 and y = 0 it gives 300.
double Location::transformLonWithX(double x, double y) {
  double ret = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
  ret += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  ret += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  ret += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return ret;
}

Location::Coordinate Location::transformFromWGSToGCJ(Coordinate wgs) {
  if (isLocationOutOfChina(wgs)) return wgs;
  double dLat = transformLatWithX(wgs.longitude - 105.0, wgs.latitude - 35.0);
  double dLon = transformLonWithX(wgs.longitude - 105.0, wgs.latitude - 35.0);
  double radLat = wgs.latitude / 180.0 * kPi;
  double magic = std::sin(radLat);
  magic = 1 - kEccentricitySquared * magic * magic;
  double sqrtMagic = std::sqrt(magic);
  // Divides the metres by the ellipsoid's north-south radius at this latitude and turns radians
  // into degrees. At longitude 105, latitude 35, the shift of -100 metres becomes about -0.0009
  // degrees.
  dLat = (dLat * 180.0) / ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
  // Circles of latitude shrink with the cosine, so the same metres make more degrees further
  // north: 300 metres at latitude 35 give about 0.0033. The rectangle check above keeps the poles
  // out, so the cosine is never zero here.
  dLon = (dLon * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {wgs.latitude + dLat, wgs.longitude + dLon};
}

Location::Coordinate Location::GCJToBD(Coordinate gcj) {
  double x = gcj.longitude, y = gcj.latitude;
  // Treats the pair as a point in the plane, with longitude as x and latitude as y, and changes
  // its distance and angle slightly before the fixed shift is added.
  double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kBdFactor);
  double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kBdFactor);
  // Coordinate takes the latitude first, hence the sine before the cosine.
  return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

// Undoes GCJToBD in reverse order, the fixed shift first. The small corrections are computed from
// the shifted BD-09 point, not from the unknown GCJ-02 one, so a round trip comes back very close
// but not exact.
Location::Coordinate Location::BDToGCJ(Coordinate bd) {
  double x = bd.longitude - 0.0065, y = bd.latitude - 0.006;
  double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBdFactor);
  double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kBdFactor);
  return {z * std::sin(theta), z * std::cos(theta)};
}

}  // namespace nuvrel
