// Sharing to social networks (images, screenshots, links). No module
// implements it in this build. Operations in slot order.
#pragma once
#include <string_view>

namespace Vexa {

// Offers image, screenshot and link sharing, each in a general form and in one form for Facebook
// and one for Twitter. Nothing is returned and no callback is taken, so a caller cannot learn
// whether a share went through.
class ISocialService {
public:
  virtual ~ISocialService() = default;

  // The image is named by its path, and both views are only guaranteed to last for the call, so
  // later work needs its own copies.
  virtual void ShareImage(std::string_view message, std::string_view path) = 0;                      // 0
  virtual void ShareImageFacebook(std::string_view message, std::string_view path) = 0;              // 1
  virtual void ShareImageTwitter(std::string_view message, std::string_view path) = 0;               // 2
  // Takes no path, unlike the image operations: the picture is left to the implementation.
  virtual void ShareScreenShot(std::string_view message) = 0;                                        // 3
  virtual void ShareScreenShotFacebook(std::string_view message) = 0;                                // 4
  virtual void ShareScreenShotTwitter(std::string_view message) = 0;                                 // 5
  virtual void ShareSocial(std::string_view title, std::string_view content, std::string_view url) = 0;         // 6
  virtual void ShareSocialFacebook(std::string_view title, std::string_view content, std::string_view url) = 0; // 7
  virtual void ShareSocialTwitter(std::string_view title, std::string_view content, std::string_view url) = 0;  // 8
};

} // namespace Vexa
