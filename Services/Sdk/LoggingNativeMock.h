// The native dialogs of a build without them: each operation logs its name
// and "title : message"; confirm and alert report true at once. The Android,
// editor and iOS substitutes are this same behaviour under their own names.
#pragma once
#include "Services/Sdk/IPlatformNative.h"

namespace Vexa {

class LoggingNativeMock : public IPlatformNative {
public:
  void Share(std::string_view title, std::string_view message) override;
  void Share(std::string_view title, std::string_view message, std::shared_ptr<Engine::Texture> image) override;
  void ShowPreloader() override;
  void HidePreloader() override;
  // The address is not logged.
  void SendMail(std::string_view title, std::string_view message, std::string_view address) override;
  void ShowConfirm(std::string_view title, std::string_view message, Callback callback,
                   std::string_view positiveBtnText, std::string_view negativeBtnText) override;
  void ShowAlert(std::string_view title, std::string_view message, Callback callback,
                 std::string_view btnText) override;

protected:
  LoggingNativeMock() = default;
};

class AndroidNativeMock final : public LoggingNativeMock {};
class EditorNativeMock final : public LoggingNativeMock {};
class IOSNativeMock final : public LoggingNativeMock {};

} // namespace Vexa
