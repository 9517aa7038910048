// The fixed-user login's answers.
#include "Services/Login/LoginMock.h"

#include "Engine/Core/Log.h"

namespace Vexa {

namespace {
// Answers synchronously with a constant: true for Login and SubmitName, false for
// IsHaveServerName. An empty callback is logged under the operation's name, because calling an
// empty std::function throws.
void Answer(const ILoginService::Callback& callback, bool result, const char* operation) {
  if (!callback) {
    Engine::Log::Assert(false, std::string("LoginMock::") + operation + " needs a callback");
    return;
  }
  callback(result);
}
} // namespace

void LoginMock::Login(std::string_view, Callback callback, bool) { Answer(callback, true, "Login"); }

void LoginMock::IsHaveServerName(Callback callback) { Answer(callback, false, "IsHaveServerName"); }

void LoginMock::SubmitName(std::string_view, Callback callback) { Answer(callback, true, "SubmitName"); }

} // namespace Vexa
