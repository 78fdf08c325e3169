#include "app_qml_types.h"

#include <QtQml/qqml.h>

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

void registerAppQmlTypes() {
  qmlRegisterType<MainMenu>("Ledrin.Pages", 1, 0, "MainMenu");
  qmlRegisterType<RulesModel>("Ledrin.Pages", 1, 0, "RulesModel");
  qmlRegisterType<ReplayPage>("Ledrin.Pages", 1, 0, "ReplayPageController");
  qmlRegisterType<StatisticsModel>("Ledrin.Pages", 1, 0, "StatisticsModel");
  qmlRegisterType<MainGamePage>("Ledrin.Pages", 1, 0, "MainGamePageController");
  qmlRegisterType<OptionsPage>("Ledrin.Pages", 1, 0, "OptionsPageController");
  qmlRegisterType<AgreementsPage>("Ledrin.Pages", 1, 0, "AgreementsPageController");
  qmlRegisterType<MultiplayerPage>("Ledrin.Pages", 1, 0, "MultiplayerPageController");
  qmlRegisterType<FeltItem>("Ledrin.Table", 1, 0, "Felt");
  qmlRegisterSingletonInstance("Ledrin.Pages", 1, 0, "Settings", &GameSettings::instance());
  qmlRegisterSingletonInstance("Ledrin.Pages", 1, 0, "CheatUnlock", &CheatUnlock::instance());
  qmlRegisterSingletonInstance("Ledrin.Pages", 1, 0, "SetAsideFiles", &SetAsideFiles::instance());
  qmlRegisterSingletonInstance("Ledrin.Pages", 1, 0, "MultiplayerSession",
                               &MultiplayerSession::instance());
  qmlRegisterUncreatableType<CheatBoard>("Ledrin.Pages", 1, 0, "CheatBoard",
                                         QStringLiteral("made by the game page"));
}

}  // namespace ledrin::app
