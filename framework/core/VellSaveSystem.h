#pragma once
/// Small values kept under string names in the encrypted preferences, with an index of the
/// names saved so that all of them can be deleted at once. A value is stored as the Base64 text
/// of its serialised bytes, under the name itself; the index is a text list stored the same way
/// under `FileNamesPrefKey`. Saveable types are those `engine::BinarySerializer` knows: bool,
/// int32, float, text and text lists. Everything lives in the live world's preferences.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Base64.h"
#include "engine/services/BinarySerializer.h"

namespace Vellora {

template <class T>
concept VellSerializable = requires(const T& value, std::span<const std::uint8_t> bytes, T& out) {
    engine::BinarySerializer::Serialize(value);
    engine::BinarySerializer::Deserialize(bytes, out);
};

class VellSaveSystem {
public:
    static constexpr std::string_view FileNamesPrefKey = "VellSaveSystemFileNames";

    /// Stores `data` under `fileName`, adds the name to the index and flushes. False (logged)
    /// for a type that cannot be serialised, for the index's own name, or when the preferences
    /// cannot store (no world, no encryption key); then nothing is stored.
    template <class T>
    static bool SaveData(const T& data, std::string_view fileName) {
        if constexpr (!VellSerializable<T>) {
            engine::LogError("ERROR: VellSaveSystem can only save Types that are Serializable!");
            return false;
        } else {
            if (!CanStore(fileName)) return false;
            StoreBytes(fileName, engine::BinarySerializer::Serialize(data));
            SaveFileNames(fileName);
            Flush();
            return true;
        }
    }

    /// The value under `prefKey`, or T's default (false, 0, empty) when nothing readable of type
    /// T is stored there: a damaged value or one of another type also reads as the default.
    template <class T>
        requires VellSerializable<T>
    static T LoadData(std::string_view prefKey) {
        std::vector<std::uint8_t> bytes;
        if (!LoadBytes(prefKey, bytes)) return T{};
        return engine::BinarySerializer::DeserializeOr<T>(bytes);
    }

    static bool HasSavedFile(std::string_view fileName);
    /// Adds the name to the index when absent and stores the index (not flushed).
    static void SaveFileNames(std::string_view fileName);
    /// The saved names, in the order first saved.
    static std::vector<std::string> SavedFileNames();
    /// Deletes the name's value and digest; the name stays in the index. False (logged) without a
    /// world, and for the index's own name, which goes only with DeleteAllSaveFilesData.
    static bool DeleteData(std::string_view fileName);
    /// Deletes the value of every indexed name, then the index; nothing without an index.
    static void DeleteAllSaveFilesData();
    /// Deletes every stored preference of the application, whoever wrote it.
    static void DeleteAllPreferencesData();

private:
    static bool CanStore(std::string_view fileName);
    static void StoreBytes(std::string_view key, const std::vector<std::uint8_t>& bytes);
    static bool LoadBytes(std::string_view key, std::vector<std::uint8_t>& bytes);
    static void Flush();
};

} // namespace Vellora
