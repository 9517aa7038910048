// The network-free ads module's answers.
#include "Services/Ads/AdsMock.h"

#include "Engine/Platform/Screen.h"

#include "Engine/Platform/Application.h"
#include "Services/Ads/AdsStateData.h"

namespace Vexa {

void AdsMock::Load(AdsEnum, AdsCallback loadCallback) {
  AdsStateData::SafeInvoke(std::move(loadCallback), m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, AdsCallback showCallback) {
  // The test-loaded flag is not consulted, so a show succeeds even when Load answers FAIL and
  // IsLoaded is false.
  AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::DONE_NO_SKIP);
}

// At 320 dpi this gives 320 / 160 * 50 = 100 pixels.
float AdsMock::GetBannerHeight() { return Engine::Screen::dpi() / 160.0f * 50.0f; }

} // namespace Vexa
