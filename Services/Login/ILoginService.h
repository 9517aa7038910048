// A player login: name, identifier, country. Operations in slot order.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vexa {

// Lets callers log a player in and submit a name or country without knowing which login stands
// behind it. Operations with a callback report their outcome through it, while the others answer
// directly.
class ILoginService {
public:
  using Callback = std::function<void(bool)>;
  virtual ~ILoginService() = default;

  // The callback may run before this call returns, as it does in LoginMock, so a caller must have
  // its own state ready first.
  virtual void Login(std::string_view inputName, Callback callback, bool isOldNick) = 0; // 0
  virtual void IsHaveServerName(Callback callback) = 0;                                 // 1
  virtual std::string GetUserId() = 0;                                                  // 2
  virtual bool IsLoggedIn() = 0;                                                        // 3
  virtual std::string GetUserName() = 0;                                                // 4
  virtual void SubmitName(std::string_view name, Callback callback) = 0;                // 5
  virtual void SubmitCountry(std::string_view countryCode) = 0;                         // 6
  virtual bool IsSubmitCountry() = 0;                                                   // 7
  virtual std::string GetCountry() = 0;                                                 // 8
  virtual void LogOut() = 0;                                                            // 9
};

} // namespace Vexa
