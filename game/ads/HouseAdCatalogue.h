#pragma once
// The house ads that the ad network of our own serves: drawn cards with a title and a line of text in
// English and Chinese, read from the asset record "HouseAdCatalogue".
//
//   { "ads": [ { "id": "skins", "kinds": ["rewarded", "interstitial"],
//                "background": "#1E3A5F", "accent": "#F2B233", "image": "optional sprite name",
//                "title": { "EN": "...", "CN": "..." }, "text": { "EN": "...", "CN": "..." } } ] }
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/ads/AdNetwork.h"

namespace ferngrit {

struct HouseAd {
    std::string id;
    bool rewarded = true;
    bool interstitial = true;
    fg::Color background{0.12f, 0.23f, 0.37f, 1};
    fg::Color accent{0.95f, 0.7f, 0.2f, 1};
    std::string image;  // a sprite name, or empty for a card drawn from its colours
    std::string titleEN, titleCN;
    std::string textEN, textCN;

    bool Serves(AdKind kind) const { return kind == AdKind::Rewarded ? rewarded : interstitial; }
    const std::string& Title(bool chinese) const { return chinese && !titleCN.empty() ? titleCN : titleEN; }
    const std::string& Text(bool chinese) const { return chinese && !textCN.empty() ? textCN : textEN; }
};

struct HouseAdCatalogue {
    static constexpr const char* kRecordName = "HouseAdCatalogue";

    std::vector<HouseAd> ads;

    // Reads the record; entries that are not usable are logged and left out.
    static HouseAdCatalogue FromJson(const nlohmann::ordered_json& record);
    // A one-card catalogue for when the record is missing, so that ads still fill.
    static HouseAdCatalogue Fallback();

    // The indices of the ads that serve `kind`, in catalogue order.
    std::vector<size_t> For(AdKind kind) const;
};

}  // namespace ferngrit
