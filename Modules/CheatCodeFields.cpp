// A record's bool and number fields as panel entries, and hiding and showing
// them by class name.
#include "Modules/CheatCode.h"

#include "Engine/Core/Log.h"

namespace _VexaModules {

namespace {
// Turns the bool and number fields of a record into panel entries and hides or shows them as a
// group. Each field entry's text starts with the class name and "/", and ToggleClassParam relies
// on that prefix to move the entries between the panel's list and dictionaryCheatCodeFromObject.
// The toggle button's own text lacks the prefix, so it stays visible.
std::string ToggleLabel(std::string_view className, bool shown) {
  return "Toggle " + std::string(className) + " Params: " + (shown ? "True" : "False");
}

std::string BoolLabel(std::string_view className, const std::string& field, const std::string& value) {
  return std::string(className) + "/" + field + ": " + value;
}

bool IsNumber(Engine::FieldType type) {
  using Engine::FieldType;
  return type == FieldType::Int32 || type == FieldType::Int64 || type == FieldType::Float ||
         type == FieldType::Double;
}
} // namespace

// The handlers keep references into `fields` and the bare `classObj` pointer, and no owner is
// passed: both must outlive the entries.
void CheatCode::AddCheatCodeFromFields(std::string_view className, const std::vector<Engine::FieldInfo>& fields,
                                       void* classObj) {
  // Copied because the handlers outlive the view passed in.
  const std::string name(className);
  AddCheatCodeButton("Toggle " + name + " Params", [this, name](CheatCodeParam& param) {
    param.buttonText = ToggleLabel(name, ToggleClassParam(name));
  });
  // Without an object only the toggle button is added.
  if (!classObj) return;
  for (const Engine::FieldInfo& field : fields) {
    if (field.type == Engine::FieldType::Bool) {
      AddCheatCodeButton(BoolLabel(name, field.name, field.getText(classObj)),
                         [name, &field, classObj](CheatCodeParam& param) {
                           const bool now = field.getText(classObj) == "True";
                           field.setFromText(classObj, now ? "False" : "True");
                           // Read back from the object, so the label shows what was really stored,
                           // and it keeps the prefix that hiding depends on.
                           param.buttonText = BoolLabel(name, field.name, field.getText(classObj));
                         });
    } else if (IsNumber(field.type)) {
      auto input = std::make_shared<InputParam>();
      input->value = field.getText(classObj);
      AddCheatCodeButtonWithInput(
          name + "/" + field.name,
          [&field, classObj](CheatCodeParam& param) {
            const std::string text = param.inputParams.empty() ? "" : param.inputParams[0]->Text();
            if (!field.setFromText(classObj, text))
              Engine::Log::Error("Cheat panel: \"" + text + "\" is not a " + std::string(field.typeName) + " for " + field.name);
          },
          {input});
    }
  }
}

bool CheatCode::ToggleClassParam(std::string_view className) {
  auto found = dictionaryCheatCodeFromObject.find(className);
  if (found == dictionaryCheatCodeFromObject.end())
    found = dictionaryCheatCodeFromObject.emplace(std::string(className), std::vector<Entry>()).first;
  std::vector<Entry>& hidden = found->second;
  // A non-empty list means the class is hidden now. Its entries return at the end of the panel's
  // list, not at their old places, and the result true means shown.
  if (!hidden.empty()) {
    m_CheatCodeParamList.insert(m_CheatCodeParamList.end(), hidden.begin(), hidden.end());
    hidden.clear();
    return true;
  }
  // The slash keeps similar names apart: "Game/" does not match "GameData/level".
  const std::string prefix = std::string(className) + "/";
  std::erase_if(m_CheatCodeParamList, [&](const Entry& e) {
    if (!e->buttonText.starts_with(prefix)) return false;
    hidden.push_back(e);
    return true;
  });
  return false;
}

} // namespace _VexaModules
