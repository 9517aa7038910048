// The sheet download against a loopback server: the CSV of a sheet reaches
// the completion handler, every failure reaches the error handler with its
// message, at most one handler runs, and the editor's download fills an
// asset only in the editor.
// vexa-test: timeout=120
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/Application.h"
#include "Modules/DeveloperModules.h"
#include "Modules/GoogleSheetUtility.h"
#include "Modules/ModuleController.h"
#include "support/LoopbackServer.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using _VexaModules::CsvTable;
using _VexaModules::GoogleSheetToCSV;
using VexaTest::LoopbackReply;
using VexaTest::LoopbackRequest;

namespace {

// Runs real downloads against a local server that answers the export path of document DOC. The
// docs.test addresses are just parsed for their ids; requests go to sheets.base_url, which SetUp
// points at the server once it has started. The tests start a download, step the runner until a
// handler has recorded its outcome, then step a few more frames to catch a second call. Row and
// Rows are the target that the editor's download fills.
struct Row {
  std::string name;
  int reward = 0;
  // These names are matched against the header row, so they have to agree with the "name,reward"
  // line of the default reply.
  static void DescribeFields(Engine::FieldList<Row>& f) {
    f.Add("name", &Row::name);
    f.Add("reward", &Row::reward);
  }
};
struct Rows {
  std::vector<Row> rows;
  static void DescribeFields(Engine::FieldList<Rows>& f) { f.Add("rows", &Rows::rows); }
};

class SheetDownload : public ::testing::Test {
protected:
  void SetUp() override {
    // The handler reads the reply member at the time of the request, so a test can change what the
    // server answers between two downloads.
    server.Get("/spreadsheets/d/DOC/export", [this](const LoopbackRequest& request) {
      const auto gid = request.params.find("gid");
      // A request without a gid clears the value, so one left by an earlier download cannot pass
      // for the current one.
      seenGid = gid == request.params.end() ? "" : gid->second;
      return reply;
    });
    ASSERT_TRUE(server.Start());
    UseBase(server.Url(""));
    // LoadScene runs this callback, so the sheet pointer is null until the scene has been loaded.
    runner.SetBuildList({{"scene", [this](Engine::Scene&) {
                            sheet = Engine::GameObject::Create("Modules")->AddComponent<GoogleSheetToCSV>();
                          }}});
    runner.LoadScene(0);
  }
  void TearDown() override {
    // The pending handlers capture the fixture, so HTTP is shut down here, before the fixture's
    // members are destroyed. The reset below also takes back the editor flag that the last test
    // sets.
    Engine::Http::Shutdown();
    Engine::Application::Reset();
  }
  void UseBase(const std::string& base, const std::string& timeout = "5") {
    VexaTest::InstallSettings({{"sheets.base_url", base}, {"http.timeout_s", timeout}});
  }

  // Downloads through the component; the outcome once a handler ran.
  void Download(const std::string& url) {
    sheet->DownLoadCsv(
        url, false,
        [this](CsvTable table) {
          ++calls;
          rows = std::move(table);
        },
        [this](const std::string& text) {
          ++calls;
          error = text;
        });
    // This waits for calls to leave zero, so a test that downloads twice must reset the counter
    // first.
    VexaTest::StepUntil(runner, [&] { return calls > 0; });
    runner.StepFrames(3); // a second handler call would come now
  }

  VexaTest::LoopbackServer server;
  LoopbackReply reply{200, "name,reward\nfirst,10\n", "text/csv"};
  std::string seenGid;
  Engine::Runner runner;
  GoogleSheetToCSV* sheet = nullptr;
  int calls = 0;
  std::optional<CsvTable> rows;
  std::optional<std::string> error;
};

TEST_F(SheetDownload, TheSheetsCsvReachesTheCompletionHandler) {
  // The gid in the fragment has to arrive at the server as a query parameter, since a fragment is
  // not sent with an HTTP request.
  Download("https://docs.test/spreadsheets/d/DOC/edit?usp=sharing#gid=12");
  ASSERT_TRUE(rows) << error.value_or("");
  EXPECT_EQ(*rows, (CsvTable{{"name", "reward"}, {"first", "10"}}));
  EXPECT_EQ(seenGid, "12");
  EXPECT_EQ(calls, 1);
}

TEST_F(SheetDownload, FailuresReachTheErrorHandlerOnce) {
  Engine::ScopedLogCapture capture;
  const struct {
    LoopbackReply reply;
    const char* prefix;
  } cases[] = {
      {{404, "no such sheet"}, "Error downloading: HTTP error 404"},
      {{200, std::string(GoogleSheetToCSV::MAX_CSV_BYTES + 1, 'a')}, "Error downloading: reply body larger than"},
      {{200, ""}, "Unknown Error, null Data"},
      {{200, "a,b\n\"open,1\n"}, "unterminated quote in line 2\nwhile parsing the CSV of http://127.0.0.1:"},
  };
  // One byte over MAX_CSV_BYTES is enough to be refused, and an empty body is reported as an error
  // instead of giving an empty table. The parse error also names the export address; its port
  // varies, so the cases compare beginnings.
  for (const auto& c : cases) {
    reply = c.reply;
    // With calls still at 1 from the case before, the wait in Download would end at once and the
    // checks would run before the new reply arrived.
    calls = 0;
    error.reset();
    Download("https://docs.test/spreadsheets/d/DOC/edit");
    EXPECT_EQ(calls, 1) << c.prefix;
    // rfind with position 0 can match at the very start alone, which makes this a starts-with
    // test. If no error came, the empty text fails it.
    EXPECT_EQ(error.value_or("").rfind(c.prefix, 0), 0u) << error.value_or("(none)");
  }
}

TEST_F(SheetDownload, ASilentServerFailsAtTheTimeLimit) {
  VexaTest::LoopbackPort silent(VexaTest::LoopbackPort::Kind::Silent);
  // The new base and the limit of 0.3 seconds must be installed before the download starts; the
  // short limit keeps the test quick.
  UseBase("http://127.0.0.1:" + std::to_string(silent.port()), "0.3");
  Download("https://docs.test/spreadsheets/d/DOC/edit");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->rfind("Error downloading: ", 0), 0u) << *error;
  EXPECT_NE(error->find("timed out"), std::string::npos) << *error;
}

TEST_F(SheetDownload, AThrowingCompletionHandlerIsLoggedAndNotReportedAsAnError) {
  Engine::ScopedLogCapture capture;
  bool failed = false, completed = false;
  sheet->DownLoadCsv(
      "https://docs.test/spreadsheets/d/DOC/edit", false,
      [&](CsvTable) {
        // The flag is set before the throw, since the wait below ends on it.
        completed = true;
        throw std::runtime_error("handler broke");
      },
      [&](const std::string&) { failed = true; });
  VexaTest::StepUntil(runner, [&] { return completed; });
  // The extra frames give the error handler time to run, should the exception be passed on to it.
  runner.StepFrames(3);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(capture->Texts(Engine::LogType::Exception), std::vector<std::string>{"handler broke"});
}

TEST_F(SheetDownload, ABadAddressIsRefusedBeforeAnyRequest) {
  // The refusal is thrown out of the call itself and does not go to the error handler, so empty
  // handlers are enough here.
  EXPECT_THROW(sheet->DownLoadCsv("https://docs.test/spreadsheets/d/DOC", false, {}, {}), std::invalid_argument);
  EXPECT_THROW(sheet->DownLoadCsv("DO C", "", false, {}, {}), std::invalid_argument);
  EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

TEST(SheetDownloadComponent, TheDeveloperModulesRootPublishesIt) {
  Engine::Runner runner;
  runner.SetBuildList({{"scene", [](Engine::Scene&) { _VexaModules::BuildDeveloperModules(); }}});
  runner.LoadScene(0);
  runner.Step();
  const GoogleSheetToCSV* sheet = _VexaModules::ModuleController::googleSheetToCsv.Get();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->transform().parent(), &_VexaModules::ModuleController::instance.Get()->transform());
}

TEST_F(SheetDownload, TheTestButtonLogsTheIdsAndEveryCell) {
  VexaTest::InstallSettings({{"sheets.base_url", server.Url("")},
                             {"sheets.example_url", server.Url("/spreadsheets/d/DOC/edit#gid=5")}});
  Engine::ScopedLogCapture capture;
  sheet->TestDownloadFromUrl();
  // "10" is the last cell of the reply, so once it is logged all the earlier lines are there too
  // and the whole list can be compared.
  VexaTest::StepUntil(runner, [&] { return capture->Contains("10"); });
  EXPECT_EQ(capture->Texts(Engine::LogType::Log),
            (std::vector<std::string>{"docId: DOC", "sheetId: 5", "name", "reward", "first", "10"}));
}

TEST_F(SheetDownload, TheEditorDownloadFillsAnAssetOnlyInTheEditor) {
  Engine::ScopedLogCapture capture;
  auto config = std::make_shared<Rows>();
  config->rows.emplace_back().name = "old";
  auto asset = std::make_shared<SheetAsset>(config, "Rows");
  const std::string url = "https://docs.test/spreadsheets/d/DOC/edit#gid=3";

  std::optional<std::string> outside;
  // Outside the editor the error handler runs inside the call, so the outcome can be checked
  // without stepping the runner.
  GoogleSheetUtility::DownLoadCsvEditor(url, false, {}, [&](const std::string& e) { outside = e; });
  EXPECT_EQ(outside, "DownLoadCsvEditor must be used in the editor");
  EXPECT_EQ(Engine::Http::PendingCount(), 0u);

  Engine::Application::SetEditor(true);
  GoogleSheetUtility::ParseGoogleDocToConfigAsset(url, asset);
  // The dirty flag shows that the new list has been stored. One record afterwards means that "old"
  // was replaced, not added to, and that one differing record gives the change count of 1.
  VexaTest::StepUntil(runner, [&] { return asset->IsDirty(); });
  ASSERT_EQ(config->rows.size(), 1u);
  EXPECT_EQ(config->rows[0].name, "first");
  EXPECT_EQ(config->rows[0].reward, 10);
  EXPECT_EQ(seenGid, "3");
  EXPECT_TRUE(capture->Contains("Rows Change Count: 1"));
}

} // namespace
