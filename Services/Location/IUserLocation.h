// The player's location from an IP-geolocation lookup and the region of the
// country. Operations in slot order.
#pragma once
#include <functional>
#include <string>

namespace Vexa {

class IUserLocation {
public:
  virtual ~IUserLocation() = default;
  virtual void RequestInfo(std::function<void(bool)> callback) = 0; // 0
  virtual std::string GetAddressInfo() = 0;                          // 1
  virtual std::string GetCountryName() = 0;                          // 2
  virtual std::string GetCountryCode() = 0;                          // 3
  virtual std::string GetRegion() = 0;                               // 4
  virtual bool IsRegionGDPR() = 0;                                   // 5
  virtual bool IsHasInfo() = 0;                                      // 6
};

} // namespace Vexa
