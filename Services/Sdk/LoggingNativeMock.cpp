// The logging native dialogs.
#include "Services/Sdk/LoggingNativeMock.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Vexa {

namespace {
// Stands in for native dialogs by writing each call to the log. Operations with a title and
// message go through LogCall, which writes two lines: ShowAlert with "Error" and "No network"
// gives "ShowAlert", then "Error : No network". The preloader calls write their name alone.
void LogCall(const char* operation, std::string_view title, std::string_view message) {
  Engine::Log::Info(operation);
  Engine::Log::Info(std::string(title) + " : " + std::string(message));
}
} // namespace

void LoggingNativeMock::Share(std::string_view title, std::string_view message) { LogCall("Share", title, message); }

// The separate name in the log tells this overload from the plain Share; the image itself is
// ignored.
void LoggingNativeMock::Share(std::string_view title, std::string_view message, std::shared_ptr<Engine::Texture>) {
  LogCall("Share image", title, message);
}

void LoggingNativeMock::ShowPreloader() { Engine::Log::Info("ShowPreloader"); }

void LoggingNativeMock::HidePreloader() { Engine::Log::Info("HidePreloader"); }

void LoggingNativeMock::SendMail(std::string_view title, std::string_view message, std::string_view) {
  LogCall("SendMail", title, message);
}

void LoggingNativeMock::ShowConfirm(std::string_view title, std::string_view message, Callback callback,
                                    std::string_view, std::string_view) {
  LogCall("ShowConfirm", title, message);
  // Runs inside the call, so the caller's confirmed branch executes before ShowConfirm returns;
  // the negative answer never occurs here.
  if (callback) callback(true);
}

void LoggingNativeMock::ShowAlert(std::string_view title, std::string_view message, Callback callback,
                                  std::string_view) {
  LogCall("ShowAlert", title, message);
  if (callback) callback(true);
}

} // namespace Vexa
