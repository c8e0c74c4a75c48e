#pragma once
// The prize wheel: its table "TurntableConfigs" (eight sectors, each a list of reward rows worked through
// in order, staying on the last), its art record "TurntableAssetConfigs", the weighted draw and the
// payment of the drawn sector's current row through the record service.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/AssetRecordConfigs.h"
#include "game/config/TurntableConfig.h"
#include "game/progress/UserDataService.h"
#include "game/shell/ServiceBase.h"

namespace fg {
struct Sprite;
}

namespace ferngrit {

class ItemService;
class UserDataService;

class TurntableService : public ServiceBase {
    FG_SERVICE(TurntableService)
  public:
    static constexpr int turntableCount = 8;

    void Init() override;
    void OnStart() override;

    // The current row of sector `id`: row min(step, rows - 1); null when the sector has no rows.
    const TurntableConfig* CurrentRow(int id) const;
    // The wheel cell of sector `id`: one reward shows its icon and amount; two (or none) the two-reward
    // bundle, three or more the big bundle, both with count 0.
    void GetTurntableItemRewardsIconAndCount(int id, const fg::Sprite*& sprite, int& count) const;
    // The pop-up cells of a draw: per reward string its icon and amount.
    void GetTurntableItemRewardsInfo(const std::vector<std::string>& rewards,
                                     std::vector<const fg::Sprite*>& sprites, std::vector<int>& count) const;
    // Draws a sector by the weights of the current rows, keeps it pending and hands out its rewards;
    // -1 (and no rewards) when every current weight is 0.
    int GetTurntableResult(std::vector<std::string>& rewards);
    // Pays the pending draw (the drawn sector's current row), moves the sector on, saves the record and
    // sends "AD_FortuneWheel_" + the row's ID. Nothing without a pending draw.
    void GetTurntableResult();

    // Whether some sector can still pay skin `number` of `type`: a row at or after the sector's current
    // row pays it. The skin screen sends the player to the wheel only then.
    bool CanStillPaySkin(SkinType type, int number) const;
    // The reward kind that pays a skin of `type` (1 body, 3 head, 4 weapon).
    static int SkinRewardKind(SkinType type);

    // The wheel icon of a gold amount: 1, up to 10, up to 50, above.
    const fg::Sprite* GoldSprite(int amount) const;
    // Load completions, also used by tests.
    void ReadTurntableConfigs(const TurntableConfigArray& table);
    void ReadTurntableAssetConfigs(const TurntableAssetConfigs& record);

    std::map<int, std::vector<TurntableConfig>> turntableConfigsDIC;
    TurntableAssetConfigs turntableAssetConfigs;
    UserDataService* userDataService = nullptr;
    ItemService* itemService = nullptr;
    int asyncLoadDoneCount = 0;
    int turntableResult = -1;

    // Sprites by name (the asset store's sprites unless a test sets them), the draw in [0, n) (the game's
    // seeded generator unless set) and the analytics events (the facade unless set).
    std::function<const fg::Sprite*(const std::string&)> findSprite;
    std::function<int(int maxExclusive)> randomBelow;
    std::function<void(const std::string&)> gaEvent;
    // The icon of a head or weapon skin (the skin catalogue unless set).
    std::function<const fg::Sprite*(SkinType, int)> skinIcon;

  private:
    void Loaded();
    const fg::Sprite* Find(const std::string& name) const;
    const fg::Sprite* ListSprite(const std::vector<std::string>& list, size_t index, const char* what) const;
    const fg::Sprite* WheelIcon(const TurntableReward& reward) const;
    const fg::Sprite* PopupIcon(const TurntableReward& reward) const;
    const fg::Sprite* RecipeResultSprite(int recipeID) const;
    int Step(int id) const;
};

}  // namespace ferngrit
