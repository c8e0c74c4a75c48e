#pragma once
// The saved sandbox world, stored as JSON under the key "MapData". Members are written in declaration order.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

// A position as stored: x, y and z.
struct MapPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const MapPosition&) const = default;
};

// Stored numbers beyond these are damage: a day counter no one reaches in play (a day is minutes), and a
// time of day longer than a whole day of the real world.
inline constexpr int kMaxSandBoxDay = 1000000;
inline constexpr float kMaxSandBoxTime = 86400.0f;

struct MapData {
    float sandBoxTime = 0.0f;
    int sandBoxDay = 0;
    MapPosition playerPosition;
    MapPosition playerRebirthPoint;
    std::vector<MapPosition> monsterPositions;
    std::vector<std::string> monsterTypes;
    std::vector<float> monsterHP;
    std::vector<MapPosition> blockPositions;
    std::vector<int> blockIDs;

    // A rebirth point of (0, 0, 0) is the fresh record's: none was set.
    bool HasRebirthPoint() const { return !(playerRebirthPoint == MapPosition{}); }
};

// Compact JSON, members in declaration order.
std::string MapDataToJson(const MapData& data);
// Reads members in any order; missing ones keep their fresh values. Text that is not a JSON object, or a
// member of the wrong type, logs one line naming the member and gives nothing.
std::optional<MapData> MapDataFromJson(const std::string& text);

}  // namespace ferngrit
