#pragma once
/// The older file saver: one fixed record per file, at the persistent data folder + "/" + name +
/// ".bin", written as a signed 32-bit little-endian byte count N followed by the record's N bytes
/// in its native layout. Nothing in the game calls it; it stays for old saves.
/// Names must be plain file names (no folder parts), so a save never lands outside the folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vellora {

/// The saved record. It has no fields, so its native layout is one byte.
struct DataToBeSaved {};
static_assert(std::is_trivially_copyable_v<DataToBeSaved>);

class Vell_SaveSystem {
public:
    /// Creates or overwrites the name's file; false (logged) for a bad name or a failed write.
    static bool saveData(const DataToBeSaved& data, std::string_view fileName);
    /// `data` starts as the empty record. False without a file (silently), for a bad name, and
    /// with "Corrupt Data" when the count is 0 or less or the file holds fewer bytes than the
    /// record needs.
    static bool loadData(DataToBeSaved& data, std::string_view fileName);
    /// True when the name's file is gone afterwards (also when there was none).
    static bool deleteData(std::string_view fileName);
    /// Deletes every file this saver writes (the ".bin" files in the data folder). The rest of
    /// the folder belongs to other parts of the game (the preferences and their key) and stays.
    static void deleteAllData();

    /// The file of a name; empty (logged) for a name that is not a plain file name, or when there
    /// is no data folder.
    static std::string GetPath(std::string_view fileName);
    static std::vector<std::uint8_t> getBytes(const DataToBeSaved& data);
    /// Reads exactly the record's size from the front of `bytes`; the empty record when short.
    static DataToBeSaved fromBytes(const std::vector<std::uint8_t>& bytes);
};

} // namespace Vellora
