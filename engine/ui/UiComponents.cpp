/*
 * Hands the widget component classes to a ComponentRegistry in one function, so the engine's
 * widget set is listed in a single place.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace fg {

// Each class listed here has its own header included above, so a new widget needs both an include
// and a line here. The bases that widgets share, such as LinearLayoutGroup under
// VerticalLayoutGroup, are not registered; only the classes built on them are.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<PointerHandler>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<InputField>();
    registry.Register<GridLayoutGroup>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<ContentSizeFitter>();
    registry.Register<ScrollRect>();
    registry.Register<RectMask>();
    registry.Register<SafeArea>();
}

}  // namespace fg
