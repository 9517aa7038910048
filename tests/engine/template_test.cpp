// Templates and materials as JSON assets: a round trip through load and save
// with an unknown component type logged once, bad fields that leave the rest
// loaded, references between objects of one template, instantiating a loaded
// template, and configuration assets holding named lists.
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/ConfigAsset.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleEffect.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using nlohmann::json;

namespace {
// A component of a higher layer that points at another object of its template.
struct Link : ComponentOf<Link> {
  Ref<GameObject> target;
  // Instantiating copies target as it is, still pointing into the template. The map swaps it for
  // the matching object of the copy; without this the copy would link to the template's own
  // pillar.
  void RemapReferences(const CloneMap& map) override { map.Remap(target); }
};

void RegisterLink() {
  // The registry is static and outlives a single test, while SetUp runs before each one.
  // Registering again would log a replacement message, which would disturb tests that read the
  // log.
  if (ComponentRegistry::IsRegistered("Link")) return;
  ComponentRegistry::Register<Link>(
      "Link",
      [](GameObject& go, const json& j, const TemplateContext& ctx) {
        const std::string path = Json::ReadString(j, "target", "");
        // The path is relative to the template's root, as in "End/Pillar". A component on the root
        // can name an object below it because the children are built before the components.
        GameObject* target = ctx.Find(path);
        // Thrown before AddComponent, so a failed Link leaves nothing behind on the object. The
        // loader turns the error into one log line and goes on with the next component.
        if (!target) throw AssetError("field 'target': no object '" + path + "' in the template");
        go.AddComponent<Link>()->target = target;
      },
      [](const Link& l, json& out, const TemplateContext& ctx) { out["target"] = *ctx.PathOf(*l.target); });
}

// The line template: a root with a link to its second pillar, two pillars
// under "Start" and "End", a hidden effect. Written in the saved form.
const char* kLine = R"({
  "name": "Line", "active": true, "layer": 8,
  "transform": {"position": [0, 1.25, 0], "euler": [0, 90, 0], "scale": [1, 1, 1]},
  "components": [{"type": "Link", "target": "End/Pillar"}],
  "children": [
    {"name": "Start", "active": true, "layer": 8,
     "transform": {"position": [-0.5, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1]},
     "components": [],
     "children": [
       {"name": "Pillar", "active": true, "layer": 8,
        "transform": {"position": [0, 0.5, 0], "euler": [0, 0, 0], "scale": [0.1, 1, 0.1]},
        "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                        "material": {"name": "Wood", "color": [0.6, 0.4, 0.2, 1]}}],
        "children": []}]},
    {"name": "End", "active": true, "layer": 8,
     "transform": {"position": [0.5, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1]},
     "components": [],
     "children": [
       {"name": "Pillar", "active": true, "layer": 8,
        "transform": {"position": [0, 0.5, 0], "euler": [0, 0, 0], "scale": [0.1, 1, 0.1]},
        "components": [{"type": "MeshRenderer", "enabled": false, "mesh": "Box"}],
        "children": []}]},
    {"name": "Sparks", "active": false, "layer": 0,
     "transform": {"position": [0, 0, 10], "euler": [0, 0, 0], "scale": [1, 1, 1]},
     "components": [{"type": "ParticleEffect", "color": [1, 0.8, 0, 1], "count": 12, "lifetime": 0.6,
                     "speed": 3.5, "size": 0.1, "duration": 0.2, "loop": false, "playOnAwake": true}],
     "children": []}
  ]
})";

class TemplateTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterLink(); }
  Runner runner;
};
} // namespace

TEST_F(TemplateTest, RoundTripLogsAnUnknownComponentTypeOnce) {
  // input stays free of the unknown component, because it is what the saved template must equal
  // later. Only the copy gets the "Hinge", on the child "Start".
  json input = json::parse(kLine);
  json withUnknown = input;
  withUnknown["children"][0]["components"].push_back({{"type", "Hinge"}, {"spring", 2}});

  ScopedLogCapture cap;
  GameObject* line = LoadTemplate(withUnknown, "line.json");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsTemplate());
  EXPECT_EQ(cap->Texts(LogType::Error),
            (std::vector<std::string>{"line.json: object 'Line/Start': unknown component type 'Hinge', skipped"}));
  // JSON objects compare by content and not by key order, so the text above may order its keys
  // freely. It must hold exactly the fields the saver writes, though: "enabled" stands only on the
  // disabled renderer, and "material" only where one is set. The skipped "Hinge" is not written
  // back.
  EXPECT_EQ(SaveTemplate(*line), input);
  EXPECT_EQ(cap->Texts(LogType::Error).size(), 1u); // saving or copying does not repeat it
  World::Current().Instantiate(*line);
  EXPECT_EQ(cap->Texts(LogType::Error).size(), 1u);
}

TEST_F(TemplateTest, BadFieldsAreOneLineEachAndTheRestLoads) {
  const json bad = json::parse(R"({
    "name": "Crate", "layer": 40, "colour": "red",
    "transform": {"position": [1, 2], "scale": [2, 2, 2]},
    "components": [
      {"type": "MeshRenderer", "mesh": "Cube"},
      {"type": "MeshRenderer", "mesh": "Sphere", "material": {"name": "Hot", "color": [2, 0, 0]}},
      {"type": "ParticleEffect", "count": "many"},
      {"type": "Link", "target": "Nowhere"},
      {"mesh": "Box"},
      7,
      {"type": "MeshRenderer", "mesh": "Capsule"}
    ],
    "children": [{"name": "Lid", "active": "yes"}, "junk"]
  })");
  ScopedLogCapture cap;
  GameObject* crate = LoadTemplate(bad, "crate.json");
  ASSERT_NE(crate, nullptr);
  const auto errors = cap->Texts(LogType::Error);
  // The order is part of the check: the object's own fields come first, then its children with
  // their errors, then its components by index. That is why the lines about "Lid" and children[1]
  // stand before those about the root's components.
  const std::vector<std::string> want{
      "crate.json: object 'Crate': field 'layer': expected a layer from 0 to 31",
      "crate.json: object 'Crate': field 'position': expected [x, y, z]",
      "crate.json: object 'Crate/Lid': field 'active': expected true or false",
      "crate.json: object 'Crate': children[1]: expected an object",
      "crate.json: object 'Crate': component 'MeshRenderer': field 'mesh': unknown primitive 'Cube', skipped",
      "crate.json: object 'Crate': component 'MeshRenderer': field 'color': expected [r, g, b] or [r, g, b, a] "
      "with channels from 0 to 1, skipped",
      "crate.json: object 'Crate': component 'ParticleEffect': field 'count': expected an integer, skipped",
      "crate.json: object 'Crate': component 'Link': field 'target': no object 'Nowhere' in the template, skipped",
      "crate.json: object 'Crate': a component without a \"type\" name, skipped",
      "crate.json: object 'Crate': components[5]: expected an object",
  };
  EXPECT_EQ(errors, want);
  // An unknown field is reported apart from the errors: the list compared above has no line for
  // "colour".
  EXPECT_TRUE(cap->Contains("crate.json: object 'Crate': unknown field 'colour' ignored"));

  // What was sound is there.
  EXPECT_EQ(crate->GetLayer(), 0);
  // A position with two numbers is dropped whole, not filled up, while the scale beside it is
  // still read.
  EXPECT_EQ(crate->transform().localPosition(), Vec3::Zero());
  EXPECT_EQ(crate->transform().localScale(), (Vec3{2, 2, 2}));
  std::vector<MeshRenderer*> renderers;
  crate->GetComponents(renderers);
  // Of four renderers in the input only the last survives. One bad field drops its whole
  // component: the "Sphere" goes because its red channel is 2, although its mesh is valid.
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->mesh(), PrimitiveType::Capsule);
  // The entry "junk" makes no child, and "Lid" stays with its default, active, despite the wrong
  // type of that field.
  ASSERT_EQ(crate->transform().childCount(), 1);
  EXPECT_TRUE(crate->transform().GetChild(0).gameObject().activeSelf());

  // Not an object at all.
  EXPECT_EQ(LoadTemplate(json::array(), "list.json"), nullptr);
  EXPECT_TRUE(cap->Contains("list.json: a template must be a JSON object"));
}

TEST_F(TemplateTest, InstantiateCopiesRenderersMaterialsAndInnerReferences) {
  GameObject* line = LoadTemplate(json::parse(kLine), "line.json");
  // Both pillars have the same name, so the lookup goes through "End" to reach the right one.
  GameObject* tmplEnd = &line->transform().Find("End")->Find("Pillar")->gameObject();
  ASSERT_EQ(line->GetComponent<Link>()->target.Get(), tmplEnd);

  GameObject* copy = World::Current().Instantiate(*line);
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->GetLayer(), 8);
  // The copy has no parent, so its world height is the 1.25 written for the root.
  EXPECT_NEAR(copy->transform().position().y, 1.25f, 1e-6f);
  GameObject& endPillar = copy->transform().Find("End")->Find("Pillar")->gameObject();
  EXPECT_EQ(copy->GetComponent<Link>()->target.Get(), &endPillar); // the copy's own pillar

  auto* start = copy->transform().Find("Start")->Find("Pillar")->gameObject().GetComponent<MeshRenderer>();
  auto* tmplStart = line->transform().Find("Start")->Find("Pillar")->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->mesh(), PrimitiveType::Cylinder);
  EXPECT_EQ(start->material(), tmplStart->material()); // shared, not duplicated
  EXPECT_EQ(start->material()->name(), "Wood");
  EXPECT_EQ(start->material()->color(), (Color{0.6f, 0.4f, 0.2f, 1}));
  EXPECT_FALSE(endPillar.GetComponent<MeshRenderer>()->IsEnabled());

  GameObject& sparks = copy->transform().Find("Sparks")->gameObject();
  EXPECT_FALSE(sparks.activeSelf());
  // The component can be fetched while its object is inactive, so its loaded settings are checked
  // before it wakes.
  auto* fx = sparks.GetComponent<ParticleEffect>();
  EXPECT_EQ(fx->emission().count, 12);
  EXPECT_FLOAT_EQ(fx->emission().speed, 3.5f);
  EXPECT_FALSE(fx->IsPlaying()); // inactive: not awake yet
  sparks.SetActive(true);
  EXPECT_TRUE(fx->IsPlaying()); // plays on awake
}

TEST_F(TemplateTest, ConfigAssetHoldsNamedListsOfTemplatesAndMaterials) {
  const std::string dir = VexaTest::MakeTempDir("config");
  const std::string path = dir + "/GameConfig.json";
  // The unnamed stream closes the file before it is loaded. The text holds a // comment, which
  // strict JSON forbids, so the load also shows that configuration files may carry comments.
  std::ofstream(path) << R"({
    // drop objects by level, materials chosen in the cheat panel
    "emptyConfig": {"configData": 5},
    "objectDrops": [
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Box"}]},
      "not a template",
      {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}
    ],
    "pillarMats": [{"name": "Red", "color": [1, 0, 0]}, {"name": "Bad", "color": "blue"}, {"name": "Blue", "color": [0, 0, 1, 0.5]}]
  })";
  ScopedLogCapture cap;
  ConfigAsset config = ConfigAsset::LoadFile(path);
  ASSERT_TRUE(config.IsLoaded());
  // Data that is neither a template nor a material list stays readable through the raw document.
  EXPECT_EQ(config.document()["emptyConfig"]["configData"], 5);

  const auto& drops = config.Templates("objectDrops");
  // Three entries give three slots, so an index into the list matches the position in the file
  // even when an entry is bad.
  ASSERT_EQ(drops.size(), 3u);
  EXPECT_EQ(drops[0]->GetName(), "Box");
  EXPECT_FALSE(drops[1]); // the bad entry keeps its slot
  EXPECT_EQ(drops[2]->GetComponent<MeshRenderer>()->mesh(), PrimitiveType::Sphere);
  EXPECT_TRUE(cap->Contains(path + ": objectDrops[1]: a template must be a JSON object"));
  EXPECT_EQ(&config.Templates("objectDrops"), &drops); // made once
  // The second call returns the same template objects too, so nothing is built again and pointers
  // taken earlier still match.
  EXPECT_EQ(config.Templates("objectDrops")[0].Get(), drops[0].Get());

  const auto& mats = config.Materials("pillarMats");
  ASSERT_EQ(mats.size(), 3u);
  EXPECT_EQ(mats[0]->color(), Color::Red());
  // A bad material also keeps its slot, as null, so callers must test an entry before using it.
  EXPECT_EQ(mats[1], nullptr);
  EXPECT_EQ(mats[2]->color(), (Color{0, 0, 1, 0.5f}));
  EXPECT_TRUE(cap->ContainsSubstring(path + ": pillarMats[1]: material: field 'color'"));

  // A missing list is logged and comes back empty; it does not throw.
  EXPECT_TRUE(config.Materials("ropeMats").empty());
  EXPECT_TRUE(cap->Contains(path + ": no list 'ropeMats'"));

  std::ofstream(dir + "/broken.json") << "{\"objectDrops\": [";
  // Earlier errors are cleared so that exactly one can be counted below. The count is taken after
  // the list request, which shows that asking a broken asset for a list adds no second error.
  cap.Sink().Clear();
  ConfigAsset broken = ConfigAsset::LoadFile(dir + "/broken.json");
  EXPECT_FALSE(broken.IsLoaded());
  EXPECT_TRUE(broken.Templates("objectDrops").empty());
  ASSERT_EQ(cap->Texts(LogType::Error).size(), 1u);
  // rfind with position 0 matches only at the start of the text, so the message may end in any
  // parser detail.
  EXPECT_EQ(cap->Texts(LogType::Error)[0].rfind(dir + "/broken.json: not valid JSON", 0), 0u);
  ConfigAsset::LoadFile(dir + "/missing.json");
  EXPECT_TRUE(cap->Contains(dir + "/missing.json: cannot be read"));
}

TEST_F(TemplateTest, SimpleFactoriesAndReRegistration) {
  struct Tag : ComponentOf<Tag> {
    std::string label;
  };
  ScopedLogCapture cap;
  // This short form takes a factory without a template context and without a function for saving,
  // enough for a component that holds no references.
  ComponentRegistry::Register("Tag", [](GameObject& go, const json& j) {
    go.AddComponent<Tag>()->label = Json::ReadString(j, "label", "");
  });
  GameObject* go = LoadTemplate(json::parse(R"({"components": [{"type": "Tag", "label": "hello"}]})"), "tag.json");
  // The JSON gives no name, so the object gets the default one.
  EXPECT_EQ(go->GetName(), "GameObject");
  EXPECT_EQ(go->GetComponent<Tag>()->label, "hello");
  // Replacing a factory affects later loads; the object loaded above has already been built with
  // the old one.
  ComponentRegistry::Register("Tag", [](GameObject&, const json&) {});
  EXPECT_TRUE(cap->Contains("Component type 'Tag' registered again: the new factory replaces the old"));
  EXPECT_TRUE(ComponentRegistry::IsRegistered("MeshRenderer")); // built in
  EXPECT_TRUE(ComponentRegistry::IsRegistered("ParticleEffect"));
}

TEST(JsonFields, FloatsAreWrittenInTheirShortestForm) {
  // Widened to double, 0.1f would print as 0.10000000149011612. Short forms keep saved files
  // readable.
  EXPECT_EQ(Json::Write(0.1f).dump(), "0.1");
  // Whole values keep their ".0", so they are read back as floating-point numbers and not as
  // integers.
  EXPECT_EQ(Json::Write(Vec3{1.25f, -3, 1e-3f}).dump(), "[1.25,-3.0,0.001]");
  // JSON has no way to write NaN, so zero is written in its place and the field remains a number.
  EXPECT_EQ(Json::Write(std::nanf("")).dump(), "0.0");
}
