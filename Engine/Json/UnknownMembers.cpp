// The thread's innermost unknown-member log and the reader's position in it.
#include "Engine/Json/UnknownMembers.h"

namespace Engine::Json {

namespace {
// Logs on one thread form a stack through m_outer, and segments push and pop the path that Note
// joins, so both must end in reverse order of creation.
thread_local UnknownMembers* t_current = nullptr;
}

UnknownMembers::UnknownMembers() : m_outer(t_current) { t_current = this; }

UnknownMembers::~UnknownMembers() { t_current = m_outer; }

UnknownMembers* UnknownMembers::Current() { return t_current; }

void UnknownMembers::Note(std::string_view name) {
  std::string path;
  for (const std::string& segment : m_position)
    path += segment;
  path += '.';
  path += name;
  // ".tests[0].Colour" loses its dot; "[0].Colour", from a root array, stays whole.
  m_paths.push_back(path.substr(path.front() == '.' ? 1 : 0));
}

UnknownMembers::Segment::Segment(std::string_view segment) : m_owner(t_current) {
  if (m_owner) m_owner->m_position.emplace_back(segment);
}

UnknownMembers::Segment::~Segment() {
  if (m_owner) m_owner->m_position.pop_back();
}

} // namespace Engine::Json
