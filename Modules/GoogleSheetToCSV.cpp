// The sheet download: the routine on the component, the shared completion
// (errors, parsing, the one callback) and the developer test button.
#include "Modules/GoogleSheetToCSV.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/Settings.h"
#include "Services/ServiceSettings.h"

namespace _VexaModules {

// A download has two stages. DownLoadCsv builds and checks the address before any coroutine
// starts, so a bad id throws straight to the caller. The routine then waits for the request and
// hands it to CompleteDownload, where download and parse failures become text for onError.
// CompleteDownload and DownloadOptions are static and use no component state.
Engine::HttpOptions GoogleSheetToCSV::DownloadOptions() {
  Engine::HttpOptions options;
  options.timeoutSeconds = Vexa::ServiceSettings::HttpTimeoutSeconds();
  options.maxBodyBytes = MAX_CSV_BYTES;
  return options;
}

void GoogleSheetToCSV::DownLoadCsv(const std::string& url, bool skipFirstLine, OnComplete onComplete,
                                   OnError onError) {
  DownLoadCsv(GetDocId(url), GetSheetId(url), skipFirstLine, std::move(onComplete), std::move(onError));
}

void GoogleSheetToCSV::DownLoadCsv(const std::string& docId, const std::string& sheetId, bool skipFirstLine,
                                   OnComplete onComplete, OnError onError) {
  StartCoroutine(
      DownloadRoutine(ParseGoogleSheetUrl(docId, sheetId), skipFirstLine, std::move(onComplete), std::move(onError)));
}

// Parameters are taken by value because the routine outlives the call that started it; references
// would dangle after the wait.
Engine::Routine GoogleSheetToCSV::DownloadRoutine(std::string address, bool skipFirstLine, OnComplete onComplete,
                                                  OnError onError) {
  auto request = Engine::Http::Get(std::move(address), DownloadOptions());
  co_await Engine::WaitForRequest(request);
  CompleteDownload(*request, skipFirstLine, onComplete, onError);
}

void GoogleSheetToCSV::CompleteDownload(const Engine::HttpRequest& request, bool skipFirstLine,
                                        const OnComplete& onComplete, const OnError& onError) {
  const auto fail = [&](const std::string& error) {
    if (onError) onError(error);
  };
  if (!request.Succeeded()) return fail("Error downloading: " + request.Error());
  // Only a body of zero bytes fails here: a lone "\n" passes and gives onComplete an empty table.
  if (request.Text().empty()) return fail("Unknown Error, null Data");
  CsvTable table;
  try {
    // Must precede parsing, since ParseCSV itself would split an HTML page into rows.
    CheckCsvText(request.Text());
    table = ParseCSV(request.Text(), skipFirstLine);
  } catch (const std::exception& e) {
    return fail(std::string(e.what()) + "\nwhile parsing the CSV of " + request.Url());
  }
  // Kept outside the try, so an exception from the callback is not reported as a parse error and
  // onError cannot follow onComplete.
  if (onComplete) Engine::CallGuarded(nullptr, [&] { onComplete(std::move(table)); });
}

void GoogleSheetToCSV::TestDownloadFromUrl() {
  const std::string url = Engine::Settings::Current().GetString(Engine::SettingsKeys::SheetsExampleUrl);
  // Throws when the address has no document id, ending the test before any request.
  Engine::Log::Info("docId: " + GetDocId(url));
  Engine::Log::Info("sheetId: " + GetSheetId(url));
  DownLoadCsv(
      url, false,
      [](CsvTable table) {
        for (const auto& row : table)
          for (const auto& cell : row) Engine::Log::Info(cell);
      },
      [](const std::string& error) { Engine::Log::Error(error); });
}

} // namespace _VexaModules
