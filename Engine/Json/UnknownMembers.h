// Members that a JSON text holds but the record it is read into does not
// describe. Reads pass over them; while an UnknownMembers lives on the
// reading thread, each one is noted by its path ("tests[0].Colour") so that
// the owner of the text can say so (configuration assets warn about them).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {

class UnknownMembers {
public:
  UnknownMembers();
  ~UnknownMembers();
  UnknownMembers(const UnknownMembers&) = delete;
  UnknownMembers& operator=(const UnknownMembers&) = delete;

  // Paths of the members passed over, in reading order, without a leading ".".
  const std::vector<std::string>& Paths() const { return m_paths; }

  // The innermost one of this thread, or null when none lives.
  static UnknownMembers* Current();
  // Called by the reader: `name` inside the value now being read.
  void Note(std::string_view name);

  // The reader's position while one lives: a ".name" or "[3]" segment for as
  // long as the scope lasts (nothing when none lives).
  class Segment {
  public:
    explicit Segment(std::string_view segment);
    ~Segment();
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

  private:
    UnknownMembers* m_owner;
  };

private:
  UnknownMembers* m_outer;
  std::vector<std::string> m_position;
  std::vector<std::string> m_paths;
};

} // namespace Engine::Json
