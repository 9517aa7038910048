// The one error of the JSON facility: text that is not JSON, or JSON that does
// not fit the type it is read into. The message names where it went wrong.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class JsonError : public std::runtime_error {
public:
  // `path` is a member path such as ".items[2].gold"; empty for the root.
  explicit JsonError(const std::string& detail, const std::string& path = {})
      : std::runtime_error(path.empty() ? "JSON: " + detail : "JSON at $" + path + ": " + detail),
        m_detail(detail), m_path(path) {}

  const std::string& Detail() const { return m_detail; }
  const std::string& Path() const { return m_path; }
  // The same error one level further out: `segment` is ".name" or "[3]".
  JsonError Within(std::string_view segment) const {
    return JsonError(m_detail, std::string(segment) + m_path);
  }

private:
  std::string m_detail;
  std::string m_path;
};

} // namespace Engine
