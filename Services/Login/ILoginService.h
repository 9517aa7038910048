// A player login: name, identifier, country. Operations in slot order.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vexa {

// The hub's Login() (null until its start-up); the build's module is a
// stand-in with no server that succeeds at once for a fixed user. Callbacks
// run on the main thread; Login, IsHaveServerName and SubmitName need one
// (an empty one is an assertion line).
class ILoginService {
public:
  // Called once with whether the request succeeded.
  using Callback = std::function<void(bool)>;
  virtual ~ILoginService() = default;

  // Slot 0: logs in as `inputName` (or keeps the server's old nickname when
  // `isOldNick`); `callback` gets whether it worked.
  virtual void Login(std::string_view inputName, Callback callback, bool isOldNick) = 0;
  // Slot 1: `callback` gets whether the server already knows a name for this player.
  virtual void IsHaveServerName(Callback callback) = 0;
  // Slot 2: the logged-in player's identifier; empty when logged out.
  virtual std::string GetUserId() = 0;
  // Slot 3: whether a player is logged in.
  virtual bool IsLoggedIn() = 0;
  // Slot 4: the logged-in player's display name.
  virtual std::string GetUserName() = 0;
  // Slot 5: changes the display name; `callback` gets whether it worked.
  virtual void SubmitName(std::string_view name, Callback callback) = 0;
  // Slot 6: records the player's country (a two-letter code).
  virtual void SubmitCountry(std::string_view countryCode) = 0;
  // Slot 7: whether a country was submitted.
  virtual bool IsSubmitCountry() = 0;
  // Slot 8: the player's country code; empty when unknown.
  virtual std::string GetCountry() = 0;
  // Slot 9: logs the player out.
  virtual void LogOut() = 0;
};

} // namespace Vexa
