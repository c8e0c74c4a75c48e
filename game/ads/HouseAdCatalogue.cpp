/*
 * Turns the catalogue record into ads that can be served. FromJson walks the "ads" list, starts
 * each ad from the defaults in HouseAd and lets the fields it finds overwrite them, using
 * ReadTexts and ReadColor for the nested parts. One bad entry costs only itself, not the whole
 * list. For then picks out the ads of one kind by their index in that list.
 */
#include "game/ads/HouseAdCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/platform/Log.h"

namespace ferngrit {

namespace {

// A missing or non-string language leaves its string as it was, so an ad may end up with a text in
// one language only.
void ReadTexts(const nlohmann::ordered_json& entry, const char* key, std::string& en, std::string& cn) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_object()) return;
    if (auto e = it->find("EN"); e != it->end() && e->is_string()) en = e->get<std::string>();
    if (auto c = it->find("CN"); c != it->end() && c->is_string()) cn = c->get<std::string>();
}

// An absent colour silently keeps the default; a malformed one is logged, and the ad is still
// kept.
void ReadColor(const nlohmann::ordered_json& entry, const char* key, fg::Color& out, const std::string& id) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!fg::FieldReader::ParseColor(nlohmann::json(*it), out))
        fg::log::Error("HouseAdCatalogue: ad '{}': '{}' is not a colour", id, key);
}

}  // namespace

HouseAdCatalogue HouseAdCatalogue::FromJson(const nlohmann::ordered_json& record) {
    HouseAdCatalogue catalogue;
    auto list = record.find("ads");
    // find on a value that is not an object gives end(), so looking up "ads" before the type check
    // is harmless.
    if (!record.is_object() || list == record.end() || !list->is_array()) {
        fg::log::Error("HouseAdCatalogue: no \"ads\" list");
        return catalogue;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        if (!entry.is_object()) {
            fg::log::Error("HouseAdCatalogue: entry {} is not an object", i);
            continue;
        }
        HouseAd ad;
        if (auto id = entry.find("id"); id != entry.end() && id->is_string()) ad.id = id->get<std::string>();
        // Named by position in the record, counting skipped entries: the fourth entry without an
        // id becomes "ad3". Set this early because the messages below name the ad.
        if (ad.id.empty()) ad.id = "ad" + std::to_string(i);
        if (auto kinds = entry.find("kinds"); kinds != entry.end()) {
            // Without "kinds" an ad serves both; once the key is there, only what it lists counts.
            // ["rewarded"] turns interstitials off, and an empty list or a non-array leaves
            // neither, so the check below drops the ad.
            ad.rewarded = ad.interstitial = false;
            if (kinds->is_array()) {
                for (const auto& k : *kinds) {
                    if (k == "rewarded")
                        ad.rewarded = true;
                    else if (k == "interstitial")
                        ad.interstitial = true;
                }
            }
        }
        ReadColor(entry, "background", ad.background, ad.id);
        ReadColor(entry, "accent", ad.accent, ad.id);
        if (auto image = entry.find("image"); image != entry.end() && image->is_string())
            ad.image = image->get<std::string>();
        ReadTexts(entry, "title", ad.titleEN, ad.titleCN);
        ReadTexts(entry, "text", ad.textEN, ad.textCN);
        if (ad.titleEN.empty() && ad.titleCN.empty()) {
            fg::log::Error("HouseAdCatalogue: ad '{}' has no title and is left out", ad.id);
            continue;
        }
        if (!ad.rewarded && !ad.interstitial) {
            fg::log::Error("HouseAdCatalogue: ad '{}' serves no ad kind and is left out", ad.id);
            continue;
        }
        catalogue.ads.push_back(std::move(ad));
    }
    return catalogue;
}

HouseAdCatalogue HouseAdCatalogue::Fallback() {
    HouseAdCatalogue catalogue;
    HouseAd ad;
    ad.id = "ferngrit";
    ad.titleEN = "Ferngrit";
    ad.titleCN = "Ferngrit";
    ad.textEN = "Dig, build and survive the night.";
    ad.textCN = "挖掘、建造，熬过黑夜。";
    catalogue.ads.push_back(ad);
    return catalogue;
}

std::vector<size_t> HouseAdCatalogue::For(AdKind kind) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < ads.size(); ++i)
        if (ads[i].Serves(kind)) out.push_back(i);
    return out;
}

}  // namespace ferngrit
