// One entry of the cheat panel and its parts: the kind of row, the text
// inputs of a button with fields, the state of a dropdown. Entries are shared
// between the panel and the code that registered them; handlers receive the
// entry itself and may change it (relabel it, read its inputs).
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace _VexaModules {

enum class CheatCodeType : int { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };

enum class ShowCheatCodeState : int { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

struct CheatCodeParam;
using CheatCodeAction = std::function<void(CheatCodeParam& param)>;

// One text input. `value` holds whatever the caller put there until the
// panel first draws it; from then on the edited text (a std::string).
struct InputParam {
  std::string label;
  std::any value = std::string();

  // `value` as the field shows it: strings as they are, numbers in their
  // plain text form, anything else "".
  std::string Text() const;
};

struct DropdownParam {
  int value = 0; // index of the selected option
  std::vector<std::string> options;
  bool isShowOption = false;
  Engine::Vec2 scrollViewVector;
  Engine::Rect dropdownRect; // where the dropdown button was last drawn (GUI coordinates)

  // options[value], or "" when value is outside the list.
  std::string selected() const;
};

struct CheatCodeParam {
  CheatCodeType type = CheatCodeType::Button;
  CheatCodeAction action;
  std::string buttonText;
  std::vector<std::shared_ptr<InputParam>> inputParams; // empty for other kinds
  std::shared_ptr<DropdownParam> dropdownParam; // null for other kinds
  std::vector<std::any> extraParameters;
  // The lifetime of the object that registered the entry, when it gave one:
  // once that object is destroyed a click does nothing.
  std::shared_ptr<Engine::Lifetime> owner;

  bool OwnerGone() const { return owner && !owner->alive; }
};

} // namespace _VexaModules
