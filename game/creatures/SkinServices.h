#pragma once
// The skin catalogue: the skin table "SkinConfigs" and the art record "SkinAssetConfigs", costs and unlock
// kinds, a random skin the player does not own, the art of a skin, and the stand-alone preview figure
// "skin" that screens dress.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/AssetRecordConfigs.h"
#include "game/config/SkinConfigs.h"
#include "game/progress/UserDataService.h"
#include "game/shell/CallBack.h"
#include "game/shell/ServiceBase.h"

namespace fg {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace fg

namespace ferngrit {

const char* SkinTypeName(SkinType type);

class SkinServices : public ServiceBase {
    FG_SERVICE(SkinServices)
  public:
    static constexpr const char* kHeadRendererName = "texture_head";
    static constexpr const char* kWeaponRendererName = "sword";
    static constexpr const char* kPreviewTemplate = "skin";

    std::map<SkinType, std::vector<SkinConfigs>> allSkinConfigsDIC;
    SkinAssetConfigs skinAssetConfigs;
    fg::GameObject* skinRoot = nullptr;
    UserDataService* userDataService = nullptr;
    UserData* userData = nullptr;
    int asyncLoadDownCount = 0;

    void Init() override;
    void OnStart() override;

    // Icons of a type's skins, by skin number.
    std::vector<const fg::Sprite*> GetSkinSprites(SkinType type) const;
    const fg::Sprite* GetSkinWeaponSprite(int id) const;
    const fg::Sprite* GetSkinWeaponDefaultSprite(int id) const;
    // The sprites that dress a figure in skin `id` of `type`, at most once: a weapon at once, a body or
    // head package when its sheet has loaded.
    void GetSkinSpritePackage(int id, SkinType type, CallBack<std::vector<const fg::Sprite*>> callBack);
    static bool NameIsHead(const std::string& name) { return name == kHeadRendererName; }
    // Cost and unlock kind, read from the body row of that number whatever the kind shown.
    int GetSkinGoldUnlockCost(int skinID) const { return GetSkinGoldUnlockCost(skinID, SkinType::Body); }
    bool SkinIsGoldUnlock(int skinID) const { return GetSkinGoldUnlockCost(skinID) > 0; }
    bool SkinIsTurntableUnlock(int skinID) const { return SkinIsTurntableUnlock(skinID, SkinType::Body); }
    // The same from the row of the skin's own kind (what the skin screen shows and charges).
    int GetSkinGoldUnlockCost(int skinID, SkinType type) const;
    bool SkinIsGoldUnlock(int skinID, SkinType type) const { return GetSkinGoldUnlockCost(skinID, type) > 0; }
    bool SkinIsTurntableUnlock(int skinID, SkinType type) const;
    // The row of skin `skinID` of `type`, or null.
    const SkinConfigs* Row(int skinID, SkinType type) const;
    // Creates the preview figure under `root` (or skinRoot) and calls back with it.
    void GetSkinInstances(fg::GameObject* root, CallBack<fg::GameObject*> cb);
    // A preview figure that has arrived for a screen: when still `wanted` it is placed at the root's
    // centre, scaled, drawn on the UI layer and its renderers handed back (true); otherwise it is destroyed.
    static bool AdoptPreviewFigure(fg::GameObject* figure, bool wanted, float scale,
                                   std::vector<fg::SpriteRenderer*>& renderers);
    // A random skin number of `type` the player does not own, or -1.
    int GetRandomLockSkinID(SkinType type);

    // The package name of skin `id` of a body or head type; empty (logged when the type is missing).
    std::string PackageName(int id, SkinType type) const;
    // Load completions, also used by tests.
    void ReadSkinConfigs(const SkinConfigArray& table);
    void ReadSkinAssetConfigs(const SkinAssetConfigs& record);

    // The dressing rules, shared by the hero and the screens.
    static void DressHead(const std::vector<fg::SpriteRenderer*>& renderers,
                          const std::vector<const fg::Sprite*>& package);
    static void DressBody(const std::vector<fg::SpriteRenderer*>& renderers,
                          const std::vector<const fg::Sprite*>& package);
    void DressWeapon(const std::vector<fg::SpriteRenderer*>& renderers, int id) const;

    // Sprites by name (the asset store's sprite source unless a test sets one).
    std::function<const fg::Sprite*(const std::string&)> findSprite;
    std::function<int(int maxExclusive)> randomBelow;

  private:
    const fg::Sprite* Find(const std::string& name) const;
    void Loaded();
};

}  // namespace ferngrit
