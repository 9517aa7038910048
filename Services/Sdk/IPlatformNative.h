// The platform's native dialogs: share, mail, alert, confirm and a preloader.
// Operations in slot order.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
// Puts the platform's dialogs behind one interface, so game code can open them without knowing the
// platform. Confirm and alert give their answer through a bool callback; sharing, mail and the
// preloader report nothing back. Texture is only declared, because a shared_ptr parameter does not
// need the full type.
class Texture;
}

namespace Vexa {

class IPlatformNative {
public:
  using Callback = std::function<void(bool)>;
  virtual ~IPlatformNative() = default;

  virtual void Share(std::string_view title, std::string_view message) = 0;                                 // 0
  virtual void Share(std::string_view title, std::string_view message, std::shared_ptr<Engine::Texture> image) = 0; // 1
  virtual void ShowPreloader() = 0;                                                                        // 2
  virtual void HidePreloader() = 0;                                                                        // 3
  virtual void SendMail(std::string_view title, std::string_view message, std::string_view address) = 0;   // 4
  // The callback may run before this call returns, as it does in LoggingNativeMock, so callers
  // must have their state ready beforehand.
  virtual void ShowConfirm(std::string_view title, std::string_view message, Callback callback,
                           std::string_view positiveBtnText, std::string_view negativeBtnText) = 0;        // 5
  // Has one button text, yet shares the callback type with ShowConfirm; LoggingNativeMock passes
  // true.
  virtual void ShowAlert(std::string_view title, std::string_view message, Callback callback,
                         std::string_view btnText) = 0;                                                    // 6
};

} // namespace Vexa
