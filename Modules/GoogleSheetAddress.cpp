// Sheet addresses: the document and sheet ids in a sheet's address, the
// query decoding and the CSV export address.
#include "Engine/Platform/Settings.h"
#include "Modules/GoogleSheetToCSV.h"

#include <algorithm>

namespace _VexaModules {
namespace {

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Outside text in a message, cut to 80 characters.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLimit = 80;
  return "\"" + std::string(text.substr(0, kLimit)) + (text.size() > kLimit ? "...\"" : "\"");
}

void CheckId(std::string_view what, std::string_view id) {
  if (!std::all_of(id.begin(), id.end(), IsIdChar))
    throw std::invalid_argument(std::string(what) + " " + Quoted(id) +
                                " must be made of letters, digits, \"-\" and \"_\"");
}

// The parts at every "&" and ";", empty ones dropped.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The address without its query and fragment.
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

} // namespace

std::string GoogleSheetToCSV::GetBetweenString(std::string_view original, std::string_view start,
                                               std::string_view end) {
  const std::size_t first = original.find(start);
  const std::size_t last = original.rfind(end);
  if (first == std::string_view::npos || last == std::string_view::npos || last < first + start.size())
    throw std::invalid_argument("no text between " + Quoted(start) + " and a later " + Quoted(end) + " in " +
                                Quoted(original));
  const std::size_t from = first + start.size();
  return std::string(original.substr(from, last - from));
}

Engine::OrderedMap<std::string, std::string> GoogleSheetToCSV::DecodeQueryParameters(std::string_view query) {
  Engine::OrderedMap<std::string, std::string> parameters;
  query.remove_prefix(std::min(query.find_first_not_of('?'), query.size()));
  for (const std::string_view parameter : Split(query, "&;")) {
    const auto fields = Split(parameter, "=");
    if (fields.empty()) continue; // only "=" signs: no key
    std::string value;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (i > 1) value += '=';
      value += fields[i];
    }
    const std::string key(fields[0]);
    const auto found = parameters.find(key);
    if (found == parameters.end())
      parameters.insert_or_assign(key, std::move(value));
    else
      found->second += "," + value;
  }
  return parameters;
}

// The document id ends at the last "/" of the address without its query and
// fragment, so a "/" there cannot lengthen the id.
std::string GoogleSheetToCSV::GetDocId(std::string_view url) {
  try {
    return GetBetweenString(WithoutQuery(url), StartDocIdSearch, EndDocIdSearch);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("the sheet address " + Quoted(url) +
                                " has no document id (expected .../spreadsheets/d/ID/...)");
  }
}

// The sheet id from the fragment ("#gid=12", as the sheet's own links have
// it, also after a query), else from the query; "" when neither has one.
std::string GoogleSheetToCSV::GetSheetId(std::string_view url) {
  const std::size_t hash = url.find('#');
  const std::string key(SpreadSheetId);
  if (hash != std::string_view::npos) {
    const auto fragment = DecodeQueryParameters(url.substr(hash + 1));
    if (const auto found = fragment.find(key); found != fragment.end()) return found->second;
  }
  const std::string_view beforeFragment = url.substr(0, hash);
  const std::size_t question = beforeFragment.find('?');
  if (question == std::string_view::npos) return "";
  const auto query = DecodeQueryParameters(beforeFragment.substr(question));
  const auto found = query.find(key);
  return found == query.end() ? "" : found->second;
}

std::string GoogleSheetToCSV::ParseGoogleSheetUrl(std::string_view url) {
  return ParseGoogleSheetUrl(GetDocId(url), GetSheetId(url));
}

std::string GoogleSheetToCSV::ParseGoogleSheetUrl(std::string_view docId, std::string_view sheetId) {
  if (docId.empty()) throw std::invalid_argument("the sheet address has no document id");
  CheckId("document id", docId);
  CheckId("sheet id", sheetId);
  std::string base = Engine::Settings::Current().GetString(Engine::SettingsKeys::SheetsBaseUrl);
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string address = base + "/spreadsheets/d/" + std::string(docId) + "/export?format=csv";
  if (!sheetId.empty()) address += "&gid=" + std::string(sheetId);
  return address;
}

} // namespace _VexaModules
