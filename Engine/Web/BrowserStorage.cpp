// Writing the browser-kept data folder back, and the store that does it after saving.
#include "Engine/Web/BrowserStorage.h"

#include <emscripten.h>

namespace Engine::BrowserStorage {

// Asks the page to write the data folder back, and wraps a preferences store so that this follows
// each successful save. The call does nothing if the page has not defined vexaFlush. The wrapper
// holds no values of its own: it owns the inner store and forwards every operation to it, so
// setting or deleting a key alone starts no write-back.
void Flush() {
  EM_ASM({
    if (Module.vexaFlush) Module.vexaFlush();
  });
}

namespace {
class FlushingStore final : public PrefsBackend {
public:
  // The inner store must not be null, since every method calls through it unchecked.
  explicit FlushingStore(std::unique_ptr<PrefsBackend> inner) : m_inner(std::move(inner)) {}
  void SetInt(std::string_view key, std::int32_t value) override { m_inner->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { m_inner->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { m_inner->SetString(key, value); }
  const PrefValue* Find(std::string_view key) const override { return m_inner->Find(key); }
  void DeleteKey(std::string_view key) override { m_inner->DeleteKey(key); }
  void DeleteAll() override { m_inner->DeleteAll(); }
  bool Save() override {
    const bool saved = m_inner->Save();
    // The result is that of the inner save; it does not tell whether the write-back succeeded.
    if (saved) Flush();
    return saved;
  }
  std::vector<PrefEntry> Entries() const override { return m_inner->Entries(); }

private:
  std::unique_ptr<PrefsBackend> m_inner;
};
} // namespace

std::unique_ptr<PrefsBackend> Flushing(std::unique_ptr<PrefsBackend> store) {
  return std::make_unique<FlushingStore>(std::move(store));
}

} // namespace Engine::BrowserStorage
