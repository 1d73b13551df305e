// Sets per second of the stored preferences and of the encrypted layer over them, each set
// committed to a real file in a fresh temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/StoredPrefs.h"

namespace {

class TempFolder {
public:
    // Each benchmark declares its folder before the preferences that write into it. Locals are
    // destroyed in reverse order, so the files are removed only after those objects are gone.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fd-prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable string. On failure m_path
        // stays empty and the destructor has nothing to remove.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The profile writes a few dozen keys over and over; rotate through as many.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("Key" + std::to_string(i));
    return keys;
}

void StoredSetInt(benchmark::State& state) {
    TempFolder dir;
    engine::StoredPrefs prefs(dir.Path());
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        // Key0 gets 0, then 64, then 128, so a repeated set of a key brings a new value rather
        // than the one it holds.
        prefs.SetInt(keys[i % keys.size()], int(i));
        ++i;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    // Reads back the last write: after 130 iterations i is 130, so Key1 (129 % 64) must hold 129.
    if (prefs.GetInt(keys[(i - 1) % keys.size()]) != int(i - 1)) state.SkipWithError("value not stored");
}
BENCHMARK(StoredSetInt);

void EncryptedSetInt(benchmark::State& state) {
    TempFolder dir;
    engine::StoredPrefs store(dir.Path());
    engine::EncryptedPrefs prefs(store);
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        prefs.SetInt(keys[i % keys.size()], int(i));
        ++i;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    if (prefs.GetInt(keys[(i - 1) % keys.size()]) != int(i - 1)) state.SkipWithError("value not stored");
}
BENCHMARK(EncryptedSetInt);

void EncryptedGetInt(benchmark::State& state) {
    TempFolder dir;
    engine::StoredPrefs store(dir.Path());
    engine::EncryptedPrefs prefs(store);
    const std::vector<std::string> keys = Keys();
    // Filled before the timed loop, so the reads below look up keys that exist.
    for (size_t k = 0; k < keys.size(); ++k) prefs.SetInt(keys[k], int(k));
    size_t i = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        sum += prefs.GetInt(keys[i % keys.size()]);
        ++i;
    }
    // Using the sum keeps the compiler from dropping the reads as dead code.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(EncryptedGetInt);

} // namespace
