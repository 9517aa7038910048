// The login without a server: every operation succeeds at once for the fixed
// user "Cheater". Login, IsHaveServerName and SubmitName need a callback; an
// empty one is an assertion line.
#pragma once
#include "Services/Login/ILoginService.h"

namespace Vexa {

class LoginMock final : public ILoginService {
public:
  static constexpr std::string_view USER = "Cheater";

  void Login(std::string_view inputName, Callback callback, bool isOldNick) override;
  // Reports false: no name is stored on a server.
  void IsHaveServerName(Callback callback) override;
  std::string GetUserId() override { return std::string(USER); }
  bool IsLoggedIn() override { return true; }
  std::string GetUserName() override { return std::string(USER); }
  void SubmitName(std::string_view name, Callback callback) override;
  void SubmitCountry(std::string_view) override {}
  bool IsSubmitCountry() override { return true; }
  std::string GetCountry() override { return {}; }
  void LogOut() override {}
};

} // namespace Vexa
