// Type-erased references to a value of any JSON-serializable type, so that the
// JSON and data services can take "any record" through virtual operations:
// JsonValueView writes a value, JsonValueSlot reads text into one. Both only
// borrow the value; they must not outlive it.
#pragma once
#include "Engine/Json/Json.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

namespace JsonValueDetail {
template <class T> struct IsRecord : std::bool_constant<Engine::DescribedRecord<T>> {};
template <class T> struct IsRecord<std::shared_ptr<T>> : std::bool_constant<Engine::DescribedRecord<T>> {};
} // namespace JsonValueDetail

class JsonValueView {
public:
  template <Engine::JsonSerializable T>
  explicit JsonValueView(const T& value)
      : m_value(&value), m_write([](const void* v) { return Engine::Json::ToJson(*static_cast<const T*>(v)); }),
        m_isRecord(JsonValueDetail::IsRecord<T>::value) {}

  // The compact JSON text of the value.
  std::string Write() const { return m_write(m_value); }
  // Whether the value is a described record (or a shared_ptr to one).
  bool IsRecord() const { return m_isRecord; }

private:
  const void* m_value;
  std::string (*m_write)(const void*);
  bool m_isRecord;
};

class JsonValueSlot {
public:
  template <Engine::JsonSerializable T>
  explicit JsonValueSlot(T& value)
      : m_value(&value),
        m_read([](std::string_view text, void* v) { Engine::Json::FromJsonInto(text, *static_cast<T*>(v)); }),
        m_isRecord(JsonValueDetail::IsRecord<T>::value) {}

  // Replaces the value with the one `text` holds (an empty text or "null"
  // gives an empty shared_ptr). Throws Engine::JsonError; the value is then
  // unchanged.
  void Read(std::string_view text) const { m_read(text, m_value); }
  bool IsRecord() const { return m_isRecord; }

private:
  void* m_value;
  void (*m_read)(std::string_view, void*);
  bool m_isRecord;
};

} // namespace Vexa
