/*
 * Gives the QML screens their C++ types in three ways. Page controllers, models and the felt are
 * created by the screens themselves, process-wide objects are shared by all engines and stay owned
 * by C++, and the cheat board can be named in QML but not created there.
 */
#include "app_qml_types.h"

#include <QtQml/qqml.h>
#include <QQmlEngine>

#include "agreements_page.h"
#include "cheat_board.h"
#include "felt_item.h"
#include "game_settings.h"
#include "main_game_page.h"
#include "main_menu.h"
#include "multiplayer_page.h"
#include "options_page.h"
#include "replay_page.h"
#include "rules_model.h"
#include "set_aside.h"
#include "statistics_model.h"

namespace ledrin::app {

namespace {

// The process-wide object `T::instance()` as a QML singleton of every engine, not of the first
// one only (as a registered instance is): a test makes one shell after another.
template <class T>
void processWide(const char* name) {
  qmlRegisterSingletonType<T>("Ledrin.Pages", 1, 0, name, [](QQmlEngine*, QJSEngine*) -> T* {
    // An engine deletes the singleton object its callback returns unless that object is marked as
    // owned by C++; without this, the next engine would be handed a destroyed instance.
    QQmlEngine::setObjectOwnership(&T::instance(), QQmlEngine::CppOwnership);
    return &T::instance();
  });
}

}  // namespace

void registerAppQmlTypes() {
  // QML creates these types without arguments, so each needs a constructor callable that way, such
  // as AgreementsPage's with its defaulted parent.
  qmlRegisterType<MainMenu>("Ledrin.Pages", 1, 0, "MainMenu");
  qmlRegisterType<RulesModel>("Ledrin.Pages", 1, 0, "RulesModel");
  qmlRegisterType<ReplayPage>("Ledrin.Pages", 1, 0, "ReplayPageController");
  qmlRegisterType<StatisticsModel>("Ledrin.Pages", 1, 0, "StatisticsModel");
  qmlRegisterType<MainGamePage>("Ledrin.Pages", 1, 0, "MainGamePageController");
  qmlRegisterType<OptionsPage>("Ledrin.Pages", 1, 0, "OptionsPageController");
  qmlRegisterType<AgreementsPage>("Ledrin.Pages", 1, 0, "AgreementsPageController");
  qmlRegisterType<MultiplayerPage>("Ledrin.Pages", 1, 0, "MultiplayerPageController");
  qmlRegisterType<FeltItem>("Ledrin.Table", 1, 0, "Felt");
  processWide<GameSettings>("Settings");
  processWide<CheatUnlock>("CheatUnlock");
  processWide<SetAsideFiles>("SetAsideFiles");
  processWide<MultiplayerSession>("MultiplayerSession");
  // The text is the error QML reports if a screen tries to create one; MainGamePage::build makes
  // the board once CheatUnlock is available.
  qmlRegisterUncreatableType<CheatBoard>("Ledrin.Pages", 1, 0, "CheatBoard",
                                         QStringLiteral("made by the game page"));
}

}  // namespace ledrin::app
