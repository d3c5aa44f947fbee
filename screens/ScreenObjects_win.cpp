// Every static object of the screens, in one place because their order matters: C++
// destroys them in reverse, so the screens (whose button groups detach their buttons) go
// first, then the buttons (each detaching itself), then the registries they use.
#include "screens/BookScreen.h"
#include "screens/PanelButtons.h"
#include "screens/StickerSlotButton.h"
#include "screens/TitleScreen.h"

CScreen::~CScreen() = default;

CButtonRegistry g_TitleButtonRegistry;
CButtonRegistry g_CommandButtonRegistry;
CButtonRegistry g_CategoryTabRegistry;
CButtonRegistry g_StickerSlotRegistry;

CTitleButton g_aTitleButtons[TITLE_BUTTON_COUNT];
CCommandButton g_aCommandButtons[COMMAND_BUTTON_COUNT];
CCategoryTab g_aCategoryTabs[CATEGORY_TAB_COUNT];
CStickerSlotButton g_aStickerSlotButtons[STICKER_SLOT_COUNT];

CTitleScreen g_TitleScreen;
CBookScreen g_BookScreen;

CScreen* g_pCurrentScreen = nullptr;
