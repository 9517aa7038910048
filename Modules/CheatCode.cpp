// The panel's entry list: registration by label, lookup, removal, and the
// guarded call of an entry's callback.
#include "Modules/CheatCode.h"

#include "Engine/Text/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace _VexaModules {

// Stores the panel's entries as shared records, so the handle returned by a registration, the list
// and a lookup all refer to the same one. Each public registration function gets a bare record
// from AddCheatCode, already in the list, and then fills in its callback and parameters. Input
// fields and dropdowns turn their current value into text for use by callbacks, and Invoke is the
// step that runs a callback.
std::string InputParam::Text() const {
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  // A null pointer becomes empty text, since a std::string must not be built from null.
  if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (const auto* l = std::any_cast<std::int64_t>(&value)) return std::to_string(*l);
  if (const auto* f = std::any_cast<float>(&value)) return Engine::NumberText::FormatFloat(*f);
  if (const auto* d = std::any_cast<double>(&value)) return Engine::NumberText::FormatDouble(*d);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  // any_cast matches the exact stored type, so an empty value or an unsigned int ends here.
  return "";
}

std::string DropdownParam::selected() const {
  // With 3 options, values 0 to 2 give a label; -1 and 3 give empty text.
  if (value < 0 || static_cast<std::size_t>(value) >= options.size()) return "";
  return options[static_cast<std::size_t>(value)];
}

// Members not listed here take their in-class defaults; a new member that copies should carry over
// must be added to this list.
CheatCode::CheatCode(const CheatCode& other)
    : ComponentOf<CheatCode>(other), onCheatCodeOpen(other.onCheatCodeOpen), onCheatCodeClose(other.onCheatCodeClose),
      onCheatCodeStateChange(other.onCheatCodeStateChange) {}

CheatCode::Entry CheatCode::AddCheatCode(CheatCodeType type, std::string_view buttonText,
                                         const Engine::Object* owner) {
  // Must come before the push, or it would erase the new entry too.
  RemoveCheatCodeButtonByName(buttonText);
  auto entry = std::make_shared<CheatCodeParam>();
  entry->type = type;
  entry->buttonText = std::string(buttonText);
  if (owner) entry->owner = owner->LifetimeToken();
  m_CheatCodeParamList.push_back(entry);
  return entry;
}

CheatCode::Entry CheatCode::AddCheatCodeButton(std::string_view buttonText, CheatCodeAction onClick,
                                               const Engine::Object* owner) {
  Entry entry = AddCheatCode(CheatCodeType::Button, buttonText, owner);
  entry->action = std::move(onClick);
  return entry;
}

CheatCode::Entry CheatCode::AddCheatCodeButtonWithInput(std::string_view buttonText, CheatCodeAction onClick,
                                                        std::vector<std::shared_ptr<InputParam>> inputParams,
                                                        const Engine::Object* owner) {
  Entry entry = AddCheatCode(CheatCodeType::ButtonWithInputText, buttonText, owner);
  entry->action = std::move(onClick);
  // Drops null fields from this function's own vector; the remaining InputParam objects are still
  // the caller's.
  std::erase(inputParams, nullptr);
  entry->inputParams = std::move(inputParams);
  return entry;
}

CheatCode::Entry CheatCode::AddCheatCodeButtonWithDropdown(std::string_view buttonText, CheatCodeAction onClick,
                                                           std::vector<std::string> options, int defaultValue,
                                                           const Engine::Object* owner) {
  Entry entry = AddCheatCode(CheatCodeType::ButtonWithDropdown, buttonText, owner);
  entry->action = std::move(onClick);
  entry->dropdownParam = std::make_shared<DropdownParam>();
  entry->dropdownParam->value = defaultValue;
  entry->dropdownParam->options = std::move(options);
  return entry;
}

// The returned handle keeps its record alive even after the entry leaves the list.
CheatCode::Entry CheatCode::GetCheatCodeParam(std::string_view buttonText) const {
  for (const Entry& entry : m_CheatCodeParamList)
    if (entry->buttonText == buttonText) return entry;
  return nullptr;
}

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
  std::erase_if(m_CheatCodeParamList, [&](const Entry& e) { return e->buttonText == buttonText; });
}

void CheatCode::Invoke(const Entry& entry) {
  // The null test comes first because the other two dereference the entry.
  if (!entry || !entry->action || entry->OwnerGone()) return;
  const Entry keep = entry;              // the handler may remove its own entry
  // Calling entry->action directly would let a handler that assigns a new callback destroy the
  // function object still running.
  const CheatCodeAction action = entry->action; // or replace its callback
  // Uses `keep` because `entry` may refer to a list element that the handler has erased or
  // shifted.
  action(*keep);
}

} // namespace _VexaModules
