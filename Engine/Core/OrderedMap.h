// A map that keeps its entries in insertion order (JSON objects read from text
// keep the document's member order), with hashed lookup by key.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Entries in insertion order with hashed lookup by key. Iterators and
// references are those of a vector: inserting or erasing invalidates them.
// Not for keys changed through an iterator (the index would not follow).
template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
  // The key type.
  using key_type = K;
  // The value type.
  using mapped_type = V;
  // An entry: key and value.
  using value_type = std::pair<K, V>;
  // Walks the entries in insertion order.
  using iterator = typename std::vector<value_type>::iterator;
  // Walks them read-only.
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // The entries in the list's order; a repeated key keeps its first place
  // and takes the later value.
  OrderedMap(std::initializer_list<value_type> items) {
    // A repeated key keeps its first place and takes its last value: {a:1, b:2, a:3} becomes a:3,
    // b:2.
    for (const auto& item : items)
      insert_or_assign(item.first, item.second);
  }

  // The number of entries.
  std::size_t size() const { return m_items.size(); }
  // True when there are none.
  bool empty() const { return m_items.empty(); }
  // The first entry.
  iterator begin() { return m_items.begin(); }
  // Past the last entry.
  iterator end() { return m_items.end(); }
  // The first entry, read-only.
  const_iterator begin() const { return m_items.begin(); }
  // Past the last entry, read-only.
  const_iterator end() const { return m_items.end(); }

  // The entry of `key`, or end().
  iterator find(const K& key) {
    const auto it = m_index.find(key);
    return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  // The entry of `key`, or end(), read-only.
  const_iterator find(const K& key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  // True when `key` has an entry.
  bool contains(const K& key) const { return m_index.count(key) != 0; }

  // The value of `key`; throws std::out_of_range when there is none.
  V& at(const K& key) {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }
  // The value of `key`, read-only; throws std::out_of_range when there is none.
  const V& at(const K& key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }

  // A missing key is appended with a default value.
  V& operator[](const K& key) {
    const auto it = find(key);
    if (it != end()) return it->second;
    return Append(key, V{})->second;
  }

  // An existing key keeps its place and takes the new value.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const auto it = find(key);
    if (it != end()) {
      it->second = std::move(value);
      return {it, false};
    }
    return {Append(key, std::move(value)), true};
  }

  // Removes the key; the other entries keep their order. False when it was
  // not there. Linear in the entries after it.
  bool erase(const K& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    // Read before the index entry goes, since erasing it invalidates the iterator.
    const std::size_t position = it->second;
    m_index.erase(it);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    // Later entries moved down by one, so their positions are rewritten: erasing b from a, b, c, d
    // takes c from 2 to 1 and d from 3 to 2. The cost grows with the number of entries behind the
    // erased one.
    for (std::size_t i = position; i < m_items.size(); ++i)
      m_index[m_items[i].first] = i;
    return true;
  }

  // Removes every entry.
  void clear() {
    m_items.clear();
    m_index.clear();
  }

  // Equal when they hold the same entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.m_items == b.m_items; }

private:
  // The key must be absent, which callers check first; otherwise emplace would keep the old
  // position while a second entry was added. The size before the push is the new entry's position.
  iterator Append(const K& key, V value) {
    m_index.emplace(key, m_items.size());
    m_items.emplace_back(key, std::move(value));
    return end() - 1;
  }

  std::vector<value_type> m_items;
  std::unordered_map<K, std::size_t, Hash> m_index;
};

} // namespace Engine
