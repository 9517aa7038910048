// Display names of field kinds.
#include "Engine/Json/Fields.h"

namespace Engine {

// Maps each field kind to a string literal. FieldInfos keeps the result as a string_view, which
// stays valid because literals last as long as the program.
const char* FieldTypeName(FieldType type) {
  switch (type) {
  case FieldType::Bool:
    return "bool";
  case FieldType::Int32:
    return "int";
  case FieldType::Int64:
    return "long";
  case FieldType::Float:
    return "float";
  case FieldType::Double:
    return "double";
  case FieldType::String:
    return "string";
  case FieldType::Enum:
    return "enum";
  case FieldType::DateTime:
    return "DateTime";
  case FieldType::Other:
    return "other";
  }
  return "other";
}

} // namespace Engine
