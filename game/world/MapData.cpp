/*
 * Turns a saved world into JSON text and back. Writing appends member by member to one string,
 * while reading parses a whole tree and dispatches on the key. The read helpers log and return
 * false on a wrong type, and the first failure rejects the record. What passes is then repaired,
 * not rejected: day, time and hero positions are brought into range, and the parallel creature and
 * block lists are cut to equal length, so callers may index them together.
 */
#include "game/world/MapData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/JsonNumbers.h"
#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"

namespace ferngrit {
namespace {

// Written by hand: the world holds thousands of positions and building a JSON tree first costs more than
// the text itself.
void AppendFloat(std::string& out, float v) {
    // JSON has no spelling for NaN or infinity; writing one would make the whole save unreadable.
    if (!std::isfinite(v)) v = 0.0f;
    // The plain format gives the shortest digits that read back as the same float, so 0.1f is
    // written as 0.1.
    fmt::format_to(std::back_inserter(out), "{}", v);
}

void AppendPosition(std::string& out, const MapPosition& p) {
    out += "{\"x\":";
    AppendFloat(out, p.x);
    out += ",\"y\":";
    AppendFloat(out, p.y);
    out += ",\"z\":";
    AppendFloat(out, p.z);
    out += '}';
}

void AppendPositions(std::string& out, const std::vector<MapPosition>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        AppendPosition(out, list[i]);
    }
    out += ']';
}

using Json = nlohmann::json;

bool Fail(const char* member, const char* what) {
    fg::log::Error("MapData: member '{}': {}", member, what);
    // The constant false lets a caller log and fail in one expression.
    return false;
}

bool ReadNumber(const Json& j, const char* member, float& out) {
    if (!j.is_number()) return Fail(member, "expected a number");
    // Beyond float's range reads as infinite, which restoring drops as outside the world.
    auto v = fg::JsonFloat(j);
    out = v ? *v : (j.get<double>() < 0 ? -INFINITY : INFINITY);
    return true;
}

bool ReadPosition(const Json& j, const char* member, MapPosition& out) {
    if (!j.is_object()) return Fail(member, "expected a position object");
    for (auto [key, field] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
        auto it = j.find(key);
        // A coordinate that is absent keeps the value already in out, which is 0 for a fresh
        // position.
        if (it != j.end() && !ReadNumber(*it, member, *field)) return false;
    }
    return true;
}

bool ReadPositions(const Json& j, const char* member, std::vector<MapPosition>& out) {
    if (!j.is_array()) return Fail(member, "expected an array");
    // Sized up front so that out[i] exists; after a failure the list is half filled, and
    // MapDataFromJson drops the whole record.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadPosition(j[i], member, out[i])) return false;
    return true;
}

}  // namespace

std::string MapDataToJson(const MapData& d) {
    std::string out;
    // Only an estimate that saves reallocations; the string still grows when the text is longer.
    out.reserve(128 + d.blockPositions.size() * 48 + d.monsterPositions.size() * 64);
    out += "{\"sandBoxTime\":";
    AppendFloat(out, d.sandBoxTime);
    fmt::format_to(std::back_inserter(out), ",\"sandBoxDay\":{}", d.sandBoxDay);
    out += ",\"playerPosition\":";
    AppendPosition(out, d.playerPosition);
    out += ",\"playerRebirthPoint\":";
    AppendPosition(out, d.playerRebirthPoint);
    out += ",\"monsterPositions\":";
    AppendPositions(out, d.monsterPositions);
    out += ",\"monsterTypes\":[";
    for (size_t i = 0; i < d.monsterTypes.size(); ++i) {
        if (i) out += ',';
        // Strings go through the JSON library for their quotes and escapes. The replace handler
        // substitutes bytes that are not valid UTF-8, where the default handler would throw and
        // lose the save.
        out += Json(d.monsterTypes[i]).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "],\"monsterHP\":[";
    for (size_t i = 0; i < d.monsterHP.size(); ++i) {
        if (i) out += ',';
        AppendFloat(out, d.monsterHP[i]);
    }
    out += "],\"blockPositions\":";
    AppendPositions(out, d.blockPositions);
    out += ",\"blockIDs\":[";
    for (size_t i = 0; i < d.blockIDs.size(); ++i) {
        if (i) out += ',';
        fmt::format_to(std::back_inserter(out), "{}", d.blockIDs[i]);
    }
    out += "]}";
    return out;
}

std::optional<MapData> MapDataFromJson(const std::string& text) {
    Json j = fg::ParseJson<Json>(text, "MapData");
    if (j.is_discarded() || !j.is_object()) {
        fg::log::Error("MapData: stored text is not a JSON object");
        return std::nullopt;
    }
    MapData d;
    bool ok = true;
    // The loop ends at the first member that fails. A key that matches no branch is skipped
    // without a message.
    for (auto it = j.begin(); ok && it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "sandBoxTime") {
            ok = ReadNumber(v, "sandBoxTime", d.sandBoxTime);
        } else if (key == "sandBoxDay") {
            auto day = fg::JsonInt(v);
            // The comma expression stores the day and yields true, so a stored day 0 is not taken
            // for a failure.
            ok = day ? (d.sandBoxDay = *day, true) : Fail("sandBoxDay", "expected an int");
        } else if (key == "playerPosition") {
            ok = ReadPosition(v, "playerPosition", d.playerPosition);
        } else if (key == "playerRebirthPoint") {
            ok = ReadPosition(v, "playerRebirthPoint", d.playerRebirthPoint);
        } else if (key == "monsterPositions") {
            ok = ReadPositions(v, "monsterPositions", d.monsterPositions);
        } else if (key == "blockPositions") {
            ok = ReadPositions(v, "blockPositions", d.blockPositions);
        } else if (key == "monsterTypes") {
            if (!v.is_array()) ok = Fail("monsterTypes", "expected an array");
            for (size_t i = 0; ok && i < v.size(); ++i) {
                if (!v[i].is_string())
                    ok = Fail("monsterTypes", "expected strings");
                else
                    d.monsterTypes.push_back(v[i].get<std::string>());
            }
        } else if (key == "monsterHP") {
            if (!v.is_array()) ok = Fail("monsterHP", "expected an array");
            // After a failure the size is 0, because size() also answers for values that are not
            // arrays: a plain number has size 1.
            d.monsterHP.resize(ok ? v.size() : 0);
            for (size_t i = 0; ok && i < v.size(); ++i) ok = ReadNumber(v[i], "monsterHP", d.monsterHP[i]);
        } else if (key == "blockIDs") {
            if (!v.is_array()) ok = Fail("blockIDs", "expected an array");
            d.blockIDs.resize(ok ? v.size() : 0);
            for (size_t i = 0; ok && i < v.size(); ++i) {
                auto id = fg::JsonInt(v[i]);
                if (!id)
                    ok = Fail("blockIDs", "expected ints");
                else
                    d.blockIDs[i] = *id;
            }
        }
    }
    if (!ok) return std::nullopt;
    // An out-of-range day is kept as the nearest limit: -3 becomes 0 and 2000000 becomes 1000000.
    if (d.sandBoxDay < 0 || d.sandBoxDay > kMaxSandBoxDay) {
        fg::log::Error("MapData: member 'sandBoxDay' {} out of range 0-{}; clamped", d.sandBoxDay,
                       kMaxSandBoxDay);
        d.sandBoxDay = std::clamp(d.sandBoxDay, 0, kMaxSandBoxDay);
    }
    // The finite test is needed for NaN, which compares false with both limits and would otherwise
    // pass.
    if (!std::isfinite(d.sandBoxTime) || d.sandBoxTime < 0 || d.sandBoxTime > kMaxSandBoxTime) {
        fg::log::Error("MapData: member 'sandBoxTime' out of range; the day starts at its beginning");
        d.sandBoxTime = 0;
    }
    // One bad coordinate resets all three, as a half-valid point could lie anywhere. Positions in
    // the lists are not checked here.
    for (MapPosition* p : {&d.playerPosition, &d.playerRebirthPoint}) {
        if (std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z)) continue;
        fg::log::Error("MapData: a saved hero position is out of range; the origin is used");
        *p = MapPosition{};
    }
    // Parallel lists cut to their common length so a damaged save never reads past one.
    size_t creatures = std::min({d.monsterPositions.size(), d.monsterTypes.size(), d.monsterHP.size()});
    size_t blocks = std::min(d.blockPositions.size(), d.blockIDs.size());
    if (creatures != d.monsterPositions.size() || creatures != d.monsterTypes.size() ||
        creatures != d.monsterHP.size() || blocks != d.blockPositions.size() || blocks != d.blockIDs.size())
        fg::log::Error("MapData: parallel lists differ in length; extra entries ignored");
    // The common length is the shortest, so these calls only cut. With 5 positions, 4 types and 5
    // HP values, creatures is 4 and the fifth position and HP value are dropped.
    d.monsterPositions.resize(creatures);
    d.monsterTypes.resize(creatures);
    d.monsterHP.resize(creatures);
    d.blockPositions.resize(blocks);
    d.blockIDs.resize(blocks);
    return d;
}

}  // namespace ferngrit
