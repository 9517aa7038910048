// The field description of a record: each field declared once with its name
// and either a data member or a getter and setter. JSON writing and reading,
// and tools that list and edit fields as text, all work from it.
#pragma once
#include "Engine/Json/FieldText.h"
#include "Engine/Json/RecordList.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// The kind of a field, for tools that treat kinds differently. Integers of
// other widths, containers and records are Other.
enum class FieldType : uint8_t { Bool, Int32, Int64, Float, Double, String, Enum, DateTime, Other };

template <class V> constexpr FieldType FieldTypeOf() {
  if constexpr (std::same_as<V, bool>)
    return FieldType::Bool;
  else if constexpr (std::same_as<V, int32_t>)
    return FieldType::Int32;
  else if constexpr (std::same_as<V, int64_t>)
    return FieldType::Int64;
  else if constexpr (std::same_as<V, float>)
    return FieldType::Float;
  else if constexpr (std::same_as<V, double>)
    return FieldType::Double;
  else if constexpr (std::same_as<V, std::string>)
    return FieldType::String;
  else if constexpr (std::is_enum_v<V>)
    return FieldType::Enum;
  else if constexpr (std::same_as<V, DateTime>)
    return FieldType::DateTime;
  else
    return FieldType::Other;
}

// "bool", "int", "long", "float", "double", "string", "enum", "DateTime",
// "other".
const char* FieldTypeName(FieldType type);

template <DescribedRecord R, class Item = R> class RecordListOf;

template <class T> struct Field {
  std::string name;
  FieldType type;
  std::function<void(const T&, JsonWriter&)> write;
  std::function<void(T&, const JsonNode&)> read; // throws JsonError
  std::function<std::string(const T&)> getText;
  std::function<bool(T&, std::string_view)> setFromText; // false: text does not parse, field unchanged
  // Set for a data member holding a list of described records: a view of
  // the record's list.
  std::function<std::unique_ptr<RecordList>(T&)> recordList;
};

namespace FieldDetail {
template <class V> struct ListElement {
  using type = void;
};
template <DescribedRecord R> struct ListElement<std::vector<R>> {
  using type = R;
};
template <DescribedRecord R> struct ListElement<std::vector<std::shared_ptr<R>>> {
  using type = R;
};

template <class T, class V> std::function<std::unique_ptr<RecordList>(T&)> RecordListOfMember(V T::*member) {
  using R = typename ListElement<V>::type;
  if constexpr (std::is_void_v<R>)
    return {};
  else
    return [member](T& record) -> std::unique_ptr<RecordList> {
      return std::make_unique<RecordListOf<R, typename V::value_type>>(record.*member);
    };
}

// A property holding a list of described records: a view of a copy from the
// getter that hands its new elements to the setter.
template <class T, class V, class Getter, class Setter>
std::function<std::unique_ptr<RecordList>(T&)> RecordListOfProperty(Getter get, Setter set) {
  using R = typename ListElement<V>::type;
  if constexpr (std::is_void_v<R>)
    return {};
  else
    return [get, set](T& record) -> std::unique_ptr<RecordList> {
      return std::make_unique<RecordListOf<R, typename V::value_type>>(
          std::invoke(get, std::as_const(record)), [set, &record](V items) { std::invoke(set, record, std::move(items)); });
    };
}
} // namespace FieldDetail

template <class T> class FieldList {
public:
  // A data member: f.Add("gold", &PlayerSecret::gold).
  template <JsonSerializable V> FieldList& Add(std::string name, V T::*member) {
    return Push({std::move(name), FieldTypeOf<V>(),
                 [member](const T& record, JsonWriter& out) { Json::Write(out, record.*member); },
                 [member](T& record, const JsonNode& node) { Json::Read(node, record.*member); },
                 [member](const T& record) { return ValueToText(record.*member); },
                 [member](T& record, std::string_view text) { return ValueFromText(text, record.*member); },
                 FieldDetail::RecordListOfMember(member)});
  }

  // A property: a getter (V, const V& or anything callable on const T&) and a
  // setter (callable on T& with a V). Reading starts from the current value.
  template <class Getter, class Setter>
  requires std::invocable<Getter, const T&> FieldList& Add(std::string name, Getter get, Setter set) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    static_assert(JsonSerializable<V>, "the getter's type cannot be written as JSON");
    static_assert(std::invocable<Setter, T&, V>, "the setter must accept the getter's type");
    return Push({std::move(name), FieldTypeOf<V>(),
                 [get](const T& record, JsonWriter& out) { Json::Write(out, std::invoke(get, record)); },
                 [get, set](T& record, const JsonNode& node) {
                   V value = std::invoke(get, std::as_const(record));
                   Json::Read(node, value);
                   std::invoke(set, record, std::move(value));
                 },
                 [get](const T& record) { return ValueToText(std::invoke(get, record)); },
                 [get, set](T& record, std::string_view text) {
                   V value = std::invoke(get, std::as_const(record));
                   if (!ValueFromText(text, value)) return false;
                   std::invoke(set, record, std::move(value));
                   return true;
                 },
                 FieldDetail::RecordListOfProperty<T, V>(get, set)});
  }

  // The fields of a described base class, at this point of the list.
  template <DescribedRecord Base>
  requires std::derived_from<T, Base> FieldList& Inherit() {
    for (const Field<Base>& base : FieldsOf<Base>().Fields())
      Push({base.name, base.type,
            [w = base.write](const T& record, JsonWriter& out) { w(static_cast<const Base&>(record), out); },
            [r = base.read](T& record, const JsonNode& node) { r(static_cast<Base&>(record), node); },
            [g = base.getText](const T& record) { return g(static_cast<const Base&>(record)); },
            [s = base.setFromText](T& record, std::string_view text) {
              return s(static_cast<Base&>(record), text);
            },
            base.recordList ? std::function<std::unique_ptr<RecordList>(T&)>(
                                  [l = base.recordList](T& record) { return l(static_cast<Base&>(record)); })
                            : nullptr});
    return *this;
  }

  const std::vector<Field<T>>& Fields() const { return m_fields; }
  const Field<T>* Find(std::string_view name) const {
    for (const auto& field : m_fields)
      if (field.name == name) return &field;
    return nullptr;
  }

private:
  FieldList& Push(Field<T> field) {
    if (Find(field.name)) throw std::logic_error("field \"" + field.name + "\" is described twice");
    m_fields.push_back(std::move(field));
    return *this;
  }

  std::vector<Field<T>> m_fields;
};

// The description of T, built once on first use (thread-safe).
template <DescribedRecord T> const FieldList<T>& FieldsOf() {
  static const FieldList<T> fields = [] {
    FieldList<T> list;
    T::DescribeFields(list);
    return list;
  }();
  return fields;
}

// A field of a record whose type the tool does not know: the object is passed
// as a pointer to the record it came with.
struct FieldInfo {
  std::string name;
  FieldType type;
  std::string_view typeName;
  std::function<std::string(const void*)> getText;
  std::function<bool(void*, std::string_view)> setFromText;
  // Set for a list of described records: a view of the record's list.
  std::function<std::unique_ptr<RecordList>(void*)> recordList;
};

template <DescribedRecord T> const std::vector<FieldInfo>& FieldInfos() {
  static const std::vector<FieldInfo> infos = [] {
    std::vector<FieldInfo> list;
    const auto& fields = FieldsOf<T>().Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field<T>* field = &fields[i];
      list.push_back({field->name, field->type, FieldTypeName(field->type),
                      [field](const void* record) { return field->getText(*static_cast<const T*>(record)); },
                      [field](void* record, std::string_view text) {
                        return field->setFromText(*static_cast<T*>(record), text);
                      },
                      field->recordList ? std::function<std::unique_ptr<RecordList>(void*)>([field](void* record) {
                        return field->recordList(*static_cast<T*>(record));
                      })
                                        : nullptr});
    }
    return list;
  }();
  return infos;
}

// The RecordList of a std::vector<R>, or of a std::vector<std::shared_ptr<R>>
// (records held by reference): a view of a record's list, a copy of a
// property's list that TakeFrom hands to the property's setter, or (from
// MakeEmpty) a list of its own. A null element of a shared list reads as a
// default record.
template <DescribedRecord R, class Item> class RecordListOf final : public RecordList {
  static constexpr bool Shared = std::same_as<Item, std::shared_ptr<R>>;
  static_assert(Shared || std::same_as<Item, R>, "a list of records or of shared records");

public:
  explicit RecordListOf(std::vector<Item>& items) : m_items(&items) {}
  RecordListOf() : m_owned(std::make_unique<std::vector<Item>>()), m_items(m_owned.get()) {}
  RecordListOf(std::vector<Item> copy, std::function<void(std::vector<Item>)> store)
      : m_owned(std::make_unique<std::vector<Item>>(std::move(copy))), m_items(m_owned.get()),
        m_store(std::move(store)) {}

  const std::vector<FieldInfo>& ElementFields() const override { return FieldInfos<R>(); }
  std::size_t Count() const override { return m_items->size(); }
  const void* At(std::size_t index) const override {
    if constexpr (Shared) {
      static const R empty{};
      const auto& item = m_items->at(index);
      return item ? item.get() : &empty;
    } else {
      return &m_items->at(index);
    }
  }
  std::string JsonAt(std::size_t index) const override {
    JsonWriter out;
    Json::Write(out, m_items->at(index));
    return out.Take();
  }
  void* Append() override {
    if constexpr (Shared)
      return m_items->emplace_back(std::make_shared<R>()).get();
    else
      return &m_items->emplace_back();
  }
  std::unique_ptr<RecordList> MakeEmpty() const override { return std::make_unique<RecordListOf>(); }
  void TakeFrom(RecordList& source) override {
    auto* same = dynamic_cast<RecordListOf*>(&source);
    if (!same) throw std::invalid_argument("a list of another element type");
    *m_items = std::move(*same->m_items);
    same->m_items->clear();
    if (m_store) m_store(*m_items);
  }
  std::vector<Item>& Items() { return *m_items; }

private:
  std::unique_ptr<std::vector<Item>> m_owned;
  std::vector<Item>* m_items;
  std::function<void(std::vector<Item>)> m_store;
};

} // namespace Engine
